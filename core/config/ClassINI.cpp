/*
 * Maps VB-style INI calls onto the perfil functions. Each ClassINI method joins the platform's
 * current INI folder to the file name on that call and hands off to perfil. The ini helpers do the
 * line-break stripping and the narrowing to Integer, and other code that keeps a fixed path shares
 * them.
 */
#include "core/config/ClassINI.h"

#include "core/platform/PerfilPrivado.h"
#include "core/platform/Plataforma.h"
#include "core/vb/ConversoesVB.h"

namespace ini {

// For example "a\r\nb\nc" is written as "abc".
QString semQuebrasDeLinha(const QString& valor) {
  QString texto = valor;
  texto.remove(QStringLiteral("\r\n"));
  texto.remove(QChar('\r'));
  texto.remove(QChar('\n'));
  return texto;
}

std::int16_t gravar(const QString& secao, const QString& chave, const QString& valor,
                    const QString& caminho) {
  // The perfil result becomes 1 or 0.
  return perfil::gravarTexto(secao, chave, semQuebrasDeLinha(valor), caminho) ? 1 : 0;
}

std::int16_t lerInteiro(const QString& secao, const QString& chave, std::int16_t padrao,
                        const QString& caminho) {
  return conversao::cInt(perfil::lerInteiro(secao, chave, padrao, caminho));
}

}  // namespace ini

// Plain concatenation: no separator is inserted between the folder and the name.
QString ClassINI::GetIniFileName(const QString& vArquivo) const {
  return plataforma::atual().pastaIni() + vArquivo;
}

std::int16_t ClassINI::WriteString(const QString& Appname, const QString& KeyName,
                                   const QString& NewString, const QString& FileName) const {
  return ini::gravar(Appname, KeyName, NewString, GetIniFileName(FileName));
}

QString ClassINI::GetString(const QString& Appname, const QString& KeyName, const QString& Padrao,
                            std::int32_t MaxSize, const QString& FileName) const {
  return perfil::lerTexto(Appname, KeyName, Padrao, MaxSize, GetIniFileName(FileName));
}

std::int16_t ClassINI::GetInt(const QString& Appname, const QString& KeyName, std::int16_t Padrao,
                              const QString& FileName) const {
  return ini::lerInteiro(Appname, KeyName, Padrao, GetIniFileName(FileName));
}

std::int32_t ClassINI::GetLong(const QString& Appname, const QString& KeyName, std::int32_t Padrao,
                               std::int16_t MaxSize, const QString& FileName) const {
  // The default goes in as its own text, so a missing key also gives Padrao, e.g. Padrao 5 → "5" →
  // 5; MaxSize widens to the 32-bit parameter.
  const QString texto = GetString(Appname, KeyName, QString::number(Padrao), MaxSize, FileName);
  if (texto.isEmpty()) return Padrao;
  return conversao::cLng(texto);
}
