/*
 * Pins, in twips, the geometry of two combo controls. fLayoutAtualizaCombo places a combo and an
 * optional button in one row. fLayoutComboCheckUN places the closed box, its arrow and label, and
 * grows the control upward when the list opens above. fAlturaListaUN sizes the open list from its
 * row count, and fAreaListaUN places it above or below the box. The cases are exact rectangles, so
 * any change of margin or minimum shows up here.
 */
#include "core/controls/LayoutCombos.h"

#include "tests/support/ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace layout_combos;

// The button is 300 wide with a 30 gap. On the right, the combo is 2625 - 330 = 2295 wide and the
// button starts at 2325; on the left, the combo starts at 330. The 1000 minimum gives a combo of
// 1000 - 330 = 670.
TEST(LayoutAtualizaCombo, BotaoAoLadoDoComboNaAlturaDeUmaLinha) {
  const struct {
    int largura;
    bool mostrarBotao, botaoEsquerda;
    QSize controle;
    QRect combo, botao;
  } casos[] = {
      {2625, true, false, {2625, 315}, {0, 0, 2295, 315}, {2325, 0, 300, 300}},
      {2625, true, true, {2625, 315}, {330, 0, 2295, 315}, {0, 0, 300, 300}},
      {2625, false, false, {2625, 315}, {0, 0, 2625, 315}, {}},
      {2625, false, true, {2625, 315}, {0, 0, 2625, 315}, {}},
      // Never narrower than 1000 twips.
      {600, true, false, {1000, 315}, {0, 0, 670, 315}, {700, 0, 300, 300}},
  };
  for (const auto& caso : casos) {
    const auto layout = fLayoutAtualizaCombo(caso.largura, caso.mostrarBotao, caso.botaoEsquerda);
    EXPECT_EQ(layout.controle, caso.controle) << caso.largura << caso.mostrarBotao;
    EXPECT_EQ(layout.combo, caso.combo) << caso.largura << caso.mostrarBotao << caso.botaoEsquerda;
    EXPECT_EQ(layout.botao, caso.botao) << caso.largura << caso.mostrarBotao << caso.botaoEsquerda;
  }
}

// The arrow sits 315 from the right edge (2625 - 315 = 2310). The label runs from 15 to 30 short
// of the arrow, 2310 - 30 = 2280. A list opening upward adds its 1830 height above the 315 box,
// 2145 in all, while a list opening downward keeps the requested size. Requests below 1000 by 315
// are raised to that size.
TEST(LayoutComboCheckUN, CaixaEmbaixoDoEspacoDaListaOuNoTopo) {
  const struct {
    QSize pedido;
    bool listaParaBaixo;
    QSize controle;
    QRect picCombo, Seta, lblMarcadas;
  } casos[] = {
      // Room for an open list of eight rows (1830 twips) above the box.
      {{2625, 825},
       false,
       {2625, 2145},
       {0, 1830, 2625, 315},
       {2310, 0, 255, 255},
       {15, 15, 2280, 225}},
      {{2625, 825}, true, {2625, 825}, {0, 0, 2625, 315}, {2310, 0, 255, 255}, {15, 15, 2280, 225}},
      {{500, 100}, true, {1000, 315}, {0, 0, 1000, 315}, {685, 0, 255, 255}, {15, 15, 655, 225}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.pedido.width() << "x" << caso.pedido.height());
    const auto layout = fLayoutComboCheckUN(caso.pedido, caso.listaParaBaixo);
    EXPECT_EQ(layout.controle, caso.controle);
    EXPECT_EQ(layout.picCombo, caso.picCombo);
    EXPECT_EQ(layout.Seta, caso.Seta);
    EXPECT_EQ(layout.lblMarcadas, caso.lblMarcadas);
  }
}

// The rows shown are the smaller of items and allowed rows, never fewer than one. Each row after
// the first adds 225 with multiple choice or 195 with a single choice.
TEST(LayoutComboCheckUN, AlturaDaListaAberta) {
  const struct {
    bool multipla;
    int itens, linhas, altura;
  } casos[] = {
      {true, 8, 20, 1830},  // 225 × 7 + 255
      {true, 8, 3, 705},    // 225 × 2 + 255: no taller than its rows
      {true, 8, 8, 1830},
      {false, 8, 20, 1590},  // 195 × 7 + 225
      {false, 8, 1, 225},
      {true, 1, 20, 255},
      // A list shows at least its first row, whatever it is told.
      {true, 0, 20, 255},
      {false, 8, 0, 225},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(fAlturaListaUN(caso.multipla, caso.itens, caso.linhas), caso.altura)
        << caso.multipla << " " << caso.itens << " " << caso.linhas;
}

// The list is 15 narrower than the box and starts at its x. Above, it ends where the box begins
// (1830 - 705 = 1125); below, it starts at the box bottom, 315.
TEST(LayoutComboCheckUN, ListaAcimaOuAbaixoDaCaixaUmPoucoMaisEstreita) {
  EXPECT_EQ(fAreaListaUN({0, 1830, 2625, 315}, 1830, false), QRect(0, 0, 2610, 1830));
  EXPECT_EQ(fAreaListaUN({0, 0, 2625, 315}, 705, true), QRect(0, 315, 2610, 705));
  EXPECT_EQ(fAreaListaUN({120, 1830, 1000, 315}, 705, false), QRect(120, 1125, 985, 705));
}
