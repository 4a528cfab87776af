#include "core/db/jet/AritmeticaJet.h"

#include <sqlite3.h>

#include <cmath>

namespace jet {
namespace {

bool operandos(sqlite3_context* contexto, sqlite3_value** argumentos, long long& a, long long& b) {
  if (sqlite3_value_type(argumentos[0]) == SQLITE_NULL ||
      sqlite3_value_type(argumentos[1]) == SQLITE_NULL) {
    sqlite3_result_null(contexto);
    return false;
  }
  a = std::llrint(sqlite3_value_double(argumentos[0]));  // the current rounding: half to even
  b = std::llrint(sqlite3_value_double(argumentos[1]));
  if (b == 0) {
    sqlite3_result_error(contexto, "Divisão por zero", -1);
    return false;
  }
  return true;
}

void divisaoInteira(sqlite3_context* contexto, int, sqlite3_value** argumentos) {
  long long a = 0, b = 0;
  if (operandos(contexto, argumentos, a, b)) sqlite3_result_int64(contexto, a / b);
}

void resto(sqlite3_context* contexto, int, sqlite3_value** argumentos) {
  long long a = 0, b = 0;
  if (operandos(contexto, argumentos, a, b)) sqlite3_result_int64(contexto, a % b);
}

}  // namespace

int registrarAritmeticaJet(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  int resultado = sqlite3_create_function(db, "JET_DIVINT", 2, flags, nullptr, divisaoInteira,
                                          nullptr, nullptr);
  if (resultado == SQLITE_OK)
    resultado = sqlite3_create_function(db, "JET_MOD", 2, flags, nullptr, resto, nullptr, nullptr);
  return resultado;
}

}  // namespace jet
