/*
 * Gives the trigger control its fixed size, its Change signal on every Caption write and its drawn
 * lightning-bolt picture.
 */
#include "gui/controls/ControleChange.h"

#include "core/platform/Twips.h"

#include <QPainter>

ControleChange::ControleChange(QWidget* pai) : QWidget(pai) {
  // 240 twips is a sixth of an inch each way, converted at the screen's resolution.
  setFixedSize(twips::paraPixels(QSize(240, 240), twips::dpiTela()));
}

void ControleChange::setCaption(const QString& texto) {
  Caption_ = texto;
  Q_EMIT Change();
}

void ControleChange::paintEvent(QPaintEvent*) {
  // A lightning bolt: the picture of a trigger.
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  const qreal w = width(), h = height();
  // Corners are fractions of the width and height, so the bolt fills whatever size the control
  // has.
  const QPointF raio[] = {{w * 0.60, 0},        {w * 0.15, h * 0.58}, {w * 0.48, h * 0.58},
                          {w * 0.35, h * 1.00}, {w * 0.85, h * 0.38}, {w * 0.52, h * 0.38}};
  pintor.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
  pintor.setBrush(QColor(0xF0, 0xC0, 0x20));
  pintor.drawPolygon(raio, int(std::size(raio)));
}
