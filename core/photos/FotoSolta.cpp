/*
 * Decides what a drop or paste onto the photo area brings, preferring local image files over image
 * data. Pasted data is written as a JPEG into a temporary folder, under the webcam-style name.
 * armazem::fCarregarFoto then copies it into the photo folder and links it. The temporary folder
 * is removed when fColarImagem returns.
 */
#include "core/photos/FotoSolta.h"

#include "core/photos/ArmazemFotos.h"
#include "core/photos/CapturaWebCam.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/Falha.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

namespace soltura {
namespace {

constexpr int QualidadeJpeg = 75;

bool temArquivoLocal(const QMimeData& dados) {
  for (const QUrl& endereco : dados.urls())
    if (endereco.isLocalFile()) return true;
  return false;
}

// JPEG has no transparency: what shows through is white, as on a page.
QImage semTransparencia(const QImage& imagem) {
  if (!imagem.hasAlphaChannel()) return imagem;
  // RGB32 has no alpha, and the image is drawn over the white fill.
  QImage fundo(imagem.size(), QImage::Format_RGB32);
  fundo.fill(Qt::white);
  QPainter pintor(&fundo);
  pintor.drawImage(0, 0, imagem);
  return fundo;
}

}  // namespace

// Any local file is accepted here, even one that is not an image, and fFotoSolta then skips such
// files.
bool fPodeSoltar(const QMimeData& dados) { return temArquivoLocal(dados) || dados.hasImage(); }

std::optional<FotoSolta> fFotoSolta(const QMimeData& dados) {
  for (const QUrl& endereco : dados.urls()) {
    if (!endereco.isLocalFile()) continue;
    const QString caminho = endereco.toLocalFile();
    if (QFileInfo(caminho).isFile() && QImageReader(caminho).canRead())
      return FotoSolta{caminho, {}};
  }
  if (dados.hasImage()) {
    // Null image data falls through to nothing.
    QImage imagem = qvariant_cast<QImage>(dados.imageData());
    if (!imagem.isNull()) return FotoSolta{{}, std::move(imagem)};
  }
  return std::nullopt;
}

QString fNomeImagemColada(int tipo, const QString& codigo) {
  // Kind 0 and code "ab12" give "PRO_AB12.JPG", since the code is upper-cased too.
  return (webcam::prefixo(tipo) + codigo + ".JPG").toUpper();
}

QString fColarImagem(int tipo, const QString& codigo, const QImage& imagem, const QString& pasta) {
  if (!webcam::fCodigoServeDeNome(codigo)) throw erros::falha(erros::ChamadaInvalida);
  // The folder and its file are deleted at scope exit, after fCarregarFoto has copied the file.
  QTemporaryDir temporaria;
  if (!temporaria.isValid()) throw erros::falha(erros::AcessoCaminhoArquivo);
  const QString jpeg = temporaria.filePath(fNomeImagemColada(tipo, codigo));
  QImageWriter gravador(jpeg, "jpeg");
  gravador.setQuality(QualidadeJpeg);
  if (!gravador.write(semTransparencia(imagem))) throw erros::falha(erros::AcessoCaminhoArquivo);
  // The temporary name is the first name fNomeNaPasta tries, so pasting an identical image again
  // reuses the file already in the folder, while a different image gets "(2)".
  return armazem::fCarregarFoto(tipo, codigo, jpeg, pasta);
}

}  // namespace soltura
