#pragma once

#include "core/db/Dao.h"
#include "core/db/odbc/FuncoesOdbc.h"
#include "tests/support/ImpressaoQt.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <ostream>

// A driver manager and server in memory for the engine's tests, put in the engine's place
// of the ODBC functions: records what reaches it, answers from a script and notes every
// misuse of a handle.
struct DiagFalso {
  QString estado;
  long nativo = 0;
  QString mensagem;
};

struct ColunaFalsa {
  QString nome;
  SQLSMALLINT tipo = SQL_VARCHAR;
  SQLULEN tamanho = 0;
  SQLSMALLINT decimais = 0;
  SQLSMALLINT anulavel = SQL_NULLABLE;
};

// One result of a batch: ExecDirect reaches the first, each MoreResults the next.
struct ResultadoFalso {
  SQLRETURN retorno = SQL_SUCCESS;
  QList<DiagFalso> diagnosticos;
  QList<ColunaFalsa> colunas;
  QList<QList<QVariant>> linhas;
  SQLLEN registros = -1;
  // The fetch of this row (counting from 0) fails with these records.
  std::optional<qsizetype> falhaNaLinha;
  QList<DiagFalso> diagnosticosDaBusca;
};

struct RespostaConexao {
  SQLRETURN retorno = SQL_SUCCESS;
  QList<DiagFalso> diagnosticos;
};

class OdbcFalso {
 public:
  OdbcFalso();
  ~OdbcFalso();
  OdbcFalso(const OdbcFalso&) = delete;
  OdbcFalso& operator=(const OdbcFalso&) = delete;

  static const odbc::FuncoesOdbc& funcoes();

  // Script: by SQL text (others: one empty success) and by connection string (others:
  // success).
  QMap<QString, QList<ResultadoFalso>> respostas;
  QMap<QString, RespostaConexao> conexoes;
  bool semTempoLimite = false;

  // Record.
  QStringList cadeias;
  QStringList textos;
  QList<SQLULEN> tempos;
  int desconexoes = 0;
  int resultadosPercorridos = 0;
  QStringList violacoes;
  int alcasAbertas() const { return static_cast<int>(alcas_.size()); }
  int conectadas() const;

  struct Alca;

 private:
  friend struct Funcoes;
  QSet<Alca*> alcas_;
};

// Readable values and errors in failure messages.
inline void PrintTo(const QVariant& valor, std::ostream* saida) {
  *saida << valor.typeName() << '(' << valor.toString().left(80).toStdString() << ')';
}
namespace dao {
inline void PrintTo(const ErroMotor& erro, std::ostream* saida) {
  *saida << '{' << erro.numero << ", \"" << erro.descricao.left(200).toStdString() << "\"}";
}
}  // namespace dao
