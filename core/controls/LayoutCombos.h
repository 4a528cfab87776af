#pragma once

#include <QRect>
#include <QSize>

// Where the parts of the combo controls go, in twips.
namespace layout_combos {

// AtualizaCombo: one combo row high, the refresh button beside the combo.
inline constexpr int AlturaAtualizaCombo = 315;
inline constexpr int LarguraMinima = 1000;
inline constexpr int LadoBotaoAtualizar = 300;
inline constexpr int EspacoBotaoAtualizar = 30;

struct LayoutAtualizaCombo {
  QSize controle;
  QRect combo;
  QRect botao;  // empty when the button is not shown
};
LayoutAtualizaCombo fLayoutAtualizaCombo(int largura, bool mostrarBotao, bool botaoEsquerda);

// ComboCheckUN: the box that shows the choice, with room above it for the list when the list
// opens upwards.
inline constexpr int AlturaPicCombo = 315;
inline constexpr int TopoPicComboComListaAcima = 1830;
inline constexpr int BordaPicCombo = 30;  // the box's sunken frame, on each side
inline constexpr int LarguraSeta = 255;

struct LayoutComboCheckUN {
  QSize controle;
  QRect picCombo;
  // Inside picCombo, measured from the inner edge of its frame.
  QRect lblMarcadas;
  QRect Seta;
};
LayoutComboCheckUN fLayoutComboCheckUN(QSize controle, bool listaParaBaixo);

// The open list's height: a row height times the rows shown after the first, plus the first
// row with the list's frame.
int fAlturaListaUN(bool multipla, int itensNaLista, int linhas);
// The open list, in the control's coordinates: under or over picCombo, a little narrower.
QRect fAreaListaUN(const QRect& picCombo, int altura, bool listaParaBaixo);

}  // namespace layout_combos
