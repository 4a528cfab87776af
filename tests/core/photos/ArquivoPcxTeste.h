#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>

#include <array>

// For the tests of PCX files: the 128-byte header written byte by byte from the format's
// description, and the reading through Qt.
struct CabecalhoPcx {
  int versao = 5;
  int bits = 8;
  int planos = 1;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  int bytesPorLinha = 0;
  std::array<QRgb, 16> ega{};
};

inline void escrever16(QByteArray& b, int pos, int valor) {
  b[pos] = char(valor & 0xFF);
  b[pos + 1] = char(valor >> 8);
}

inline QByteArray cabecalho(const CabecalhoPcx& c) {
  QByteArray b(128, '\0');
  b[0] = 0x0A;
  b[1] = char(c.versao);
  b[2] = 1;
  b[3] = char(c.bits);
  escrever16(b, 4, c.xmin);
  escrever16(b, 6, c.ymin);
  escrever16(b, 8, c.xmax);
  escrever16(b, 10, c.ymax);
  escrever16(b, 12, 96);
  escrever16(b, 14, 96);
  for (int i = 0; i < 16; ++i) {
    b[16 + 3 * i] = char(qRed(c.ega[i]));
    b[17 + 3 * i] = char(qGreen(c.ega[i]));
    b[18 + 3 * i] = char(qBlue(c.ega[i]));
  }
  b[65] = char(c.planos);
  escrever16(b, 66, c.bytesPorLinha);
  escrever16(b, 68, 1);
  return b;
}

// The picture Qt reads through the PCX reader, and the reader's error text.
inline QImage lerPcx(const QByteArray& arquivo, QString* erro = nullptr) {
  QBuffer buffer;
  buffer.setData(arquivo);
  buffer.open(QIODevice::ReadOnly);
  QImageReader leitor(&buffer, "pcx");
  QImage imagem = leitor.read();
  if (erro) *erro = leitor.errorString();
  return imagem;
}
