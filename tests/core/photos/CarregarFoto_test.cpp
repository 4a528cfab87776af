#include "core/photos/CarregarFoto.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <utility>

static void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
static void PrintTo(const QSize& s, std::ostream* os) {
  *os << "QSize(" << s.width() << ", " << s.height() << ")";
}

namespace {

// Left half red, right half blue: a scaled picture keeps the halves where they were.
QImage metades(int largura, int altura) {
  QImage imagem(largura, altura, QImage::Format_RGB32);
  imagem.fill(Qt::blue);
  QPainter(&imagem).fillRect(0, 0, largura / 2, altura, Qt::red);
  return imagem;
}

bool perto(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
         std::abs(qBlue(a) - qBlue(b)) < 40;
}

void gravar(const QString& caminho, const QByteArray& dados) {
  QFile arquivo(caminho);
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.write(dados);
}

QByteArray bytes(std::initializer_list<int> valores) {
  QByteArray b;
  for (int v : valores) b.append(char(v));
  return b;
}

// An EXIF block whose only entry is the orientation 6: the camera was turned a quarter
// clockwise, so the picture is shown turned.
QByteArray comOrientacao6(const QByteArray& jpeg) {
  const QByteArray exif = bytes(
      {0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i',  'f',  0,    0,  // APP1, its length, "Exif"
       'I',  'I',  0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,           // TIFF, little-endian
       0x01, 0x00,                                               // one entry
       0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,  // orientation 6
       0x00, 0x00, 0x00, 0x00});                                                // no next directory
  return jpeg.left(2) + exif + jpeg.mid(2);
}

class CarregarFotoTeste : public ::testing::Test {
 protected:
  QString salvar(const QImage& imagem, const char* nome) {
    const QString caminho = pasta_.filePath(nome);
    EXPECT_TRUE(imagem.save(caminho)) << nome;
    return caminho;
  }
  QTemporaryDir pasta_;
};

}  // namespace

TEST(RetanguloProporcional, AjustaCentraEAmpliaNaCaixa) {
  struct Caso {
    QRect caixa;
    QSize foto;
    QRect esperado;
  };
  const QRect caixa(105, 540, 4000, 3000);
  const Caso casos[] = {
      // Twice as wide as high: the width fills the box, 500 twips below its top.
      {caixa, {200, 100}, {105, 1040, 4000, 2000}},
      {caixa, {4000, 2000}, {105, 1040, 4000, 2000}},
      // Taller than the box's proportion: the height fills it, centred across.
      {caixa, {100, 300}, {105 + 1500, 540, 1000, 3000}},
      // A small picture is enlarged to the box.
      {caixa, {20, 15}, caixa},
      {QRect(0, 0, 1000, 1000), {3, 1}, {0, 333, 1000, 333}},
      // No picture: the whole box.
      {caixa, {}, caixa},
      {caixa, {0, 50}, caixa},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(retanguloProporcional(c.caixa, c.foto), c.esperado)
        << c.foto.width() << "x" << c.foto.height();
}

TEST(TamanhoParaCaixa, ReduzMantendoAProporcaoENuncaAmplia) {
  struct Caso {
    QSize original, caixa, esperado;
  };
  const Caso casos[] = {
      {{6000, 4000}, {900, 600}, {900, 600}},
      {{6000, 4000}, {900, 900}, {900, 600}},
      {{4000, 6000}, {900, 600}, {400, 600}},
      {{300, 200}, {900, 600}, {300, 200}},
      {{1000, 200}, {900, 600}, {900, 180}},
      {{10000, 1}, {900, 600}, {900, 1}},  // never below one pixel
      {{6000, 4000}, {}, {6000, 4000}},    // no box: the whole picture
  };
  for (const Caso& c : casos) EXPECT_EQ(tamanhoParaCaixa(c.original, c.caixa), c.esperado);
}

TEST_F(CarregarFotoTeste, ReduzAoTamanhoDaCaixaComOuSemDecodificacaoReduzida) {
  // JPEG decodes at a reduced scale, PNG and BMP whole; the results look the same.
  for (const char* nome : {"grande.jpg", "grande.png", "grande.bmp"}) {
    SCOPED_TRACE(nome);
    const FotoCarregada foto =
        carregarFotoParaExibir(salvar(metades(1600, 1200), nome), {400, 400});
    ASSERT_TRUE(foto.carregou) << qPrintable(foto.erro);
    EXPECT_TRUE(foto.erro.isEmpty());
    EXPECT_EQ(foto.tamanhoOriginal, QSize(1600, 1200));
    EXPECT_EQ(foto.imagem.size(), QSize(400, 300));
    EXPECT_TRUE(perto(foto.imagem.pixel(50, 150), qRgb(255, 0, 0)));
    EXPECT_TRUE(perto(foto.imagem.pixel(350, 150), qRgb(0, 0, 255)));
  }
}

TEST_F(CarregarFotoTeste, FotoMenorQueACaixaFicaNoSeuTamanho) {
  for (const char* nome : {"pequena.jpg", "pequena.png"}) {
    const FotoCarregada foto = carregarFotoParaExibir(salvar(metades(120, 80), nome), {900, 600});
    ASSERT_TRUE(foto.carregou) << nome;
    EXPECT_EQ(foto.imagem.size(), QSize(120, 80)) << nome;
    EXPECT_EQ(foto.tamanhoOriginal, QSize(120, 80)) << nome;
  }
}

TEST_F(CarregarFotoTeste, OriginalNoTamanhoInteiro) {
  const FotoCarregada foto = carregarFotoOriginal(salvar(metades(1600, 1200), "grande.jpg"));
  ASSERT_TRUE(foto.carregou);
  EXPECT_EQ(foto.imagem.size(), QSize(1600, 1200));
  EXPECT_EQ(foto.tamanhoOriginal, QSize(1600, 1200));
}

TEST_F(CarregarFotoTeste, FotoGiradaPelaOrientacaoTemOTamanhoGirado) {
  QBuffer jpeg;
  jpeg.open(QIODevice::WriteOnly);
  metades(1600, 1200).save(&jpeg, "JPG");
  const QString caminho = pasta_.filePath("girada.jpg");
  gravar(caminho, comOrientacao6(jpeg.data()));

  const FotoCarregada exibida = carregarFotoParaExibir(caminho, {400, 400});
  ASSERT_TRUE(exibida.carregou) << qPrintable(exibida.erro);
  EXPECT_EQ(exibida.tamanhoOriginal, QSize(1200, 1600));
  EXPECT_EQ(exibida.imagem.size(), QSize(300, 400));
  // Turned clockwise, the red left half is now on top.
  EXPECT_TRUE(perto(exibida.imagem.pixel(150, 50), qRgb(255, 0, 0)));
  EXPECT_TRUE(perto(exibida.imagem.pixel(150, 350), qRgb(0, 0, 255)));

  const FotoCarregada original = carregarFotoOriginal(caminho);
  ASSERT_TRUE(original.carregou);
  EXPECT_EQ(original.imagem.size(), QSize(1200, 1600));
}

// Every type the photo dialog offers: *.jpg, *.bmp, *.gif, *.pcx.
TEST_F(CarregarFotoTeste, CadaTipoDoFiltroCarrega) {
  salvar(metades(40, 20), "foto.jpg");
  salvar(metades(40, 20), "foto.bmp");
  // Qt writes no GIF: a 1 x 1 red GIF89a by hand (LZW codes clear, 0, end).
  gravar(pasta_.filePath("foto.gif"),
         QByteArray("GIF89a", 6) + bytes({1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,    0, 0, 0x2C, 0,
                                          0, 0, 0, 1, 0,    1, 0, 0,    2, 2, 0x44, 1, 0, 0x3B}));
  // An 8-bit PCX of 2 x 1 without a palette: greys 0 and 255.
  QByteArray pcx(128, '\0');
  for (auto [pos, valor] : {std::pair{0, 0x0A}, {1, 5}, {2, 1}, {3, 8}, {8, 1}, {65, 1}, {66, 2}})
    pcx[pos] = char(valor);
  gravar(pasta_.filePath("foto.pcx"), pcx + bytes({0x00, 0xC1, 0xFF}));

  struct Caso {
    const char* nome;
    QSize tamanho;
    QRgb pixel00;
  };
  const Caso casos[] = {
      {"foto.jpg", {40, 20}, qRgb(255, 0, 0)},
      {"foto.bmp", {40, 20}, qRgb(255, 0, 0)},
      {"foto.gif", {1, 1}, qRgb(255, 0, 0)},
      {"foto.pcx", {2, 1}, qRgb(0, 0, 0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const FotoCarregada& foto : {carregarFotoParaExibir(pasta_.filePath(c.nome), {900, 600}),
                                      carregarFotoOriginal(pasta_.filePath(c.nome))}) {
      ASSERT_TRUE(foto.carregou) << qPrintable(foto.erro);
      EXPECT_EQ(foto.tamanhoOriginal, c.tamanho);
      EXPECT_TRUE(perto(foto.imagem.pixel(0, 0), c.pixel00));
    }
  }
}

TEST_F(CarregarFotoTeste, ArquivoQueNaoEImagemNaoCarregaEDizPorque) {
  gravar(pasta_.filePath("texto.jpg"), "isto não é uma fotografia\n");
  gravar(pasta_.filePath("vazio.bmp"), QByteArray());
  for (const char* nome : {"texto.jpg", "vazio.bmp", "nao_existe.jpg"}) {
    SCOPED_TRACE(nome);
    for (const FotoCarregada& foto : {carregarFotoParaExibir(pasta_.filePath(nome), {900, 600}),
                                      carregarFotoOriginal(pasta_.filePath(nome))}) {
      EXPECT_FALSE(foto.carregou);
      EXPECT_TRUE(foto.imagem.isNull());
      EXPECT_FALSE(foto.erro.isEmpty());
    }
  }
}
