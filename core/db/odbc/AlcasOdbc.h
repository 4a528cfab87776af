#pragma once

#include "core/db/odbc/FuncoesOdbc.h"

#include <QList>
#include <QString>

#include <utility>

// The ODBC handles the server engine owns: each object frees its handle (a connection
// disconnects first); movable, not copyable; destructors never throw.
namespace odbc {

struct Diagnostico {
  QString estado;  // SQLSTATE
  long nativo = 0;
  QString mensagem;
};

// A failed ODBC call: the diagnostic records it left (and those gathered before it).
struct FalhaChamada {
  QList<Diagnostico> registros;
  bool aoConectar = false;
};

// Every diagnostic record the last call on the handle left, in order.
QList<Diagnostico> lerDiagnosticos(const FuncoesOdbc& funcoes, SQLSMALLINT tipo, SQLHANDLE alca);

QString deSqlWchar(const SQLWCHAR* texto, qsizetype tamanho);

template <SQLSMALLINT Tipo>
class Alca {
 public:
  Alca() = default;
  Alca(const FuncoesOdbc& funcoes, SQLHANDLE alca) : funcoes_(&funcoes), alca_(alca) {}
  Alca(Alca&& outra) noexcept
      : funcoes_(outra.funcoes_), alca_(std::exchange(outra.alca_, nullptr)) {}
  Alca& operator=(Alca&& outra) noexcept {
    if (this != &outra) {
      liberar();
      funcoes_ = outra.funcoes_;
      alca_ = std::exchange(outra.alca_, nullptr);
    }
    return *this;
  }
  Alca(const Alca&) = delete;
  Alca& operator=(const Alca&) = delete;
  ~Alca() { liberar(); }

  SQLHANDLE get() const { return alca_; }
  const FuncoesOdbc& funcoes() const { return *funcoes_; }
  explicit operator bool() const { return alca_ != SQL_NULL_HANDLE; }

 private:
  void liberar() noexcept {
    if (alca_ != SQL_NULL_HANDLE) funcoes_->FreeHandle(Tipo, alca_);
    alca_ = SQL_NULL_HANDLE;
  }

  const FuncoesOdbc* funcoes_ = nullptr;
  SQLHANDLE alca_ = SQL_NULL_HANDLE;
};

// The driver manager's environment, set to ODBC 3 behaviour.
class Ambiente {
 public:
  explicit Ambiente(const FuncoesOdbc& funcoes);
  SQLHENV get() const { return alca_.get(); }
  const FuncoesOdbc& funcoes() const { return alca_.funcoes(); }

 private:
  Alca<SQL_HANDLE_ENV> alca_;
};

// An open connection made from an ODBC connection string, without prompting.
class Conexao {
 public:
  Conexao(const Ambiente& ambiente, const QString& cadeia);
  Conexao(Conexao&&) noexcept = default;
  Conexao& operator=(Conexao&& outra) noexcept;
  ~Conexao() { desconectar(); }

  SQLHDBC get() const { return alca_.get(); }
  const FuncoesOdbc& funcoes() const { return alca_.funcoes(); }

 private:
  void desconectar() noexcept;
  Alca<SQL_HANDLE_DBC> alca_;
};

class Comando {
 public:
  explicit Comando(const Conexao& conexao);
  SQLHSTMT get() const { return alca_.get(); }
  const FuncoesOdbc& funcoes() const { return alca_.funcoes(); }

 private:
  Alca<SQL_HANDLE_STMT> alca_;
};

}  // namespace odbc
