#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

// The window Foto, which shows a record's photo at its own size. Sizes in twips; the window's
// size is its outer size, frame included, as the rules were written for.

// The caption for the kind of record (TipoCadastro): 0 "Produto", 1 "Cliente",
// 2 "Funcionário", 3 "Fornecedor"; empty for any other.
QString legendaFoto(int vTipoCadastro);

inline constexpr QSize TamanhoMinimoFoto{1785, 1170};

// The window's size the load sets for an image of its own size.
QSize tamanhoJanelaFoto(QSize imagem);

struct LayoutFoto {
  QRect janela;  // outer rectangle on the screen; moved only when the image may be resized
  QRect imagem;  // in the window's inner area
};

// The resize handling: `janela` is the window's outer rectangle on the screen, `imagem` the
// image's present size and `propria` the photo's own, `moldura` how far the window's inner
// area lies inside its rectangle, `tela` the screen, `vDimensionar` the flag that lets the
// window resize the image (false while the load sets the size). A resized image is the
// largest that fits the window's room for it with the photo's proportions: a stretched photo
// would show what it does not hold.
LayoutFoto calcularLayoutFoto(const QRect& janela, QSize imagem, QSize propria, bool vDimensionar,
                              const QRect& tela, const QMargins& moldura);
