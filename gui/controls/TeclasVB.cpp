/*
 * Turns a Qt key event into the key code and shift state that the controls' KeyDown and KeyUp
 * handlers use. Ranges are mapped by offset and single keys by a table, and anything unmapped
 * gives 0.
 */
#include "gui/controls/TeclasVB.h"

#include <QKeyEvent>

namespace teclas_vb {

int fCodigoTecla(const QKeyEvent& evento) {
  const int tecla = evento.key();
  const bool numerico = evento.modifiers() & Qt::KeypadModifier;
  // The keypad test comes first because keypad digits also fall in Key_0 to Key_9; keypad 7 gives
  // 96 + 7 = 103. Other digits and the letters pass through as Qt's key value.
  if (numerico && tecla >= Qt::Key_0 && tecla <= Qt::Key_9) return 96 + (tecla - Qt::Key_0);
  if ((tecla >= Qt::Key_0 && tecla <= Qt::Key_9) || (tecla >= Qt::Key_A && tecla <= Qt::Key_Z))
    return tecla;
  // F5 gives 112 + 4 = 116.
  if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F24) return 112 + (tecla - Qt::Key_F1);
  switch (tecla) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Punctuation depends on whether it came from the keypad; an asterisk off the keypad gives 0.
    case Qt::Key_Asterisk: return numerico ? 106 : 0;
    case Qt::Key_Plus: return numerico ? 107 : 187;
    case Qt::Key_Minus: return numerico ? 109 : 189;
    case Qt::Key_Period: return numerico ? 110 : 190;
    case Qt::Key_Slash: return numerico ? 111 : 191;
    case Qt::Key_Comma: return numerico ? 110 : 188;
    default: return 0;
  }
}

int fShift(const QKeyEvent& evento) {
  // Ctrl+Shift gives 1 + 2 = 3.
  const Qt::KeyboardModifiers m = evento.modifiers();
  return (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) +
         (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace teclas_vb
