/*
 * Registers VBA's date and time functions for SQLite. Each body reads its arguments through the
 * shared argument helpers and turns a date argument into a serial, or into an Instante of whole
 * days and milliseconds. It then works on that instant or on its PartesData and returns a REAL
 * serial or an integer part. The interval name, first-day and week-rule arguments are checked
 * before the date's NULL test, so a bad one fails even when the date is NULL. The table is handed
 * out by funcoesDeData for registration, with every body wrapped in protegido.
 */
#include "core/db/jet/ArgumentosJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <QTime>

#include <cmath>

// Date functions: dates come as OLE serials or as date text, and go out as serials (REAL).
namespace jet::funcoes {
namespace {

void fAgora(sqlite3_context* c, int, Argumentos) { sqlite3_result_double(c, serialAgora()); }

void fHoje(sqlite3_context* c, int, Argumentos) {
  // Dropping the fraction keeps the day: a serial of 45000.75 gives 45000.
  sqlite3_result_double(c, std::floor(serialAgora()));
}

void fHora(sqlite3_context* c, int, Argumentos) {
  const double agora = serialAgora();
  // Only the fraction, the time on day 0: 45000.75 gives 0.75, which is 18:00.
  sqlite3_result_double(c, agora - std::floor(agora));
}

// Timer: seconds since midnight as a Single, its fraction included.
void fTimer(sqlite3_context* c, int, Argumentos) {
  sqlite3_result_double(c, simples(QTime::currentTime().msecsSinceStartOfDay() / 1000.0));
}

// CVDate passes NULL on; CDate fails on it.
template <bool nuloPermitido>
void fCData(sqlite3_context* c, int, Argumentos a) {
  // Only CVDate stops here; for CDate a NULL goes on into serial.
  if (nulo(a[0]) && nuloPermitido) return sqlite3_result_null(c);
  sqlite3_result_double(c, serial(a[0]));
}

void fDateValue(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  // Keeps the whole day of the instant and drops its time.
  sqlite3_result_double(c, double(instante(a[0]).dia));
}

void fTimeValue(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  // Day 0 with the instant's milliseconds, the time without its date.
  sqlite3_result_double(c, serialDe(Instante{0, instante(a[0]).ms}));
}

// DateSerial and TimeSerial take Integers.
void fDateSerial(sqlite3_context* c, int, Argumentos a) {
  const auto data = serialDeDataSerial(inteiroCurto(a[0]), inteiroCurto(a[1]), inteiroCurto(a[2]));
  // An empty result from serialDeDataSerial is reported as an invalid argument.
  if (!data) falhar(MensagemArgumentoInvalido);
  sqlite3_result_double(c, *data);
}

// Hours, minutes and seconds beyond their range carry into the next unit; before midnight of
// the base day the time falls on the day before.
void fTimeSerial(sqlite3_context* c, int, Argumentos a) {
  const qint64 segundos = inteiroCurto(a[0]) * 3600 + inteiroCurto(a[1]) * 60 + inteiroCurto(a[2]);
  // floor, not truncation, sends negative totals to the day before: -1 second gives day -1 and (-1
  // + 86400) × 1000 = 86399000 ms, 23:59:59; 90000 seconds give day 1 at 3600000 ms, 01:00.
  const qint64 dia = qint64(std::floor(double(segundos) / 86400));
  sqlite3_result_double(c, serialDe(Instante{dia, (segundos - dia * 86400) * 1000}));
}

// The member pointer picks the part, so one body serves Year through Second.
template <int PartesData::*campo>
void fParte(sqlite3_context* c, int, Argumentos a) {
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_int(c, partesDe(instante(a[0])).*campo);
}

// The day weeks start on, 1 (Sunday) to 7; 0 is the system's, Sunday in Brazil.
int primeiroDiaDaSemana(sqlite3_value* v) {
  const qint64 dia = inteiro(v);
  if (dia < 0 || dia > 7) falhar(MensagemArgumentoInvalido);
  // 0 stands for Sunday, which is 1.
  return dia == 0 ? 1 : int(dia);
}

// Which week is week 1, 1 to 3; 0 is the system's, the week of 1 January in Brazil.
PrimeiraSemana primeiraSemana(sqlite3_value* v) {
  const qint64 regra = inteiro(v);
  if (regra < 0 || regra > 3) falhar(MensagemArgumentoInvalido);
  // 1 to 3 are cast onto PrimeiraSemana as they are.
  return regra == 0 ? PrimeiraSemana::Com1DeJaneiro : PrimeiraSemana(regra);
}

int diaDaSemana(const PartesData& p, int primeiroDia) {
  // Shifts the weekday so primeiroDia becomes 1; the + 7 keeps the left side of % non-negative.
  // With a weekday of 1 and weeks starting on 2, (1 - 2 + 7) % 7 + 1 = 7.
  return (p.diaDaSemana - primeiroDia + 7) % 7 + 1;
}

void fWeekday(sqlite3_context* c, int n, Argumentos a) {
  // Checked before the NULL test, so a bad first day fails even for a NULL date.
  const int primeiro = n > 1 ? primeiroDiaDaSemana(a[1]) : 1;
  if (nulo(a[0])) return sqlite3_result_null(c);
  sqlite3_result_int(c, diaDaSemana(partesDe(instante(a[0])), primeiro));
}

Intervalo intervalo(sqlite3_value* v) {
  // A NULL interval name is an error, not a NULL result.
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
  // An empty sum from somarIntervalo is reported as an invalid argument.
  if (!soma) falhar(MensagemArgumentoInvalido);
  sqlite3_result_double(c, *soma);
}

void fDateDiff(sqlite3_context* c, int n, Argumentos a) {
  const Intervalo i = intervalo(a[0]);
  const int primeiro = n > 3 ? primeiroDiaDaSemana(a[3]) : 1;
  if (n > 4) primeiraSemana(a[4]);  // checked only: no interval counts weeks of the year
  if (nulo(a[1]) || nulo(a[2])) return sqlite3_result_null(c);
  const auto diferenca = diferencaIntervalo(i, serial(a[1]), serial(a[2]), primeiro);
  // An empty difference from diferencaIntervalo is reported as overflow.
  if (!diferenca) falhar(MensagemEstouro);
  sqlite3_result_int64(c, *diferenca);
}

void fDatePart(sqlite3_context* c, int n, Argumentos a) {
  const Intervalo i = intervalo(a[0]);
  const int primeiro = n > 2 ? primeiroDiaDaSemana(a[2]) : 1;
  // Without these arguments weeks start on Sunday (1) and week 1 is the week of 1 January.
  const PrimeiraSemana semana = n > 3 ? primeiraSemana(a[3]) : PrimeiraSemana::Com1DeJaneiro;
  if (nulo(a[1])) return sqlite3_result_null(c);
  const PartesData p = partesDe(instante(a[1]));
  int parte = 0;
  switch (i) {
    case Intervalo::Ano: parte = p.ano; break;
    // May gives (5 - 1) / 3 + 1 = 2.
    case Intervalo::Trimestre: parte = (p.mes - 1) / 3 + 1; break;
    case Intervalo::Mes: parte = p.mes; break;
    case Intervalo::DiaDoAno: parte = p.diaDoAno; break;
    case Intervalo::Dia: parte = p.dia; break;
    case Intervalo::DiaDaSemana: parte = diaDaSemana(p, primeiro); break;
    case Intervalo::Semana: parte = semanaDoAno(p, primeiro, semana); break;
    case Intervalo::Hora: parte = p.hora; break;
    case Intervalo::Minuto: parte = p.minuto; break;
    case Intervalo::Segundo: parte = p.segundo; break;
  }
  sqlite3_result_int(c, parte);
}

// CStr of a Date: the rewrite knows which operands are date columns, SQLite only sees numbers.
void fTextoData(sqlite3_context* c, int, Argumentos a) {
  if (!ehNumero(a[0])) return sqlite3_result_value(c, a[0]);
  // A number is read as a date serial and formatted with the "c" pattern.
  resultado(c, *formatar(sqlite3_value_double(a[0]), u"c"));
}

// The clock functions are registered as not deterministic, since each call may give a new value; a
// name with several argument counts takes one entry per count.
constexpr Registro Funcoes[] = {
    {"NOW", 0, protegido<fAgora>, false},
    {"DATE", 0, protegido<fHoje>, false},
    {"TIME", 0, protegido<fHora>, false},
    {"TIMER", 0, protegido<fTimer>, false},
    {"CVDATE", 1, protegido<fCData<true>>},
    {"CDATE", 1, protegido<fCData<false>>},
    {"DATEVALUE", 1, protegido<fDateValue>},
    {"TIMEVALUE", 1, protegido<fTimeValue>},
    {"DATESERIAL", 3, protegido<fDateSerial>},
    {"TIMESERIAL", 3, protegido<fTimeSerial>},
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
    {"DATEDIFF", 4, protegido<fDateDiff>},
    {"DATEDIFF", 5, protegido<fDateDiff>},
    {"DATEPART", 2, protegido<fDatePart>},
    {"DATEPART", 3, protegido<fDatePart>},
    {"DATEPART", 4, protegido<fDatePart>},
    {"JET_TEXTO_DATA", 1, protegido<fTextoData>},
};

}  // namespace

std::span<const Registro> funcoesDeData() { return Funcoes; }

}  // namespace jet::funcoes
