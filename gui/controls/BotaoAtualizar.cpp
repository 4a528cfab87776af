/*
 * Paints the refresh button and turns a left click released over it, or Space, Return or Enter
 * while it has the focus, into clicado.
 */
#include "gui/controls/BotaoAtualizar.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/look/TemasVisuais.h"
#include "gui/look/CorFundo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

BotaoAtualizar::BotaoAtualizar(QWidget* pai)
    : QWidget(pai), corFundo_(mod_Formulario_Menu::CorFaceBotao) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void BotaoAtualizar::definirCorFundo(std::uint32_t cor) {
  corFundo_ = cor;
  update();
}

void BotaoAtualizar::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in, so the antialiased one-pixel frame falls on whole pixels instead of smearing
  // across two.
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  pintor.fillRect(rect(), corfundo::fCorQt(corFundo_));
  const std::uint32_t moldura = hasFocus() ? mod_Formulario_Menu::CorTextoCinza
                                           : mod_Formulario_Menu::fCorFundoTema(UsuarioAtual.Tema);
  pintor.setPen(corfundo::fCorQt(moldura));
  pintor.drawRect(area);

  // Two arrows chasing each other round a circle.
  const qreal lado = std::min(width(), height());
  // For a 20-pixel side the circle is 11.2 across, the pen max(1.5, 2) = 2 wide and each head t =
  // 3.2 long.
  const QRectF circulo(QPointF(0, 0), QSizeF(lado * 0.56, lado * 0.56));
  QRectF arco = circulo;
  arco.moveCenter(QRectF(rect()).center());
  const QColor cor(0x1B, 0x6E, 0x2E);
  // Flat caps keep the arc ends from running past the heads.
  pintor.setPen(QPen(cor, std::max<qreal>(1.5, lado / 10), Qt::SolidLine, Qt::FlatCap));
  pintor.setBrush(Qt::NoBrush);
  for (int metade = 0; metade < 2; ++metade) {
    // Qt counts sixteenths of a degree counter-clockwise from three o'clock, so the halves run
    // 30–160° and 210–340°, with two 50° gaps between them.
    const qreal inicio = 30 + metade * 180;
    pintor.drawArc(arco, int(inicio * 16), 130 * 16);
    // The head at the end of each half, pointing along the circle.
    const qreal fim = qDegreesToRadians(inicio + 130);
    const QPointF ponta(arco.center().x() + arco.width() / 2 * std::cos(fim),
                        arco.center().y() - arco.height() / 2 * std::sin(fim));
    // With screen y growing downward, the tangent points the way the arc runs and the normal
    // points outward, so the tip sits ahead of the arc's end and the base straddles it.
    const QPointF tangente(-std::sin(fim), -std::cos(fim));
    const QPointF normal(std::cos(fim), -std::sin(fim));
    const qreal t = lado * 0.16;
    QPainterPath cabeca;
    cabeca.moveTo(ponta + tangente * t);
    cabeca.lineTo(ponta + normal * t * 0.8);
    cabeca.lineTo(ponta - normal * t * 0.8);
    cabeca.closeSubpath();
    pintor.fillPath(cabeca, cor);
  }
}

void BotaoAtualizar::mouseReleaseEvent(QMouseEvent* evento) {
  // A release outside the button cancels the press.
  if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
    Q_EMIT clicado();
}

void BotaoAtualizar::keyPressEvent(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: Q_EMIT clicado(); return;
    default: QWidget::keyPressEvent(evento);
  }
}

// The frame's colour follows hasFocus, so each focus change repaints.
void BotaoAtualizar::focusInEvent(QFocusEvent* evento) {
  QWidget::focusInEvent(evento);
  update();
}

void BotaoAtualizar::focusOutEvent(QFocusEvent* evento) {
  QWidget::focusOutEvent(evento);
  update();
}
