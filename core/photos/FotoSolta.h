#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

class QMimeData;

// Photos dropped onto a record's photo area or pasted into it.
namespace soltura {

// What a drop or a paste brings: an image file, or image data when no file came.
struct FotoSolta {
  QString arquivo;
  QImage imagem;
};

// Whether a drag may end on a photo area: it brings local files or image data.
bool fPodeSoltar(const QMimeData& dados);

// The first local file an image reader recognises (folders and other files are passed over),
// else the image data; nothing when neither is there.
std::optional<FotoSolta> fFotoSolta(const QMimeData& dados);

// "PRO_AB'C12.JPG": named like a webcam capture of the record.
QString fNomeImagemColada(int tipo, const QString& codigo);

// Pasted image data becomes a JPEG of that name, put into the photo folder and linked as
// "C&arregar Foto" puts and links a chosen file (another file of that name is never
// overwritten). Returns the linked file's path. Throws Falha when the folder is missing or the
// image cannot be written; the previous link stays.
QString fColarImagem(int tipo, const QString& codigo, const QImage& imagem, const QString& pasta);

}  // namespace soltura
