#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <cmath>

// Date functions: dates come as OLE serials or as date text, and go out as serials (REAL).
namespace jet::funcoes {
namespace {

void fAgora(sqlite3_context* c, int, Argumentos) { sqlite3_result_double(c, serialAgora()); }

void fHoje(sqlite3_context* c, int, Argumentos) {
  sqlite3_result_double(c, std::floor(serialAgora()));
}

// CVDate passes NULL on; CDate fails on it.
template <bool nuloPermitido>
void fCData(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0]) && nuloPermitido) return sqlite3_result_null(c);
  sqlite3_result_double(c, serial(a[0]));
}

void fDateValue(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_double(c, double(instante(a[0]).dia));
}

void fTimeValue(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_double(c, serialDe(Instante{0, instante(a[0]).ms}));
}

void fDateSerial(sqlite3_context* c, int, Argumentos a) {
  const auto data = serialDeDataSerial(inteiro(a[0]), inteiro(a[1]), inteiro(a[2]));
  if (!data) falhar(MensagemArgumentoInvalido);
  sqlite3_result_double(c, *data);
}

template <int PartesData::*campo>
void fParte(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_int(c, partesDe(instante(a[0])).*campo);
}

void fWeekday(sqlite3_context* c, int n, Argumentos a) {
  qint64 primeiro = n > 1 ? inteiro(a[1]) : 1;
  if (primeiro == 0) primeiro = 1;  // the system's first day: Sunday in Brazil
  if (primeiro < 1 || primeiro > 7) falhar(MensagemArgumentoInvalido);
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_int64(c, (partesDe(instante(a[0])).diaDaSemana - primeiro + 7) % 7 + 1);
}

Intervalo intervalo(sqlite3_value* v) {
  if (nulo(v)) falhar(MensagemUsoInvalidoDeNulo);
  const auto i = lerIntervalo(texto(v));
  if (!i) falhar(MensagemArgumentoInvalido);
  return *i;
}

void fDateAdd(sqlite3_context* c, int, Argumentos a) {
  const Intervalo i = intervalo(a[0]);
  const double n = numero(a[1]);
  if (nulo(a[2])) return sqlite3_result_null(c);
  const auto soma = somarIntervalo(i, n, serial(a[2]));
  if (!soma) falhar(MensagemArgumentoInvalido);
  sqlite3_result_double(c, *soma);
}

void fDateDiff(sqlite3_context* c, int, Argumentos a) {
  const Intervalo i = intervalo(a[0]);
  if (nulo(a[1]) || nulo(a[2])) return sqlite3_result_null(c);
  const auto diferenca = diferencaIntervalo(i, serial(a[1]), serial(a[2]));
  if (!diferenca) falhar(MensagemEstouro);
  sqlite3_result_int64(c, *diferenca);
}

// CStr of a Date: the rewrite knows which operands are date columns, SQLite only sees numbers.
void fTextoData(sqlite3_context* c, int, Argumentos a) {
  if (!ehNumero(a[0])) return sqlite3_result_value(c, a[0]);
  resultado(c, *formatar(sqlite3_value_double(a[0]), u"c"));
}

constexpr Registro Funcoes[] = {
    {"NOW", 0, protegido<fAgora>, false},
    {"DATE", 0, protegido<fHoje>, false},
    {"CVDATE", 1, protegido<fCData<true>>},
    {"CDATE", 1, protegido<fCData<false>>},
    {"DATEVALUE", 1, protegido<fDateValue>},
    {"TIMEVALUE", 1, protegido<fTimeValue>},
    {"DATESERIAL", 3, protegido<fDateSerial>},
    {"YEAR", 1, protegido<fParte<&PartesData::ano>>},
    {"MONTH", 1, protegido<fParte<&PartesData::mes>>},
    {"DAY", 1, protegido<fParte<&PartesData::dia>>},
    {"HOUR", 1, protegido<fParte<&PartesData::hora>>},
    {"MINUTE", 1, protegido<fParte<&PartesData::minuto>>},
    {"SECOND", 1, protegido<fParte<&PartesData::segundo>>},
    {"WEEKDAY", 1, protegido<fWeekday>},
    {"WEEKDAY", 2, protegido<fWeekday>},
    {"DATEADD", 3, protegido<fDateAdd>},
    {"DATEDIFF", 3, protegido<fDateDiff>},
    {"JET_TEXTO_DATA", 1, protegido<fTextoData>},
};

}  // namespace

std::span<const Registro> funcoesDeData() { return Funcoes; }

}  // namespace jet::funcoes
