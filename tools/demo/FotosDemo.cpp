/*
 * Draws a placeholder photo for a record and writes it as a JPEG. desenharFoto derives a hue and
 * one of four shapes from the seed, then paints a background, a lighter lower band, the shape in
 * the upper part, the name word-wrapped inside the band and the code in bold beneath it.
 * gravarJpeg writes at a fixed quality and turns a writer failure into a Falha carrying the path
 * and Qt's error text.
 */
#include "tools/demo/FotosDemo.h"

#include "core/platform/ErrosSistema.h"
#include "core/platform/Falha.h"

#include <QColor>
#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace demo {
namespace {

constexpr int QualidadeJpeg = 85;

// Ten points that alternate between the full radius and 0.45 of it, starting straight up (-pi/2)
// and stepping pi/5 (36 degrees), give a five-pointed star.
QPolygonF estrela(QPointF centro, double raio) {
  QPolygonF pontos;
  for (int k = 0; k < 10; ++k) {
    const double angulo = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    const double r = k % 2 ? raio * 0.45 : raio;
    pontos << centro + QPointF(r * std::cos(angulo), r * std::sin(angulo));
  }
  return pontos;
}

}  // namespace

QImage desenharFoto(QSize tamanho, const QString& nome, const QString& codigo, int semente) {
  QImage imagem(tamanho, QImage::Format_RGB32);
  // Consecutive seeds move the hue 47 degrees apart, so neighbouring photos differ: seed 3 gives
  // 141 and seed 8 gives 376 % 360 = 16.
  const int matiz = (semente * 47) % 360;
  const QColor fundo = QColor::fromHsv(matiz, 110, 215);
  imagem.fill(fundo);

  QPainter pintor(&imagem);
  pintor.setRenderHint(QPainter::Antialiasing);
  // The shorter side scales the pen, shape and font so they fit either orientation; for 640x480 it
  // is 480, giving a radius of 105.6 and a 30-pixel font.
  const double menor = std::min(tamanho.width(), tamanho.height());
  const QRectF area(QPointF(0, 0), QSizeF(tamanho));

  // A lighter band and a shape in the complementary colour, so photos tell apart at a glance.
  pintor.fillRect(QRectF(0, area.height() * 0.62, area.width(), area.height() * 0.38),
                  fundo.lighter(125));
  pintor.setPen(QPen(QColor(40, 40, 40), std::max(2.0, menor / 120)));
  pintor.setBrush(QColor::fromHsv((matiz + 180) % 360, 160, 200));
  const QPointF centro(area.width() / 2, area.height() * 0.38);
  const double raio = menor * 0.22;
  // The seed modulo 4 picks the shape: 0 circle, 1 rounded rectangle, 2 triangle, 3 star; seed 5
  // gives the rounded rectangle.
  switch (semente % 4) {
    case 0: pintor.drawEllipse(centro, raio, raio); break;
    case 1:
      pintor.drawRoundedRect(
          QRectF(centro - QPointF(raio, raio * 0.7), QSizeF(2 * raio, 1.4 * raio)), raio / 5,
          raio / 5);
      break;
    case 2:
      pintor.drawPolygon(QPolygonF({centro + QPointF(0, -raio), centro + QPointF(raio, raio * 0.8),
                                    centro + QPointF(-raio, raio * 0.8)}));
      break;
    default: pintor.drawPolygon(estrela(centro, raio)); break;
  }

  QFont fonte("DejaVu Sans");
  fonte.setPixelSize(std::max(10, int(menor / 16)));
  pintor.setFont(fonte);
  pintor.setPen(Qt::black);
  const QRectF faixa(area.width() * 0.05, area.height() * 0.64, area.width() * 0.9,
                     area.height() * 0.22);
  pintor.drawText(faixa, Qt::AlignCenter | Qt::TextWordWrap, nome);
  fonte.setBold(true);
  pintor.setFont(fonte);
  // The code sits in its own strip from 86% to 98% of the height, below the name's band, so a long
  // wrapped name cannot overlap it.
  pintor.drawText(QRectF(0, area.height() * 0.86, area.width(), area.height() * 0.12),
                  Qt::AlignCenter, codigo);
  return imagem;
}

void gravarJpeg(const QImage& imagem, const QString& caminho) {
  QImageWriter escritor(caminho, "jpeg");
  escritor.setQuality(QualidadeJpeg);
  if (!escritor.write(imagem))
    throw Falha(erros::AcessoCaminhoArquivo,
                "Não foi possível gravar a foto " + caminho + ": " + escritor.errorString());
}

}  // namespace demo
