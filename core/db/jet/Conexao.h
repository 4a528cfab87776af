#pragma once

#include "core/platform/Falha.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace jet {

// A name as SQLite reads it whatever characters it holds: "name" with quotes doubled.
QString identificador(const QString& nome);
// A text as an SQLite literal: 'text' with apostrophes doubled.
QString textoSql(const QString& texto);

// One SQLite connection, closed with the object, with its prepared statements kept by text.
class Conexao {
 public:
  // A prepared statement lent out of the cache; reset (and so released: no read
  // transaction stays open) when the loan ends.
  class Comando {
   public:
    // `emUso` is the cache's mark for a lent statement; null for one of its own.
    Comando(Conexao& conexao, sqlite3_stmt* comando, bool* emUso,
            std::shared_ptr<void>* anexo = nullptr);
    ~Comando();
    Comando(Comando&& outro) noexcept;
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    Comando& operator=(Comando&&) = delete;

    sqlite3_stmt* get() const { return comando_; }
    // A place beside a cached statement where its user keeps what it learned of it (the
    // recordset's column descriptions); null for a statement of its own.
    std::shared_ptr<void>* anexo() const { return anexo_; }
    // Steps once: true with a row, false when done; throws on failure.
    bool passo();
    void ligarTexto(int indice, const QString& texto);
    void ligarInteiro(int indice, sqlite3_int64 valor);
    void ligarNulo(int indice);
    QString texto(int coluna) const;

   private:
    Conexao* conexao_;
    sqlite3_stmt* comando_;
    bool* emUso_;
    std::shared_ptr<void>* anexo_;
  };

  Conexao(sqlite3* bruta, QString caminho);
  ~Conexao();
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  sqlite3* bruta() const { return bruta_; }
  const QString& caminho() const { return caminho_; }

  // A failure quotes `textoDoChamador` when given (the statement as the caller wrote it),
  // the SQLite text otherwise.
  Comando preparar(const QByteArray& sql, const QString& textoDoChamador = {});
  Comando preparar(const char* sql) { return preparar(QByteArray(sql)); }
  // Runs statements that return nothing the caller needs.
  void executar(const char* sql);
  // The first column of the first row, or empty when there is no row.
  QString consultarTexto(const char* sql);

  [[noreturn]] void falhar(int resultado, const QString& alvo = {}) const;

 private:
  sqlite3* bruta_;
  QString caminho_;
  struct Guardado {
    sqlite3_stmt* comando;
    bool emUso;
    std::shared_ptr<void> anexo;
  };
  std::unordered_map<std::string, Guardado> cache_;
};

}  // namespace jet
