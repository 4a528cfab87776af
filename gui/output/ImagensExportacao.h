#pragma once

#include <QPixmap>
#include <QSize>

// The large pictures of the export window's two modes, drawn at the size asked.
namespace imagens_exportacao {

QPixmap imagemExcel(QSize tamanho);
QPixmap imagemHtml(QSize tamanho);

}  // namespace imagens_exportacao
