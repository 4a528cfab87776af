/*
 * Checks, creates, deletes and copies files, going through plataforma for events, the clock and
 * other processes' locks. Waiting and deleting share enquantoExistir, which repeats a step while
 * the path exists, for at most five seconds. Copying writes through QSaveFile, so the target is
 * replaced only once the copy is complete. Failures become Falha through falhar, except in
 * pApagarArquivo, which swallows them.
 */
#include "core/files/mod_Arquivos.h"

#include "core/platform/BloqueioArquivo.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

using namespace std::chrono_literals;

namespace mod_Arquivos {
namespace {

constexpr auto EsperaMaxima = 5s;

bool existeArquivoOuLigacao(const QString& caminho) {
  const QFileInfo info(caminho);
  // A dangling symbolic link reports exists() as false but still counts here, so deleting one is
  // not skipped.
  return (info.exists() || info.isSymLink()) && !info.isDir();
}

// Runs `passo` while the file exists, for at most five seconds of the monotonic clock.
template <typename Passo>
void enquantoExistir(const QString& caminho, Passo passo) {
  auto& sistema = plataforma::atual();
  const auto inicio = sistema.relogioMonotonico();
  // The step is called again and again without sleeping, and each test of existence reads the file
  // system anew.
  while (existeArquivoOuLigacao(caminho) && sistema.relogioMonotonico() - inicio < EsperaMaxima)
    passo();
}

[[noreturn]] void falhar(int codigo, const QString& caminho) {
  throw erros::falhaDoSistema(codigo, caminho);
}

void copiarConteudo(const QString& origem, const QString& destino) {
  QFile leitura(origem);
  if (!leitura.open(QIODevice::ReadOnly)) falhar(errno, origem);
  QSaveFile escrita(destino);
  if (!escrita.open(QIODevice::WriteOnly)) falhar(errno, destino);
  QByteArray bloco;
  // read() returns an empty array both at the end and on error, so the error is checked after the
  // loop.
  while (!(bloco = leitura.read(1 << 20)).isEmpty()) {
    if (escrita.write(bloco) != bloco.size()) {
      const int codigo = errno;
      escrita.cancelWriting();
      falhar(codigo, destino);
    }
  }
  if (leitura.error() != QFileDevice::NoError) falhar(errno, origem);
  if (!escrita.commit()) falhar(errno, destino);
  // Permissions are copied after the commit, onto the file that now holds the target's name.
  QFile::setPermissions(destino, leitura.permissions());
}

}  // namespace

bool fExisteArquivo(const QString& caminho) {
  plataforma::atual().processarEventos();
  if (caminho.isEmpty()) return false;
  const QFileInfo info(caminho);
  if (!info.exists() || info.isDir() || !info.isReadable()) return false;
  // A file that another process holds fully locked is reported as missing.
  return !plataforma::bloqueiosDeOutros(caminho).exclusivoTotal;
}

bool fExisteDiretorio(const QString& caminho) {
  return !caminho.isEmpty() && QFileInfo(caminho).isDir();
}

void pCriarDiretorio(const QString& caminho) {
  if (fExisteDiretorio(caminho)) return;
  // mkdir makes one level only. A missing parent gives CaminhoNaoEncontrado, and any other refusal
  // gives AcessoCaminhoArquivo.
  if (QDir().mkdir(caminho)) return;
  const QFileInfo info(QDir::cleanPath(caminho));
  throw erros::falha(info.absoluteDir().exists() ? erros::AcessoCaminhoArquivo
                                                 : erros::CaminhoNaoEncontrado);
}

void pApagarArquivo(const QString& caminho, bool esperar) {
  try {
    auto& sistema = plataforma::atual();
    // With esperar, up to five seconds are first given for the file to vanish on its own. Then
    // come up to five more seconds of attempts to delete it.
    if (esperar) enquantoExistir(caminho, [&] { sistema.processarEventos(); });
    enquantoExistir(caminho, [&] {
      QFile::setPermissions(caminho,
                            QFile::permissions(caminho) | QFile::ReadOwner | QFile::WriteOwner);
      sistema.processarEventos();
      if (!plataforma::bloqueiosDeOutros(caminho).algum) QFile::remove(caminho);
    });
  } catch (...) {
  }
}

void pCopiarArquivo(const QString& origem, const QString& destino, bool mover) {
  if (!fExisteArquivo(origem)) return;
  const bool mesmoArquivo =
      QFileInfo(origem).canonicalFilePath() == QFileInfo(destino).canonicalFilePath();
  if (mesmoArquivo) return;
  if (plataforma::bloqueiosDeOutros(destino).algum) throw erros::falha(erros::PermissaoNegada);
  // Written beside the target and put in its place at the end, so a failed copy
  // (a full disk, a vanished source) leaves the old target whole.
  copiarConteudo(origem, destino);
  if (mover) pApagarArquivo(origem, false);
}

QString fDiretorioWindows() {
  return plataforma::comBarraFinal(plataforma::atual().pastaWindows());
}

}  // namespace mod_Arquivos
