/*
 * Converts between OLE date serials and calendar dates by way of Instante, a day number plus
 * milliseconds, whose day maps to QDate through the Julian day of the base day. instanteDeSerial
 * and instanteDe keep the day within the years 100–9999 and serialDe turns an Instante back into a
 * serial. Adding and differencing start from instanteDeSerial; parts and differences work on
 * moments first rounded to the whole second by arredondado. LeitorData reads a date text with a
 * single cursor that its helpers advance.
 */
#include "core/vb/DatasJet.h"

#include "core/vb/ConversoesJet.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace jet {
namespace {

// Adding a day number gives QDate's Julian day; subtracting it goes back.
constexpr qint64 DiaJulianoBaseOle = 2415019;  // 30 December 1899
constexpr qint64 MsPorDia = 86400000;
constexpr qint64 PrimeiroDia = -657434;  // 1 January 100
constexpr qint64 UltimoDia = 2958465;    // 31 December 9999

bool diaValido(qint64 dia) { return dia >= PrimeiroDia && dia <= UltimoDia; }

QDate dataDoDia(qint64 dia) { return QDate::fromJulianDay(DiaJulianoBaseOle + dia); }

// 1 = Sunday; the base day was a Saturday.
int diaDaSemana(qint64 dia) { return int(((dia + 6) % 7 + 7) % 7) + 1; }

// Days of its week before `dia`, with weeks starting on `primeiroDia`.
int diasAntesNaSemana(qint64 dia, int primeiroDia) {
  // Wednesday (4) in weeks from Monday (2) has 2 days before it.
  return (diaDaSemana(dia) - primeiroDia + 7) % 7;
}

qint64 diaDe(int ano, int mes, int dia) {
  return QDate(ano, mes, dia).toJulianDay() - DiaJulianoBaseOle;
}

// The day week 1 of `ano` starts on.
qint64 inicioDaSemana1(int ano, int primeiroDia, PrimeiraSemana primeira) {
  const qint64 janeiro = diaDe(ano, 1, 1);
  const int antes = diasAntesNaSemana(janeiro, primeiroDia);
  // With four days, week 1 must hold at most 3 days of December; whole, 1 January must begin it.
  // Otherwise week 1 begins a week later: 1 January on a Friday with Monday weeks has antes 4, so
  // under four days week 1 begins the Monday after.
  const bool daqueleAno = primeira == PrimeiraSemana::Com1DeJaneiro ||
                          (primeira == PrimeiraSemana::QuatroDias ? antes <= 3 : antes == 0);
  return janeiro - antes + (daqueleAno ? 0 : 7);
}

// Rounds toward minus infinity: -1 / 12 gives -1 where C++ gives 0, so negative totals fall in the
// earlier unit.
qint64 divisaoInferior(qint64 a, qint64 b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// VBA's century window for two-digit years.
int anoDe(int numero, int casas) {
  // Years written with three or four digits are kept as they are.
  if (casas > 2) return numero;
  return numero < 30 ? 2000 + numero : 1900 + numero;
}

std::optional<QDate> dataValida(int ano, int mes, int dia) {
  // QDate accepts years below 100; they are refused here.
  if (ano < 100 || ano > 9999 || !QDate::isValid(ano, mes, dia)) return std::nullopt;
  return QDate(ano, mes, dia);
}

class LeitorData {
 public:
  explicit LeitorData(QStringView texto) : t_(texto) {}

  std::optional<double> ler() {
    std::optional<QDate> data;
    const qsizetype inicio = i_;
    int n1, c1;
    // A first number followed by '/', '-' or '.' starts a date; otherwise the cursor goes back and
    // the whole text must be a time.
    if (numero(n1, c1) && i_ < t_.size() && (t_[i_] == u'/' || t_[i_] == u'-' || t_[i_] == u'.')) {
      const QChar separador = t_[i_++];
      int n2, c2, n3, c3;
      // The second separator must be the same as the first.
      if (!numero(n2, c2) || !aceitar(separador) || !numero(n3, c3)) return std::nullopt;
      // "12/31/23": day 12 of month 31 is no date, so month 12, day 31 of 2023 is tried and taken.
      if (c1 >= 3)
        data = dataValida(n1, n2, n3);
      else if (!(data = dataValida(anoDe(n3, c3), n2, n1)))
        data = dataValida(anoDe(n3, c3), n1, n2);
      if (!data) return std::nullopt;
      // instanteDe repeats dataValida's checks, so it holds a value here; a date alone is
      // midnight.
      if (i_ == t_.size()) return serialDe(*instanteDe(data->year(), data->month(), data->day()));
      // Between date and time, a 'T' or at least one blank.
      if (!aceitar(u'T')) {
        if (!branco()) return std::nullopt;
        while (branco()) {
        }
      }
    } else {
      i_ = inicio;
    }
    const auto ms = hora();
    if (!ms || i_ != t_.size()) return std::nullopt;
    // A time alone lies on day 0, the serial being only the fraction.
    if (!data) return serialDe(Instante{0, *ms});
    return serialDe(*instanteDe(data->year(), data->month(), data->day(), *ms));
  }

 private:
  // One to four digits.
  bool numero(int& valor, int& casas) {
    valor = casas = 0;
    while (i_ < t_.size() && t_[i_] >= u'0' && t_[i_] <= u'9') {
      if (++casas > 4) return false;
      valor = valor * 10 + (t_[i_++].unicode() - u'0');
    }
    return casas > 0;
  }

  bool aceitar(QChar c) {
    // Compared after toUpper, so a letter matches in either case only when `c` is given in upper
    // case.
    if (i_ < t_.size() && t_[i_].toUpper() == c) {
      ++i_;
      return true;
    }
    return false;
  }

  bool branco() { return aceitar(u' ') || aceitar(u'\t'); }

  // "h:mm" or "h:mm:ss", then an optional AM/PM (or A/P); milliseconds since midnight.
  std::optional<qint64> hora() {
    int h, ch, m, cm, s = 0, cs;
    if (!numero(h, ch) || ch > 2 || !aceitar(u':') || !numero(m, cm) || cm > 2) return std::nullopt;
    if (aceitar(u':') && (!numero(s, cs) || cs > 2)) return std::nullopt;
    while (branco()) {
    }
    if (aceitar(u'A') || aceitar(u'P')) {
      const bool tarde = t_[i_ - 1].toUpper() == u'P';
      aceitar(u'M');
      if (h > 12) return std::nullopt;
      // 12 AM is 0, 12 PM is 12, 1 PM is 13.
      h = h % 12 + (tarde ? 12 : 0);
    }
    if (h > 23 || m > 59 || s > 59) return std::nullopt;
    return (qint64(h) * 3600 + m * 60 + s) * 1000;
  }

  QStringView t_;
  qsizetype i_ = 0;
};

std::optional<Instante> somarMeses(Instante instante, qint64 meses) {
  const QDate data = dataDoDia(instante.dia);
  // Months counted from year 0, so flooring back by 12 handles negative amounts: March 2023 minus
  // 3 months is December 2022.
  const qint64 total = qint64(data.year()) * 12 + (data.month() - 1) + meses;
  const qint64 ano = divisaoInferior(total, 12);
  if (ano < 100 || ano > 9999) return std::nullopt;
  const int mes = int(total - ano * 12) + 1;
  // 31 January plus one month is clamped to 28 or 29 February.
  const int dia = std::min(data.day(), QDate(int(ano), mes, 1).daysInMonth());
  return instanteDe(int(ano), mes, dia, instante.ms);
}

// Rounded to the second, as the parts VBA compares are.
Instante arredondado(Instante instante) {
  qint64 s = (instante.ms + 500) / 1000;
  // 23:59:59.5 rounds up to the next midnight, except on the last day, where it stays at 23:59:59.
  if (s == 86400) {
    if (diaValido(instante.dia + 1)) {
      ++instante.dia;
      s = 0;
    } else {
      s = 86399;
    }
  }
  instante.ms = s * 1000;
  return instante;
}

}  // namespace

std::optional<Instante> instanteDeSerial(double serial) {
  if (!std::isfinite(serial)) return std::nullopt;
  // Truncation toward zero: -1.25 gives day -1 and a fraction of 0.25, 6:00 of that day.
  const double dias = std::trunc(serial);
  if (dias < double(PrimeiroDia) || dias > double(UltimoDia)) return std::nullopt;
  Instante instante{qint64(dias), std::llround(std::fabs(serial - dias) * double(MsPorDia))};
  // Rounding the fraction to milliseconds can reach a whole day, as with 0.9999999999.
  if (instante.ms >= MsPorDia) {
    // The next day in time, whichever side of the base day.
    instante.ms -= MsPorDia;
    ++instante.dia;
    if (!diaValido(instante.dia)) return std::nullopt;
  }
  return instante;
}

double serialDe(const Instante& instante) {
  const double fracao = double(instante.ms) / double(MsPorDia);
  // The inverse of the split: day -1 at 6:00 gives -1.25.
  return instante.dia >= 0 ? double(instante.dia) + fracao : double(instante.dia) - fracao;
}

std::optional<Instante> instanteDe(int ano, int mes, int dia, qint64 ms) {
  const auto data = dataValida(ano, mes, dia);
  if (!data) return std::nullopt;
  return Instante{data->toJulianDay() - DiaJulianoBaseOle, ms};
}

PartesData partesDe(Instante instante) {
  instante = arredondado(instante);
  const QDate data = dataDoDia(instante.dia);
  PartesData p;
  p.ano = data.year();
  p.mes = data.month();
  p.dia = data.day();
  const qint64 s = instante.ms / 1000;
  p.hora = int(s / 3600);
  p.minuto = int(s / 60 % 60);
  p.segundo = int(s % 60);
  p.diaDaSemana = diaDaSemana(instante.dia);
  p.diaDoAno = data.dayOfYear();
  return p;
}

int semanaDoAno(const PartesData& partes, int primeiroDia, PrimeiraSemana primeira) {
  const qint64 dia = diaDe(partes.ano, partes.mes, partes.dia);
  // The first day of the week holding the date.
  const qint64 inicio = dia - diasAntesNaSemana(dia, primeiroDia);
  qint64 semana1 = inicioDaSemana1(partes.ano, primeiroDia, primeira);
  // Before this year's week 1 the date belongs to the last week of the previous year, counted from
  // that year's week 1.
  if (inicio < semana1)
    semana1 = inicioDaSemana1(partes.ano - 1, primeiroDia, primeira);
  else if (primeira != PrimeiraSemana::Com1DeJaneiro &&
           inicio >= inicioDaSemana1(partes.ano + 1, primeiroDia, primeira))
    return 1;
  return int((inicio - semana1) / 7) + 1;
}

std::optional<double> lerData(QStringView texto) { return LeitorData(texto.trimmed()).ler(); }

std::optional<double> serialDeDataSerial(qint64 ano, qint64 mes, qint64 dia) {
  // Only 0–99 go through the century window; negative years stay as they are and fall out of range
  // below.
  if (ano >= 0 && ano <= 99) ano = anoDe(int(ano), 2);
  constexpr qint64 Limite = 100000000;  // far beyond any date, and no overflow below
  if (std::abs(ano) > Limite || std::abs(mes) > Limite || std::abs(dia) > Limite)
    return std::nullopt;
  // Year 2023, month 13: 24288 months, so 2024 and month 1; day 0 adds -1 to the first of the
  // month, giving the last day of the month before.
  const qint64 meses = ano * 12 + mes - 1;
  const qint64 a = divisaoInferior(meses, 12);
  if (a < 100 || a > 9999) return std::nullopt;
  // The year was checked just above, so instanteDe holds a value.
  const auto primeiro = instanteDe(int(a), int(meses - a * 12) + 1, 1);
  const qint64 d = primeiro->dia + dia - 1;
  if (!diaValido(d)) return std::nullopt;
  return serialDe(Instante{d, 0});
}

double serialAgora() {
  const QDateTime agora = QDateTime::currentDateTime();
  return serialDe(Instante{agora.date().toJulianDay() - DiaJulianoBaseOle,
                           agora.time().msecsSinceStartOfDay() / 1000 * 1000});
}

std::optional<Intervalo> lerIntervalo(QStringView texto) {
  static constexpr struct {
    char16_t nome[5];
    Intervalo intervalo;
  } Nomes[] = {
      {u"yyyy", Intervalo::Ano},   {u"q", Intervalo::Trimestre}, {u"m", Intervalo::Mes},
      {u"y", Intervalo::DiaDoAno}, {u"d", Intervalo::Dia},       {u"w", Intervalo::DiaDaSemana},
      {u"ww", Intervalo::Semana},  {u"h", Intervalo::Hora},      {u"n", Intervalo::Minuto},
      {u"s", Intervalo::Segundo},
  };
  // The whole text must equal a name, so "w" never matches "ww".
  for (const auto& n : Nomes)
    if (texto.compare(QStringView(n.nome), Qt::CaseInsensitive) == 0) return n.intervalo;
  return std::nullopt;
}

std::optional<double> somarIntervalo(Intervalo intervalo, double quantidade, double serial) {
  const auto instante = instanteDeSerial(serial);
  // Rounded half to even before the range check, which also rejects NaN.
  quantidade = arredondarPar(quantidade);
  // Far beyond any span of the years VBA holds, in any unit.
  if (!instante || !(std::fabs(quantidade) < 1e12)) return std::nullopt;
  const qint64 n = qint64(quantidade);
  auto comDia = [&](qint64 dia) -> std::optional<Instante> {
    if (!diaValido(dia)) return std::nullopt;
    return Instante{dia, instante->ms};
  };
  auto comMs = [&](qint64 unidade) -> std::optional<Instante> {
    // Hours, minutes and seconds move through the total milliseconds, so they carry across
    // midnight either way; flooring keeps the remainder within the day.
    const qint64 total = instante->dia * MsPorDia + instante->ms + n * unidade;
    const qint64 dia = divisaoInferior(total, MsPorDia);
    if (!diaValido(dia)) return std::nullopt;
    return Instante{dia, total - dia * MsPorDia};
  };
  std::optional<Instante> resultado;
  switch (intervalo) {
    case Intervalo::Ano: resultado = somarMeses(*instante, n * 12); break;
    case Intervalo::Trimestre: resultado = somarMeses(*instante, n * 3); break;
    case Intervalo::Mes: resultado = somarMeses(*instante, n); break;
    case Intervalo::DiaDoAno:
    case Intervalo::Dia:
    case Intervalo::DiaDaSemana: resultado = comDia(instante->dia + n); break;
    case Intervalo::Semana: resultado = comDia(instante->dia + 7 * n); break;
    case Intervalo::Hora: resultado = comMs(3600000); break;
    case Intervalo::Minuto: resultado = comMs(60000); break;
    case Intervalo::Segundo: resultado = comMs(1000); break;
  }
  if (!resultado) return std::nullopt;
  return serialDe(*resultado);
}

std::optional<qint64> diferencaIntervalo(Intervalo intervalo, double de, double ate,
                                         int primeiroDia) {
  const auto i1 = instanteDeSerial(de), i2 = instanteDeSerial(ate);
  if (!i1 || !i2) return std::nullopt;
  // Both are rounded to the second before any part or count is taken.
  const Instante a = arredondado(*i1), b = arredondado(*i2);
  const PartesData pa = partesDe(a), pb = partesDe(b);
  const qint64 sa = a.dia * 86400 + a.ms / 1000, sb = b.dia * 86400 + b.ms / 1000;
  switch (intervalo) {
    // Only the calendar parts count: 31 December to 1 January, a day apart, is 1 year.
    case Intervalo::Ano: return pb.ano - pa.ano;
    case Intervalo::Trimestre:
      return qint64(pb.ano - pa.ano) * 4 + (pb.mes - 1) / 3 - (pa.mes - 1) / 3;
    case Intervalo::Mes: return qint64(pb.ano - pa.ano) * 12 + pb.mes - pa.mes;
    case Intervalo::DiaDoAno:
    case Intervalo::Dia: return b.dia - a.dia;
    // Whole seven-day spans, truncated toward zero in both directions.
    case Intervalo::DiaDaSemana: return (b.dia - a.dia) / 7;
    case Intervalo::Semana:
      return ((b.dia - diasAntesNaSemana(b.dia, primeiroDia)) -
              (a.dia - diasAntesNaSemana(a.dia, primeiroDia))) /
             7;
    // Floor division counts hour boundaries correctly on both sides of the base day.
    case Intervalo::Hora: return divisaoInferior(sb, 3600) - divisaoInferior(sa, 3600);
    case Intervalo::Minuto: return divisaoInferior(sb, 60) - divisaoInferior(sa, 60);
    case Intervalo::Segundo: return sb - sa;
  }
  return std::nullopt;
}

}  // namespace jet
