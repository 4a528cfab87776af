#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text files of the program (INI files, the error log) are written in the platform's
// encoding and line ends: UTF-8 and LF here, the ANSI code page and CR LF on Windows.
namespace plataforma {

#ifdef Q_OS_WIN
inline constexpr char FimDeLinha[] = "\r\n";
#else
inline constexpr char FimDeLinha[] = "\n";
#endif

QByteArray codificarTexto(const QString& texto);

// Bytes that are not valid UTF-8 came from Windows: they are read as Windows-1252.
QString decodificarTexto(const QByteArray& bytes);
bool eUtf8Valido(const QByteArray& bytes);

QString deWindows1252(const QByteArray& bytes);
// Nothing when a character has no Windows-1252 form.
std::optional<QByteArray> paraWindows1252(const QString& texto);

}  // namespace plataforma
