/*
 * Formats an OLE serial date through one section of a Format-style date pattern. tokensData scans
 * the section into tokens: quoted and backslash-escaped literals, AM/PM and A/P markers, and runs
 * of one letter counted regardless of case. A second pass turns an ambiguous "m" or "mm" into
 * minutes when a neighbouring token shows a time. formatarData splits the serial into date parts,
 * switches to a 12-hour clock when any AM/PM or A/P token is present, and appends each token's
 * text, using the Portuguese month and weekday names. ehPadraoData reuses the tokenizer to tell
 * whether a section holds any token that is not a literal.
 */
#include "core/db/jet/FormatoDataJet.h"

#include "core/db/jet/FuncoesJet.h"
#include "core/vb/ConversoesJet.h"
#include "core/vb/DatasJet.h"

#include <QList>

#include <algorithm>

namespace jet {
namespace {

// Indexed by month minus one.
constexpr const char16_t* NomesMes[] = {u"janeiro",  u"fevereiro", u"março",    u"abril",
                                        u"maio",     u"junho",     u"julho",    u"agosto",
                                        u"setembro", u"outubro",   u"novembro", u"dezembro"};
constexpr const char16_t* AbreviaturasMes[] = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                               u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
// Indexed by diaDaSemana minus one, so a diaDaSemana of 1 is Sunday.
constexpr const char16_t* NomesDiaSemana[] = {u"domingo",      u"segunda-feira", u"terça-feira",
                                              u"quarta-feira", u"quinta-feira",  u"sexta-feira",
                                              u"sábado"};
constexpr const char16_t* AbreviaturasDiaSemana[] = {u"dom", u"seg", u"ter", u"qua",
                                                     u"qui", u"sex", u"sáb"};

QString doisDigitos(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Length of the run of the same letter starting at i, ignoring case, and never less than 1: "dDd"
// gives 3.
qsizetype repeticoes(QStringView s, qsizetype i) {
  const QChar c = s[i].toLower();
  qsizetype n = 1;
  while (i + n < s.size() && s[i + n].toLower() == c) ++n;
  return n;
}

enum class Parte {
  Literal,
  Dia,
  Dia2,
  DiaSemanaAbrev,
  DiaSemanaNome,
  DataCurta,
  DataLonga,
  DiaSemana,
  Semana,
  MesOuMinuto,
  MesOuMinuto2,
  MesAbrev,
  MesNome,
  Trimestre,
  DiaDoAno,
  Ano2,
  Ano4,
  Hora,
  Hora2,
  Minuto,
  Minuto2,
  Segundo,
  Segundo2,
  AmPm,
  AP,
  Geral,
  HoraLonga,
};

struct TokenData {
  Parte parte;
  QString texto;  // a literal's text; for AM/PM and A/P, the pattern's spelling
};

QList<TokenData> tokensData(QStringView s) {
  QList<TokenData> tokens;
  auto literal = [&](QString texto) { tokens.append({Parte::Literal, std::move(texto)}); };
  for (qsizetype i = 0; i < s.size();) {
    const QChar c = s[i].toLower();
    // A quote with no closing quote makes the rest of the section literal.
    if (s[i] == u'"') {
      const qsizetype fim = s.indexOf(u'"', i + 1);
      const qsizetype ate = fim < 0 ? s.size() : fim;
      literal(s.mid(i + 1, ate - i - 1).toString());
      i = ate + 1;
      continue;
    }
    // A backslash at the very end of the section is dropped.
    if (s[i] == u'\\') {
      if (i + 1 < s.size()) literal(s.mid(i + 1, 1).toString());
      i += 2;
      continue;
    }
    // Tested before the letter runs, so the "m" in am/pm is never taken for a month.
    if (s.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
      tokens.append({Parte::AmPm, s.mid(i, 5).toString()});
      i += 5;
      continue;
    }
    if (s.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
      tokens.append({Parte::AP, s.mid(i, 3).toString()});
      i += 3;
      continue;
    }
    const qsizetype n = repeticoes(s, i);
    qsizetype usados = n;
    Parte parte = Parte::Literal;
    switch (c.unicode()) {
      case u'd': {
        constexpr Parte porTamanho[] = {
            Parte::Dia,           Parte::Dia2,      Parte::DiaSemanaAbrev,
            Parte::DiaSemanaNome, Parte::DataCurta, Parte::DataLonga};
        // A run longer than six d's is consumed whole as one long date.
        parte = porTamanho[std::min<qsizetype>(n, 6) - 1];
        break;
      }
      case u'w':
        // Only two w's are taken at a time: "www" becomes a week number followed by a weekday
        // number.
        usados = std::min<qsizetype>(n, 2);
        parte = usados == 2 ? Parte::Semana : Parte::DiaSemana;
        break;
      case u'm':
        // Any run of four or more m's is consumed whole as the full month name.
        parte = n == 1   ? Parte::MesOuMinuto
                : n == 2 ? Parte::MesOuMinuto2
                : n == 3 ? Parte::MesAbrev
                         : Parte::MesNome;
        break;
      case u'q':
        // Each q is its own quarter token, so "qq" prints the quarter twice.
        usados = 1;
        parte = Parte::Trimestre;
        break;
      case u'y':
        // "yyy" becomes a two-digit year followed by the day of the year; "yyyyy" becomes a
        // four-digit year followed by the day of the year.
        usados = n >= 4 ? 4 : n >= 2 ? 2 : 1;
        parte = usados == 4 ? Parte::Ano4 : usados == 2 ? Parte::Ano2 : Parte::DiaDoAno;
        break;
      case u'h':
        usados = std::min<qsizetype>(n, 2);
        parte = usados == 2 ? Parte::Hora2 : Parte::Hora;
        break;
      case u'n':
        usados = std::min<qsizetype>(n, 2);
        parte = usados == 2 ? Parte::Minuto2 : Parte::Minuto;
        break;
      case u's':
        usados = std::min<qsizetype>(n, 2);
        parte = usados == 2 ? Parte::Segundo2 : Parte::Segundo;
        break;
      case u'c':
        usados = 1;
        parte = Parte::Geral;
        break;
      case u't':
        // Fewer than five t's are each a plain literal "t".
        if (n >= 5) {
          usados = 5;
          parte = Parte::HoraLonga;
        } else {
          usados = 1;
        }
        break;
      default: usados = 1; break;
    }
    if (parte == Parte::Literal)
      literal(s.mid(i, usados).toString());
    else
      tokens.append({parte, {}});
    i += usados;
  }
  // "m" and "mm" are minutes right after an hour or right before seconds.
  for (qsizetype k = 0; k < tokens.size(); ++k) {
    Parte& p = tokens[k].parte;
    if (p != Parte::MesOuMinuto && p != Parte::MesOuMinuto2) continue;
    auto vizinho = [&](qsizetype passo) {
      for (qsizetype j = k + passo; j >= 0 && j < tokens.size(); j += passo)
        if (tokens[j].parte != Parte::Literal) return tokens[j].parte;
      return Parte::Literal;
    };
    const Parte antes = vizinho(-1), depois = vizinho(1);
    const bool minuto = antes == Parte::Hora || antes == Parte::Hora2 || depois == Parte::Segundo ||
                        depois == Parte::Segundo2;
    if (minuto) p = p == Parte::MesOuMinuto ? Parte::Minuto : Parte::Minuto2;
  }
  return tokens;
}

QString dataCurta(const PartesData& p) {
  // Always dd/mm/yyyy, with the year padded to four digits.
  return doisDigitos(p.dia) + u'/' + doisDigitos(p.mes) + u'/' +
         QString::number(p.ano).rightJustified(4, u'0');
}

QString horaLonga(const PartesData& p) {
  return doisDigitos(p.hora) + u':' + doisDigitos(p.minuto) + u':' + doisDigitos(p.segundo);
}

}  // namespace

bool ehPadraoData(QStringView secao) {
  for (const TokenData& t : tokensData(secao))
    if (t.parte != Parte::Literal) return true;
  return false;
}

QString formatarData(double serial, QStringView secao) {
  const auto instante = instanteDeSerial(serial);
  // A serial that instanteDeSerial cannot turn into an instant throws the overflow message.
  if (!instante) throw FalhaFuncao{MensagemEstouro};
  const PartesData p = partesDe(*instante);
  const QList<TokenData> tokens = tokensData(secao);
  const bool doze = std::any_of(tokens.begin(), tokens.end(), [](const TokenData& t) {
    return t.parte == Parte::AmPm || t.parte == Parte::AP;
  });
  // 12-hour clock: hour 0 and 12 both print as 12, and hour 13 prints as 1.
  const int hora = doze ? (p.hora % 12 == 0 ? 12 : p.hora % 12) : p.hora;
  QString saida;
  for (const TokenData& t : tokens) {
    switch (t.parte) {
      case Parte::Literal: saida += t.texto; break;
      case Parte::Dia: saida += QString::number(p.dia); break;
      case Parte::Dia2: saida += doisDigitos(p.dia); break;
      case Parte::DiaSemanaAbrev:
        saida += QStringView(AbreviaturasDiaSemana[p.diaDaSemana - 1]);
        break;
      case Parte::DiaSemanaNome: saida += QStringView(NomesDiaSemana[p.diaDaSemana - 1]); break;
      case Parte::DataCurta: saida += dataCurta(p); break;
      case Parte::DataLonga:
        saida += QString::fromUtf16(NomesDiaSemana[p.diaDaSemana - 1]) + QStringLiteral(", ") +
                 QString::number(p.dia) + QStringLiteral(" de ") +
                 QString::fromUtf16(NomesMes[p.mes - 1]) + QStringLiteral(" de ") +
                 QString::number(p.ano);
        break;
      case Parte::DiaSemana: saida += QString::number(p.diaDaSemana); break;
      case Parte::Semana: saida += QString::number(semanaDoAno(p)); break;
      case Parte::MesOuMinuto: saida += QString::number(p.mes); break;
      case Parte::MesOuMinuto2: saida += doisDigitos(p.mes); break;
      case Parte::MesAbrev: saida += QStringView(AbreviaturasMes[p.mes - 1]); break;
      case Parte::MesNome: saida += QStringView(NomesMes[p.mes - 1]); break;
      // Quarter from the month: July (7) gives (6 / 3) + 1 = 3.
      case Parte::Trimestre: saida += QString::number((p.mes - 1) / 3 + 1); break;
      case Parte::DiaDoAno: saida += QString::number(p.diaDoAno); break;
      // The year 2005 prints as "05".
      case Parte::Ano2: saida += doisDigitos(p.ano % 100); break;
      case Parte::Ano4: saida += QString::number(p.ano).rightJustified(4, u'0'); break;
      case Parte::Hora: saida += QString::number(hora); break;
      case Parte::Hora2: saida += doisDigitos(hora); break;
      case Parte::Minuto: saida += QString::number(p.minuto); break;
      case Parte::Minuto2: saida += doisDigitos(p.minuto); break;
      case Parte::Segundo: saida += QString::number(p.segundo); break;
      case Parte::Segundo2: saida += doisDigitos(p.segundo); break;
      case Parte::AmPm: {
        // The first letter's case of the pattern's spelling decides the output: "am/pm" gives "am"
        // or "pm", while "AM/PM" and "Am/pm" give uppercase; the 24-hour hour picks morning or
        // afternoon.
        const bool minusculas = t.texto[0].isLower();
        const QString texto = p.hora < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        saida += minusculas ? texto.toLower() : texto;
        break;
      }
      case Parte::AP: {
        const QChar letra = p.hora < 12 ? u'A' : u'P';
        saida += t.texto[0].isLower() ? letra.toLower() : letra;
        break;
      }
      case Parte::Geral: {
        // The date is shown when the instant's day is nonzero, the time when any of hour, minute
        // or second is nonzero; with neither, the time "00:00:00" is shown alone.
        const bool temData = instante->dia != 0, temHora = p.hora || p.minuto || p.segundo;
        if (temData) saida += dataCurta(p);
        if (temData && temHora) saida += u' ';
        if (temHora || !temData) saida += horaLonga(p);
        break;
      }
      case Parte::HoraLonga: saida += horaLonga(p); break;
    }
  }
  return saida;
}

}  // namespace jet
