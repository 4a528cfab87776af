/*
 * Implements Jet's value tests and conversions as SQLite scalar functions, gathered in one table
 * that funcoesDeValor hands out. These are IIf, IsNull, VarType, Val, the C* conversions, Str,
 * Choose and Switch. Each function reads its arguments through Argumentos and answers through
 * sqlite3_result_* or through helpers such as booleano and resultado. Every table entry is wrapped
 * in protegido, and errors are raised with falhar and a message, so a bad conversion stops the
 * query instead of yielding a value. The second number in an entry is the argument count, where -1
 * means any, so Choose and Switch check their own counts.
 */
#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <cmath>

// Tests and conversions of single values.
namespace jet::funcoes {
namespace {

// A condition of IIf or Switch: NULL is not true.
bool verdade(sqlite3_value* v) { return !nulo(v) && numero(v) != 0; }

// Both branches are evaluated before the call, and a NULL or zero condition picks a[2]: IIf(NULL,
// 1, 2) gives 2.
void fIif(sqlite3_context* c, int, Argumentos a) {
  sqlite3_result_value(c, a[verdade(a[0]) ? 1 : 2]);
}

void fIsNull(sqlite3_context* c, int, Argumentos a) { booleano(c, nulo(a[0])); }

void fIsDate(sqlite3_context* c, int, Argumentos a) {
  // Only text can be a date here, so a stored number, even one holding a date, answers false.
  booleano(c, ehTexto(a[0]) && lerData(texto(a[0])).has_value());
}

void fIsNumeric(sqlite3_context* c, int, Argumentos a) {
  // A stored number is numeric at once, while text is numeric only when lerNumero parses it.
  booleano(c, ehNumero(a[0]) || (ehTexto(a[0]) && lerNumero(texto(a[0])).has_value()));
}

// IsEmpty and IsError: a value in a query is never Empty, nor an Error value (an error stops
// the query instead).
void fFalso(sqlite3_context* c, int, Argumentos) { booleano(c, false); }

// VarType. The translator passes what it knows the value to be (7 a date, 11 a yes/no, 0
// nothing): SQLite stores both as numbers.
void fVarType(sqlite3_context* c, int, Argumentos a) {
  constexpr int Nulo = 1, Longo = 3, Duplo = 5, Texto = 8, Binario = 8209;
  // NULL, text and binary are told apart by storage class before the hint in a[1] is read, so a
  // hint never overrides them.
  switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_int(c, Nulo);
    case SQLITE_TEXT: return sqlite3_result_int(c, Texto);
    case SQLITE_BLOB: return sqlite3_result_int(c, Binario);
  }
  // A nonzero hint answers for any stored number, for example 7 for a date held as a real.
  if (const int conhecido = sqlite3_value_int(a[1])) return sqlite3_result_int(c, conhecido);
  const sqlite3_int64 n = sqlite3_value_int64(a[0]);
  // Without a hint, an integer that fits 32 bits gives Longo, while 3000000000 or any real gives
  // Duplo.
  const bool longo = sqlite3_value_type(a[0]) == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX;
  sqlite3_result_int(c, longo ? Longo : Duplo);
}

void fVal(sqlite3_context* c, int, Argumentos a) {
  // Val keeps NULL as NULL, unlike the C* conversions.
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = valDeTexto(texto(a[0]));
  // A non-finite result fails with MensagemEstouro instead of being returned.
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
  // The value is rounded first and then range-checked. The negated test also fails on NaN, because
  // every comparison with NaN is false. For CByte, -1 or 256 fails.
  const double v = arredondarPar(convertido(a[0]));
  if (!(v >= double(minimo) && v <= double(maximo))) falhar(MensagemEstouro);
  sqlite3_result_int64(c, qint64(v));
}

void fCSng(sqlite3_context* c, int, Argumentos a) {
  const double v = convertido(a[0]);
  // The range is checked on the double before simples narrows it, so an out-of-range value fails
  // instead of being narrowed.
  if (std::fabs(v) > 3.402823466e38) falhar(MensagemEstouro);
  sqlite3_result_double(c, simples(v));
}

void fCCur(sqlite3_context* c, int, Argumentos a) {
  // The value is rounded to four places before the range check and is kept as a double.
  const double v = arredondarCasas(convertido(a[0]), 4);
  if (std::fabs(v) > 922337203685477.5807) falhar(MensagemEstouro);
  sqlite3_result_double(c, v);
}

void fCBool(sqlite3_context* c, int, Argumentos a) {
  // Only text that lerNumero cannot read is matched against the words, in either language,
  // ignoring case and outer blanks. A numeric text such as "0" goes on to convertido.
  if (ehTexto(a[0]) && !lerNumero(texto(a[0]))) {
    const QString t = texto(a[0]).trimmed();
    for (const char* sim : {"Verdadeiro", "True"})
      if (t.compare(QLatin1String(sim), Qt::CaseInsensitive) == 0) return booleano(c, true);
    for (const char* nao : {"Falso", "False"})
      if (t.compare(QLatin1String(nao), Qt::CaseInsensitive) == 0) return booleano(c, false);
  }
  // Any other value, including unmatched text, goes through convertido, so NULL fails.
  booleano(c, convertido(a[0]) != 0);
}

// CVar returns the value unchanged, NULL included.
void fCVar(sqlite3_context* c, int, Argumentos a) { sqlite3_result_value(c, a[0]); }

void fCStr(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) falhar(MensagemUsoInvalidoDeNulo);
  resultado(c, utf8(a[0]));
}

// Str: the decimal point whatever the settings, a blank where a positive number's sign goes.
void fStr(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double v = numero(a[0]);
  // Integers print through QString::number, and reals go through textoDeNumero with any comma
  // turned into a period. For example, 3 becomes " 3" and -2.5 stays "-2.5"; zero also gets the
  // blank.
  QString t = sqlite3_value_type(a[0]) == SQLITE_INTEGER
                  ? QString::number(sqlite3_value_int64(a[0]))
                  : textoDeNumero(v).replace(u',', u'.');
  resultado(c, v >= 0 ? u' ' + t : t);
}

void fChoose(sqlite3_context* c, int n, Argumentos a) {
  // Choose needs an index and at least one choice.
  if (n < 2) falhar("wrong number of arguments to function CHOOSE()");
  if (nulo(a[0])) return sqlite3_result_null(c);
  const double i = arredondarPar(numero(a[0]));
  // The rounded index picks from the choices a[1]..a[n-1]. With n = 4, an index of 2 returns a[2],
  // and 0 or 4 gives NULL.
  if (i >= 1 && i <= n - 1) return sqlite3_result_value(c, a[qint64(i)]);
  sqlite3_result_null(c);
}

// Switch: the value after the first true condition; none true gives NULL.
void fSwitch(sqlite3_context* c, int n, Argumentos a) {
  // Conditions and values come in pairs, so SWITCH(c1, v1, c2, v2) has n = 4 and any odd count
  // fails.
  if (n % 2 != 0) falhar(MensagemArgumentoInvalido);
  for (int i = 0; i < n; i += 2)
    if (verdade(a[i])) return sqlite3_result_value(c, a[i + 1]);
  sqlite3_result_null(c);
}

// Names are upper case, and JET_VARTYPE takes the type hint as its second argument.
constexpr Registro Funcoes[] = {
    {"IIF", 3, protegido<fIif>},
    {"ISNULL", 1, protegido<fIsNull>},
    {"ISDATE", 1, protegido<fIsDate>},
    {"ISNUMERIC", 1, protegido<fIsNumeric>},
    {"ISEMPTY", 1, protegido<fFalso>},
    {"ISERROR", 1, protegido<fFalso>},
    {"JET_VARTYPE", 2, protegido<fVarType>},
    {"VAL", 1, protegido<fVal>},
    {"CDBL", 1, protegido<fCDbl>},
    {"CLNG", 1, protegido<fCInteiro<-2147483648ll, 2147483647ll>>},
    {"CINT", 1, protegido<fCInteiro<-32768, 32767>>},
    {"CBYTE", 1, protegido<fCInteiro<0, 255>>},
    {"CSNG", 1, protegido<fCSng>},
    {"CCUR", 1, protegido<fCCur>},
    {"CBOOL", 1, protegido<fCBool>},
    {"CVAR", 1, protegido<fCVar>},
    {"CSTR", 1, protegido<fCStr>},
    {"STR", 1, protegido<fStr>},
    {"CHOOSE", -1, protegido<fChoose>},
    {"SWITCH", -1, protegido<fSwitch>},
};

}  // namespace

// The span views a static table, so it stays valid for the life of the program.
std::span<const Registro> funcoesDeValor() { return Funcoes; }

}  // namespace jet::funcoes
