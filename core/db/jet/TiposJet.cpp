/*
 * Maps Jet DDL type names to DAO type numbers and sizes, picks the SQLite declaration for each
 * such type, reads a DAO type back from a declaration another client wrote, and converts dates to
 * and from OLE serial days. interpretarTipo feeds declaracaoSqlite when a column is made, while
 * tipoDeDeclaracaoSqlite covers columns made elsewhere. Dates live in REAL columns as the serial
 * numbers paraSerialOle gives, and deSerialOle reads them back.
 */
#include "core/db/jet/TiposJet.h"

#include "core/db/jet/ColacaoJet.h"

#include <QRegularExpression>

#include <cmath>

namespace jet {
namespace {

constexpr qint64 DiaJulianoBaseOle = 2415019;  // 30 December 1899
constexpr double MsPorDia = 86400000.0;

}  // namespace

std::optional<TipoJet> interpretarTipo(const QString& nomeTipo) {
  // A single word of letters and digits, optionally followed by one parenthesised unsigned size;
  // anything else, such as "TEXT 50" or "DECIMAL(10,2)", matches nothing and yields no type.
  static const QRegularExpression forma(R"(^\s*([A-Za-z][A-Za-z0-9]*)\s*(?:\(\s*(\d+)\s*\))?\s*$)");
  const auto achado = forma.match(nomeTipo);
  if (!achado.hasMatch()) return std::nullopt;
  const QString nome = achado.captured(1).toUpper();
  // No size written gives 0, which the text and binary branches turn into 255; the other types
  // ignore any size, so "LONG(9)" is a plain LONG.
  const int tamanho = achado.captured(2).isEmpty() ? 0 : achado.captured(2).toInt();
  using namespace dao;
  // Text sizes stay within 1 to 255: "TEXT(300)" gives 255, and "TEXT(0)" and a bare "TEXT" give
  // 255 too.
  if (nome == "TEXT" || nome == "CHAR" || nome == "VARCHAR" || nome == "ALPHANUMERIC" ||
      nome == "STRING")
    return TipoJet{dbText, tamanho > 0 ? std::min(tamanho, 255) : 255, false};
  if (nome == "MEMO" || nome == "LONGTEXT" || nome == "LONGCHAR" || nome == "NOTE")
    return TipoJet{dbMemo, 0, false};
  if (nome == "BYTE" || nome == "TINYINT") return TipoJet{dbByte, 1, false};
  if (nome == "INTEGER" || nome == "SHORT" || nome == "SMALLINT" || nome == "INTEGER2")
    return TipoJet{dbInteger, 2, false};
  if (nome == "LONG" || nome == "INT" || nome == "INTEGER4") return TipoJet{dbLong, 4, false};
  // The counter names are the only ones that set contador; they share dbLong with LONG and differ
  // from it only by that flag.
  if (nome == "COUNTER" || nome == "AUTOINCREMENT" || nome == "IDENTITY")
    return TipoJet{dbLong, 4, true};
  if (nome == "SINGLE" || nome == "REAL" || nome == "FLOAT4") return TipoJet{dbSingle, 4, false};
  if (nome == "DOUBLE" || nome == "FLOAT" || nome == "FLOAT8" || nome == "NUMBER" ||
      nome == "NUMERIC")
    return TipoJet{dbDouble, 8, false};
  if (nome == "DATE" || nome == "DATETIME" || nome == "TIME" || nome == "TIMESTAMP")
    return TipoJet{dbDate, 8, false};
  if (nome == "CURRENCY" || nome == "MONEY") return TipoJet{dbCurrency, 8, false};
  if (nome == "YESNO" || nome == "BIT" || nome == "LOGICAL" || nome == "LOGICAL1" ||
      nome == "BOOLEAN")
    return TipoJet{dbBoolean, 1, false};
  if (nome == "BINARY" || nome == "VARBINARY")
    return TipoJet{dbBinary, tamanho > 0 ? tamanho : 255, false};
  if (nome == "LONGBINARY" || nome == "OLEOBJECT" || nome == "GENERAL" || nome == "IMAGE")
    return TipoJet{dbLongBinary, 0, false};
  if (nome == "GUID" || nome == "UNIQUEIDENTIFIER") return TipoJet{dbGUID, 16, false};
  return std::nullopt;
}

QString declaracaoSqlite(const TipoJet& tipo) {
  using namespace dao;
  // A counter becomes SQLite's rowid alias whatever tipoDao says, so it is checked before the
  // switch.
  if (tipo.contador) return "INTEGER PRIMARY KEY AUTOINCREMENT";
  switch (tipo.tipoDao) {
    case dbText:
    case dbMemo:
    // Text, memo and GUID columns all compare through the engine's collation, so indexes on them
    // sort by it.
    case dbGUID: return QString("TEXT COLLATE ") + NomeColacao;
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong: return "INTEGER";
    case dbSingle:
    case dbDouble:
    case dbCurrency:
    // Dates are stored as REAL OLE serials, the form paraSerialOle writes and deSerialOle reads.
    case dbDate: return "REAL";
    // Binary, long binary and any unknown number all fall to BLOB.
    default: return "BLOB";
  }
}

TipoJet tipoDeDeclaracaoSqlite(const QString& declaracao) {
  using namespace dao;
  const QString d = declaracao.toUpper();
  // Tested in SQLite's own affinity order, so "BIGINT" and "POINT" both read as dbLong,
  // "VARCHAR(10)" as dbMemo, an empty declaration as dbLongBinary, and anything left, such as
  // "DECIMAL", as dbDouble.
  if (d.contains("INT")) return {dbLong, 4, false};
  if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT")) return {dbMemo, 0, false};
  if (d.contains("BLOB") || d.isEmpty()) return {dbLongBinary, 0, false};
  return {dbDouble, 8, false};
}

int tamanhoPadrao(int tipoDao) {
  using namespace dao;
  switch (tipoDao) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbDouble:
    case dbCurrency:
    case dbDate: return 8;
    case dbGUID: return 16;
    // Text, memo and the binary types have no fixed size here and answer 0.
    default: return 0;
  }
}

double paraSerialOle(const QDateTime& data) {
  // Whole days come from Julian day numbers, so month and year lengths need no handling; the time
  // adds its fraction of a day. Example: six in the morning of the day before the base gives dias
  // -1 and fracao 0.25, so -1.25.
  const double dias = static_cast<double>(data.date().toJulianDay() - DiaJulianoBaseOle);
  const double fracao = data.time().msecsSinceStartOfDay() / MsPorDia;
  // Before the base day the whole part counts back while the time still counts forward.
  return dias >= 0 ? dias + fracao : dias - fracao;
}

QDateTime deSerialOle(double serial) {
  const double dias = std::trunc(serial);
  // The fraction is taken as a magnitude because negative serials keep the time positive: -1.25
  // splits into day -1 and 0.25, which is 06:00 on the day before the base, undoing paraSerialOle.
  const double fracao = std::fabs(serial - dias);
  qint64 ms = std::llround(fracao * MsPorDia);
  qint64 dia = static_cast<qint64>(dias);
  // A time that rounds up to midnight belongs to the next day, on either side of the base.
  if (ms >= static_cast<qint64>(MsPorDia)) {
    // Example: 1.999999999 rounds to a full day of milliseconds and becomes 00:00 of day 2;
    // -1.999999999 likewise lands on day 0, the base day at midnight.
    ms -= static_cast<qint64>(MsPorDia);
    dia += 1;
  }
  // UTC only as a plain wall-clock value: Jet dates carry no zone, and a local QDateTime
  // costs a zone lookup each.
  return QDateTime(QDate::fromJulianDay(DiaJulianoBaseOle + dia),
                   QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

}  // namespace jet
