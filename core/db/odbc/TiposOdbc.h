#pragma once

#include "core/db/Dao.h"

// How a result column of a server is seen as a DAO field and read.
namespace odbc {

// The C type a value is fetched as.
enum class Leitura { Texto, Binario, Inteiro, Inteiro64, Real, Logico, Data, Hora };

struct TipoColuna {
  int tipoDao = dao::dbText;
  int tamanho = 0;
  Leitura leitura = Leitura::Texto;
  bool operator==(const TipoColuna&) const = default;
};

// From what SQLDescribeCol tells: the SQL type, the column size and the decimal digits.
TipoColuna tipoColuna(int tipoSql, unsigned long long tamanhoColuna, int decimais);

}  // namespace odbc
