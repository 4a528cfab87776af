// Showing a 24-megapixel JPEG in a photo box of about 900 x 600 pixels: (a) the whole picture
// decoded and then scaled smoothly, against (b) carregarFotoParaExibir, which lets libjpeg
// decode at a reduced scale. The two alternate in each round; the goal is (b) <= 0.5 x (a).
#include "core/photos/CarregarFoto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize Caixa{900, 600};
constexpr int Rodadas = 7;

// Gradients and waves under fine noise, so the file carries detail as a photograph does
// (a flat picture would decode unrealistically fast).
QImage fotoSintetica(int largura, int altura) {
  QImage imagem(largura, altura, QImage::Format_RGB32);
  quint32 semente = 12345;
  for (int y = 0; y < altura; ++y) {
    auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
    for (int x = 0; x < largura; ++x) {
      semente = semente * 1664525u + 1013904223u;
      const int ruido = int(semente >> 27) - 16;
      const int onda = int(60 * std::sin(x / 37.0) * std::cos(y / 53.0));
      linha[x] = qRgb(std::clamp(x * 200 / largura + onda + ruido + 20, 0, 255),
                      std::clamp(y * 200 / altura - onda + ruido + 30, 0, 255),
                      std::clamp(128 + onda + ruido, 0, 255));
    }
  }
  return imagem;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("foto.jpg"));
  {
    QImageWriter escritor(arquivo, "jpeg");
    escritor.setQuality(85);
    if (!escritor.write(fotoSintetica(6000, 4000))) {
      std::printf("não gravou o JPEG: %s\n", qPrintable(escritor.errorString()));
      return 1;
    }
  }
  std::printf("JPEG 6000 x 4000, qualidade 85: %.1f MB; caixa %d x %d\n",
              QFileInfo(arquivo).size() / 1e6, Caixa.width(), Caixa.height());

  std::vector<double> inteira, reduzida;
  QElapsedTimer relogio;
  for (int rodada = 1; rodada <= Rodadas; ++rodada) {
    relogio.start();
    QImageReader leitor(arquivo);
    const QImage exibida =
        leitor.read().scaled(Caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    inteira.push_back(relogio.nsecsElapsed() / 1e6);

    relogio.start();
    const FotoCarregada foto = carregarFotoParaExibir(arquivo, Caixa);
    reduzida.push_back(relogio.nsecsElapsed() / 1e6);

    if (exibida.isNull() || !foto.carregou) {
      std::printf("falhou na rodada %d: %s\n", rodada, qPrintable(foto.erro));
      return 1;
    }
    std::printf("rodada %d: (a) %7.1f ms  %dx%d   (b) %7.1f ms  %dx%d\n", rodada, inteira.back(),
                exibida.width(), exibida.height(), reduzida.back(), foto.imagem.width(),
                foto.imagem.height());
  }
  const double a = mediana(inteira);
  const double b = mediana(reduzida);
  std::printf(
      "mediana: (a) inteira e reduzida %.1f ms, (b) carregarFotoParaExibir %.1f ms, "
      "(b)/(a) = %.2f (meta <= 0.50)\n",
      a, b, b / a);
  return 0;
}
