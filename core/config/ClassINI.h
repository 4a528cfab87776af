#pragma once

#include <QString>

#include <cstdint>

// Reads and writes the workstation's INI files ("Zenfa.ini") in the INI folder. The path is
// worked out on every call, so the file follows the folder wherever it is at that moment.
class ClassINI {
 public:
  QString GetIniFileName(const QString& vArquivo) const;

  // Non-zero when the value was written; line breaks in NewString are dropped.
  std::int16_t WriteString(const QString& Appname, const QString& KeyName, const QString& NewString,
                           const QString& FileName) const;

  // At most MaxSize - 1 characters, as a buffer of MaxSize holds them.
  QString GetString(const QString& Appname, const QString& KeyName, const QString& Padrao,
                    std::int32_t MaxSize, const QString& FileName) const;

  // Throws Falha 6 when the number does not fit an Integer.
  std::int16_t GetInt(const QString& Appname, const QString& KeyName, std::int16_t Padrao,
                      const QString& FileName) const;

  // A missing or empty value gives Padrao; a text that is no number throws Falha 13.
  std::int32_t GetLong(const QString& Appname, const QString& KeyName, std::int32_t Padrao,
                       std::int16_t MaxSize, const QString& FileName) const;
};

// The writing and integer reading over a full path, shared with configINI, which keeps the
// folder it found at its creation.
namespace ini {

QString semQuebrasDeLinha(const QString& valor);
std::int16_t gravar(const QString& secao, const QString& chave, const QString& valor,
                    const QString& caminho);
std::int16_t lerInteiro(const QString& secao, const QString& chave, std::int16_t padrao,
                        const QString& caminho);

}  // namespace ini
