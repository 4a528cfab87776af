/*
 * Watches one widget's events to take a photo dropped on its box, or pasted while the widget has
 * the focus. Each result, including none, reaches the receiver through a zero-delay timer after
 * the event has returned. Drags are accepted only over the box and only with data that soltura can
 * use. The box's border width follows the focus.
 */
#include "gui/main/AreaFoto.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

AreaFoto::AreaFoto(QWidget* area, QFrame* caixa, Receber receber)
    : QObject(area), area_(area), caixa_(caixa), receber_(std::move(receber)) {
  area_->setAcceptDrops(true);
  area_->setFocusPolicy(Qt::ClickFocus);
  area_->installEventFilter(this);
}

bool AreaFoto::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto != area_) return false;
  switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* arrasto = static_cast<QDropEvent*>(evento);
      // The drag position is in the area's coordinates, and the box's geometry is in those
      // coordinates too, because the area holds the box.
      const bool naCaixa = caixa_->geometry().contains(arrasto->position().toPoint());
      if (naCaixa && arrasto->mimeData() && soltura::fPodeSoltar(*arrasto->mimeData()))
        arrasto->acceptProposedAction();
      else
        arrasto->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* solto = static_cast<QDropEvent*>(evento);
      if (!solto->mimeData()) return false;
      solto->acceptProposedAction();
      entregar(soltura::fFotoSolta(*solto->mimeData()), Origem::Soltada);
      return true;
    }
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) {
        const QMimeData* dados = QGuiApplication::clipboard()->mimeData();
        // An empty clipboard is still delivered, as no photo, so the receiver can report it.
        entregar(dados ? soltura::fFotoSolta(*dados) : std::nullopt, Origem::Colada);
        return true;
      }
      return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      caixa_->setLineWidth(evento->type() == QEvent::FocusIn ? 2 : 1);
      return false;
    default: return false;
  }
}

void AreaFoto::entregar(std::optional<soltura::FotoSolta> foto, Origem origem) {
  QTimer::singleShot(
      0, area_, [receber = receber_, foto = std::move(foto), origem] { receber(foto, origem); });
}
