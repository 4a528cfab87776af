#pragma once

#include <functional>

class QToolBar;

// Alt+letter for a window's toolbar: with Shift exactly Alt (4) and a key code of a capital
// letter (65 to 90), the first button of the toolbar, enabled and visible, whose caption
// holds "&" and that letter (in capitals) runs through `executar` with its id (the action's
// data); key code and Shift are then 0.
void TratarTeclaAlt(QToolBar& barra, int& KeyCode, int& Shift,
                    const std::function<void(int id)>& executar);
