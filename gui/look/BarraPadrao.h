#pragma once

#include <QString>

class QToolBar;
class QWidget;

// The toolbar of a window that has one: named "Standard", at the top, 16-pixel icons of the
// image manager with the caption beside them, in the interface font. A click on a button gives
// its id (the action's data) to the window through QToolBar::actionTriggered.
QToolBar* pCriarBarraPadrao(QWidget& janela, bool vBarra);

// A button with its id, caption, tool tip and the manager's icon of that id; `vGrupo` starts a
// new group.
void pAdicionarBotao(QToolBar& barra, int id, const QString& caption, const QString& dica,
                     bool vHabilitado, bool vGrupo);

// Moves the check one button on: the counter grows by 1 and the button at that position
// (counting from 1) is checked, every other one unchecked.
void pMarcarBotao(QToolBar& barra, int& contador);
