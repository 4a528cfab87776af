#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <cmath>
#include <cstdlib>

// Tests, conversions and arithmetic on single values.
namespace jet::funcoes {
namespace {

void fIif(sqlite3_context* c, int, Argumentos a) {
  const bool verdade = !nulo(a[0]) && numero(a[0]) != 0;
  sqlite3_result_value(c, a[verdade ? 1 : 2]);
}

void fIsNull(sqlite3_context* c, int, Argumentos a) { booleano(c, nulo(a[0])); }

void fIsDate(sqlite3_context* c, int, Argumentos a) {
  booleano(c, ehTexto(a[0]) && lerData(texto(a[0])).has_value());
}

void fIsNumeric(sqlite3_context* c, int, Argumentos a) {
  booleano(c, ehNumero(a[0]) || (ehTexto(a[0]) && lerNumero(texto(a[0])).has_value()));
}

template <double (*arredondamento)(double)>
void fInteiro(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_value(c, a[0]);
  sqlite3_result_double(c, arredondamento(numero(a[0])));
}
double piso(double v) { return std::floor(v); }
double truncado(double v) { return std::trunc(v); }

void fVal(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = valDeTexto(texto(a[0]));
  if (!std::isfinite(v)) falhar(MensagemEstouro);
  sqlite3_result_double(c, v);
}

// The C* conversions fail on NULL, as VBA's do.
double convertido(sqlite3_value* v) {
  if (nulo(v)) falhar(MensagemUsoInvalidoDeNulo);
  return conversao(v);
}

void fCDbl(sqlite3_context* c, int, Argumentos a) { sqlite3_result_double(c, convertido(a[0])); }

template <qint64 minimo, qint64 maximo>
void fCInteiro(sqlite3_context* c, int, Argumentos a) {
  const double v = arredondarPar(convertido(a[0]));
  if (!(v >= double(minimo) && v <= double(maximo))) falhar(MensagemEstouro);
  sqlite3_result_int64(c, qint64(v));
}

void fCSng(sqlite3_context* c, int, Argumentos a) {
  const double v = convertido(a[0]);
  if (std::fabs(v) > 3.402823466e38) falhar(MensagemEstouro);
  // A Single holds 7 significant digits; kept as the Double they print as.
  sqlite3_result_double(c, QByteArray::number(v, 'g', 7).toDouble());
}

void fCCur(sqlite3_context* c, int, Argumentos a) {
  const double v = arredondarCasas(convertido(a[0]), 4);
  if (std::fabs(v) > 922337203685477.5807) falhar(MensagemEstouro);
  sqlite3_result_double(c, v);
}

void fCBool(sqlite3_context* c, int, Argumentos a) {
  if (ehTexto(a[0]) && !lerNumero(texto(a[0]))) {
    const QString t = texto(a[0]).trimmed();
    for (const char* sim : {"Verdadeiro", "True"})
      if (t.compare(QLatin1String(sim), Qt::CaseInsensitive) == 0) return booleano(c, true);
    for (const char* nao : {"Falso", "False"})
      if (t.compare(QLatin1String(nao), Qt::CaseInsensitive) == 0) return booleano(c, false);
  }
  booleano(c, convertido(a[0]) != 0);
}

void fCStr(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) falhar(MensagemUsoInvalidoDeNulo);
  resultado(c, utf8(a[0]));
}

// Str: the decimal point whatever the settings, a blank where a positive number's sign goes.
void fStr(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = numero(a[0]);
  QString t = sqlite3_value_type(a[0]) == SQLITE_INTEGER
                  ? QString::number(sqlite3_value_int64(a[0]))
                  : textoDeNumero(v).replace(u',', u'.');
  resultado(c, v >= 0 ? u' ' + t : t);
}

void fNz(sqlite3_context* c, int n, Argumentos a) {
  if (!nulo(a[0])) return sqlite3_result_value(c, a[0]);
  if (n > 1) return sqlite3_result_value(c, a[1]);
  resultado(c, QByteArray(""));
}

void fChoose(sqlite3_context* c, int n, Argumentos a) {
  if (n < 2) falhar("wrong number of arguments to function CHOOSE()");
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double i = arredondarPar(numero(a[0]));
  if (i >= 1 && i <= n - 1) return sqlite3_result_value(c, a[qint64(i)]);
  sqlite3_result_null(c);
}

void fAbs(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && sqlite3_value_int64(a[0]) != INT64_MIN)
    return sqlite3_result_int64(c, std::llabs(sqlite3_value_int64(a[0])));
  sqlite3_result_double(c, std::fabs(numero(a[0])));
}

void fSgn(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = numero(a[0]);
  sqlite3_result_int(c, (v > 0) - (v < 0));
}

void fRound(sqlite3_context* c, int n, Argumentos a) {
  const qint64 casas = n > 1 ? quantidade(a[1]) : 0;
  if (nulo(a[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) return sqlite3_result_value(c, a[0]);
  sqlite3_result_double(c, arredondarCasas(numero(a[0]), int(std::min<qint64>(casas, 400))));
}

void fSqr(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = numero(a[0]);
  if (v < 0) falhar(MensagemArgumentoInvalido);
  sqlite3_result_double(c, std::sqrt(v));
}

// Hex of a Long, an Integer's 16 bits for -32768 to -1 as VBA shows them.
void fHex(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = arredondarPar(numero(a[0]));
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) falhar(MensagemEstouro);
  const qint64 n = qint64(v);
  const quint64 bits = n >= 0        ? quint64(n)
                       : n >= -32768 ? quint64(n + 0x10000)
                                     : quint64(n + 0x100000000ll);
  resultado(c, QByteArray::number(bits, 16).toUpper());
}

constexpr Registro Funcoes[] = {
    {"IIF", 3, protegido<fIif>},
    {"ISNULL", 1, protegido<fIsNull>},
    {"ISDATE", 1, protegido<fIsDate>},
    {"ISNUMERIC", 1, protegido<fIsNumeric>},
    {"INT", 1, protegido<fInteiro<piso>>},
    {"FIX", 1, protegido<fInteiro<truncado>>},
    {"VAL", 1, protegido<fVal>},
    {"CDBL", 1, protegido<fCDbl>},
    {"CLNG", 1, protegido<fCInteiro<-2147483648ll, 2147483647ll>>},
    {"CINT", 1, protegido<fCInteiro<-32768, 32767>>},
    {"CSNG", 1, protegido<fCSng>},
    {"CCUR", 1, protegido<fCCur>},
    {"CBOOL", 1, protegido<fCBool>},
    {"CSTR", 1, protegido<fCStr>},
    {"STR", 1, protegido<fStr>},
    {"NZ", 1, protegido<fNz>},
    {"NZ", 2, protegido<fNz>},
    {"CHOOSE", -1, protegido<fChoose>},
    {"ABS", 1, protegido<fAbs>},
    {"SGN", 1, protegido<fSgn>},
    {"ROUND", 1, protegido<fRound>},
    {"ROUND", 2, protegido<fRound>},
    {"SQR", 1, protegido<fSqr>},
    {"HEX", 1, protegido<fHex>},
};

}  // namespace

std::span<const Registro> funcoesDeValor() { return Funcoes; }

}  // namespace jet::funcoes
