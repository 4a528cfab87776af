#include "core/db/jet/UnicodeJet.h"

#include <QChar>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <string>

// The frozen tables against Qt's own normalization and folding, which the text order was
// first defined with: every code point Unicode 14.0 knows, and texts where the order of the
// steps matters.
namespace {

QString deCodigos(const std::u32string& codigos) {
  QString s;
  for (char32_t c : codigos) {
    if (QChar::requiresSurrogates(c)) {
      s += QChar(QChar::highSurrogate(c));
      s += QChar(QChar::lowSurrogate(c));
    } else {
      s += QChar(char16_t(c));
    }
  }
  return s;
}

std::u32string chaveDoQt(const std::u32string& texto) {
  const QString t = deCodigos(texto)
                        .normalized(QString::NormalizationForm_D)
                        .toCaseFolded()
                        .normalized(QString::NormalizationForm_D);
  std::u32string chave;
  for (uint c : t.toUcs4()) chave += char32_t(c);
  return chave;
}

std::string hexa(const std::u32string& s) {
  std::string h;
  for (char32_t c : s) h += QString::number(uint(c), 16).toStdString() + " ";
  return h;
}

bool conhecidoEm14(char32_t c) {
  const QChar::UnicodeVersion v = QChar::unicodeVersion(c);
  return v != QChar::Unicode_Unassigned && v <= QChar::Unicode_14_0;
}

// Unassigned code points have no decomposition, no folding and class 0: the tables hold none.
TEST(UnicodeJet, CadaCodigoComoNoQt) {
  int comparados = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if ((c & 0xFFFFF800) == 0xD800 || !conhecidoEm14(c)) continue;
    ASSERT_EQ(jet::unicode::classeCombinatoria(c), QChar::combiningClass(c)) << hexa({c});
    const std::u32string texto(1, c);
    ASSERT_EQ(jet::unicode::chaveDeOrdem(texto), chaveDoQt(texto)) << hexa(texto);
    ++comparados;
  }
  EXPECT_GT(comparados, 280000);
  for (const auto& d : jet::unicode::Decomposicoes) EXPECT_TRUE(conhecidoEm14(d.codigo));
  for (const auto& d : jet::unicode::Dobras) EXPECT_TRUE(conhecidoEm14(d.de));
  for (const auto& f : jet::unicode::Classes) EXPECT_TRUE(conhecidoEm14(f.primeiro));
}

// Marks out of canonical order and a mark that folds to a base: U+0345 sorts last among the
// marks, then becomes iota, so the marks after it in the text end up before it.
TEST(UnicodeJet, TextosComoNoQt) {
  const std::u32string casos[] = {
      U"\u1F00\u0345\u0301",  U"\u03B1\u0345\u0313\u0301",
      U"A\u0345\u0323\u0302", U"\u1FB3\u0323",
      U"\uAC01\u0301",        U"\u1100\u1161\u11A8",
      U"e\u0301\u0323\u0302", U"\u00C5\u030A",
      U"\U0001D15E\u0301",    U"\u0130\u0307",
      U"\uFEFF\u00E1",        U"\u212B",
  };
  for (const std::u32string& t : casos)
    EXPECT_EQ(jet::unicode::chaveDeOrdem(t), chaveDoQt(t)) << hexa(t);

  const std::u32string pecas =
      U"aAáÅ\u0301\u0302\u0323\u0327\u0345\u0313\u1F00\u1FB3\u1E9E\u00DF\u03A3\uAC00\uD7A3"
      U"\u0F73\u0F75\u0F81\U0001D160\u05B0\u0591\u3099\u304B\u0CCB\u0CD5";
  std::mt19937 gerador(1412);
  std::uniform_int_distribution<int> tamanho(1, 8);
  std::uniform_int_distribution<std::size_t> peca(0, pecas.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    std::u32string t;
    for (int n = tamanho(gerador); n > 0; --n) t += pecas[peca(gerador)];
    ASSERT_EQ(jet::unicode::chaveDeOrdem(t), chaveDoQt(t)) << hexa(t);
  }
}

}  // namespace
