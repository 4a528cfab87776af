/*
 * Converts the program's text between QString and bytes. codificarTexto writes in the system's
 * encoding. decodificarTexto reads the bytes as UTF-8 when they are valid UTF-8 and as
 * Windows-1252 otherwise, and paraWindows1252 turns text back into Windows-1252 bytes through the
 * same 32-entry table.
 */
#include "core/platform/TextoPlataforma.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace plataforma {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five holes map to themselves.
constexpr char16_t Faixa80a9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QByteArray codificarTexto(const QString& texto) {
  QStringEncoder codificador(QStringConverter::System);
  return codificador(texto);
}

bool eUtf8Valido(const QByteArray& bytes) {
  // Stateless: no partial sequence is carried from one call to the next, so this call judges these
  // bytes alone.
  QStringDecoder decodificador(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  [[maybe_unused]] const QString texto = decodificador(bytes);
  return !decodificador.hasError();
}

QString decodificarTexto(const QByteArray& bytes) {
  if (eUtf8Valido(bytes)) return QString::fromUtf8(bytes);
  return deWindows1252(bytes);
}

QString deWindows1252(const QByteArray& bytes) {
  QString texto;
  texto.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Every byte outside 0x80..0x9F is the same code point, so byte 0xE9 becomes U+00E9; a byte
    // inside that range is looked up in the table.
    texto.append(b >= 0x80 && b <= 0x9F ? QChar(Faixa80a9F[b - 0x80]) : QChar(b));
  }
  return texto;
}

std::optional<QByteArray> paraWindows1252(const QString& texto) {
  QByteArray bytes;
  bytes.reserve(texto.size());
  for (QChar ch : texto) {
    const char16_t u = ch.unicode();
    // These code points need no lookup. Any other character must appear in the table, and its
    // index i gives the byte 0x80 + i.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      bytes.append(static_cast<char>(u));
      continue;
    }
    int achado = -1;
    for (int i = 0; i < 32; ++i)
      if (Faixa80a9F[i] == u) achado = i;
    if (achado < 0) return std::nullopt;
    bytes.append(static_cast<char>(0x80 + achado));
  }
  return bytes;
}

}  // namespace plataforma
