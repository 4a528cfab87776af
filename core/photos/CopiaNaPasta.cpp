/*
 * Finds or makes the name a chosen file has in the photo folder by trying numbered names in order.
 * Any existing file is compared byte by byte, and a copy is made only under the first free name.
 * The loop ends at the first free name or the first identical file.
 */
#include "core/photos/CopiaNaPasta.h"

#include "core/files/mod_Arquivos.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/Falha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace armazem {
namespace {

bool mesmoConteudo(const QString& a, const QString& b) {
  QFile primeiro(a), segundo(b);
  // Files of different sizes are found different without either being opened.
  if (primeiro.size() != segundo.size()) return false;
  // A file that cannot be opened counts as different, so the next name is tried.
  if (!primeiro.open(QIODevice::ReadOnly) || !segundo.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 Bloco = 1 << 16;
  while (!primeiro.atEnd()) {
    if (primeiro.read(Bloco) != segundo.read(Bloco)) return false;
  }
  // Every chunk matched until the first file ended, so the second must have ended too.
  return segundo.atEnd();
}

// "nome.ext", then "nome (2).ext", "nome (3).ext"...
QString candidato(const QFileInfo& escolhido, int numero) {
  if (numero == 1) return escolhido.fileName();
  // "foto.tar.gz" numbered 2 gives "foto.tar (2).gz", and "foto" gives "foto (2)".
  const QString sufixo = escolhido.suffix().isEmpty() ? QString() : "." + escolhido.suffix();
  return QString("%1 (%2)%3").arg(escolhido.completeBaseName()).arg(numero).arg(sufixo);
}

}  // namespace

QString fNomeNaPasta(const QString& escolhido, const QString& pasta) {
  const QDir destino(pasta);
  if (pasta.trimmed().isEmpty() || !destino.exists())
    throw Falha(erros::CaminhoNaoEncontrado,
                "A pasta das fotografias \"" + pasta + "\" não foi encontrada.");
  const QFileInfo origem(escolhido);
  for (int numero = 1;; ++numero) {
    const QString nome = candidato(origem, numero);
    const QString caminho = destino.filePath(nome);
    const QFileInfo alvo(caminho);
    if (!alvo.exists()) {
      mod_Arquivos::pCopiarArquivo(escolhido, caminho, false);
      return nome;
    }
    // A chosen file already in the folder compares identical to itself at number 1, so it is not
    // copied. A folder or a different file of that name moves on to the next number.
    if (alvo.isFile() && mesmoConteudo(escolhido, caminho)) return nome;
  }
}

}  // namespace armazem
