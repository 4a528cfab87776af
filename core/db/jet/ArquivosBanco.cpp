/*
 * Copies or deletes a database file while holding its lock file exclusively, so no other program
 * opens it mid-change. A copy opens the source read-only and the temporary target through Conexao,
 * and copies every page with SQLite's backup API into a temporary file beside the target. It then
 * clears the target's companion files and renames the temporary file over the target. A deletion
 * removes the companions and then the file. In both cases the lock file is released at the end of
 * its scope, and since only this holder has it, the release deletes the .ldb.
 */
#include "core/db/jet/ArquivosBanco.h"

#include "core/db/jet/ArquivoLdb.h"
#include "core/db/jet/Conexao.h"
#include "core/db/jet/ErrosJet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace jet {
namespace {

// Holds the target's lock file exclusively, so nobody opens it while it changes.
ArquivoLdb tomarExclusivo(const QString& caminho) {
  // Any situation but Travado is refused with 3045: another holder, whether exclusive or shared,
  // and also a lock file that could not be created, opened or locked.
  AberturaLdb ldb = ArquivoLdb::abrir(caminho, true);
  if (ldb.situacao != ArquivoLdb::Situacao::Travado || !ldb.arquivo)
    throw erro::falha(erro::ArquivoEmUso, {caminho});
  return std::move(*ldb.arquivo);
}

// The handle goes to a Conexao before the result is checked, so even the handle of a failed open
// has an owner that closes it.
std::unique_ptr<Conexao> abrirBruto(const QString& caminho, int flags) {
  sqlite3* bruta = nullptr;
  const int resultado = sqlite3_open_v2(caminho.toUtf8().constData(), &bruta, flags, nullptr);
  auto conexao = std::make_unique<Conexao>(bruta, caminho);
  if (resultado != SQLITE_OK) conexao->falhar(resultado, caminho);
  return conexao;
}

// A backup from one connection into another, finished however it ends.
class CopiaSqlite {
 public:
  CopiaSqlite(Conexao& fonte, Conexao& alvo, const QString& destino)
      : copia_(sqlite3_backup_init(alvo.bruta(), "main", fonte.bruta(), "main")) {
    // sqlite3_backup_init reports its failure as a null handle, with the error code recorded on
    // the destination connection, so the code is read from there.
    if (!copia_) alvo.falhar(sqlite3_errcode(alvo.bruta()), destino);
  }
  // sqlite3_backup_finish on a null handle does nothing, so this runs whether or not init
  // succeeded.
  ~CopiaSqlite() { sqlite3_backup_finish(copia_); }
  CopiaSqlite(const CopiaSqlite&) = delete;
  CopiaSqlite& operator=(const CopiaSqlite&) = delete;

  // Every page in one step: SQLITE_DONE when the copy is whole.
  int copiarTudo() { return sqlite3_backup_step(copia_, -1); }

 private:
  sqlite3_backup* copia_;
};

// The backup is finished before this returns, so the target can be closed or removed.
int copiarPaginas(Conexao& fonte, Conexao& alvo, const QString& destino) {
  CopiaSqlite copia(fonte, alvo, destino);
  return copia.copiarTudo();
}

void removerCompanheiros(const QString& caminho) {
  for (const char* sufixo : {"-wal", "-shm", "-journal"}) QFile::remove(caminho + sufixo);
}

}  // namespace

void copiarBanco(const QString& origem, const QString& destino) {
  if (!QFileInfo(origem).isFile()) throw erro::falha(erro::ArquivoNaoEncontrado, {origem});
  const ArquivoLdb travaDestino = tomarExclusivo(destino);
  // The temporary file sits in the target's folder, so the rename below replaces the target in one
  // step.
  const QString temporario = destino + ".vavad-copia";
  // Clears a leftover from an earlier copy that never reached its rename.
  QFile::remove(temporario);
  {
    // Both connections close at the end of this block, before the temporary file is renamed or
    // removed.
    auto fonte = abrirBruto(origem, SQLITE_OPEN_READONLY);
    auto alvo = abrirBruto(temporario, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const int passo = copiarPaginas(*fonte, *alvo, destino);
    if (passo != SQLITE_DONE) {
      // The target connection is closed first, so its file and companions can then be removed.
      alvo.reset();
      QFile::remove(temporario);
      removerCompanheiros(temporario);
      throw erro::deSqlite(nullptr, passo, destino);
    }
  }
  // Drops the old database's -wal, -shm and -journal files, so the new file is not paired with
  // another database's pending content.
  removerCompanheiros(destino);
  if (std::rename(QFile::encodeName(temporario).constData(),
                  QFile::encodeName(destino).constData()) != 0) {
    // On a failed rename the target keeps its old contents and the temporary copy is discarded.
    QFile::remove(temporario);
    throw erro::falha(erro::ErroDeDisco);
  }
}

void excluirBanco(const QString& caminho) {
  // A database that does not exist needs nothing deleted, and this is not an error.
  if (!QFileInfo::exists(caminho)) return;
  {
    // The lock is released only after the file is gone, and its release deletes the .ldb as well.
    const ArquivoLdb trava = tomarExclusivo(caminho);
    removerCompanheiros(caminho);
    if (!QFile::remove(caminho)) throw erro::falha(erro::SomenteLeitura);
  }
}

}  // namespace jet
