/*
 * Checks that a write refused by the failing VFS during a WAL commit leaves the SQLite file
 * intact, holding only the committed rows. Each case opens a fresh file through that VFS, switches
 * to WAL with three rows, and turns failures on for a given error code and file-name fragment. It
 * then tries a fourth insert and turns failures off. The file is reopened with the default VFS and
 * checked with integrity_check and a read of t.
 */
#include "tests/support/VfsComFalha.h"

#include "tests/support/PlataformaRoteirizada.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

class Conexao {
 public:
  // The open result is kept in rc_ for aberta.
  Conexao(const QString& arquivo, const char* vfs) {
    rc_ = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &banco_,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    // Extended codes let the cases tell SQLITE_IOERR_WRITE apart from plain SQLITE_IOERR.
    sqlite3_extended_result_codes(banco_, 1);
  }
  ~Conexao() { sqlite3_close(banco_); }
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  bool aberta() const { return rc_ == SQLITE_OK; }
  int executar(const char* sql) { return sqlite3_exec(banco_, sql, nullptr, nullptr, nullptr); }

  // The first column of every row, as text.
  std::vector<std::string> coluna(const char* sql) {
    std::vector<std::string> valores;
    sqlite3_stmt* comando = nullptr;
    if (sqlite3_prepare_v2(banco_, sql, -1, &comando, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(banco_);
      return valores;
    }
    while (sqlite3_step(comando) == SQLITE_ROW)
      valores.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(comando, 0)));
    sqlite3_finalize(comando);
    return valores;
  }

 private:
  sqlite3* banco_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

using VfsComFalhaTeste = TesteComPlataforma;

TEST_F(VfsComFalhaTeste, EscritaRecusadaDeixaOBancoIntegro) {
  const char* vfs = VfsComFalha::registrar();
  const std::vector<std::string> antes{"1", "2", "3"};
  // trecho limits failures to file names containing it, with '' matching every file. esperado is
  // the fourth insert's result and linhas the rows after reopening. 'outro.db' matches no
  // bancoN.db file, so that insert succeeds.
  const struct {
    const char* descricao;
    int codigo;
    std::string trecho;
    int esperado;
    std::vector<std::string> linhas;
  } casos[] = {
      {"todos os arquivos", VfsComFalha::ErroEscrita, "", SQLITE_IOERR_WRITE, antes},
      {"disco cheio", VfsComFalha::DiscoCheio, "", SQLITE_FULL, antes},
      {"só o WAL", VfsComFalha::ErroEscrita, "-wal", SQLITE_IOERR_WRITE, antes},
      {"outro arquivo", VfsComFalha::ErroEscrita, "outro.db", SQLITE_OK, {"1", "2", "3", "4"}},
  };
  int numero = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    const QString arquivo = caminho(QString("banco%1.db").arg(numero++));
    {
      // This connection closes at the end of the block, before the file is reopened below.
      Conexao banco(arquivo, vfs);
      ASSERT_TRUE(banco.aberta());
      ASSERT_EQ(banco.coluna("PRAGMA journal_mode=WAL"), std::vector<std::string>{"wal"});
      // As the engine opens local files: a commit writes the WAL without syncing it.
      ASSERT_EQ(banco.executar("PRAGMA synchronous=NORMAL"), SQLITE_OK);
      ASSERT_EQ(banco.executar("CREATE TABLE t(n INTEGER)"), SQLITE_OK);
      for (const char* insercao :
           {"INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)", "INSERT INTO t VALUES (3)"})
        ASSERT_EQ(banco.executar(insercao), SQLITE_OK);

      const int falhasAntes = VfsComFalha::falhasProvocadas();
      VfsComFalha::falharEscritas(true, caso.codigo, caso.trecho);
      EXPECT_EQ(banco.executar("INSERT INTO t VALUES (4)"), caso.esperado);
      VfsComFalha::falharEscritas(false);
      // The VFS's failure count must rise exactly when the insert is expected to fail.
      EXPECT_EQ(VfsComFalha::falhasProvocadas() > falhasAntes, caso.esperado != SQLITE_OK);
    }
    // A null VFS name reopens the file with SQLite's default VFS, away from the failing one.
    Conexao reaberto(arquivo, nullptr);
    ASSERT_TRUE(reaberto.aberta());
    EXPECT_EQ(reaberto.coluna("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(reaberto.coluna("SELECT n FROM t ORDER BY n"), caso.linhas);
  }
}

}  // namespace
