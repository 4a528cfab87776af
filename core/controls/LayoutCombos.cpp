/*
 * Computes the rectangles, in twips, of the refresh-button combo, the unit check combo, its
 * drop-down list and the list's height, from the control's size and options; no widget is touched.
 * Widths below LarguraMinima are raised to it first. Each function is pure, and the callers place
 * the parts from the returned rectangles.
 */
#include "core/controls/LayoutCombos.h"

#include <algorithm>

namespace layout_combos {

LayoutAtualizaCombo fLayoutAtualizaCombo(int largura, bool mostrarBotao, bool botaoEsquerda) {
  LayoutAtualizaCombo layout;
  const int w = std::max(largura, LarguraMinima);
  layout.controle = {w, AlturaAtualizaCombo};
  if (!mostrarBotao) {
    layout.combo = {0, 0, w, AlturaAtualizaCombo};
    return layout;
  }
  // Example: width 2000 gives a combo 2000 - 300 - 30 = 1670 wide, leaving a 30-twip gap beside
  // the 300-twip button.
  const int larguraCombo = w - LadoBotaoAtualizar - EspacoBotaoAtualizar;
  const QSize botao(LadoBotaoAtualizar, LadoBotaoAtualizar);
  if (botaoEsquerda) {
    layout.botao = {QPoint(0, 0), botao};
    // Right-aligning the combo puts the gap between the button and the combo.
    layout.combo = {w - larguraCombo, 0, larguraCombo, AlturaAtualizaCombo};
  } else {
    layout.combo = {0, 0, larguraCombo, AlturaAtualizaCombo};
    layout.botao = {QPoint(w - LadoBotaoAtualizar, 0), botao};
  }
  return layout;
}

LayoutComboCheckUN fLayoutComboCheckUN(QSize controle, bool listaParaBaixo) {
  LayoutComboCheckUN layout;
  const int w = std::max(controle.width(), LarguraMinima);
  // When the list opens upward, the box sits 1830 twips down so the list fits above it.
  const int topo = listaParaBaixo ? 0 : TopoPicComboComListaAcima;
  layout.picCombo = {0, topo, w, AlturaPicCombo};
  // The height is never less than the box's bottom edge.
  layout.controle = {w, std::max(controle.height(), topo + AlturaPicCombo)};
  const int alturaInterna = AlturaPicCombo - 2 * BordaPicCombo;
  // 60 twips from the box's right edge is the inner edge of its frame; the label keeps 15
  // twips from everything.
  layout.Seta = {w - LarguraSeta - 60, 0, LarguraSeta, alturaInterna};
  // The label starts 15 twips in, and its width stops 15 twips short of the arrow; its height
  // loses 15 twips at top and bottom.
  layout.lblMarcadas = {15, 15, layout.Seta.x() - 30, alturaInterna - 30};
  return layout;
}

int fAlturaListaUN(bool multipla, int itensNaLista, int linhas) {
  // The rows after the first are capped by both the item count and the requested rows and are
  // never negative; e.g. several-choice, 5 items and 8 rows give 225 * 4 + 255 = 1155.
  const int linhasAposAPrimeira = std::max(0, std::min(itensNaLista - 1, linhas - 1));
  return (multipla ? 225 : 195) * linhasAposAPrimeira + (multipla ? 255 : 225);
}

QRect fAreaListaUN(const QRect& picCombo, int altura, bool listaParaBaixo) {
  // Upward, the list's bottom edge meets the box's top edge; downward, its top meets the box's
  // bottom.
  const int topo = listaParaBaixo ? picCombo.y() + picCombo.height() : picCombo.y() - altura;
  return {picCombo.x(), topo, picCombo.width() - 15, altura};
}

}  // namespace layout_combos
