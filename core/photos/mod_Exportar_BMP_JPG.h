#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The conversion of a captured BMP file into a JPEG file beside it.
namespace mod_Exportar_BMP_JPG {

// The JPEG file a BMP file converts to: the same folder, the file name in capitals with every
// ".BMP" made ".JPG". Only the name changes case: the folders are named as they are.
QString fCaminhoJpg(const QString& caminhoBmp);

// Converts the BMP file into fCaminhoJpg's file with the quality (above 100 becomes 100, below
// 0 becomes 75, written back). Returns the JPEG's path, or an empty text when nothing was
// converted: no JPEG writer (silently), or a file that cannot be read (its message). The BMP
// file stays; a JPEG already there is replaced only by a complete one.
QString Func_Converte_BMP_to_JPG(const QString& caminhoBmp, short& qualidade);

// The image formats that can be written; tests replace it to take the JPEG writer away.
// Returns the previous source.
using FonteFormatos = std::function<QList<QByteArray>()>;
FonteFormatos definirFormatosGravacao(FonteFormatos fonte);

}  // namespace mod_Exportar_BMP_JPG
