#pragma once

#include <functional>

class QKeyEvent;
class QToolBar;

// Alt+letter for a window's toolbar: with Shift exactly Alt (4) and a key code of a capital
// letter (65 to 90), the first button of the toolbar, enabled and visible, whose caption
// holds "&" and that letter (in capitals) runs through `executar` with its id (the action's
// data); key code and Shift are then 0.
void TratarTeclaAlt(QToolBar& barra, int& KeyCode, int& Shift,
                    const std::function<void(int id)>& executar);

// A key pressed in a window with a toolbar, through TratarTeclaAlt: true when it was taken
// (the window passes it on otherwise).
bool fTeclaDaBarra(QToolBar& barra, const QKeyEvent& evento,
                   const std::function<void(int id)>& executar);
