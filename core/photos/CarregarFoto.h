#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// A photo read from a file: the image to show and the picture's own size in pixels, or, when
// the file is not a readable image, the reader's text. A photo is turned as its orientation
// tag says (a camera held upright), and its own size is the turned one.
struct FotoCarregada {
  bool carregou = false;
  QImage imagem;
  QSize tamanhoOriginal;
  QString erro;
};

// Reads a photo for a box of `caixa` pixels (device pixels): the picture fitted into the box,
// proportions kept, never larger than the picture itself; an empty box gives the whole
// picture. A format that can decode at a reduced scale (JPEG: 1/2, 1/4, 1/8) does so, so a
// large photo is never decoded whole; any other is decoded whole and scaled smoothly.
FotoCarregada carregarFotoParaExibir(const QString& caminho, QSize caixa);

// Reads a photo at its own size.
FotoCarregada carregarFotoOriginal(const QString& caminho);

// The size a picture is shown at in a box: fitted, proportions kept, never enlarged, at
// least one pixel each way.
QSize tamanhoParaCaixa(QSize original, QSize caixa);

// DimensionarImageProporcional's arithmetic, in twips: where the image control stands when a
// picture of the given own size (any unit, only the proportion counts) is fitted into the
// photo box, centred both ways. A small picture is enlarged; an empty one takes the whole box.
QRect retanguloProporcional(const QRect& caixa, QSize tamanhoFoto);
