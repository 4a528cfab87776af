#pragma once

#include "core/db/odbc/MotorOdbc.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

namespace dao {
class MotorServidor;
}

// The SQL Server of the end-to-end tests: the one whose connect text is in
// VAVAD_TESTE_SQLSERVER ("ODBC;DRIVER=FreeTDS;SERVER=...;UID=...;PWD=...;DATABASE=..."), an
// empty database of its own, or else the stand-in: a SQLite file of the test behind the
// filter. While the object lives the engine reaches it as its server.
class ServidorDeTeste {
 public:
  enum class Tipo { Substituto, SqlServer };

  // The kind's name in the tests' names and messages.
  inline const char* nomeDoTipo(ServidorDeTeste::Tipo tipo) {
    return tipo == ServidorDeTeste::Tipo::Substituto ? "Substituto" : "SqlServer";
  }
  inline void PrintTo(ServidorDeTeste::Tipo tipo, std::ostream* saida) {
    *saida << nomeDoTipo(tipo);
  }

  // The real server's connect text, when one is given.
  static std::optional<QString> connectReal();
  // Why the tests of a real server are skipped when none is given.
  static const char* const SemServidorReal;

  ServidorDeTeste(Tipo tipo, const QString& pasta);
  ~ServidorDeTeste();
  ServidorDeTeste(const ServidorDeTeste&) = delete;
  ServidorDeTeste& operator=(const ServidorDeTeste&) = delete;

  const QString& connect() const { return connect_; }
  bool substituto() const { return tipo_ == Tipo::Substituto; }
  // A statement run on the server directly, past the layer.
  void executar(const QString& sql);
  // The first column of the rows a query reads there, as text.
  QStringList ler(const QString& sql);
  // A table the test makes besides Zenfa's, dropped from a real server at the end.
  void excluirNoFim(const QString& tabela) { extras_ << tabela; }
  // The environment of a program of this build run against the server: the filter is
  // loaded into it for the stand-in.
  void prepararAmbiente(QProcessEnvironment& ambiente) const;

 private:
  Tipo tipo_;
  QStringList extras_;
  QString connect_;
  odbc::MotorOdbc motor_;
  dao::MotorServidor* anterior_ = nullptr;
};

// The kind's name in the tests' names and messages.
inline const char* nomeDoTipo(ServidorDeTeste::Tipo tipo) {
  return tipo == ServidorDeTeste::Tipo::Substituto ? "Substituto" : "SqlServer";
}
inline void PrintTo(ServidorDeTeste::Tipo tipo, std::ostream* saida) { *saida << nomeDoTipo(tipo); }
