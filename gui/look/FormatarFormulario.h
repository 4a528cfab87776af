#pragma once

#include <QList>

class QWidget;

// A window and its controls in the look of the current user's theme: backgrounds, the
// interface font, the grids' rows and the controls sized by their captions.
namespace formatacao {

struct Opcoes {
  bool manterFundoEFonte = false;
  bool manterGrades = false;
  bool semMoldura = false;
  bool manterTamanhos = false;
};

void pFormatarJanela(QWidget& janela, const Opcoes& opcoes);

// The controls of a window in creation order, those inside frames and tabs included; the parts
// a control is made of (a list box's editor, a user control's inner widgets) are not controls.
QList<QWidget*> fControles(const QWidget& janela);

// The windows the program formatted, formatted again as they were (a theme was changed).
void pFormatarJanelasAbertas();

}  // namespace formatacao
