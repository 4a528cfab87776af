/*
 * Turns a captured frame into a record's photo. The code and the folder are checked first, so a
 * bad one throws before any file or link changes. The frame is then written as a BMP named by kind
 * prefix and code, converted to JPEG, and the result's file name is linked without touching the
 * web date.
 */
#include "core/photos/CapturaWebCam.h"

#include "core/photos/ArmazemFotos.h"
#include "core/photos/mod_Exportar_BMP_JPG.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/Falha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace webcam {
namespace {

constexpr short QualidadeJpeg = 75;

}  // namespace

QString prefixo(int tipo) {
  static const char* const prefixos[] = {"PRO_", "CLI_", "FUN_", "FOR_"};
  // tipo must be 0 to 3, in the same order as armazem::cadastro.
  return prefixos[tipo];
}

bool fCodigoServeDeNome(const QString& codigo) {
  // An empty code is refused too, since it would name the file by its prefix alone, as "PRO_.BMP".
  return !codigo.isEmpty() && !codigo.contains('/') && !codigo.contains('\\') &&
         !codigo.contains(QChar(0));
}

QString fMensagemCodigoSemNome(const QString& codigo) {
  return "O código \"" + codigo +
         "\" contém uma barra e não pode dar nome ao arquivo da fotografia.";
}

QString fArquivoCaptura(int tipo, const QString& pasta, const QString& codigo) {
  // Kind 1, code 42 and folder C:/Fotos give C:/Fotos/CLI_42.BMP.
  return QDir(pasta).filePath(prefixo(tipo) + codigo + ".BMP");
}

QString fGravarCaptura(int tipo, const QString& codigo, const QString& pasta,
                       const QImage& quadro) {
  if (!fCodigoServeDeNome(codigo)) throw erros::falha(erros::ChamadaInvalida);
  if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir())
    throw Falha(erros::CaminhoNaoEncontrado,
                "A pasta das fotografias \"" + pasta + "\" não foi encontrada.");
  const QString bmp = fArquivoCaptura(tipo, pasta, codigo);
  {
    // Written whole or not at all: a BMP photo of that name stays until the new one is complete.
    QSaveFile arquivo(bmp);
    if (!arquivo.open(QIODevice::WriteOnly) || !QImageWriter(&arquivo, "bmp").write(quadro) ||
        !arquivo.commit())
      throw erros::falha(erros::AcessoCaminhoArquivo);
  }
  short qualidade = QualidadeJpeg;
  QString foto = mod_Exportar_BMP_JPG::Func_Converte_BMP_to_JPG(bmp, qualidade);
  // An empty or blank result from the converter means no JPEG was made, so the BMP stays and is
  // linked.
  if (foto.trimmed().isEmpty())
    foto = bmp;
  else
    // A BMP left behind loses nothing: the JPEG is the photo.
    QFile::remove(bmp);
  // Only the file name is linked, because link rows hold names within the photo folder.
  armazem::pVincularFoto(tipo, codigo, QFileInfo(foto).fileName(), armazem::DataWeb::Manter);
  return foto;
}

}  // namespace webcam
