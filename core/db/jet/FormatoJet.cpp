/*
 * Implements Format for ValorJet values and pattern strings. formatar resolves named formats,
 * ignoring case, to a pattern or to a pair of words, then splits the pattern into ";"-separated
 * sections. If the first section is a date pattern the value goes through formatarData; otherwise
 * its sign or nullness picks the positive, negative, zero or null section for formatarNumero.
 * formatarNumero tokenizes a section and counts digit placeholders, grouping and scaling commas
 * and percent signs. It rounds the scaled magnitude with arredondar and lays the digits out
 * right-aligned over the placeholders, with "." between thousands and "," before decimals.
 */
#include "core/db/jet/FormatoJet.h"

#include "core/db/jet/FormatoDataJet.h"
#include "core/vb/ConversoesJet.h"
#include "core/vb/DatasJet.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace jet {
namespace {

// The named formats as the Brazilian settings spell them out.
struct Nomeado {
  const char16_t* nome;
  const char16_t* padrao;  // null: "sim" or "nao" by the value, or CStr when both are null
  const char16_t* sim;
  const char16_t* nao;
};
constexpr Nomeado Nomeados[] = {
    {u"General Number", nullptr, nullptr, nullptr},
    {u"Currency", u"\"R$ \"#,##0.00", nullptr, nullptr},
    {u"Fixed", u"0.00", nullptr, nullptr},
    {u"Standard", u"#,##0.00", nullptr, nullptr},
    {u"Percent", u"0.00%", nullptr, nullptr},
    {u"Scientific", u"0.00E+00", nullptr, nullptr},
    {u"Yes/No", nullptr, u"Sim", u"Não"},
    {u"True/False", nullptr, u"Verdadeiro", u"Falso"},
    {u"On/Off", nullptr, u"Ativado", u"Desativado"},
    {u"General Date", u"c", nullptr, nullptr},
    {u"Long Date", u"dddddd", nullptr, nullptr},
    {u"Medium Date", u"dd-mmm-yy", nullptr, nullptr},
    {u"Short Date", u"ddddd", nullptr, nullptr},
    {u"Long Time", u"ttttt", nullptr, nullptr},
    {u"Medium Time", u"hh:nn AM/PM", nullptr, nullptr},
    {u"Short Time", u"hh:nn", nullptr, nullptr},
};

// Sections separated by ";" outside quotes and escapes.
QList<QStringView> secoes(QStringView padrao) {
  // Inside quotes everything up to the closing quote is skipped, and a backslash skips one
  // character, so neither can split. There is always at least one section: "0;;0" gives three, the
  // middle one empty.
  QList<QStringView> lista;
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < padrao.size(); ++i) {
    if (padrao[i] == u'"') {
      while (++i < padrao.size() && padrao[i] != u'"') {
      }
    } else if (padrao[i] == u'\\') {
      ++i;
    } else if (padrao[i] == u';') {
      lista.append(padrao.mid(inicio, i - inicio));
      inicio = i + 1;
    }
  }
  lista.append(padrao.mid(inicio));
  return lista;
}

struct Arredondado {
  std::string inteiro;  // no leading zeros; empty for zero
  std::string fracao;   // exactly the decimals asked for
};

// |valor| rounded half away from zero from its 15 significant digits, as Format rounds.
Arredondado arredondar(const DigitosDecimais& d, int casas) {
  Arredondado r;
  // expoente is the power of ten of the first digit: digits "12345" with expoente 1 mean 12.345,
  // giving inteiro "12" and fracao "345".
  const int inteiros = d.digitos.empty() ? 0 : d.expoente + 1;
  std::string fracao;
  if (inteiros <= 0) {
    fracao = std::string(std::size_t(-inteiros), '0') + d.digitos;
  } else {
    r.inteiro = d.digitos.substr(0, std::size_t(inteiros));
    // With fewer digits than integer places the integer is padded with zeros: digits "12" with
    // expoente 3 give "1200".
    r.inteiro.resize(std::size_t(inteiros), '0');
    if (d.digitos.size() > std::size_t(inteiros)) fracao = d.digitos.substr(std::size_t(inteiros));
  }
  // Half away from zero: "0.005" with two places has fracao "005", whose third digit is 5, so it
  // rounds up to fracao "01".
  const bool sobe = fracao.size() > std::size_t(casas) && fracao[std::size_t(casas)] >= '5';
  fracao.resize(std::size_t(casas), '0');
  if (sobe) {
    std::string tudo = r.inteiro + fracao;
    std::size_t i = tudo.size();
    while (i > 0 && tudo[i - 1] == '9') tudo[--i] = '0';
    if (i == 0)
      tudo.insert(tudo.begin(), '1');
    else
      ++tudo[i - 1];
    r.inteiro = tudo.substr(0, tudo.size() - std::size_t(casas));
    fracao = tudo.substr(tudo.size() - std::size_t(casas));
  }
  // An all-zero integer part ends up empty.
  r.inteiro.erase(0, std::min(r.inteiro.find_first_not_of('0'), r.inteiro.size()));
  r.fracao = fracao;
  return r;
}

enum class Marca { Literal, Zero, Sustenido, Ponto, Virgula, Porcento, Expoente };

struct TokenNumero {
  Marca marca;
  QString texto;  // a literal's text; for the exponent, "E+", "E-", "e+" or "e-"
};

// A quoted run or a backslash-escaped character is one literal token; E or e is an exponent only
// when followed by + or -, otherwise it is literal; every other character is its own token.
QList<TokenNumero> tokensNumero(QStringView s) {
  QList<TokenNumero> tokens;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'"') {
      const qsizetype fim = s.indexOf(u'"', i + 1);
      const qsizetype ate = fim < 0 ? s.size() : fim;
      tokens.append({Marca::Literal, s.mid(i + 1, ate - i - 1).toString()});
      i = ate;
    } else if (c == u'\\') {
      if (i + 1 < s.size()) tokens.append({Marca::Literal, s.mid(++i, 1).toString()});
    } else if ((c == u'e' || c == u'E') && i + 1 < s.size() &&
               (s[i + 1] == u'+' || s[i + 1] == u'-')) {
      tokens.append({Marca::Expoente, s.mid(i, 2).toString()});
      ++i;
    } else {
      const Marca m = c == u'0'   ? Marca::Zero
                      : c == u'#' ? Marca::Sustenido
                      : c == u'.' ? Marca::Ponto
                      : c == u',' ? Marca::Virgula
                      : c == u'%' ? Marca::Porcento
                                  : Marca::Literal;
      tokens.append({m, QString(c)});
    }
  }
  return tokens;
}

bool ehDigito(Marca m) { return m == Marca::Zero || m == Marca::Sustenido; }

QString formatarNumero(double valor, QStringView secao, bool comSinal) {
  QList<TokenNumero> tokens = tokensNumero(secao);
  const qsizetype n = tokens.size();
  // ponto is the first point before any exponent and expoente the first exponent marker; n means
  // absent, so fimInteiro is where the integer placeholders end.
  qsizetype ponto = n, expoente = n;
  for (qsizetype i = 0; i < n; ++i) {
    if (tokens[i].marca == Marca::Expoente && expoente == n) expoente = i;
    if (tokens[i].marca == Marca::Ponto && ponto == n && expoente == n) ponto = i;
  }
  const qsizetype fimInteiro = std::min(ponto, expoente);
  // Later points print as literal decimal commas.
  for (qsizetype i = ponto + 1; i < n; ++i)
    if (tokens[i].marca == Marca::Ponto) tokens[i] = {Marca::Literal, QStringLiteral(",")};

  int digitosInteiro = 0, minimoInteiro = 0, casas = 0, minimoCasas = 0, zerosExpoente = 0;
  int milhares = 0, porcentos = 0;
  bool agrupar = false;
  for (qsizetype i = 0; i < n; ++i) {
    const Marca m = tokens[i].marca;
    if (m == Marca::Porcento) ++porcentos;
    if (i < fimInteiro) {
      if (ehDigito(m)) {
        ++digitosInteiro;
        // The minimum integer width counts from the first zero on, later #'s included: "#0#"
        // requires two digits.
        if (m == Marca::Zero && minimoInteiro == 0)
          minimoInteiro = 1;
        else if (minimoInteiro > 0)
          ++minimoInteiro;
      } else if (m == Marca::Virgula) {
        // Between digits it groups thousands; after the last digit it divides by 1000.
        const bool digitoDepois =
            std::any_of(tokens.begin() + i + 1, tokens.begin() + fimInteiro,
                        [](const TokenNumero& t) { return ehDigito(t.marca); });
        // A comma groups only with a digit placeholder both before and after it, as in "#,##0";
        // each comma with no digit after it, as in "0,,", divides by 1000.
        if (digitoDepois)
          agrupar = agrupar || digitosInteiro > 0;
        else
          ++milhares;
      }
    } else if (i > ponto && i < expoente && ehDigito(m)) {
      ++casas;
      // minimoCasas is the position of the last zero among the decimals: "0.0#0#" keeps at least
      // three decimals out of four.
      if (m == Marca::Zero) minimoCasas = casas;
    } else if (i > expoente && m == Marca::Zero) {
      ++zerosExpoente;
    }
  }

  // Each % multiplies by 100 and each scaling comma divides by 1000; the sign is set aside here
  // and restored later only through comSinal.
  double v = std::fabs(valor) * std::pow(100.0, porcentos) / std::pow(1000.0, milhares);
  Arredondado r;
  QString textoExpoente;
  if (expoente < n) {
    const int inteirosMantissa = std::max(digitosInteiro, 1);
    DigitosDecimais d = digitosDe(v);
    // The exponent is chosen so the first significant digit lands in the leftmost integer place:
    // 12345 with "0.00E+00" gives e = 4 and mantissa 1.2345, printed "1,23E+04".
    int e = d.digitos.empty() ? 0 : d.expoente - (inteirosMantissa - 1);
    d.expoente -= e;
    r = arredondar(d, casas);
    // 99960 with "0.00E+00" rounds 9.996 to "10"; shifting once more gives 0.9996, which rounds to
    // 1,00 with e = 5.
    if (int(r.inteiro.size()) > inteirosMantissa) {  // rounding carried into another digit
      ++e;
      --d.expoente;
      r = arredondar(d, casas);
    }
    const QString& marca = tokens[expoente].texto;
    textoExpoente = marca.left(1);
    // A negative exponent always gets "-", a positive one gets "+" only with "E+"; the exponent's
    // zeros set its width, so two zeros print 5 as "05".
    if (e < 0)
      textoExpoente += u'-';
    else if (marca[1] == u'+')
      textoExpoente += u'+';
    textoExpoente += QString::number(std::abs(e)).rightJustified(zerosExpoente, u'0');
  } else {
    r = arredondar(digitosDe(v), casas);
  }
  if (int(r.inteiro.size()) < minimoInteiro)
    r.inteiro.insert(0, std::size_t(minimoInteiro) - r.inteiro.size(), '0');
  while (int(r.fracao.size()) > minimoCasas && r.fracao.back() == '0') r.fracao.pop_back();

  const QString inteiro = QString::fromLatin1(r.inteiro.data(), qsizetype(r.inteiro.size()));
  // Only the first section writes a minus sign; the negative section prints the magnitude.
  QString saida = comSinal && valor < 0 ? QStringLiteral("-") : QString();
  auto emitirInteiro = [&](qsizetype de, qsizetype ate) {
    for (qsizetype q = de; q < ate; ++q) {
      saida += inteiro[q];
      const qsizetype daDireita = inteiro.size() - 1 - q;
      // A "." follows each digit that has a nonzero multiple of three digits to its right:
      // "1234567" becomes "1.234.567".
      if (agrupar && daDireita > 0 && daDireita % 3 == 0) saida += u'.';
    }
  };
  // Digits align to the right; the leftmost digit position takes whatever is left over.
  int posicaoDigito = 0, casa = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const TokenNumero& t = tokens[i];
    // With no integer placeholders, the integer digits are written where the integer part ends,
    // before the point or exponent.
    if (i == fimInteiro && digitosInteiro == 0) emitirInteiro(0, inteiro.size());
    if (i < fimInteiro && ehDigito(t.marca)) {
      const qsizetype daDireita = digitosInteiro - 1 - posicaoDigito++;
      const qsizetype ate = inteiro.size() - daDireita;
      // The first placeholder writes every digit up to its own slot, so surplus digits go to the
      // left: "00" prints 1234 as "123" then "4". Later placeholders write one digit, or nothing
      // when the number is shorter than the pattern.
      if (ate > 0) emitirInteiro(posicaoDigito == 1 ? 0 : ate - 1, ate);
    } else if (i > ponto && i < expoente && ehDigito(t.marca)) {
      // Decimal placeholders past the trimmed fraction write nothing.
      if (casa < int(r.fracao.size())) saida += QChar(r.fracao[std::size_t(casa)]);
      ++casa;
    } else if (i == ponto) {
      saida += u',';
    } else if (i == expoente) {
      saida += textoExpoente;
    } else if (i > expoente && ehDigito(t.marca)) {
      // The exponent's digits were written with its letter.
    } else if (t.marca == Marca::Literal || t.marca == Marca::Porcento) {
      saida += t.texto;
    }
  }
  if (fimInteiro == n && digitosInteiro == 0) emitirInteiro(0, inteiro.size());
  return saida;
}

}  // namespace

std::optional<QString> formatar(const ValorJet& valor, QStringView padrao) {
  for (const Nomeado& nomeado : Nomeados) {
    if (padrao.compare(QStringView(nomeado.nome), Qt::CaseInsensitive) != 0) continue;
    // A named format with a pattern is formatted by that pattern.
    if (nomeado.padrao) return formatar(valor, QStringView(nomeado.padrao));
    if (std::holds_alternative<std::monostate>(valor)) return std::nullopt;
    std::optional<double> numero;
    if (const double* d = std::get_if<double>(&valor))
      numero = *d;
    else
      numero = lerNumero(std::get<QString>(valor));
    // Text that does not read as a number is returned unchanged.
    if (!numero) return std::get<QString>(valor);
    if (!nomeado.sim) return textoDeNumero(*numero);
    // Any nonzero value takes the first word, zero the second.
    return QString::fromUtf16(*numero != 0 ? nomeado.sim : nomeado.nao);
  }

  // An empty pattern prints a number as textoDeNumero does, text as it is, and NULL as nothing.
  if (padrao.isEmpty()) {
    if (const double* d = std::get_if<double>(&valor)) return textoDeNumero(*d);
    if (const QString* t = std::get_if<QString>(&valor)) return *t;
    return std::nullopt;
  }

  const QList<QStringView> lista = secoes(padrao);
  // The first section alone decides whether the whole pattern is a date or a number pattern.
  const bool data = ehPadraoData(lista[0]);
  if (std::holds_alternative<std::monostate>(valor)) {
    // The fourth section is what a number pattern shows for NULL.
    if (data || lista.size() < 4) return std::nullopt;
    return formatarNumero(0, lista[3], false);
  }
  double numero;
  if (const double* d = std::get_if<double>(&valor)) {
    numero = *d;
  } else {
    const QString& texto = std::get<QString>(valor);
    // Text is read first as the kind the pattern expects and then as the other kind, so
    // "12/03/2020" under a number pattern formats the date's serial.
    auto lido = data ? lerData(texto) : lerNumero(texto);
    if (!lido) lido = data ? lerNumero(texto) : lerData(texto);
    if (!lido) return texto;
    numero = *lido;
  }
  if (data) return formatarData(numero, lista[0]);

  // A section is usable when it exists and is not empty: under "0;;" a negative value falls back
  // to the first section with a minus sign.
  auto usavel = [&](int i) { return lista.size() > i && !lista[i].isEmpty(); };
  // The negative section gets no sign of its own: "0;(0)" prints -5 as "(5)".
  if (numero < 0 && usavel(1)) return formatarNumero(numero, lista[1], false);
  if (numero == 0 && usavel(2)) return formatarNumero(numero, lista[2], false);
  return formatarNumero(numero, lista[0], true);
}

}  // namespace jet
