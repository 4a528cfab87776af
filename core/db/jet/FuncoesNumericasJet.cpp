/*
 * VBA's one-number functions for SQLite. Each body returns NULL for a NULL argument and reads any
 * other through numero. Int, Fix and Abs keep an integer argument as an INTEGER and give a REAL
 * otherwise; the math functions give a REAL, Sgn an integer and Hex and Oct text. The math bodies
 * come from one template over a plain double function, whose domain checks fail the call through
 * falhar.
 */
#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <cmath>
#include <cstdlib>

// VBA's math on one number. NULL passes through, as it does through every one of them in a
// query; text that holds a number counts as that number.
namespace jet::funcoes {
namespace {

template <double (*arredondamento)(double)>
void fInteiro(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  // An integer is already whole and keeps its type; a REAL is rounded: Int(-2.5) is -3, Fix(-2.5)
  // is -2.
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_value(c, a[0]);
  sqlite3_result_double(c, arredondamento(numero(a[0])));
}
double piso(double v) { return std::floor(v); }
double truncado(double v) { return std::trunc(v); }

void fAbs(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  // INT64_MIN has no positive int64, so it goes to the REAL branch.
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_int64(a[0]) != INT64_MIN)
    return sqlite3_result_int64(c, std::llabs(sqlite3_value_int64(a[0])));
  sqlite3_result_double(c, std::fabs(numero(a[0])));
}

void fSgn(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = numero(a[0]);
  // Gives -1, 0 or 1: Sgn(-0.3) is -1.
  sqlite3_result_int(c, (v > 0) - (v < 0));
}

template <double (*funcao)(double)>
void fMatematica(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_double(c, funcao(numero(a[0])));
}

double raiz(double v) {
  if (v < 0) falhar(MensagemArgumentoInvalido);
  return std::sqrt(v);
}

double logaritmo(double v) {
  if (v <= 0) falhar(MensagemArgumentoInvalido);
  return std::log(v);
}

double exponencial(double v) {
  const double r = std::exp(v);
  // exp overflows to infinity above about 709.78, reported as overflow.
  if (std::isinf(r)) falhar(MensagemEstouro);
  return r;
}

double arcoTangente(double v) { return std::atan(v); }
double cosseno(double v) { return std::cos(v); }
double seno(double v) { return std::sin(v); }
double tangente(double v) { return std::tan(v); }

// Hex and Oct of a Long, an Integer's 16 bits for -32768 to -1 as VBA shows them.
template <int base>
void fDigitos(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = arredondarPar(numero(a[0]));
  // The rounded value must fit a Long.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) falhar(MensagemEstouro);
  const qint64 n = qint64(v);
  // Negatives down to -32768 show as 16 bits, lower ones as 32: -1 gives FFFF, -32769 gives
  // FFFF7FFF.
  const quint64 bits = n >= 0        ? quint64(n)
                       : n >= -32768 ? quint64(n + 0x10000)
                                     : quint64(n + 0x100000000ll);
  resultado(c, QByteArray::number(bits, base).toUpper());
}

constexpr Registro Funcoes[] = {
    {"INT", 1, protegido<fInteiro<piso>>},
    {"FIX", 1, protegido<fInteiro<truncado>>},
    {"ABS", 1, protegido<fAbs>},
    {"SGN", 1, protegido<fSgn>},
    {"SQR", 1, protegido<fMatematica<raiz>>},
    {"LOG", 1, protegido<fMatematica<logaritmo>>},
    {"EXP", 1, protegido<fMatematica<exponencial>>},
    {"ATN", 1, protegido<fMatematica<arcoTangente>>},
    {"COS", 1, protegido<fMatematica<cosseno>>},
    {"SIN", 1, protegido<fMatematica<seno>>},
    {"TAN", 1, protegido<fMatematica<tangente>>},
    {"HEX", 1, protegido<fDigitos<16>>},
    {"OCT", 1, protegido<fDigitos<8>>},
};

}  // namespace

std::span<const Registro> funcoesNumericas() { return Funcoes; }

}  // namespace jet::funcoes
