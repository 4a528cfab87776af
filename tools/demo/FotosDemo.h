#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The photos of the demo installation: drawn, not photographed, so the checkout carries no
// image files. Drawing text needs a QGuiApplication.
namespace demo {

// A coloured background, a shape and the record's name and code; `semente` picks the
// colour and the shape.
QImage desenharFoto(QSize tamanho, const QString& nome, const QString& codigo, int semente);

// Writes the image as a JPEG file; a failure raises Falha 75 with the path.
void gravarJpeg(const QImage& imagem, const QString& caminho);

}  // namespace demo
