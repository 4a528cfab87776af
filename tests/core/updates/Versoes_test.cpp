/*
 * Tests the version helpers on tables: fVersaoDoProduto gives a three-part product form,
 * fNormalizarVersao a padded four-part form, fFormatarVersao the same text as the product form,
 * and compararVersoes orders two versions part by part as numbers.
 */
#include "core/updates/Versoes.h"

#include <gtest/gtest.h>

TEST(Versoes, AsTresFormas) {
  const struct {
    const char* versao;
    const char* doProduto;
    const char* normalizada;
    const char* formatada;
  } casos[] = {
      {"10.1.3.0", "10.01.003", "10.01.003.000", "10.01.003"},
      {"10.01.003", "10.01.003", "10.01.003.000", "10.01.003"},
      {"10.1", "10.01.000", "10.01.000.000", "10.01.000"},
      {"10.1.2.0", "10.01.002", "10.01.002.000", "10.01.002"},
      {"7", "7.00.000", "07.00.000.000", "7.00.000"},
      {"10..3", "10.00.003", "10.00.003.000", "10.00.003"},
      {"11.1.2.34.9", "11.01.002", "11.01.002.034", "11.01.002"},
      {"10.100.1234.5", "10.100.1234", "10.100.1234.005", "10.100.1234"},
      {" 10.2b.3 ", "10.02.003", "10.02.003.000", "10.02.003"},
  };
  // Parts pad to two, three and three digits, wider ones kept whole (100 and 1234 stay); missing
  // or empty parts become zeros, blanks and letters are dropped, a fifth part is lost, and only
  // the normalized form pads the first part, 7 becoming 07.
  for (const auto& c : casos) {
    EXPECT_EQ(versoes::fVersaoDoProduto(c.versao), c.doProduto) << c.versao;
    EXPECT_EQ(versoes::fNormalizarVersao(c.versao), c.normalizada) << c.versao;
    EXPECT_EQ(versoes::fFormatarVersao(c.versao), c.formatada) << c.versao;
  }
  EXPECT_EQ(versoes::fVersaoDoProduto(""), "") << "a file without a version has none";
}

TEST(Versoes, ComparadasParteAParteComoNumeros) {
  const struct {
    const char* a;
    const char* b;
    int sinal;
  } casos[] = {
      {"10.1.3.0", "10.01.003", 0},
      {"10.1.2.0", "10.1.3.0", -1},
      {"11.0", "10.9.999.999", 1},
      {"10.1", "10.01.000.000", 0},
      // As texts "10.100..." sorts before "10.99...", and "100..." before "99...".
      {"10.100.0", "10.99.0", 1},
      {"100.0", "99.9", 1},
      {"", "0.0.0.1", -1},
      {"0.0.0.0", "", 1},
      {"", "", 0},
  };
  for (const auto& c : casos) {
    // Only the sign is checked; an empty version sorts below every other, even 0.0.0.1.
    const int r = versoes::compararVersoes(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.a << " ? " << c.b;
  }
}
