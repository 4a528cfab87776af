/*
 * Checks the main window's title text and layout. The fixture lays out a 6960 by 5025 window from
 * a design geometry whose rule-driven positions are zero, using the SSTab1 page margins given, and
 * each test compares the rectangles the rules produced.
 */
#include "core/look/LayoutPrincipal.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a failing QRect as its four numbers instead of raw bytes.
static void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

// The major number is unpadded, the minor gets two digits and the revision at least three: 11, 1,
// 1 gives 11.01.001, and 1234 keeps its four digits.
TEST(TituloPrincipal, VersaoComDoisETresDigitos) {
  struct Caso {
    int major, minor, revisao;
    const char* titulo;
  };
  const Caso casos[] = {
      {11, 1, 1, "Zenfa Vavad - Versão 11.01.001"},
      {9, 0, 0, "Zenfa Vavad - Versão 9.00.000"},
      {12, 10, 123, "Zenfa Vavad - Versão 12.10.123"},
      {11, 2, 1234, "Zenfa Vavad - Versão 11.02.1234"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(tituloPrincipal(c.major, c.minor, c.revisao), QString::fromUtf8(c.titulo));
}

// The design size with made-up design values: every position the rules set starts at 0, so
// a number that comes out right came from the rules. The page area lies 30 in from the left,
// 345 below the top, 15 from the right and 45 from the bottom of SSTab1.
class LayoutNoTamanhoDeProjeto : public ::testing::Test {
 protected:
  static GeometriaPrincipal projeto() {
    GeometriaPrincipal g;
    g.SSTab1 = {0, 480, 5000, 3000};
    g.Picture2 = {0, 45, 1500, 405};
    g.Label1_0 = {0, 240, 1200, 225};
    g.txArquivo = {0, 450, 1000, 315};
    g.imgAbrir = {0, 0, 330, 285};
    g.Command6 = {0, 0, 1095, 390};
    g.TxCodigo = {0, 0, 1200, 315};
    g.ComboPro = g.ComboCli = g.ComboForn = {0, 0, 100, 300};
    g.ComboFunc = {0, 0, 100, 345};
    g.Imagem = {0, 600, 100, 100};  // below where the rules put it
    g.Picture1 = {0, 0, 1650, 100};
    for (QRect* botao : {&g.botSincronizar, &g.botLimpar, &g.btnWebCam, &g.Command1, &g.Command2,
                         &g.Command5, &g.botSemRegistros})
      *botao = {0, 0, 100, 360};
    return g;
  }

  // Computed once per test from projeto(); g_ refers into layout_, so layout_ must stay declared
  // first.
  const LayoutPrincipal layout_ =
      calcularLayoutPrincipal({6960, 5025}, projeto(), QMargins(30, 345, 15, 45));
  const GeometriaPrincipal& g_ = layout_.controles;
};

// Page area: left 0, top 825, width 6975, height 4185.

TEST_F(LayoutNoTamanhoDeProjeto, AbasLogotipoEPagina0) {
  // The page area follows from these: left -30+30=0, top 480+345=825, width 7020-30-15=6975,
  // height 4575-345-45=4185.
  EXPECT_EQ(g_.SSTab1, QRect(-30, 480, 7020, 4575));
  // Picture2 keeps its size and ends at 5355+1500=6855, which is 105 short of the 6960 width.
  EXPECT_EQ(g_.Picture2, QRect(5355, 45, 1500, 405));
  EXPECT_EQ(g_.Label1_0, QRect(105, 240, 1200, 225));
  EXPECT_EQ(g_.txArquivo, QRect(105, 450, 6285, 315));
  EXPECT_EQ(g_.imgAbrir, QRect(6495, 465, 330, 285));
  EXPECT_EQ(g_.Command6, QRect(5715, 3735, 1095, 390));
}

TEST_F(LayoutNoTamanhoDeProjeto, QuadrosEListas) {
  EXPECT_EQ(g_.Frame, QRect(0, 825, 6975, 4185));
  EXPECT_EQ(g_.TxCodigo, QRect(105, 105, 1200, 315));
  // ComboPro starts 105 past TxCodigo's right edge (105+1200+105=1410) and ends at 1410+5475=6885,
  // the same right edge as the other three lists.
  EXPECT_EQ(g_.ComboPro, QRect(1410, 105, 5475, 300));
  EXPECT_EQ(g_.ComboCli, QRect(105, 105, 6780, 300));
  EXPECT_EQ(g_.ComboFunc, QRect(105, 105, 6780, 345));
  EXPECT_EQ(g_.ComboForn, QRect(105, 105, 6780, 300));
}

TEST_F(LayoutNoTamanhoDeProjeto, FotoECaixaDaFoto) {
  // Imagem moves up from its design top of 600 to 525, and caixaFoto matches it.
  EXPECT_EQ(g_.Imagem, QRect(105, 525, 5010, 3555));
  EXPECT_EQ(layout_.caixaFoto, QRect(105, 525, 5010, 3555));
}

TEST_F(LayoutNoTamanhoDeProjeto, ColunaDeBotoesDeBaixoParaCima) {
  // The buttons sit at 5240+105=5345 and are 1650-210=1440 wide. The last one ends at
  // 4470+360=4830, 105 above Picture1's bottom of 1275+3660=4935, and each button above it is 465
  // higher (a height of 360 plus a gap of 105).
  EXPECT_EQ(g_.Picture1, QRect(5240, 1275, 1650, 3660));
  struct Caso {
    const char* nome;
    QRect GeometriaPrincipal::*botao;
    int topo;
  };
  const Caso casos[] = {
      {"botSincronizar", &GeometriaPrincipal::botSincronizar, 1680},
      {"botLimpar", &GeometriaPrincipal::botLimpar, 2145},
      {"btnWebCam", &GeometriaPrincipal::btnWebCam, 2610},
      {"Command1", &GeometriaPrincipal::Command1, 3075},
      {"Command2", &GeometriaPrincipal::Command2, 3540},
      {"Command5", &GeometriaPrincipal::Command5, 4005},
      {"botSemRegistros", &GeometriaPrincipal::botSemRegistros, 4470},
  };
  for (const Caso& c : casos) EXPECT_EQ(g_.*c.botao, QRect(5345, c.topo, 1440, 360)) << c.nome;
}
