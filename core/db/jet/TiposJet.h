#pragma once

#include "core/db/Dao.h"

#include <QDateTime>

#include <optional>

// Jet's column types as the engine keeps them: their DAO numbers, the declaration SQLite
// gets (which decides how values are stored), and dates as OLE serial numbers.
namespace jet {

struct TipoJet {
  int tipoDao = dao::dbText;
  int tamanho = 0;
  bool contador = false;  // COUNTER: an automatic number
};

// A Jet type name as DDL writes it ("TEXT(50)", "LONG", "YESNO" ...); nothing when unknown.
std::optional<TipoJet> interpretarTipo(const QString& nomeTipo);

// The declaration of a column of this type in SQLite (affinity and collation).
QString declaracaoSqlite(const TipoJet& tipo);

// The DAO type a column declared by some other client has.
TipoJet tipoDeDeclaracaoSqlite(const QString& declaracao);

// Bytes a field of the type holds, as DAO's Size answers.
int tamanhoPadrao(int tipoDao);

// Days since 30 December 1899, the fraction being the time of day.
double paraSerialOle(const QDateTime& data);
QDateTime deSerialOle(double serial);

}  // namespace jet
