#include "core/db/odbc/TiposOdbc.h"

#include "core/db/odbc/FuncoesOdbc.h"

#include <sqlucode.h>

namespace odbc {

namespace {

// Jet's text fields hold up to 255 characters: a longer or unbounded one is a memo.
TipoColuna texto(unsigned long long tamanho) {
  if (tamanho >= 1 && tamanho <= 255)
    return {dao::dbText, static_cast<int>(tamanho), Leitura::Texto};
  return {dao::dbMemo, 0, Leitura::Texto};
}

}  // namespace

TipoColuna tipoColuna(int tipoSql, unsigned long long tamanhoColuna, int decimais) {
  switch (tipoSql) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR: return texto(tamanhoColuna);
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: return {dao::dbMemo, 0, Leitura::Texto};
    case SQL_BIT: return {dao::dbBoolean, 1, Leitura::Logico};
    case SQL_TINYINT: return {dao::dbByte, 1, Leitura::Inteiro};
    case SQL_SMALLINT: return {dao::dbInteger, 2, Leitura::Inteiro};
    case SQL_INTEGER: return {dao::dbLong, 4, Leitura::Inteiro};
    case SQL_BIGINT:
      // Long while every value fits; the engine widens it to double after reading.
      return {dao::dbLong, 4, Leitura::Inteiro64};
    case SQL_REAL: return {dao::dbSingle, 4, Leitura::Real};
    case SQL_FLOAT:
    case SQL_DOUBLE: return {dao::dbDouble, 8, Leitura::Real};
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      // money and smallmoney come with four decimal digits.
      if (decimais == 4) return {dao::dbCurrency, 8, Leitura::Real};
      return {dao::dbDouble, 8, Leitura::Real};
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP: return {dao::dbDate, 8, Leitura::Data};
    case SQL_TYPE_TIME:
    case SQL_TIME: return {dao::dbDate, 8, Leitura::Hora};
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return {dao::dbLongBinary, 0, Leitura::Binario};
    case SQL_GUID: return {dao::dbGUID, 16, Leitura::Texto};
    default:
      // Types without a DAO counterpart (sql_variant, xml, datetimeoffset ...) come as text.
      return texto(tamanhoColuna);
  }
}

}  // namespace odbc
