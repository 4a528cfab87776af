/*
 * Writes a whole file through QSaveFile and turns each failure into a Falha built from errno.
 */
#include "core/files/GravarArquivo.h"

#include "core/platform/ErrosSistema.h"

#include <QSaveFile>

#include <cerrno>

namespace mod_Arquivos {
namespace {

[[noreturn]] void falhar(const QString& caminho) {
  const int codigo = errno;
  if (codigo == 0) throw erros::falha(erros::AcessoCaminhoArquivo);
  throw erros::falhaDoSistema(codigo, caminho);
}

}  // namespace

void pGravarArquivoInteiro(const QString& caminho, const QByteArray& conteudo) {
  QSaveFile arquivo(caminho);
  // errno is cleared so that a failure the system did not set gives AcessoCaminhoArquivo in
  // falhar.
  errno = 0;
  if (!arquivo.open(QIODevice::WriteOnly)) falhar(caminho);
  if (arquivo.write(conteudo) != conteudo.size()) {
    // cancelWriting may change errno, so the write's code is kept and put back.
    const int codigo = errno;
    arquivo.cancelWriting();
    errno = codigo;
    falhar(caminho);
  }
  if (!arquivo.commit()) falhar(caminho);
}

}  // namespace mod_Arquivos
