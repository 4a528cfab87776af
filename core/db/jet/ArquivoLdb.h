#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Jet's lock file. While a database is open, a file beside it with the extension ".ldb" is
// kept open under a flock(2): shared for a normal open, exclusive for an exclusive one.
// Another program that opens the same database meets that lock, and the last one to close
// deletes the file.
namespace jet {

struct AberturaLdb;

class ArquivoLdb {
 public:
  enum class Situacao {
    Travado,                // the lock is held
    ExclusivoEmOutroLugar,  // another holds it exclusively
    EmUso,                  // an exclusive open met shared holders
    SemArquivo,             // no lock file could be created, opened or locked (`erro`)
  };

  // The lock file of a database: its extension, whatever it is, becomes ".ldb" ("Zenfa.MDB"
  // → "Zenfa.ldb", "Dados.bak" → "Dados.ldb", "Dados" → "Dados.ldb"). A database whose own
  // extension is ".ldb" gets ".ldb" appended, so the lock file never names the database.
  static QString caminhoLdb(const QString& caminhoBanco);

  // Creates the lock file when missing and takes its lock without waiting. SemArquivo
  // leaves the choice to the caller: a read-only open in a read-only folder may go on
  // without a lock file; any other open should fail with `erro`.
  static AberturaLdb abrir(const QString& caminhoBanco, bool exclusivo);

  // Deletes the file when no one else holds it any more.
  ~ArquivoLdb();
  ArquivoLdb(ArquivoLdb&& outro) noexcept;
  ArquivoLdb& operator=(ArquivoLdb&& outro) noexcept;
  ArquivoLdb(const ArquivoLdb&) = delete;
  ArquivoLdb& operator=(const ArquivoLdb&) = delete;

  QString caminho() const;
  bool exclusivo() const { return exclusivo_; }

 private:
  ArquivoLdb(int descritor, QByteArray caminho, bool exclusivo);
  void fechar() noexcept;

  int descritor_ = -1;
  QByteArray caminho_;  // as the system names it
  bool exclusivo_ = false;
};

struct AberturaLdb {
  ArquivoLdb::Situacao situacao = ArquivoLdb::Situacao::SemArquivo;
  std::optional<ArquivoLdb> arquivo;  // only when Travado
  int erro = 0;                       // errno when SemArquivo
};

}  // namespace jet
