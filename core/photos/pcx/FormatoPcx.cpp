/*
 * Decodes PCX pictures for Qt. The 128-byte header is parsed into a Cabecalho that fixes the pixel
 * layout. read picks the colour table: built in, the header's EGA palette, or the VGA palette at
 * the file's end. It then checks that the data could hold the picture and runs each scanline
 * through DecodificadorRle, which carries unfinished runs across lines. converterLinha then turns
 * the planes into indexed or RGB pixels. canRead and option only peek at the header, so the device
 * position stays where it was.
 */
#include "core/photos/pcx/FormatoPcx.h"

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int TamanhoCabecalho = 128;
constexpr int TamanhoPaletaVga = 1 + 256 * 3;  // the marker, then the colours
constexpr uchar MarcadorPaletaVga = 0x0C;
// Two bytes of the file give at most 63 bytes of picture.
constexpr qint64 ExpansaoMaximaRle = 32;

// The colours of an EGA card before a program changes them, for files that carry none.
constexpr std::array<QRgb, 16> PaletaEgaPadrao{
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff};

enum class Tipo { Planos1Bit, Compacto4Bits, Paleta8Bits, Cor24Bits };

struct Cabecalho {
  int versao = 0;
  Tipo tipo{};
  int planos = 0;
  int largura = 0;
  int altura = 0;
  int bytesPorLinha = 0;  // of each plane, padding included
  std::array<QRgb, 16> paletaEga{};
};

// A little-endian 16-bit value; the 128-byte check in inicioConhecido keeps every header offset
// read this way inside the buffer.
int le16(const QByteArray& b, int pos) { return uchar(b[pos]) | uchar(b[pos + 1]) << 8; }

bool inicioConhecido(const QByteArray& b) {
  if (b.size() < TamanhoCabecalho) return false;
  const int versao = uchar(b[1]);
  // Versions 0 and 2 to 5 pass, version 1 does not; byte 2 equal to 1 marks run-length encoding.
  const bool versaoConhecida = versao == 0 || (versao >= 2 && versao <= 5);
  return uchar(b[0]) == 0x0A && versaoConhecida && uchar(b[2]) == 1;
}

std::optional<Tipo> tipoDe(int bitsPorPixel, int planos) {
  if (bitsPorPixel == 1 && planos >= 1 && planos <= 4) return Tipo::Planos1Bit;
  if (bitsPorPixel == 4 && planos == 1) return Tipo::Compacto4Bits;
  if (bitsPorPixel == 8 && planos == 1) return Tipo::Paleta8Bits;
  if (bitsPorPixel == 8 && planos == 3) return Tipo::Cor24Bits;
  return std::nullopt;
}

std::optional<Cabecalho> lerCabecalho(const QByteArray& b) {
  if (!inicioConhecido(b)) return std::nullopt;
  Cabecalho c;
  c.versao = uchar(b[1]);
  const int bitsPorPixel = uchar(b[3]);
  c.planos = uchar(b[65]);
  const std::optional<Tipo> tipo = tipoDe(bitsPorPixel, c.planos);
  if (!tipo) return std::nullopt;
  c.tipo = *tipo;
  const int xmin = le16(b, 4), ymin = le16(b, 6), xmax = le16(b, 8), ymax = le16(b, 10);
  if (xmax < xmin || ymax < ymin) return std::nullopt;
  c.largura = xmax - xmin + 1;
  c.altura = ymax - ymin + 1;
  c.bytesPorLinha = le16(b, 66);
  // Each plane's row must hold the whole width: 100 pixels at 1 bit need (100 + 7) / 8 = 13 bytes.
  if (c.bytesPorLinha < (c.largura * bitsPorPixel + 7) / 8) return std::nullopt;
  bool semCores = true;
  for (int i = 0; i < 16; ++i) {
    const int p = 16 + 3 * i;
    c.paletaEga[i] = qRgb(uchar(b[p]), uchar(b[p + 1]), uchar(b[p + 2]));
    // Only the colour bits are compared, since qRgb always sets full alpha.
    semCores = semCores && (c.paletaEga[i] & 0xffffff) == 0;
  }
  // Version 3 says the file has no palette; an all-black one is the same in practice.
  if (c.versao == 3 || semCores) c.paletaEga = PaletaEgaPadrao;
  return c;
}

QImage::Format formatoDe(Tipo tipo) {
  return tipo == Tipo::Cor24Bits ? QImage::Format_RGB32 : QImage::Format_Indexed8;
}

// Runs may go on past the end of a scanline, as some writers let them, so the decoder keeps
// what is left of a run for the next line.
class DecodificadorRle {
 public:
  DecodificadorRle(const uchar* inicio, const uchar* fim) : p_(inicio), fim_(fim) {}

  bool linha(uchar* destino, qint64 n) {
    qint64 i = 0;
    while (i < n) {
      // A new run is fetched only when the current one is used up; running out of data inside a
      // line fails the whole picture.
      if (repeticoes_ == 0 && !proximaCorrida()) return false;
      const qint64 k = std::min<qint64>(repeticoes_, n - i);
      std::memset(destino + i, valor_, static_cast<size_t>(k));
      i += k;
      // What is left of a run that crossed the line's end stays here for the next call.
      repeticoes_ -= static_cast<int>(k);
    }
    return true;
  }

 private:
  bool proximaCorrida() {
    if (p_ == fim_) return false;
    const uchar c = *p_++;
    // A byte whose two top bits are not both set is one literal pixel; values from 0xC0 up can
    // only come as a counted run.
    if ((c & 0xC0) != 0xC0) {
      repeticoes_ = 1;
      valor_ = c;
      return true;
    }
    if (p_ == fim_) return false;
    repeticoes_ = c & 0x3F;  // a count of 0 adds nothing
    valor_ = *p_++;
    return true;
  }

  const uchar* p_;
  const uchar* fim_;
  int repeticoes_ = 0;
  uchar valor_ = 0;
};

void converterLinha(const Cabecalho& c, const uchar* linha, uchar* saida) {
  const int bpl = c.bytesPorLinha;
  switch (c.tipo) {
    case Tipo::Planos1Bit:
      for (int x = 0; x < c.largura; ++x) {
        // Pixels are stored most significant bit first: x = 0 is bit 7 of the first byte.
        const int bit = 7 - (x & 7);
        uchar indice = 0;
        // Plane p supplies bit p of the index, each plane's row starting bpl bytes after the
        // previous one.
        for (int p = 0; p < c.planos; ++p) indice |= ((linha[p * bpl + (x >> 3)] >> bit) & 1) << p;
        saida[x] = indice;
      }
      break;
    case Tipo::Compacto4Bits:
      // Even x is the high nibble, odd x the low one.
      for (int x = 0; x < c.largura; ++x) saida[x] = (linha[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
      break;
    case Tipo::Paleta8Bits: std::memcpy(saida, linha, static_cast<size_t>(c.largura)); break;
    case Tipo::Cor24Bits: {
      auto* rgb = reinterpret_cast<QRgb*>(saida);
      for (int x = 0; x < c.largura; ++x)
        rgb[x] = qRgb(linha[x], linha[bpl + x], linha[2 * bpl + x]);
      break;
    }
  }
}

}  // namespace

bool ManipuladorPcx::canRead(QIODevice* dispositivo) {
  return dispositivo && inicioConhecido(dispositivo->peek(TamanhoCabecalho));
}

bool ManipuladorPcx::canRead() const {
  if (!canRead(device())) return false;
  setFormat("pcx");
  return true;
}

bool ManipuladorPcx::read(QImage* imagem) {
  if (!device()) return false;
  const QByteArray dados = device()->readAll();
  const std::optional<Cabecalho> cabecalho = lerCabecalho(dados);
  if (!cabecalho) return false;
  const Cabecalho& c = *cabecalho;

  // The end of the encoded pixels; moved back when a VGA palette is found, so the decoder never
  // reads the palette as picture data.
  qint64 fimDados = dados.size();
  QList<QRgb> cores;
  switch (c.tipo) {
    case Tipo::Planos1Bit:
      // One plane is black and white; more planes take the first 2 to the power of planes EGA
      // colours: 3 planes give 8.
      if (c.planos == 1)
        cores = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
      else
        cores = QList<QRgb>(c.paletaEga.begin(), c.paletaEga.begin() + (1 << c.planos));
      break;
    case Tipo::Compacto4Bits: cores = QList<QRgb>(c.paletaEga.begin(), c.paletaEga.end()); break;
    case Tipo::Paleta8Bits: {
      const qint64 inicioPaleta = dados.size() - TamanhoPaletaVga;
      const auto* bytes = reinterpret_cast<const uchar*>(dados.constData());
      // Taken only when the 0x0C marker sits exactly 769 bytes before the end and past the header;
      // otherwise index i shows grey level i.
      if (inicioPaleta >= TamanhoCabecalho && bytes[inicioPaleta] == MarcadorPaletaVga) {
        fimDados = inicioPaleta;
        for (int i = 0; i < 256; ++i) {
          const uchar* cor = bytes + inicioPaleta + 1 + 3 * i;
          cores.append(qRgb(cor[0], cor[1], cor[2]));
        }
      } else {
        for (int i = 0; i < 256; ++i) cores.append(qRgb(i, i, i));
      }
      break;
    }
    case Tipo::Cor24Bits: break;
  }

  // A size the data cannot hold is refused before anything is allocated for it.
  const qint64 bytesLinha = qint64(c.planos) * c.bytesPorLinha;
  // Two data bytes yield at most 63 picture bytes, so the decoded rows may not exceed 32 times the
  // encoded bytes: 1000 data bytes allow at most 32000.
  if (bytesLinha * c.altura > (fimDados - TamanhoCabecalho) * ExpansaoMaximaRle) return false;

  QImage resultado;
  if (!QImageIOHandler::allocateImage(QSize(c.largura, c.altura), formatoDe(c.tipo), &resultado))
    return false;
  if (!cores.isEmpty()) resultado.setColorTable(cores);

  // One decoded row of all planes, reused for every line of the picture.
  std::vector<uchar> linha(static_cast<size_t>(bytesLinha));
  const auto* inicio = reinterpret_cast<const uchar*>(dados.constData());
  DecodificadorRle rle(inicio + TamanhoCabecalho, inicio + fimDados);
  for (int y = 0; y < c.altura; ++y) {
    if (!rle.linha(linha.data(), bytesLinha)) return false;
    converterLinha(c, linha.data(), resultado.scanLine(y));
  }
  *imagem = std::move(resultado);
  return true;
}

QVariant ManipuladorPcx::option(ImageOption opcao) const {
  // Only size and format are answered, and both come from the header alone without decoding.
  if (opcao != Size && opcao != ImageFormat) return {};
  if (!device()) return {};
  const std::optional<Cabecalho> c = lerCabecalho(device()->peek(TamanhoCabecalho));
  if (!c) return {};
  if (opcao == Size) return QSize(c->largura, c->altura);
  return formatoDe(c->tipo);
}

bool ManipuladorPcx::supportsOption(ImageOption opcao) const {
  return opcao == Size || opcao == ImageFormat;
}
