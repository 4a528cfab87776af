/*
 * Reads photos with QImageReader for display, either decoding straight to a box-fitting size when
 * the handler supports scaled reads or decoding whole and scaling afterwards. tamanhoParaCaixa
 * serves both paths. Failures return a FotoCarregada carrying the reader's text rather than
 * throwing. retanguloProporcional does the separate twip arithmetic for placing a picture in a
 * box.
 */
#include "core/photos/CarregarFoto.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

FotoCarregada falhou(const QImageReader& leitor) {
  FotoCarregada foto;
  foto.erro = leitor.errorString();
  return foto;
}

FotoCarregada carregada(QImage imagem, QSize original) {
  FotoCarregada foto;
  foto.carregou = true;
  foto.imagem = std::move(imagem);
  foto.tamanhoOriginal = original;
  return foto;
}

}  // namespace

QSize tamanhoParaCaixa(QSize original, QSize caixa) {
  // An empty picture or box gives back the original, so nothing is scaled.
  if (original.isEmpty() || caixa.isEmpty()) return original;
  if (original.width() <= caixa.width() && original.height() <= caixa.height()) return original;
  const QSize ajustado = original.scaled(caixa, Qt::KeepAspectRatio);
  // For example, 4000x3000 in an 800x800 box gives 800x600. A 10000x1 picture in a 100x100 box
  // scales to 100x0, which max lifts to 100x1.
  return {std::max(1, ajustado.width()), std::max(1, ajustado.height())};
}

FotoCarregada carregarFotoParaExibir(const QString& caminho, QSize caixa) {
  QImageReader leitor(caminho);
  leitor.setAutoTransform(true);
  // The size asked of the handler is in the picture's stored orientation; the turn its
  // orientation tag asks for comes after.
  const bool girada = leitor.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize gravado = leitor.size();
  // A stored 4000x3000 with a 90-degree tag gives an original of 3000x4000.
  const QSize original = girada ? gravado.transposed() : gravado;
  // The handler decodes straight to the size asked (for JPEG, libjpeg's DCT scaling, then a
  // smooth pass to the exact size).
  if (original.isValid() && leitor.supportsOption(QImageIOHandler::ScaledSize)) {
    const QSize alvo = tamanhoParaCaixa(original, caixa);
    // For that photo and a 600x800 box, alvo is 600x800 and 800x600 is asked of the handler, which
    // works in the stored orientation.
    if (alvo != original) leitor.setScaledSize(girada ? alvo.transposed() : alvo);
    QImage imagem = leitor.read();
    if (imagem.isNull()) return falhou(leitor);
    // The own size here comes from the header, not from the smaller decoded image.
    return carregada(std::move(imagem), original);
  }
  // When the size is unknown or scaled reading is not supported, the whole picture is decoded and
  // its turned size becomes the own size.
  QImage imagem = leitor.read();
  if (imagem.isNull()) return falhou(leitor);
  const QSize tamanho = imagem.size();
  const QSize alvo = tamanhoParaCaixa(tamanho, caixa);
  if (alvo != tamanho)
    imagem = imagem.scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return carregada(std::move(imagem), tamanho);
}

FotoCarregada carregarFotoOriginal(const QString& caminho) {
  QImageReader leitor(caminho);
  leitor.setAutoTransform(true);
  QImage imagem = leitor.read();
  if (imagem.isNull()) return falhou(leitor);
  const QSize tamanho = imagem.size();
  return carregada(std::move(imagem), tamanho);
}

QRect retanguloProporcional(const QRect& caixa, QSize tamanhoFoto) {
  if (tamanhoFoto.isEmpty()) return caixa;
  const double pw = tamanhoFoto.width();
  const double ph = tamanhoFoto.height();
  double s = caixa.height() / ph;
  // s is the smaller of the two ratios. A 400x300 photo in a 3000x2000 box gives s = min(6.667,
  // 7.5) = 6.667, so the result is 2667x2000 at left 167, top 0.
  if (s > caixa.width() / pw) s = caixa.width() / pw;
  const double largura = pw * s;
  const double altura = ph * s;
  // lround rounds halves away from zero.
  auto twips = [](double v) { return static_cast<int>(std::lround(v)); };
  return {twips(caixa.left() + (caixa.width() - largura) / 2),
          twips(caixa.top() + (caixa.height() - altura) / 2), twips(largura), twips(altura)};
}
