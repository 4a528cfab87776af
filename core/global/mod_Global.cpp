/*
 * Shared helpers for renaming a file over another, telling whether another program holds a file,
 * keeping only digits, and reading text as a date to write it as dd/mm/yyyy. fDataValida builds on
 * fFormatarData by comparing its output with the input.
 */
#include "core/global/mod_Global.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/files/mod_Arquivos.h"
#include "core/platform/BloqueioArquivo.h"
#include "core/platform/ErrosSistema.h"
#include "core/vb/DatasJet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace mod_Global {

void pRenomearArquivo(const QString& antigo, const QString& novo) {
  if (!mod_Arquivos::fExisteArquivo(antigo)) return;
  // Refuses before renaming when another program holds locks on the target, so the rename is never
  // tried over a file in use.
  if (plataforma::bloqueiosDeOutros(novo).algum) throw erros::falha(erros::PermissaoNegada);
  // The system's rename replaces the target in one step: no moment without either file.
  if (std::rename(QFile::encodeName(antigo).constData(), QFile::encodeName(novo).constData()) != 0)
    throw erros::falhaDoSistema(errno, novo);
}

bool Func_Arq_Em_Uso(const QString& caminho) {
  try {
    const QFileInfo info(caminho);
    // A folder gives a failure here; the catch below logs it and answers false.
    if (info.isDir()) throw erros::falha(erros::AcessoCaminhoArquivo);
    // A missing file is not in use; it is not created to find that out.
    if (!info.exists()) {
      if (!info.absoluteDir().exists()) throw erros::falha(erros::CaminhoNaoEncontrado);
      return false;
    }
    if (plataforma::bloqueiosDeOutros(caminho).algum) return true;
    // An existing file with no foreign lock still counts as in use when it cannot be written, as a
    // read-only file cannot.
    return !info.isWritable();
  } catch (const Falha& falha) {
    QString mensagem = mod_TratamentoErro::fTextoErro(falha);
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "mod_Rotinas_Zenfa_PDV.Func_Arq_Em_Uso");
    return false;
  }
}

QString fSomenteNumeros(const QString& texto) {
  QString digitos;
  for (QChar c : texto)
    if (c >= '0' && c <= '9') digitos.append(c);
  return digitos;
}

std::optional<QString> fFormatarData(const QString& texto) {
  // Either step can fail: the text may not read as a date serial, or the serial may give no
  // instant; both give nothing.
  const auto serial = jet::lerData(texto);
  const auto instante = serial ? jet::instanteDeSerial(*serial) : std::nullopt;
  if (!instante) return std::nullopt;
  const jet::PartesData partes = jet::partesDe(*instante);
  return QString("%1/%2/%3")
      .arg(partes.dia, 2, 10, QChar('0'))
      .arg(partes.mes, 2, 10, QChar('0'))
      .arg(partes.ano, 4, 10, QChar('0'));
}

// A round trip: when "1/2/2024" reads as a date, its padded form differs from the input, so only
// text already padded to dd/mm/yyyy is valid.
bool fDataValida(const QString& texto) { return fFormatarData(texto) == texto; }

}  // namespace mod_Global
