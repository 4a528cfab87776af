#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the export window's two modes, drawn at the size asked: a small mark for
// the corner and a large picture for the middle.
namespace imagens_exportacao {

QPixmap iconeExcel(QSize tamanho);
QPixmap iconeHtml(QSize tamanho);
QPixmap imagemExcel(QSize tamanho);
QPixmap imagemHtml(QSize tamanho);

}  // namespace imagens_exportacao
