#pragma once

#include <QImageIOHandler>

// Reads ZSoft PCX pictures up to version 5, run-length encoded: 1 to 4 planes of 1 bit (2 to
// 16 colours), 4 bits packed in one plane (16 colours), 8 bits with the 256-colour palette at
// the end of the file, and true colour as three planes of 8 bits.
class ManipuladorPcx : public QImageIOHandler {
 public:
  bool canRead() const override;
  bool read(QImage* imagem) override;
  QVariant option(ImageOption opcao) const override;
  bool supportsOption(ImageOption opcao) const override;

  // A PCX header starts the device: maker 0x0A, a known version, run-length encoding.
  static bool canRead(QIODevice* dispositivo);
};
