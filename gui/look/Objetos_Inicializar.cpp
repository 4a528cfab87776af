/*
 * Starts a window's controls. When asked, it gives each non-label control an Objetos_Controle, and
 * it records a QFrame named SELECAO. It then filters events on the window and on that frame, so
 * that a click on either one, or a resize of the window, closes the dropdown of every ComboCheckUN
 * in the window.
 */
#include "gui/look/Objetos_Inicializar.h"

#include "gui/controls/ComboCheckUN.h"
#include "gui/look/FormatarFormulario.h"
#include "gui/look/Objetos_Controle.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QWidget>

Objetos_Inicializar::Objetos_Inicializar(QWidget& janela) : QObject(&janela), cForm(janela) {}

void Objetos_Inicializar::Inicializar(QWidget& vListaDeControls, bool vMostrarEditaveis) {
  for (QWidget* controle : formatacao::fControles(vListaDeControls)) {
    // Labels never get a watcher.
    if (vMostrarEditaveis && !qobject_cast<QLabel*>(controle))
      (new Objetos_Controle(*controle))->Inicializar();
    // The name is compared without regard to case. If several frames match, the last one in
    // fControles order is kept.
    if (qobject_cast<QFrame*>(controle) &&
        controle->objectName().compare(QLatin1String("SELECAO"), Qt::CaseInsensitive) == 0)
      cFrameSelecao = controle;
  }
  cForm.installEventFilter(this);
  if (cFrameSelecao) cFrameSelecao->installEventFilter(this);
}

bool Objetos_Inicializar::eventFilter(QObject* objeto, QEvent* evento) {
  const bool clique = evento->type() == QEvent::MouseButtonPress;
  // Clicks on the frame close the lists; its resizes do not.
  if ((objeto == &cForm && (clique || evento->type() == QEvent::Resize)) ||
      (objeto == cFrameSelecao && clique))
    pFecharListas();
  // The event always goes on to its target: the filter only observes.
  return QObject::eventFilter(objeto, evento);
}

void Objetos_Inicializar::pFecharListas() {
  for (ComboCheckUN* lista : cForm.findChildren<ComboCheckUN*>()) lista->pFecharLista(true);
}
