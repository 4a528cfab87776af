#pragma once

#include <QString>

#include <optional>

// The Windows private-profile calls over INI files, with the behaviour the business system
// counts on: sections and keys matched without regard to case, values trimmed and unquoted,
// a missing file, section or key giving the default, and writes that leave every other byte
// of the file as it was.
//
// A file name without any folder lies in the Windows directory, as on Windows. A file that
// is valid UTF-8 is read as UTF-8, otherwise as Windows-1252; a write keeps the file's
// encoding and line ends (a file that cannot hold the new text in Windows-1252 becomes UTF-8).
namespace perfil {

// GetPrivateProfileString. The result is cut to tamanhoBuffer - 1 characters, since the
// buffer holds the terminator too; the count the call reports is the size of the result.
// The default loses its trailing blanks, as on Windows.
QString lerTexto(const QString& secao, const QString& chave, const QString& padrao,
                 int tamanhoBuffer, const QString& arquivo);

// The value as lerTexto finds it, with no buffer limit; nothing when the file, section or
// key is missing (a key present with an empty value gives "").
std::optional<QString> lerValor(const QString& secao, const QString& chave, const QString& arquivo);

// GetPrivateProfileInt: the default for a missing key or an empty value; otherwise an
// optional sign and the leading digits ("0x" hex, "0o" octal, "0b" binary), stopping at the
// first other character; no digits give 0. Overflow wraps at 32 bits.
int lerInteiro(const QString& secao, const QString& chave, int padrao, const QString& arquivo);

// WritePrivateProfileString: replaces the value of an existing key (its spelling kept), or
// adds the key after the last key of its section, or adds the section at the end of the
// file, creating the file if needed (not its folder). The file is replaced atomically and
// keeps its permissions. False when it cannot be read or written, when a name or the value
// holds a line break (it would break the file's structure), or when the key would be read as
// something else: one starting with "[" or ";", or holding "=".
bool gravarTexto(const QString& secao, const QString& chave, const QString& valor,
                 const QString& arquivo);

}  // namespace perfil
