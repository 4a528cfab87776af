#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Dates as Jet keeps them, OLE serial numbers (days since 30 December 1899, the fraction being
// the time of day; before that day the whole part counts back while the fraction still counts
// forward), read, split and moved as VBA does under Brazilian regional settings.
namespace jet {

// A moment as the serial encodes it: the day and the milliseconds since its midnight.
struct Instante {
  qint64 dia = 0;
  qint64 ms = 0;
};

struct PartesData {
  int ano = 0, mes = 0, dia = 0;
  int hora = 0, minuto = 0, segundo = 0;
  int diaDaSemana = 0;  // 1 = Sunday
  int diaDoAno = 0;
};

// Nothing outside the years 100–9999, the dates VBA holds.
std::optional<Instante> instanteDeSerial(double serial);
double serialDe(const Instante& instante);
std::optional<Instante> instanteDe(int ano, int mes, int dia, qint64 ms = 0);

// The parts as VBA shows them: the time rounded to the second.
PartesData partesDe(Instante instante);

// How VBA counts weeks: the day they start on (1 = Sunday … 7 = Saturday) and which week of
// January is week 1.
enum class PrimeiraSemana { Com1DeJaneiro = 1, QuatroDias = 2, Inteira = 3 };

// Week of the year. With weeks holding 1 January first the count never wraps (31 December can
// be week 53 or 54); otherwise the first days of January may belong to the last week of the
// year before, and with four days the last days of December to week 1.
int semanaDoAno(const PartesData& partes, int primeiroDia = 1,
                PrimeiraSemana primeira = PrimeiraSemana::Com1DeJaneiro);

// A date text as CVDate reads it: day/month/year ("31/12/2023", "1/2/23", also with "-" or
// "." between), month/day/year when day/month cannot be a date, year/month/day when the
// year comes first with three or four digits ("2023-12-31"); an optional time after a blank
// (or "T"), "h:mm" or "h:mm:ss" with an optional AM/PM; or a time alone. Two-digit years
// 00–29 are 2000–2029, 30–99 are 1930–1999.
std::optional<double> lerData(QStringView texto);

// DateSerial: months and days beyond their range roll over into the next or previous ones
// (month 13 is January of the next year, day 0 the last of the previous month); years 0–29
// are 2000–2029 and 30–99 are 1930–1999. Nothing outside the years 100–9999.
std::optional<double> serialDeDataSerial(qint64 ano, qint64 mes, qint64 dia);

// The local time now, to the whole second as VBA's clock reads it.
double serialAgora();

enum class Intervalo {
  Ano,
  Trimestre,
  Mes,
  DiaDoAno,
  Dia,
  DiaDaSemana,
  Semana,
  Hora,
  Minuto,
  Segundo
};

// "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s", in any case.
std::optional<Intervalo> lerIntervalo(QStringView texto);

// DateAdd: the quantity rounded to a whole number, months clamped to the month's last day.
// Nothing when the result leaves the years 100–9999.
std::optional<double> somarIntervalo(Intervalo intervalo, double quantidade, double serial);

// DateDiff: boundaries of the interval crossed from `de` to `ate` (weeks start on
// `primeiroDia`, 1 = Sunday); "w" counts whole weeks. Nothing when a serial is outside the
// years VBA holds.
std::optional<qint64> diferencaIntervalo(Intervalo intervalo, double de, double ate,
                                         int primeiroDia = 1);

}  // namespace jet
