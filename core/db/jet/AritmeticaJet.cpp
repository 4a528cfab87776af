#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <cmath>

// Jet's arithmetic operators: text that holds a number counts as that number, other text
// fails as a type mismatch (SQLite would take it as 0), and dividing by zero fails as VBA
// fails it (SQLite would give NULL).
namespace jet::funcoes {
namespace {

bool algumNulo(sqlite3_context* c, Argumentos a, int n) {
  for (int i = 0; i < n; ++i)
    if (nulo(a[i])) {
      sqlite3_result_null(c);
      return true;
    }
  return false;
}

bool doisInteiros(Argumentos a) {
  return sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_type(a[1]) == SQLITE_INTEGER;
}

void fMenos(sqlite3_context* c, int, Argumentos a) {
  if (algumNulo(c, a, 2)) return;
  sqlite3_int64 r;
  if (doisInteiros(a) &&
      !__builtin_sub_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &r))
    return sqlite3_result_int64(c, r);
  sqlite3_result_double(c, numero(a[0]) - numero(a[1]));
}

void fVezes(sqlite3_context* c, int, Argumentos a) {
  if (algumNulo(c, a, 2)) return;
  sqlite3_int64 r;
  if (doisInteiros(a) &&
      !__builtin_mul_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &r))
    return sqlite3_result_int64(c, r);
  sqlite3_result_double(c, numero(a[0]) * numero(a[1]));
}

void fNegativo(sqlite3_context* c, int, Argumentos a) {
  if (algumNulo(c, a, 1)) return;
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_int64(a[0]) != INT64_MIN)
    return sqlite3_result_int64(c, -sqlite3_value_int64(a[0]));
  sqlite3_result_double(c, -numero(a[0]));
}

void fDividir(sqlite3_context* c, int, Argumentos a) {
  if (algumNulo(c, a, 2)) return;
  const double dividendo = numero(a[0]), divisor = numero(a[1]);
  // 0/0 is an overflow in VBA, any other quotient by zero a division by zero.
  if (divisor == 0) falhar(dividendo == 0 ? MensagemEstouro : MensagemDivisaoPorZero);
  sqlite3_result_double(c, dividendo / divisor);
}

void fPotencia(sqlite3_context* c, int, Argumentos a) {
  if (algumNulo(c, a, 2)) return;
  const double r = std::pow(numero(a[0]), numero(a[1]));
  if (std::isnan(r)) falhar(MensagemArgumentoInvalido);
  if (std::isinf(r)) falhar(MensagemEstouro);
  sqlite3_result_double(c, r);
}

// \ and MOD first round both operands to whole numbers (half to even); the quotient is
// truncated and the remainder takes the dividend's sign.
qint64 operandoInteiro(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
  const double n = arredondarPar(numero(v));
  if (!(std::fabs(n) < 9.2e18)) falhar(MensagemEstouro);
  return qint64(n);
}

void fDivisaoInteira(sqlite3_context* c, int, Argumentos a) {
  if (algumNulo(c, a, 2)) return;
  const qint64 dividendo = operandoInteiro(a[0]), divisor = operandoInteiro(a[1]);
  if (divisor == 0) falhar(MensagemDivisaoPorZero);
  if (divisor == -1 && dividendo == INT64_MIN) falhar(MensagemEstouro);
  sqlite3_result_int64(c, dividendo / divisor);
}

void fResto(sqlite3_context* c, int, Argumentos a) {
  if (algumNulo(c, a, 2)) return;
  const qint64 dividendo = operandoInteiro(a[0]), divisor = operandoInteiro(a[1]);
  if (divisor == 0) falhar(MensagemDivisaoPorZero);
  sqlite3_result_int64(c, divisor == -1 ? 0 : dividendo % divisor);
}

constexpr Registro Aritmetica[] = {
    {"JET_MENOS", 2, protegido<fMenos>},  {"JET_VEZES", 2, protegido<fVezes>},
    {"JET_NEG", 1, protegido<fNegativo>}, {"JET_DIV", 2, protegido<fDividir>},
    {"JET_POT", 2, protegido<fPotencia>}, {"JET_DIVINT", 2, protegido<fDivisaoInteira>},
    {"JET_MOD", 2, protegido<fResto>},
};

}  // namespace

std::span<const Registro> funcoesAritmeticas() { return Aritmetica; }

}  // namespace jet::funcoes
