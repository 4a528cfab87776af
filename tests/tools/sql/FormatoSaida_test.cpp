/*
 * Checks that textoDoValor gives each dao::Valor kind exactly one printed form, whatever the
 * default locale. It also checks that textoEscapado encodes tabs, line ends and backslashes so
 * that a text value stays on one tab-separated line and can be decoded back unchanged.
 */
#include "tools/sql/FormatoSaida.h"
#include "tests/support/ImpressaoQt.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

using ferramentas::textoDoValor;

TEST(FormatoSaida, CadaTipoDeValorTemUmaSoForma) {
  // A Portuguese default locale must not reach the numbers (it writes "12,5" and "1.234").
  const QLocale anterior;
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

  // The real cases show 15 significant digits: 0.1 + 0.2 rounds to 0.3 and 1/3 shows fifteen
  // threes. 922337203685477 stays in fixed notation while 1e15 switches to an exponent, and -0.0
  // prints as 0. Booleans print -1 and 0, a midnight time drops its time part, and bytes print as
  // 0x followed by hex.
  struct Caso {
    const char* nome;
    dao::Valor valor;
    QString esperado;
  } casos[] = {
      {"nulo", dao::Valor(), "NULL"},
      {"texto vazio", dao::Valor(QString("")), ""},
      {"sim", dao::Valor(true), "-1"},
      {"não", dao::Valor(false), "0"},
      {"inteiro", dao::Valor(-5), "-5"},
      {"inteiro grande", dao::Valor(qlonglong(12345678901234567)), "12345678901234567"},
      {"real inteiro", dao::Valor(12.0), "12"},
      {"real", dao::Valor(12.5), "12.5"},
      {"sem separador de milhar", dao::Valor(1234567.891), "1234567.891"},
      {"negativo", dao::Valor(-3.75), "-3.75"},
      {"zero negativo", dao::Valor(-0.0), "0"},
      {"soma binária", dao::Valor(0.1 + 0.2), "0.3"},
      {"quinze algarismos", dao::Valor(1.0 / 3), "0.333333333333333"},
      {"moeda no limite", dao::Valor(922337203685477.0), "922337203685477"},
      {"grande demais", dao::Valor(1e15), "1e+15"},
      {"pequeno demais", dao::Valor(2.5e-5), "2.5e-05"},
      {"simples", dao::Valor(0.5f), "0.5"},
      {"data", dao::Valor(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), "2026-03-05"},
      {"data e hora", dao::Valor(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))),
       "2026-03-05 14:07:09"},
      {"um segundo depois da meia-noite",
       dao::Valor(QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1))), "1899-12-30 00:00:01"},
      {"só data", dao::Valor(QDate(2026, 12, 31)), "2026-12-31"},
      {"texto", dao::Valor(QString("Caneta d'água")), "Caneta d'água"},
      {"tabulação", dao::Valor(QString("a\tb")), "a\\tb"},
      {"fim de linha", dao::Valor(QString("l1\r\nl2\n")), "l1\\r\\nl2\\n"},
      {"barra invertida", dao::Valor(QString("C:\\fotos\\n")), "C:\\\\fotos\\\\n"},
      {"binário", dao::Valor(QByteArray("\x01\xff", 2)), "0x01ff"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(textoDoValor(caso.valor), caso.esperado) << caso.nome;

  // EXPECT_EQ never leaves the test early, so the previous default locale is always restored for
  // the tests that follow.
  QLocale::setDefault(anterior);
}

TEST(FormatoSaida, TextoEscapadoVoltaAoOriginal) {
  // Reading the escapes back must give the original text: the output is unambiguous.
  auto desfazer = [](const QString& escapado) {
    QString texto;
    for (qsizetype i = 0; i < escapado.size(); ++i) {
      if (escapado[i] != '\\') {
        texto += escapado[i];
        continue;
      }
      const QChar c = escapado.at(++i);
      texto += c == 't' ? QChar('\t') : c == 'r' ? QChar('\r') : c == 'n' ? QChar('\n') : c;
    }
    return texto;
  };
  // The inputs mix a literal backslash-t with a real tab and doubled backslashes before "n", so
  // the round trip only works if every backslash in the text is itself escaped.
  for (const QString& original : {QString("\\t"), QString("\\\t"), QString("a\\\\nb\n"),
                                  QString("\t\r\n\\"), QString("sem nada")}) {
    const QString escapado = ferramentas::textoEscapado(original);
    EXPECT_FALSE(escapado.contains('\t') || escapado.contains('\n') || escapado.contains('\r'));
    EXPECT_EQ(desfazer(escapado), original);
  }
}
