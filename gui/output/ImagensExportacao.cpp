/*
 * Draws the export window's two mode pictures into transparent pixmaps of the size asked. desenhar
 * makes the pixmap and an antialiased painter, then hands a drawing function the pixmap's area
 * inset by one pixel on each side. imagemExcel and imagemHtml pass lambdas that narrow that area
 * by a tenth of its width on each side. They then draw a sheet of cells in green or a browser
 * window in blue, leaving the side margins transparent.
 */
#include "gui/output/ImagensExportacao.h"

#include <QPainter>
#include <QPainterPath>

namespace imagens_exportacao {
namespace {

const QColor Verde(33, 115, 70);
const QColor Azul(31, 94, 170);

// The fill is needed because a new QPixmap's contents are undefined; whatever the drawing leaves
// untouched, such as the side margins, must stay transparent.
QPixmap transparente(QSize tamanho) {
  QPixmap imagem(tamanho);
  imagem.fill(Qt::transparent);
  return imagem;
}

// A sheet of cells with a coloured heading row and column.
void desenharPlanilha(QPainter& p, const QRectF& area, const QColor& cor) {
  p.fillRect(area, Qt::white);
  const int colunas = 5, linhas = 7;
  // Each cell is a fifth of the width and a seventh of the height; an area of 100 by 70 gives
  // cells of 20 by 10.
  const double largura = area.width() / colunas, altura = area.height() / linhas;
  p.fillRect(QRectF(area.left(), area.top(), area.width(), altura), cor.lighter(170));
  // The heading column is narrower than a cell (0.6 of one) and is drawn after the heading row, so
  // its paler tint covers the row's left end.
  p.fillRect(QRectF(area.left(), area.top(), largura * 0.6, area.height()), cor.lighter(185));
  p.setPen(QPen(QColor(190, 190, 190), 1));
  for (int c = 1; c < colunas; ++c)
    p.drawLine(QPointF(area.left() + c * largura, area.top()),
               QPointF(area.left() + c * largura, area.bottom()));
  for (int l = 1; l < linhas; ++l)
    p.drawLine(QPointF(area.left(), area.top() + l * altura),
               QPointF(area.right(), area.top() + l * altura));
  p.setPen(QPen(cor, 2));
  p.drawRect(area);
}

// A browser window: title bar, address bar, lines of text.
void desenharPagina(QPainter& p, const QRectF& area, const QColor& cor) {
  p.fillRect(area, Qt::white);
  // The title bar is 14% of the height, the address bar starts 1.3 bars down and is 0.6 of a bar
  // tall, and the text lines start at 2.6 bars and sit 13% of the height apart. For a height of
  // 100, the address bar spans 18.2 to 26.6 and the lines fall at 36.4, 49.4, 62.4, 75.4 and 88.4.
  const double barra = area.height() * 0.14;
  p.fillRect(QRectF(area.left(), area.top(), area.width(), barra), cor);
  p.fillRect(QRectF(area.left() + area.width() * 0.05, area.top() + barra * 1.3, area.width() * 0.9,
                    barra * 0.6),
             QColor(230, 230, 230));
  // The pen grows with the picture but never drops below one pixel: a height of 120 gives 2.
  p.setPen(QPen(QColor(150, 150, 150), qMax(1.0, area.height() / 60)));
  for (int l = 0; l < 5; ++l) {
    const double y = area.top() + barra * 2.6 + l * area.height() * 0.13;
    // The odd lines stop 30% short of the right edge instead of 8%, so short and long lines
    // alternate.
    p.drawLine(QPointF(area.left() + area.width() * 0.08, y),
               QPointF(area.right() - area.width() * (l % 2 ? 0.3 : 0.08), y));
  }
  p.setPen(QPen(cor, 2));
  p.drawRect(area);
}

template <typename Desenho>
QPixmap desenhar(QSize tamanho, Desenho desenho) {
  QPixmap imagem = transparente(tamanho);
  QPainter p(&imagem);
  p.setRenderHint(QPainter::Antialiasing);
  // The one-pixel inset keeps the 2-pixel border, which is centred on the area's edge, from being
  // clipped by the pixmap's edge.
  desenho(p, QRectF(QPointF(1, 1), QSizeF(tamanho) - QSizeF(2, 2)));
  return imagem;
}

}  // namespace

QPixmap imagemExcel(QSize tamanho) {
  return desenhar(tamanho, [](QPainter& p, const QRectF& area) {
    desenharPlanilha(p, area.adjusted(area.width() * 0.1, 0, -area.width() * 0.1, 0), Verde);
  });
}

QPixmap imagemHtml(QSize tamanho) {
  return desenhar(tamanho, [](QPainter& p, const QRectF& area) {
    desenharPagina(p, area.adjusted(area.width() * 0.1, 0, -area.width() * 0.1, 0), Azul);
  });
}

}  // namespace imagens_exportacao
