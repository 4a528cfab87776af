/*
 * Turns Alt plus a letter into a click on the toolbar button whose caption carries that letter as
 * its accelerator. fTeclaDaBarra adapts a Qt key event to the KeyCode and Shift pair that
 * TratarTeclaAlt takes.
 */
#include "gui/look/TratarTeclaAlt.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>

void TratarTeclaAlt(QToolBar& barra, int& KeyCode, int& Shift,
                    const std::function<void(int id)>& executar) {
  constexpr int Alt = 4;
  // Anything else leaves KeyCode and Shift unchanged, so the key is not taken.
  if (Shift != Alt || KeyCode < 'A' || KeyCode > 'Z') return;
  const QString atalho = QString("&") + QChar(KeyCode);
  for (QAction* acao : barra.actions()) {
    if (acao->isSeparator() || !acao->isEnabled() || !acao->isVisible()) continue;
    // Example: Alt+S against "&Salvar" compares "&SALVAR" with "&S" and matches. Only the first
    // matching button runs.
    if (!acao->text().toUpper().contains(atalho)) continue;
    executar(acao->data().toInt());
    break;
  }
  // Zeroed even when no button matched, so any Alt plus a capital letter counts as taken.
  KeyCode = 0;
  Shift = 0;
}

bool fTeclaDaBarra(QToolBar& barra, const QKeyEvent& evento,
                   const std::function<void(int id)>& executar) {
  int tecla = evento.key();
  // Only Alt on its own gives 4; Alt with Shift or Ctrl gives 0.
  int shift = evento.modifiers() == Qt::AltModifier ? 4 : 0;
  TratarTeclaAlt(barra, tecla, shift, executar);
  return tecla == 0;
}
