/*
 * Gives the Foto window's caption and its layout in twips. The window size is clamped between the
 * minimum and the screen. When resizing is allowed, the image is refitted to the window's room and
 * the window is centred on the screen. The image is then centred in the inner area.
 */
#include "core/photos/LayoutFoto.h"

#include "core/photos/CarregarFoto.h"

#include <algorithm>
#include <cmath>

namespace {

// Half of a length, to whole twips.
int metade(int twips) { return static_cast<int>(std::lround(twips / 2.0)); }

}  // namespace

QString legendaFoto(int vTipoCadastro) {
  switch (vTipoCadastro) {
    case 0: return QStringLiteral("Produto");
    case 1: return QStringLiteral("Cliente");
    case 2: return QStringLiteral("Funcionário");
    case 3: return QStringLiteral("Fornecedor");
    default: return {};
  }
}

// A 2000x1500 image gives a 2300x2580 window.
QSize tamanhoJanelaFoto(QSize imagem) { return imagem + QSize(300, 1080); }

LayoutFoto calcularLayoutFoto(const QRect& janela, QSize imagem, QSize propria, bool vDimensionar,
                              const QRect& tela, const QMargins& moldura) {
  LayoutFoto r{janela, QRect(QPoint(), imagem)};
  // The screen wins over the minimum when it is the smaller.
  const int largura = std::min(std::max(janela.width(), TamanhoMinimoFoto.width()), tela.width());
  const int altura = std::min(std::max(janela.height(), TamanhoMinimoFoto.height()), tela.height());
  r.janela.setSize({largura, altura});
  if (vDimensionar) {
    r.imagem.setSize(
        retanguloProporcional(QRect(0, 0, largura - 300, altura - 600), propria).size());
    r.janela.moveTo(tela.left() + metade(tela.width() - largura),
                    tela.top() + metade(tela.height() - altura));
  }
  const QSize interior = QSize(largura, altura).shrunkBy(moldura);
  // An image larger than the inner area gets a negative offset and overflows evenly on both sides.
  r.imagem.moveTo(metade(interior.width() - r.imagem.width()),
                  metade(interior.height() - r.imagem.height()));
  return r;
}
