#include "core/photos/pcx/FormatoPcx.h"
#include "tests/core/photos/ArquivoPcxTeste.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

// PCX files are written here byte by byte from the format's description: a 128-byte header,
// the run-length encoded scanlines (a byte 0xC0 | n repeats the next byte n times, a byte
// below 0xC0 stands for itself), and for 8 bits the palette after the marker 0x0C.
namespace {

QByteArray bytes(std::initializer_list<int> valores) {
  QByteArray b;
  for (int v : valores) b.append(char(v));
  return b;
}

std::array<QRgb, 16> paletaDeTeste() {
  std::array<QRgb, 16> p{};
  for (int i = 0; i < 16; ++i) p[i] = qRgb(i * 16, 255 - i * 16, i * 8 + 3);
  return p;
}

QRgb corVga(int i) { return qRgb(i, 255 - i, (i * 7) & 0xFF); }

QByteArray paletaVga() {
  QByteArray b(1, char(0x0C));
  for (int i = 0; i < 256; ++i) {
    b.append(char(qRed(corVga(i))));
    b.append(char(qGreen(corVga(i))));
    b.append(char(qBlue(corVga(i))));
  }
  return b;
}

struct Caso {
  const char* nome;
  QByteArray arquivo;
  int largura, altura;
  std::vector<QRgb> pixels;  // row by row
};

std::vector<Caso> casosValidos() {
  const QRgb preto = qRgb(0, 0, 0), branco = qRgb(255, 255, 255);
  const std::array<QRgb, 16> ega = paletaDeTeste();
  std::vector<Caso> casos;

  // 10 pixels need 2 bytes; the bits past the width are padding and are set on purpose.
  CabecalhoPcx mono{.versao = 5, .bits = 1, .planos = 1, .xmax = 9, .ymax = 1, .bytesPorLinha = 2};
  casos.push_back({"1 bit, largura 10",
                   cabecalho(mono) + bytes({0xAA, 0xBF, 0xC1, 0x00, 0x40}),
                   10,
                   2,
                   {branco, preto, branco, preto, branco, preto, branco, preto, branco, preto,
                    preto,  preto, preto,  preto, preto,  preto, preto,  preto, preto,  branco}});

  // Indices 5, 10, 15: plane p holds bit p of each index; each plane padded to 2 bytes.
  CabecalhoPcx planos{.bits = 1, .planos = 4, .xmax = 2, .bytesPorLinha = 2, .ega = ega};
  casos.push_back({"4 planos de 1 bit",
                   cabecalho(planos) + bytes({0xA0, 0x00, 0x60, 0x00, 0xA0, 0x00, 0x60, 0x00}),
                   3,
                   1,
                   {ega[5], ega[10], ega[15]}});

  CabecalhoPcx tresPlanos{.bits = 1, .planos = 3, .xmax = 1, .bytesPorLinha = 2, .ega = ega};
  casos.push_back({"3 planos de 1 bit",
                   cabecalho(tresPlanos) + bytes({0x80, 0, 0x40, 0, 0xC1, 0xC0, 0}),
                   2,
                   1,
                   {ega[5], ega[6]}});

  CabecalhoPcx compacto{.bits = 4, .planos = 1, .xmax = 2, .bytesPorLinha = 2, .ega = ega};
  casos.push_back({"4 bits compactos",
                   cabecalho(compacto) + bytes({0x1E, 0x70}),
                   3,
                   1,
                   {ega[1], ega[14], ega[7]}});

  // Version 3 carries no palette: the EGA card's own colours apply.
  CabecalhoPcx semPaleta = compacto;
  semPaleta.versao = 3;
  casos.push_back({"4 bits, versão 3 sem paleta",
                   cabecalho(semPaleta) + bytes({0x1E, 0x70}),
                   3,
                   1,
                   {qRgb(0, 0, 0xAA), qRgb(0xFF, 0xFF, 0x55), qRgb(0xAA, 0xAA, 0xAA)}});

  // Width 5 gives 6 bytes a line; 200 must be written as a run, being above 0xC0.
  CabecalhoPcx vga{.bits = 8, .planos = 1, .xmax = 4, .ymax = 1, .bytesPorLinha = 6};
  casos.push_back(
      {"8 bits com paleta, largura 5",
       cabecalho(vga) + bytes({0x00, 0x01, 0xC3, 0xC8, 0x00, 0xC5, 0xFF, 0x33}) + paletaVga(),
       5,
       2,
       {corVga(0), corVga(1), corVga(200), corVga(200), corVga(200), corVga(255), corVga(255),
        corVga(255), corVga(255), corVga(255)}});

  casos.push_back({"8 bits sem paleta: tons de cinza",
                   cabecalho(vga) + bytes({0x00, 0x01, 0xC3, 0xC8, 0x00, 0xC5, 0xFF, 0x33}),
                   5,
                   2,
                   {qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(200, 200, 200), qRgb(200, 200, 200),
                    qRgb(200, 200, 200), qRgb(255, 255, 255), qRgb(255, 255, 255),
                    qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255)}});

  // One run covering both lines, as some writers do.
  CabecalhoPcx corrida{.bits = 8, .planos = 1, .xmax = 1, .ymax = 1, .bytesPorLinha = 2};
  casos.push_back({"corrida que passa de uma linha à outra",
                   cabecalho(corrida) + bytes({0xC4, 0x07}) + paletaVga(),
                   2,
                   2,
                   {corVga(7), corVga(7), corVga(7), corVga(7)}});

  // The window need not start at 0; each line holds the red, green and blue planes in turn.
  CabecalhoPcx rgb{
      .bits = 8, .planos = 3, .xmin = 100, .ymin = 50, .xmax = 102, .ymax = 51, .bytesPorLinha = 4};
  casos.push_back({"24 bits em 3 planos",
                   cabecalho(rgb) + bytes({0xC1, 0xFF, 0, 0,    0,  0, 0xC1, 0xFF, 0, 0,    0,  0,
                                           0xC1, 0xFF, 0, 0xC3, 10, 0, 0xC3, 20,   0, 0xC3, 30, 0}),
                   3,
                   2,
                   {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(10, 20, 30),
                    qRgb(10, 20, 30), qRgb(10, 20, 30)}});
  return casos;
}

}  // namespace

TEST(FormatoPcx, LeCadaTipoPixelAPixel) {
  for (const Caso& c : casosValidos()) {
    SCOPED_TRACE(c.nome);
    QString erro;
    const QImage imagem = lerPcx(c.arquivo, &erro);
    ASSERT_FALSE(imagem.isNull()) << qPrintable(erro);
    ASSERT_EQ(imagem.width(), c.largura);
    ASSERT_EQ(imagem.height(), c.altura);
    for (int y = 0; y < c.altura; ++y)
      for (int x = 0; x < c.largura; ++x)
        EXPECT_EQ(imagem.pixel(x, y), c.pixels[size_t(y * c.largura + x)]) << x << "," << y;
  }
}

TEST(FormatoPcx, ReconhecidoPeloNomePeloConteudoEPorQImageEQPixmap) {
  EXPECT_TRUE(QImageReader::supportedImageFormats().contains("pcx"));
  const Caso c = casosValidos().back();

  QBuffer buffer;
  buffer.setData(c.arquivo);
  buffer.open(QIODevice::ReadOnly);
  QImageReader porConteudo(&buffer);
  EXPECT_EQ(porConteudo.format(), "pcx");
  EXPECT_EQ(porConteudo.size(), QSize(3, 2));  // from the header, before decoding
  EXPECT_EQ(porConteudo.read().pixel(2, 0), qRgb(0, 0, 255));

  QTemporaryDir pasta;
  for (const char* nome : {"foto.pcx", "foto.PCX", "sem_extensao"}) {
    SCOPED_TRACE(nome);
    const QString caminho = pasta.filePath(nome);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(c.arquivo);
    arquivo.close();
    EXPECT_EQ(QImage(caminho).pixel(0, 0), qRgb(255, 0, 0));
    QPixmap figura;
    EXPECT_TRUE(figura.load(caminho));
    EXPECT_EQ(figura.size(), QSize(3, 2));
  }

  // Other formats are not taken for PCX.
  QImage jpeg(8, 8, QImage::Format_RGB32);
  jpeg.fill(Qt::gray);
  QBuffer outro;
  outro.open(QIODevice::ReadWrite);
  jpeg.save(&outro, "JPG");
  outro.seek(0);
  EXPECT_EQ(QImageReader(&outro).format(), "jpeg");
}

TEST(FormatoPcx, ArquivosDefeituososFalhamSemQuebrar) {
  const QByteArray bom = casosValidos().back().arquivo;  // 24 bits, 3 x 2
  auto alterado = [&bom](int pos, int valor) {
    QByteArray b = bom;
    b[pos] = char(valor);
    return b;
  };
  auto comTamanho = [&bom](int xmax, int ymax, int bytesPorLinha) {
    QByteArray b = bom;
    escrever16(b, 4, 0);
    escrever16(b, 6, 0);
    escrever16(b, 8, xmax);
    escrever16(b, 10, ymax);
    escrever16(b, 66, bytesPorLinha);
    return b;
  };
  CabecalhoPcx vga{.bits = 8, .planos = 1, .xmax = 1, .ymax = 1, .bytesPorLinha = 2};

  struct Defeito {
    const char* nome;
    QByteArray arquivo;
    bool cabecalhoAceito;  // whether the header alone passes for PCX
  };
  const Defeito defeitos[] = {
      {"vazio", QByteArray(), false},
      {"cabeçalho cortado", bom.left(100), false},
      {"outro fabricante", alterado(0, 0x0B), false},
      {"versão desconhecida", alterado(1, 1), false},
      {"sem codificação", alterado(2, 0), false},
      {"2 bits por pixel", alterado(3, 2), true},
      {"2 planos de 8 bits", alterado(65, 2), true},
      {"Xmax antes de Xmin", comTamanho(0, 1, 4).replace(4, 2, bytes({5, 0})), true},
      {"linha menor que a largura", comTamanho(2, 1, 2), true},
      {"dados cortados", bom.left(bom.size() - 5), true},
      {"corrida sem o byte que repete", bom.left(128) + bytes({0xC5}), true},
      {"paleta sem dados antes", cabecalho(vga) + paletaVga(), true},
      {"tamanho absurdo", comTamanho(65534, 65534, 65535) + bytes({1, 2, 3}), true},
  };
  // The limit is raised so that only the reader's own checks stand between a bad header and
  // a huge allocation.
  const int limiteAnterior = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(1 << 20);
  for (const Defeito& d : defeitos) {
    SCOPED_TRACE(d.nome);
    QBuffer buffer;
    buffer.setData(d.arquivo);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(ManipuladorPcx::canRead(&buffer), d.cabecalhoAceito);
    EXPECT_TRUE(lerPcx(d.arquivo).isNull());
  }
  QImageReader::setAllocationLimit(limiteAnterior);
}
