#pragma once

#include <QImage>
#include <QString>

// The storing side of "&WebCam": the captured frame becomes the record's photo in the photo
// folder, a JPEG named after the kind and the code, linked to the record.
namespace webcam {

// "PRO_", "CLI_", "FUN_", "FOR_" by kind (0 products ... 3 suppliers).
QString prefixo(int tipo);

// A code names a file in the photo folder only when it holds no separator: "A/B" or "../x"
// would put the photo in another folder, or outside the photo folder.
bool fCodigoServeDeNome(const QString& codigo);
QString fMensagemCodigoSemNome(const QString& codigo);

// The file the frame is first written to: prefix, code and ".BMP" in the photo folder.
QString fArquivoCaptura(int tipo, const QString& pasta, const QString& codigo);

// Writes the frame as the BMP capture file, converts it to JPEG (quality 75) and deletes the
// BMP; when there is no conversion the BMP is the photo. Links the file's name to the record,
// without touching the product's web date. Returns the linked file's path. Throws Falha when
// the folder is missing or not writable, or the code names no file; the previous link stays.
QString fGravarCaptura(int tipo, const QString& codigo, const QString& pasta, const QImage& quadro);

}  // namespace webcam
