#pragma once

class QKeyEvent;

// Keys as the KeyDown and KeyUp events of the controls give them: the Windows virtual-key code
// (13 Enter, 27 Esc, 37 to 40 the arrows, 65 to 90 the letters, 112 on the function keys) and
// the state of Shift (1), Ctrl (2) and Alt (4) added together.
namespace teclas_vb {

int fCodigoTecla(const QKeyEvent& evento);
int fShift(const QKeyEvent& evento);

}  // namespace teclas_vb
