#pragma once

#include <QByteArray>
#include <QString>

namespace saida {

// The OLE2 compound file (version 3, sectors of 512 bytes) holding one stream under the root
// storage, as the .xls workbook needs it. A stream shorter than 4096 bytes is padded with zeros
// to that size, so that it always lives in the regular sectors and no mini stream is needed;
// the workbook's readers stop at its last EOF record. The stream's name has 1 to 31 characters;
// another name throws std::invalid_argument.
QByteArray fCompostoOle(const QString& nomeFluxo, const QByteArray& fluxo);

}  // namespace saida
