/*
 * Converts a BMP file into a JPEG file beside it. The public entry runs converter under the error
 * handler. converter checks for a JPEG writer through a replaceable format source and clamps the
 * quality. It then reads the BMP header by hand to validate it and to test that a picture of that
 * size can be allocated. Finally it decodes the BMP with Qt and writes the JPEG through QSaveFile.
 * Each failure after the writer check shows a message and yields an empty path.
 */
#include "core/photos/mod_Exportar_BMP_JPG.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/Plataforma.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

#include <cstdlib>
#include <optional>

namespace mod_Exportar_BMP_JPG {
namespace {

QList<QByteArray> formatosDoQt() { return QImageWriter::supportedImageFormats(); }

// A function-local static: it starts as Qt's list on first use, and definirFormatosGravacao
// replaces it for every later call.
FonteFormatos& fonteFormatos() {
  static FonteFormatos fonte = formatosDoQt;
  return fonte;
}

bool temGravadorJpeg() {
  const QList<QByteArray> formatos = fonteFormatos()();
  return formatos.contains("jpeg") || formatos.contains("jpg");
}

// What bmpinfo read: the BITMAPINFOHEADER's width, height and bit count.
struct CabecalhoBmp {
  int largura = 0;
  int altura = 0;
  int bits = 0;
};

std::optional<CabecalhoBmp> lerCabecalho(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return std::nullopt;
  // The 14-byte file header plus a 40-byte BITMAPINFOHEADER; the width sits at offset 18, the
  // height at 22 and the bit count at 28.
  const QByteArray bytes = arquivo.read(14 + 40);
  if (bytes.size() < 14 + 16 || !bytes.startsWith("BM")) return std::nullopt;
  const auto* dados = reinterpret_cast<const uchar*>(bytes.constData());
  // The info header's own size, at offset 14, must be at least 40, so smaller header kinds are
  // refused as unreadable.
  if (qFromLittleEndian<quint32>(dados + 14) < 40 || bytes.size() < 14 + 40) return std::nullopt;
  CabecalhoBmp cabecalho;
  cabecalho.largura = qFromLittleEndian<qint32>(dados + 18);
  // A negative height is a picture stored from the top down.
  cabecalho.altura = std::abs(qFromLittleEndian<qint32>(dados + 22));
  cabecalho.bits = qFromLittleEndian<quint16>(dados + 28);
  if (cabecalho.largura <= 0 || cabecalho.altura <= 0 || cabecalho.bits == 0) return std::nullopt;
  return cabecalho;
}

QString converter(const QString& caminhoBmp, short& qualidade) {
  if (!temGravadorJpeg()) return {};
  const QString destino = fCaminhoJpg(caminhoBmp);
  if (qualidade > 100) qualidade = 100;
  // Written back through the reference, so the caller sees 120 as 100 and -5 as 75.
  if (qualidade < 0) qualidade = 75;

  const std::optional<CabecalhoBmp> cabecalho = lerCabecalho(caminhoBmp);
  if (!cabecalho) {
    plataforma::mensagem("Não é possível encontrar o arquivo.\r\n" + caminhoBmp,
                         plataforma::Icone::Informacao);
    return {};
  }
  // Any depth above 15 bits is taken as 24; only a 1-bit picture is sized as monochrome, every
  // other as 32-bit pixels.
  const int bits = cabecalho->bits > 15 ? 24 : cabecalho->bits;
  // Never drawn into: it only proves that a picture of these dimensions fits in memory before the
  // real decode.
  const QImage reservada(cabecalho->largura, cabecalho->altura,
                         bits == 1 ? QImage::Format_Mono : QImage::Format_RGB32);
  if (reservada.isNull()) {
    plataforma::mensagem("Não há memória suficiente.", plataforma::Icone::Informacao);
    return {};
  }
  QImageReader leitor(caminhoBmp, "bmp");
  QImage imagem;
  if (!leitor.read(&imagem)) {
    plataforma::mensagem("Não é possível carregar arquivos.\r\n" + caminhoBmp,
                         plataforma::Icone::Informacao);
    return {};
  }
  // Monochrome images are widened to 8-bit indexed before they reach the JPEG writer.
  if (imagem.format() == QImage::Format_Mono || imagem.format() == QImage::Format_MonoLSB)
    imagem = imagem.convertToFormat(QImage::Format_Indexed8);

  // Written whole or not at all: a photo of that name stays until the new one is complete.
  QSaveFile arquivo(destino);
  bool gravou = arquivo.open(QIODevice::WriteOnly);
  if (gravou) {
    QImageWriter gravador(&arquivo, "jpeg");
    gravador.setQuality(qualidade);
    gravou = gravador.write(imagem) && arquivo.commit();
  }
  if (!gravou) {
    plataforma::mensagem("Não é possível gravar o arquivo.\r\n" + destino,
                         plataforma::Icone::Informacao);
    return {};
  }
  return destino;
}

}  // namespace

QString fCaminhoJpg(const QString& caminhoBmp) {
  const QFileInfo bmp(caminhoBmp);
  // Upper case first, then the replace: foto.bmp becomes FOTO.JPG.
  const QString nome = bmp.fileName().toUpper().replace(".BMP", ".JPG");
  // The length of the folder part, taken from the original text so the folder keeps its own case.
  const int fimPasta = int(caminhoBmp.size() - bmp.fileName().size());
  return caminhoBmp.left(fimPasta) + nome;
}

QString Func_Converte_BMP_to_JPG(const QString& caminhoBmp, short& qualidade) {
  QString resultado;
  mod_TratamentoErro::tratado("mod_Exportar_BMP_JPG.Func_Converte_BMP_to_JPG",
                              [&] { resultado = converter(caminhoBmp, qualidade); });
  return resultado;
}

FonteFormatos definirFormatosGravacao(FonteFormatos fonte) {
  // Moved out, so the caller gets back the exact source that was in place, ready to restore it.
  FonteFormatos anterior = std::move(fonteFormatos());
  // An empty function puts Qt's own list back.
  fonteFormatos() = fonte ? std::move(fonte) : FonteFormatos(formatosDoQt);
  return anterior;
}

}  // namespace mod_Exportar_BMP_JPG
