#include "core/photos/pcx/FormatoPcx.h"
#include "tests/core/photos/ArquivoPcxTeste.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <random>
#include <vector>

// PCX files of every kind the reader takes, made at random with their pixels known, then
// damaged at random: a good file must read back pixel for pixel, a damaged one must give a
// picture of the size its header says or a refusal, never a crash or a read past the data.
namespace {

struct Arquivo {
  QByteArray bytes;
  int largura = 0, altura = 0;
  std::vector<QRgb> pixels;  // row by row
};

struct Tipo {
  int bits, planos;
};
constexpr Tipo Tipos[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 1}, {8, 1}, {8, 3}};

// Run-length encoding of the whole picture; runs go on past a line's end at times, as some
// writers let them.
QByteArray codificar(const QByteArray& dados, std::mt19937& aleatorio) {
  std::uniform_int_distribution<int> moeda(0, 3);
  QByteArray saida;
  qsizetype i = 0;
  while (i < dados.size()) {
    const char b = dados[i];
    qsizetype n = 1;
    while (i + n < dados.size() && dados[i + n] == b && n < 63) ++n;
    if (n == 1 && uchar(b) < 0xC0 && moeda(aleatorio) != 0) {
      saida.append(b);
    } else {
      saida.append(char(0xC0 | n));
      saida.append(b);
    }
    i += n;
  }
  return saida;
}

Arquivo gerar(std::mt19937& aleatorio) {
  std::uniform_int_distribution<int> qualTipo(0, int(std::size(Tipos)) - 1), largura(1, 37),
      altura(1, 17), byte(0, 255), folga(0, 2), moeda(0, 1);
  const Tipo tipo = Tipos[qualTipo(aleatorio)];
  CabecalhoPcx c{.bits = tipo.bits, .planos = tipo.planos};
  c.xmin = byte(aleatorio);
  c.ymin = byte(aleatorio);
  Arquivo a;
  a.largura = largura(aleatorio);
  a.altura = altura(aleatorio);
  c.xmax = c.xmin + a.largura - 1;
  c.ymax = c.ymin + a.altura - 1;
  c.bytesPorLinha = (a.largura * tipo.bits + 7) / 8 + folga(aleatorio);
  for (QRgb& cor : c.ega) cor = qRgb(byte(aleatorio), byte(aleatorio), byte(aleatorio));
  c.ega[0] = qRgb(1, 2, 3);  // never all black, which would stand for the EGA card's own colours

  std::vector<QRgb> paleta;
  const bool comPaletaVga = moeda(aleatorio) == 1;
  if (tipo.bits == 1 && tipo.planos == 1)
    paleta = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  else if (tipo.bits == 1)
    paleta.assign(c.ega.begin(), c.ega.begin() + (1 << tipo.planos));
  else if (tipo.bits == 4)
    paleta.assign(c.ega.begin(), c.ega.end());
  else if (tipo.planos == 1)
    for (int i = 0; i < 256; ++i)
      paleta.push_back(comPaletaVga ? qRgb(byte(aleatorio), byte(aleatorio), byte(aleatorio))
                                    : qRgb(i, i, i));

  // Indices or colours, then each line's planes packed as the format lays them out.
  const int bpl = c.bytesPorLinha;
  QByteArray dados;
  for (int y = 0; y < a.altura; ++y) {
    QByteArray linha(qsizetype(bpl) * tipo.planos, '\0');
    for (int i = 0; i < linha.size(); ++i) linha[i] = char(byte(aleatorio));  // padding too
    for (int x = 0; x < a.largura; ++x) {
      if (tipo.bits == 8 && tipo.planos == 3) {
        const QRgb cor = qRgb(byte(aleatorio), byte(aleatorio), byte(aleatorio));
        linha[x] = char(qRed(cor));
        linha[bpl + x] = char(qGreen(cor));
        linha[2 * bpl + x] = char(qBlue(cor));
        a.pixels.push_back(cor);
        continue;
      }
      const int indice = byte(aleatorio) % int(paleta.size());
      a.pixels.push_back(paleta[size_t(indice)]);
      if (tipo.bits == 8) {
        linha[x] = char(indice);
      } else if (tipo.bits == 4) {
        const int deslocamento = (x & 1) ? 0 : 4;
        linha[x / 2] =
            char((uchar(linha[x / 2]) & ~(0x0F << deslocamento)) | (indice << deslocamento));
      } else {
        const int bit = 7 - (x & 7);
        for (int p = 0; p < tipo.planos; ++p) {
          const int pos = p * bpl + x / 8;
          linha[pos] = char((uchar(linha[pos]) & ~(1 << bit)) | (((indice >> p) & 1) << bit));
        }
      }
    }
    dados += linha;
  }
  a.bytes = cabecalho(c) + codificar(dados, aleatorio);
  if (tipo.bits == 8 && tipo.planos == 1 && comPaletaVga) {
    a.bytes.append(char(0x0C));
    for (QRgb cor : paleta) {
      a.bytes.append(char(qRed(cor)));
      a.bytes.append(char(qGreen(cor)));
      a.bytes.append(char(qBlue(cor)));
    }
  }
  return a;
}

// One damage of the kinds a file meets: a byte changed, a header field set to an extreme,
// the file cut short, bytes added or taken out, the data replaced by endless runs.
QByteArray danificar(QByteArray b, std::mt19937& aleatorio) {
  std::uniform_int_distribution<int> tipo(0, 6), byte(0, 255);
  auto posicao = [&](qsizetype tamanho) {
    return std::uniform_int_distribution<qsizetype>(0,
                                                    std::max<qsizetype>(tamanho - 1, 0))(aleatorio);
  };
  const int extremos[] = {0, 1, 2, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, byte(aleatorio)};
  const int campos16[] = {4, 6, 8, 10, 66};
  int qual = tipo(aleatorio);
  if (b.size() < 128) qual = 4;  // what is left of the header only grows
  switch (qual) {
    case 0: b[posicao(b.size())] = char(byte(aleatorio)); break;
    case 1: escrever16(b, campos16[byte(aleatorio) % 5], extremos[byte(aleatorio) % 8]); break;
    case 2: {
      const int valores[] = {0, 1, 2, 3, 4, 5, 8, 24, 32, 255};
      b[byte(aleatorio) % 2 ? 3 : 65] = char(valores[byte(aleatorio) % 10]);
      break;
    }
    case 3: b.truncate(posicao(b.size())); break;
    case 4:
      for (int n = byte(aleatorio) % 40; n > 0; --n)
        b.insert(posicao(b.size() + 1), char(byte(aleatorio)));
      break;
    case 5: b.remove(128 + posicao(b.size() - 128), 1 + byte(aleatorio) % 8); break;
    case 6: b = b.left(128) + QByteArray(byte(aleatorio) * 4, char(0xFF)); break;
  }
  return b;
}

unsigned semente() {
  // VAVAD_FUZZ_SEMENTE gives other inputs for a longer run by hand (under a sanitizer).
  return qEnvironmentVariableIsSet("VAVAD_FUZZ_SEMENTE")
             ? qEnvironmentVariableIntValue("VAVAD_FUZZ_SEMENTE")
             : 20260305u;
}

int le16(const QByteArray& b, int pos) { return uchar(b[pos]) | uchar(b[pos + 1]) << 8; }

}  // namespace

TEST(FuzzPcx, ArquivosGeradosLidosPixelAPixel) {
  std::mt19937 aleatorio(semente());
  for (int caso = 0; caso < 300; ++caso) {
    const Arquivo a = gerar(aleatorio);
    SCOPED_TRACE(testing::Message() << "caso " << caso << ": " << a.bytes.left(128).toHex().data());
    QString erro;
    const QImage imagem = lerPcx(a.bytes, &erro);
    ASSERT_FALSE(imagem.isNull()) << erro.toStdString();
    ASSERT_EQ(imagem.size(), QSize(a.largura, a.altura));
    for (int y = 0; y < a.altura; ++y)
      for (int x = 0; x < a.largura; ++x)
        ASSERT_EQ(imagem.pixel(x, y), a.pixels[size_t(y * a.largura + x)]) << x << "," << y;
  }
}

TEST(FuzzPcx, ArquivosDanificadosDaoOTamanhoDoCabecalhoOuRecusa) {
  std::mt19937 aleatorio(semente());
  int recusados = 0, lidos = 0;
  for (int caso = 0; caso < 3000; ++caso) {
    QByteArray bytes = gerar(aleatorio).bytes;
    for (int n = 1 + caso % 3; n > 0; --n) bytes = danificar(bytes, aleatorio);
    SCOPED_TRACE(testing::Message() << "caso " << caso << ": " << bytes.toHex().data());
    QString erro;
    const QImage imagem = lerPcx(bytes, &erro);
    if (imagem.isNull()) {
      ++recusados;
      EXPECT_FALSE(erro.isEmpty());
      continue;
    }
    ++lidos;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(ManipuladorPcx::canRead(&buffer));
    const QSize doCabecalho(le16(bytes, 8) - le16(bytes, 4) + 1,
                            le16(bytes, 10) - le16(bytes, 6) + 1);
    EXPECT_EQ(imagem.size(), doCabecalho);
  }
  EXPECT_GT(recusados, 0);
  EXPECT_GT(lidos, 0) << "some damage leaves a readable picture";
}
