#include "core/vb/ConversoesJet.h"

#include <QByteArray>

#include <cmath>

namespace jet {
namespace {

bool ehBranco(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0xA0);
}

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads "R$" at i, if there.
bool lerMoeda(QStringView t, qsizetype& i) {
  if (i + 1 < t.size() && t[i] == u'R' && t[i + 1] == u'$') {
    i += 2;
    return true;
  }
  return false;
}

void pularBrancos(QStringView t, qsizetype& i) {
  while (i < t.size() && ehBranco(t[i])) ++i;
}

// Hexadecimal or octal digits after &H or &O; VBA keeps them as a 16-bit or 32-bit integer,
// so &HFFFF is -1.
std::optional<double> lerBase(QStringView t, qsizetype& i, int base) {
  quint64 valor = 0;
  int lidos = 0;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    const int d = c >= u'0' && c <= u'9'   ? c - u'0'
                  : c >= u'a' && c <= u'f' ? c - u'a' + 10
                  : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                           : base;
    // A character that is no digit of the base ends the number; letters map to 10–15, so in octal
    // 8, 9 and any letter stop it.
    if (d >= base) break;
    valor = valor * base + d;
    if (valor > 0xFFFFFFFFull) return std::nullopt;
    ++lidos;
  }
  if (lidos == 0) return std::nullopt;
  // Up to 16 bits the value is a signed 16-bit one: &HFFFF is 65535, above 0x7FFF, so -1; &H10000
  // takes the 32-bit branch and stays 65536, while &HFFFFFFFF is -1.
  if (valor <= 0xFFFF) return valor > 0x7FFF ? double(qint64(valor) - 0x10000) : double(valor);
  return valor > 0x7FFFFFFF ? double(qint64(valor) - 0x100000000ll) : double(valor);
}

}  // namespace

DigitosDecimais digitosDe(double valor) {
  DigitosDecimais d;
  if (valor == 0 || !std::isfinite(valor)) return d;
  // "d.dddddddddddddde±x": Qt's conversion does not follow the process locale.
  const QByteArray e = QByteArray::number(std::fabs(valor), 'e', 14);
  const qsizetype posE = e.indexOf('e');
  d.digitos = e.left(1).toStdString() + e.mid(2, posE - 2).toStdString();
  d.expoente = e.mid(posE + 1).toInt();
  while (!d.digitos.empty() && d.digitos.back() == '0') d.digitos.pop_back();
  return d;
}

QString textoDeNumero(double valor) {
  if (!std::isfinite(valor)) return QString::number(valor);
  const DigitosDecimais d = digitosDe(valor);
  if (d.digitos.empty()) return QStringLiteral("0");
  const QString digitos = QString::fromLatin1(d.digitos.data(), qsizetype(d.digitos.size()));
  QString texto = valor < 0 ? QStringLiteral("-") : QString();
  // 1E15 gives digitos "1" and expoente 15, so "1E+15"; 0.000015 gives "15" and -5, so "1,5E-05".
  if (d.expoente < -4 || d.expoente >= 15) {
    texto += digitos.left(1);
    if (digitos.size() > 1) texto += u',' + digitos.mid(1);
    texto += d.expoente < 0 ? u"E-" : u"E+";
    texto += QString::number(std::abs(d.expoente)).rightJustified(2, u'0');
  } else if (d.expoente >= 0) {
    const qsizetype inteiros = d.expoente + 1;
    // Missing whole digits are zeros: 1500 has digitos "15" and expoente 3, so four whole digits
    // "1500" and no comma.
    texto += digitos.left(inteiros).leftJustified(inteiros, u'0');
    if (digitos.size() > inteiros) texto += u',' + digitos.mid(inteiros);
  } else {
    // 0.05 has digitos "5" and expoente -2: one zero after "0," gives "0,05".
    texto += QStringLiteral("0,") + QString(-d.expoente - 1, u'0') + digitos;
  }
  return texto;
}

std::optional<double> lerNumero(QStringView t) {
  qsizetype i = 0;
  pularBrancos(t, i);
  bool moeda = lerMoeda(t, i);
  if (moeda) pularBrancos(t, i);
  bool negativo = false, sinal = false, parenteses = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    negativo = t[i] == u'-';
    sinal = true;
    ++i;
  } else if (i < t.size() && t[i] == u'(') {
    negativo = parenteses = sinal = true;
    ++i;
  }
  pularBrancos(t, i);
  if (!moeda && lerMoeda(t, i)) {
    moeda = true;
    pularBrancos(t, i);
  }

  std::optional<double> valor;
  if (i + 1 < t.size() && t[i] == u'&' &&
      (t[i + 1].toUpper() == u'H' || t[i + 1].toUpper() == u'O')) {
    const int base = t[i + 1].toUpper() == u'H' ? 16 : 8;
    i += 2;
    valor = lerBase(t, i, base);
    if (!valor) return std::nullopt;
  } else {
    QByteArray c;  // the number in C notation
    int digitos = 0;
    for (; i < t.size(); ++i) {
      if (ehDigito(t[i])) {
        c += char(t[i].unicode());
        ++digitos;
      } else if (t[i] != u'.' || digitos == 0) {
        break;
      }
    }
    if (i < t.size() && t[i] == u',') {
      c += '.';
      // Decimal digits count too, so ",5" is accepted as 0.5.
      for (++i; i < t.size() && ehDigito(t[i]); ++i, ++digitos) c += char(t[i].unicode());
    }
    if (digitos == 0) return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
      c += 'e';
      ++i;
      if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) c += char(t[i++].unicode());
      int expoente = 0;
      for (; i < t.size() && ehDigito(t[i]); ++i, ++expoente) c += char(t[i].unicode());
      if (expoente == 0) return std::nullopt;
    }
    bool ok = false;
    const double lido = c.toDouble(&ok);
    if (!ok || !std::isfinite(lido)) return std::nullopt;
    valor = lido;
  }

  pularBrancos(t, i);
  if (!moeda && lerMoeda(t, i)) pularBrancos(t, i);
  // A trailing sign, as in "5-", is read only when none came before the number.
  if (!sinal && i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    negativo = t[i] == u'-';
    ++i;
    pularBrancos(t, i);
  }
  if (parenteses) {
    if (i == t.size() || t[i] != u')') return std::nullopt;
    ++i;
    pularBrancos(t, i);
  }
  if (i != t.size()) return std::nullopt;
  return negativo ? -*valor : *valor;
}

double valDeTexto(QStringView texto) {
  // Blanks are dropped first: Val reads " 1 2 3" as 123.
  QString t;
  t.reserve(texto.size());
  for (QChar c : texto)
    if (c != u' ' && c != u'\t' && c != u'\n') t += c;
  qsizetype i = 0;
  if (t.size() > 1 && t[0] == u'&' && (t[1].toUpper() == u'H' || t[1].toUpper() == u'O')) {
    i = 2;
    return lerBase(t, i, t[1].toUpper() == u'H' ? 16 : 8).value_or(0);
  }
  QByteArray c;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) c += char(t[i++].unicode());
  bool ponto = false;
  int digitos = 0;
  for (; i < t.size(); ++i) {
    if (ehDigito(t[i])) {
      c += char(t[i].unicode());
      ++digitos;
    } else if (t[i] == u'.' && !ponto) {
      c += '.';
      ponto = true;
    } else {
      break;
    }
  }
  if (digitos == 0) return 0;
  if (i < t.size() && (t[i].toLower() == u'e' || t[i].toLower() == u'd')) {
    QByteArray expoente = "e";
    qsizetype j = i + 1;
    if (j < t.size() && (t[j] == u'-' || t[j] == u'+')) expoente += char(t[j++].unicode());
    const qsizetype inicio = j;
    for (; j < t.size() && ehDigito(t[j]); ++j) expoente += char(t[j].unicode());
    // 'D' serves as exponent letter too; an exponent without digits is left out and the mantissa
    // stands, so "12e" gives 12.
    if (j > inicio) c += expoente;
  }
  bool ok = false;
  const double valor = c.toDouble(&ok);
  if (ok) return valor;
  // Out of range: too large overflows, too small is zero.
  if (c.contains("e-")) return 0;
  return c.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
}

double arredondarPar(double valor) {
  // At an exact half, twice the rounded half: 2.5 gives 2 × round(1.25) = 2, 3.5 gives 2 ×
  // round(1.75) = 4.
  if (std::fabs(valor - std::trunc(valor)) == 0.5) return 2.0 * std::round(valor / 2.0);
  return std::round(valor);
}

double arredondarCasas(double valor, int casas) {
  const DigitosDecimais d = digitosDe(valor);
  // 2.345 to 2 decimals: digitos "2345", expoente 0, so 3 digits are kept.
  const int manter = d.expoente + 1 + casas;  // significant digits kept
  if (d.digitos.empty() || manter >= int(d.digitos.size())) return valor;
  // The first significant digit lies beyond the digit after the last kept one, so the result is 0:
  // 0.001 to 1 decimal has manter -1.
  if (manter < 0) return 0;
  std::string mantidos = d.digitos.substr(0, std::size_t(manter));
  const char seguinte = d.digitos[std::size_t(manter)];
  // A tie only when the 5 is the last significant digit; 2.345 keeps "234", the 5 ends it and 4 is
  // even, so it gives 2.34.
  const bool empate = seguinte == '5' && d.digitos.size() == std::size_t(manter) + 1;
  const bool impar = !mantidos.empty() && (mantidos.back() - '0') % 2 == 1;
  int expoente = d.expoente;
  if (seguinte > '5' || (seguinte == '5' && (!empate || impar))) {
    std::size_t i = mantidos.size();
    while (i > 0 && mantidos[i - 1] == '9') mantidos[--i] = '0';
    if (i == 0) {
      mantidos.insert(mantidos.begin(), '1');
      ++expoente;
    } else {
      ++mantidos[i - 1];
    }
  }
  // Reached with manter 0 and no rounding up, e.g. 0.04 to 1 decimal; 0.06 instead rounds up to
  // "1" and gives 0.1.
  if (mantidos.empty()) return 0;
  // Rebuilt in the DigitosDecimais layout, 0.ddd × 10^(expoente + 1), and read back in C notation.
  const QByteArray c = QByteArray(valor < 0 ? "-0." : "0.") + mantidos.c_str() + 'e' +
                       QByteArray::number(expoente + 1);
  return c.toDouble();
}

}  // namespace jet
