/*
 * Tests ArquivoLdb, the lock file kept beside a database. caminhoLdb derives the file's name.
 * abrir creates or opens the file, takes a lock and returns a Situacao saying whether the lock was
 * taken (Travado) or why not. Flock locks held by other processes through ProcessoComTrava decide
 * between sharing, EmUso and ExclusivoEmOutroLugar. The file is removed when its last holder lets
 * go, unless another file has taken its place. The permission cases run under
 * SemPoderSobrePermissoes.
 */
#include "core/db/jet/ArquivoLdb.h"

#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/ProcessoComTrava.h"
#include "tests/support/SemPoderSobrePermissoes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>

namespace jet {

// Lets gtest print a Situacao by name; the array follows the enum's order.
void PrintTo(ArquivoLdb::Situacao situacao, std::ostream* saida) {
  static const char* const nomes[] = {"Travado", "ExclusivoEmOutroLugar", "EmUso", "SemArquivo"};
  *saida << nomes[static_cast<int>(situacao)];
}

}  // namespace jet

namespace {

using jet::ArquivoLdb;
using Situacao = jet::ArquivoLdb::Situacao;
using Trava = ProcessoComTrava::Tipo;

class ArquivoLdbTeste : public TesteComPlataforma {
 protected:
  static void criarVazio(const QString& arquivo) {
    QFile novo(arquivo);
    ASSERT_TRUE(novo.open(QIODevice::WriteOnly));
  }
};

// The file name's last extension is replaced by .ldb in any case. A name with no extension, or one
// that is only an extension, gets .ldb appended, and dots in folder names are ignored. An
// extension already .ldb is kept and .ldb is appended, so a database never gets its own path back.
TEST(ArquivoLdb, NomeDoArquivoDeTrava) {
  const struct {
    QString banco, ldb;
  } casos[] = {
      {"/dados/Zenfa.mdb", "/dados/Zenfa.ldb"},
      {"/dados/ZENFA.MDB", "/dados/ZENFA.ldb"},
      {"vavad.Mdb", "vavad.ldb"},
      {"/dados/O'Brien.mdb", "/dados/O'Brien.ldb"},
      {"/dados/copia.zenfa.mdb", "/dados/copia.zenfa.ldb"},
      {"/dados/Zenfa.bak", "/dados/Zenfa.ldb"},
      {"/dados/Zenfa", "/dados/Zenfa.ldb"},
      {"/dados.2024/Zenfa", "/dados.2024/Zenfa.ldb"},
      {"/dados/.mdb", "/dados/.mdb.ldb"},
      // Never the database itself.
      {"/dados/Trava.LDB", "/dados/Trava.LDB.ldb"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(ArquivoLdb::caminhoLdb(caso.banco), caso.ldb) << caso.banco.toStdString();
}

// Two opens in one process both get Travado and share one file, including a name with an
// apostrophe.
TEST_F(ArquivoLdbTeste, DoisNoMesmoProcessoCompartilhamEOUltimoApaga) {
  for (const QString nome : {"Zenfa.mdb", "O'Brien.mdb"}) {
    SCOPED_TRACE(nome.toStdString());
    const QString banco = caminho(nome);
    const QString ldb = ArquivoLdb::caminhoLdb(banco);

    auto primeiro = ArquivoLdb::abrir(banco, false);
    ASSERT_EQ(primeiro.situacao, Situacao::Travado);
    ASSERT_TRUE(primeiro.arquivo);
    EXPECT_EQ(primeiro.arquivo->caminho(), ldb);
    EXPECT_TRUE(QFile::exists(ldb));

    auto segundo = ArquivoLdb::abrir(banco, false);
    ASSERT_EQ(segundo.situacao, Situacao::Travado);

    // Moving a holder keeps its lock; moving one onto another lets the latter's go.
    std::optional<ArquivoLdb> movido;
    movido.emplace(std::move(*primeiro.arquivo));
    primeiro.arquivo.reset();
    EXPECT_TRUE(QFile::exists(ldb));
    *segundo.arquivo = std::move(*movido);
    movido.reset();
    EXPECT_TRUE(QFile::exists(ldb));
    EXPECT_EQ(ArquivoLdb::abrir(banco, true).situacao, Situacao::EmUso);

    segundo.arquivo.reset();
    // segundo is now the last holder, so releasing it removes the file.
    EXPECT_FALSE(QFile::exists(ldb));
  }
}

TEST_F(ArquivoLdbTeste, OutroProcessoQueTemOArquivoDecide) {
  const struct {
    Trava doOutro;
    bool exclusivo;
    Situacao esperada;
  } casos[] = {
      {Trava::FlockCompartilhada, false, Situacao::Travado},
      {Trava::FlockCompartilhada, true, Situacao::EmUso},
      {Trava::Flock, false, Situacao::ExclusivoEmOutroLugar},
      {Trava::Flock, true, Situacao::ExclusivoEmOutroLugar},
  };
  // Another process's shared flock allows a shared open but turns an exclusive one into EmUso; its
  // exclusive flock refuses both with ExclusivoEmOutroLugar.
  const QString banco = caminho("Zenfa.mdb");
  const QString ldb = ArquivoLdb::caminhoLdb(banco);
  for (const auto& caso : casos) {
    SCOPED_TRACE(::testing::Message()
                 << "outro " << static_cast<int>(caso.doOutro) << ", exclusivo " << caso.exclusivo);
    // Created every round because the previous round's last holder removed it.
    criarVazio(ldb);
    {
      ProcessoComTrava outro(ldb, caso.doOutro);
      auto aberto = ArquivoLdb::abrir(banco, caso.exclusivo);
      EXPECT_EQ(aberto.situacao, caso.esperada);
      // A holder comes back only with Travado.
      EXPECT_EQ(aberto.arquivo.has_value(), caso.esperada == Situacao::Travado);
      aberto.arquivo.reset();
      // Not the last holder: the file stays while the other process holds it.
      EXPECT_TRUE(QFile::exists(ldb));
    }
    // Once the other is gone the same open is the only holder, and the last.
    auto depois = ArquivoLdb::abrir(banco, caso.exclusivo);
    EXPECT_EQ(depois.situacao, Situacao::Travado);
    depois.arquivo.reset();
    EXPECT_FALSE(QFile::exists(ldb));
  }
}

TEST_F(ArquivoLdbTeste, OutrosProcessosEncontramATrava) {
  const struct {
    bool exclusivo;
    bool outroCompartilha;
  } casos[] = {{false, true}, {true, false}};
  const QString banco = caminho("Zenfa.mdb");
  const QString ldb = ArquivoLdb::caminhoLdb(banco);
  // A shared hold lets another process take a shared flock; an exclusive hold refuses both kinds.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.exclusivo ? "exclusivo" : "compartilhado");
    auto aberto = ArquivoLdb::abrir(banco, caso.exclusivo);
    ASSERT_EQ(aberto.situacao, Situacao::Travado);
    EXPECT_EQ(ProcessoComTrava::outroConsegue(ldb, Trava::FlockCompartilhada),
              caso.outroCompartilha);
    EXPECT_FALSE(ProcessoComTrava::outroConsegue(ldb, Trava::Flock));
  }
}

TEST_F(ArquivoLdbTeste, NaoApagaOArquivoQueTomouOLugarDoSeu) {
  const QString banco = caminho("Zenfa.mdb");
  const QString ldb = ArquivoLdb::caminhoLdb(banco);
  auto aberto = ArquivoLdb::abrir(banco, false);
  ASSERT_EQ(aberto.situacao, Situacao::Travado);
  // The held file is replaced by a new one at the same path, and releasing the old holder must
  // leave the new file in place.
  ASSERT_TRUE(QFile::remove(ldb));
  criarVazio(ldb);
  aberto.arquivo.reset();
  EXPECT_TRUE(QFile::exists(ldb));
}

TEST_F(ArquivoLdbTeste, PastaOuArquivoSomenteLeitura) {
  const struct {
    const char* descricao;
    bool pastaSomenteLeitura;
    bool ldbExiste;
    // A read-only folder without a lock file cannot create one, giving SemArquivo and EACCES. An
    // existing read-only file still gives Travado, and it is removed afterwards only when the
    // folder allows deletion.
    Situacao esperada;
    int erro;
    bool ficaOArquivo;
  } casos[] = {
      {"pasta somente leitura", true, false, Situacao::SemArquivo, EACCES, false},
      {"pasta e arquivo somente leitura", true, true, Situacao::Travado, 0, true},
      {"arquivo somente leitura", false, true, Situacao::Travado, 0, false},
  };
  // leitura keeps execute so the folder can still be entered; escrita gives write back at the end
  // so the test folder can be cleaned up.
  constexpr auto leitura = QFile::ReadOwner | QFile::ReadUser | QFile::ExeOwner | QFile::ExeUser;
  constexpr auto escrita = leitura | QFile::WriteOwner | QFile::WriteUser;
  int numero = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    // A new folder for each case, so permissions set in one case don't carry into the next.
    const QString pasta = caminho(QString("pasta%1").arg(numero++));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString banco = pasta + "/Zenfa.mdb";
    const QString ldb = ArquivoLdb::caminhoLdb(banco);
    if (caso.ldbExiste) {
      criarVazio(ldb);
      ASSERT_TRUE(QFile::setPermissions(ldb, QFile::ReadOwner | QFile::ReadUser));
    }
    if (caso.pastaSomenteLeitura) {
      ASSERT_TRUE(QFile::setPermissions(pasta, leitura));
    }
    {
      SemPoderSobrePermissoes semPoder;
      // When running as root, the permission checks only hold if SemPoderSobrePermissoes
      // succeeded.
      ASSERT_TRUE(geteuid() != 0 || semPoder.ok());
      // Exclusive, so that another process sees a lock taken through a read-only file.
      auto aberto = ArquivoLdb::abrir(banco, true);
      EXPECT_EQ(aberto.situacao, caso.esperada);
      EXPECT_EQ(aberto.erro, caso.erro);
      if (aberto.arquivo) {
        EXPECT_FALSE(ProcessoComTrava::outroConsegue(ldb, Trava::FlockCompartilhada));
      }
    }
    EXPECT_EQ(QFile::exists(ldb), caso.ficaOArquivo);
    ASSERT_TRUE(QFile::setPermissions(pasta, escrita));
  }
}

}  // namespace
