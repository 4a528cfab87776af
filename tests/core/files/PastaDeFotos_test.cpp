/*
 * Tests the photo-folder helpers on real folders built by the ArquivosTeste fixture: LeituraPasta
 * walks a folder one entry at a time, fNomeJpg and fNomeSimples judge names, ArquivosSemCaixa
 * finds a file by a name in any letter case, and pMoverArquivo moves a file, replacing the target.
 * Failures come as Falha with a number and a description, and a failed move must leave source and
 * target as they were.
 */
#include "core/files/ArquivosSemCaixa.h"
#include "core/files/LeituraPasta.h"
#include "core/files/MoverArquivo.h"
#include "core/platform/Falha.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/SistemaArquivosPequeno.h"

#include <QDir>
#include <QFileInfo>

#include <set>

using namespace mod_Arquivos;

// Reading the photo folder, finding its files without regard to case and moving them
// without ever losing one, on real folders (and small file systems of their own when the
// test may mount them).
class PastaDeFotosTeste : public ArquivosTeste {
 protected:
  // Lists every entry, hidden ones included, without . and ..; a set makes the comparison
  // independent of listing order.
  std::set<QString> nomesDe(const QString& pasta) {
    std::set<QString> nomes;
    for (const QString& nome : QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot))
      nomes.insert(nome);
    return nomes;
  }
};

// The folder holds a folder named like a photo, a hidden file, a name with an apostrophe and a
// link; a link to a folder must be reported as a folder, and no entry may come twice.
TEST_F(PastaDeFotosTeste, LeituraDaPastaDaCadaEntradaUmaVez) {
  QDir().mkpath(caminho("f/sub.JPG"));
  criar("f/a.JPG");
  criar("f/.oculto.jpg");
  criar("f/d'água.jpg");
  QFile::link(caminho("f/sub.JPG"), caminho("f/ligacao"));
  LeituraPasta leitura(caminho("f"));
  std::set<std::pair<QString, bool>> vistas;
  while (const auto entrada = leitura.proxima())
    EXPECT_TRUE(vistas.insert({entrada->nome, entrada->pasta}).second)
        << entrada->nome.toStdString();
  const std::set<std::pair<QString, bool>> esperadas = {{"a.JPG", false},
                                                        {".oculto.jpg", false},
                                                        {"d'água.jpg", false},
                                                        {"sub.JPG", true},
                                                        {"ligacao", true}};
  EXPECT_EQ(vistas, esperadas);
  EXPECT_FALSE(leitura.proxima()) << "the end stays the end";

  // Opening a missing folder throws at construction with error 76.
  try {
    LeituraPasta ausente(caminho("nao_ha"));
    ADD_FAILURE() << "a missing folder cannot be read";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 76);
    EXPECT_EQ(falha.descricao(), "Path not found");
  }
}

// A JPG name ends in .jpg in any letter case, even with nothing before it; a simple name is
// non-empty, not '..' and has no slash of either kind.
TEST_F(PastaDeFotosTeste, NomesJpgESimples) {
  const struct {
    const char* nome;
    bool jpg;
    bool simples;
  } casos[] = {
      {"123.JPG", true, true},    {"123.jpg", true, true},  {"x.Jpg", true, true},
      {".JPG", true, true},       {"x.jpeg", false, true},  {"JPG", false, true},
      {"x.JPG.bak", false, true}, {"A/B.JPG", true, false}, {"..\\x.JPG", true, false},
      {"..", false, false},       {"", false, false},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(fNomeJpg(caso.nome), caso.jpg) << caso.nome;
    EXPECT_EQ(fNomeSimples(caso.nome), caso.simples) << caso.nome;
  }
}

// A folder whose name matches and names with a path part give no match, so only plain files of
// this folder are found.
TEST_F(PastaDeFotosTeste, ArquivoAchadoSemConsiderarCaixa) {
  QDir().mkpath(caminho("f/A"));
  for (const char* nome : {"123.JPG", "abc.jpg", "XYZ.JPG", "Mix.Jpg", "mix.jpg"})
    criar(QString("f/") + nome);
  QDir().mkpath(caminho("f/pasta.JPG"));
  criar("f/A/B.JPG");
  const ArquivosSemCaixa arquivos(caminho("f"));
  const struct {
    const char* procurado;
    std::optional<QString> real;
  } casos[] = {
      {"123.JPG", "123.JPG"},
      {"ABC.JPG", "abc.jpg"},
      {"xyz.JPG", "XYZ.JPG"},
      // Two names that differ only in case: always the same one.
      {"MIX.JPG", "Mix.Jpg"},
      {"pasta.JPG", std::nullopt},
      {"A/B.JPG", std::nullopt},
      {"../f/123.JPG", std::nullopt},
      {"nada.JPG", std::nullopt},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(arquivos.nomeReal(caso.procurado), caso.real) << caso.procurado;
}

TEST_F(PastaDeFotosTeste, MoverNaMesmaPastaSubstituiOAlvo) {
  const QString origem = criar("X.JPG", "nova");
  QDir().mkpath(caminho("Arquivados"));
  const QString alvo = criar("Arquivados/X.JPG", "antiga");
  // The target already exists; after the move only X.JPG remains in the folder, so no leftover
  // name is left beside it.
  pMoverArquivo(origem, alvo);
  EXPECT_FALSE(QFileInfo::exists(origem));
  EXPECT_EQ(ler(alvo), "nova");
  EXPECT_EQ(nomesDe(caminho("Arquivados")), std::set<QString>{"X.JPG"});
}

TEST_F(PastaDeFotosTeste, MoverQueFalhaDeixaTudoComoEstava) {
  const QString origem = criar("X.JPG", "nova");
  // An archived folder of that name cannot be replaced by a file.
  QDir().mkpath(caminho("Arquivados/X.JPG"));
  criar("Arquivados/X.JPG/dentro.txt");
  const struct {
    const char* caso;
    QString origem;
    QString destino;
    long numero;
  } casos[] = {
      {"the source is gone", caminho("nao_ha.JPG"), caminho("Arquivados/nao_ha.JPG"), 53},
      {"the target is a folder", origem, caminho("Arquivados/X.JPG"), 75},
      {"the target's folder is missing", origem, caminho("nao_ha/X.JPG"), 76},
  };
  // After every case the source still holds its content: 53 for a missing source, 75 for a folder
  // target, 76 for a missing target folder.
  for (const auto& caso : casos) {
    try {
      pMoverArquivo(caso.origem, caso.destino);
      ADD_FAILURE() << caso.caso;
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.numero(), caso.numero) << caso.caso;
    }
    EXPECT_EQ(ler(origem), "nova") << caso.caso;
  }
  EXPECT_EQ(ler(caminho("Arquivados/X.JPG/dentro.txt")), "conteúdo");
}

// Moving onto a small mounted file system cannot be a rename, so the file is copied; the test is
// skipped where mounting fails.
TEST_F(PastaDeFotosTeste, MoverEntreSistemasDeArquivos) {
  SistemaArquivosPequeno outro(caminho("outro"), "128k");
  if (!outro.ok()) GTEST_SKIP() << "only root can mount a file system for this test";
  const QString pequena = criar("pequena.JPG", QByteArray(1000, 'p'));
  QFile::setPermissions(pequena, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  criar("outro/pequena.JPG", "antiga");
  pMoverArquivo(pequena, caminho("outro/pequena.JPG"));
  EXPECT_FALSE(QFileInfo::exists(pequena));
  EXPECT_EQ(ler(caminho("outro/pequena.JPG")), QByteArray(1000, 'p'));
  // The source's permissions carry over; the User flags appear as well because the file belongs to
  // the user running the test.
  EXPECT_EQ(
      QFile::permissions(caminho("outro/pequena.JPG")),
      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther);

  // Larger than the whole file system: the disk fills during the copy.
  const QString grande = criar("grande.JPG", QByteArray(400 * 1024, 'g'));
  criar("outro/grande.JPG", "antiga");
  try {
    pMoverArquivo(grande, caminho("outro/grande.JPG"));
    ADD_FAILURE() << "the disk is full";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 61);
    EXPECT_EQ(falha.descricao(), "Disk full");
  }
  EXPECT_EQ(ler(grande), QByteArray(400 * 1024, 'g'));
  EXPECT_EQ(ler(caminho("outro/grande.JPG")), "antiga");
  EXPECT_EQ(nomesDe(caminho("outro")), (std::set<QString>{"pequena.JPG", "grande.JPG"}))
      << "no part-copy is left behind";
}
