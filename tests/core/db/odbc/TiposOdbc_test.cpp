/*
 * Checks, case by case, how odbc::tipoColuna turns an ODBC column's SQL type, size and decimal
 * digits into a DAO field type, a field size and the way the value is read. The table also pins
 * the edges: text longer than 255 or of size 0 becomes memo with size 0, decimal and numeric
 * become currency only at scale 4, and 64-bit integers keep the dbLong field but are read as
 * Inteiro64.
 */
#include "core/db/odbc/TiposOdbc.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <gtest/gtest.h>

namespace {

using odbc::Leitura;

// One row of the table: the three inputs as a column description gives them, and the whole
// TipoColuna expected back.
struct Caso {
  int tipoSql;
  unsigned long long tamanho;
  int decimais;
  odbc::TipoColuna esperado;
};

TEST(TiposOdbc, ColunasComoCamposDao) {
  const Caso casos[] = {
      {SQL_CHAR, 10, 0, {dao::dbText, 10, Leitura::Texto}},
      {SQL_VARCHAR, 50, 0, {dao::dbText, 50, Leitura::Texto}},
      {SQL_WVARCHAR, 255, 0, {dao::dbText, 255, Leitura::Texto}},
      {SQL_WCHAR, 1, 0, {dao::dbText, 1, Leitura::Texto}},
      // Longer than a Jet text field, or varchar(max).
      {SQL_VARCHAR, 256, 0, {dao::dbMemo, 0, Leitura::Texto}},
      {SQL_WVARCHAR, 0, 0, {dao::dbMemo, 0, Leitura::Texto}},
      {SQL_LONGVARCHAR, 2147483647ull, 0, {dao::dbMemo, 0, Leitura::Texto}},
      {SQL_WLONGVARCHAR, 1073741823ull, 0, {dao::dbMemo, 0, Leitura::Texto}},
      {SQL_BIT, 1, 0, {dao::dbBoolean, 1, Leitura::Logico}},
      {SQL_TINYINT, 3, 0, {dao::dbByte, 1, Leitura::Inteiro}},
      {SQL_SMALLINT, 5, 0, {dao::dbInteger, 2, Leitura::Inteiro}},
      {SQL_INTEGER, 10, 0, {dao::dbLong, 4, Leitura::Inteiro}},
      {SQL_BIGINT, 19, 0, {dao::dbLong, 4, Leitura::Inteiro64}},
      {SQL_REAL, 24, 0, {dao::dbSingle, 4, Leitura::Real}},
      {SQL_FLOAT, 53, 0, {dao::dbDouble, 8, Leitura::Real}},
      {SQL_DOUBLE, 53, 0, {dao::dbDouble, 8, Leitura::Real}},
      {SQL_DECIMAL, 19, 4, {dao::dbCurrency, 8, Leitura::Real}},
      {SQL_NUMERIC, 10, 4, {dao::dbCurrency, 8, Leitura::Real}},
      {SQL_DECIMAL, 18, 2, {dao::dbDouble, 8, Leitura::Real}},
      {SQL_NUMERIC, 9, 0, {dao::dbDouble, 8, Leitura::Real}},
      {SQL_TYPE_TIMESTAMP, 23, 3, {dao::dbDate, 8, Leitura::Data}},
      {SQL_TYPE_DATE, 10, 0, {dao::dbDate, 8, Leitura::Data}},
      {SQL_TIMESTAMP, 23, 3, {dao::dbDate, 8, Leitura::Data}},
      {SQL_DATE, 10, 0, {dao::dbDate, 8, Leitura::Data}},
      {SQL_TYPE_TIME, 8, 0, {dao::dbDate, 8, Leitura::Hora}},
      {SQL_BINARY, 16, 0, {dao::dbLongBinary, 0, Leitura::Binario}},
      {SQL_VARBINARY, 0, 0, {dao::dbLongBinary, 0, Leitura::Binario}},
      {SQL_LONGVARBINARY, 2147483647ull, 0, {dao::dbLongBinary, 0, Leitura::Binario}},
      {SQL_GUID, 36, 0, {dao::dbGUID, 16, Leitura::Texto}},
      // Types of the server with no DAO counterpart come as text.
      {-155, 34, 7, {dao::dbText, 34, Leitura::Texto}},
      {-152, 0, 0, {dao::dbMemo, 0, Leitura::Texto}},
  };
  // Each field is compared on its own, so a row with two wrong fields reports both; the SQL type
  // and size printed after each check name the failing row, since several rows share a type.
  for (const Caso& c : casos) {
    const odbc::TipoColuna tipo = odbc::tipoColuna(c.tipoSql, c.tamanho, c.decimais);
    EXPECT_EQ(tipo.tipoDao, c.esperado.tipoDao) << c.tipoSql << " " << c.tamanho;
    EXPECT_EQ(tipo.tamanho, c.esperado.tamanho) << c.tipoSql << " " << c.tamanho;
    EXPECT_EQ(tipo.leitura, c.esperado.leitura) << c.tipoSql << " " << c.tamanho;
  }
}

}  // namespace
