/*
 * Checks the file helpers against real files in a per-test folder: which paths count as existing,
 * one-level folder creation, deletion that waits on a file in use, and copying or moving that
 * leaves the target untouched when it fails. Other processes hold locks of different kinds on some
 * of the files. The scripted platform supplies the clock and counts how often pending events run,
 * so timed waits finish at once and can still be measured.
 */
#include "core/files/mod_Arquivos.h"
#include "core/platform/ErrosSistema.h"
#include "tests/support/ArquivosTeste.h"
#include "tests/support/ProcessoComTrava.h"

#include <QDir>

using namespace std::chrono_literals;
using namespace mod_Arquivos;
using Trava = ProcessoComTrava::Tipo;

class ArquivosTesteBase : public ArquivosTeste {};

// Only a file that can be opened for reading counts as existing, so a folder, a missing path, an
// empty path and a file under a total exclusive lock all give false.
TEST_F(ArquivosTesteBase, ExisteArquivoSoQuandoPodeSerLidoPorNos) {
  const QString livre = criar("livre.jpg");
  const QString comTrava = criar("travado.jpg");
  const QString comTravaParcial = criar("base.mdb");
  QDir().mkdir(caminho("pasta"));
  ProcessoComTrava total(comTrava, Trava::ExclusivaTotal);
  ProcessoComTrava parcial(comTravaParcial, Trava::ExclusivaParcial);

  struct Caso {
    QString caminho;
    bool existe;
  } casos[] = {
      {livre, true},
      {caminho("pasta"), false},
      {caminho("nao_ha.jpg"), false},
      {"", false},
      {comTrava, false},
      // A database another program is writing is still there to be read.
      {comTravaParcial, true},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(fExisteArquivo(caso.caminho), caso.existe) << caso.caminho.toStdString();
  // Each call runs one event pass, so six cases give six passes.
  EXPECT_EQ(plataforma_->eventosProcessados, std::size(casos))
      << "each test lets pending events run";
}

TEST_F(ArquivosTesteBase, ExisteDiretorio) {
  QDir().mkdir(caminho("fotos"));
  EXPECT_TRUE(fExisteDiretorio(caminho("fotos")));
  EXPECT_FALSE(fExisteDiretorio(criar("a.txt")));
  EXPECT_FALSE(fExisteDiretorio(caminho("nao_ha")));
  EXPECT_FALSE(fExisteDiretorio(""));
}

TEST_F(ArquivosTesteBase, CriarDiretorioCriaUmNivelSo) {
  pCriarDiretorio(caminho("LOGs"));
  EXPECT_TRUE(fExisteDiretorio(caminho("LOGs")));
  // Creating a folder that already exists is not an error.
  EXPECT_NO_THROW(pCriarDiretorio(caminho("LOGs")));
  try {
    pCriarDiretorio(caminho("a/b"));
    FAIL() << "two levels must fail";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), erros::CaminhoNaoEncontrado);
  }
  // The failed two-level call leaves no partial tree behind.
  EXPECT_FALSE(fExisteDiretorio(caminho("a")));
}

TEST_F(ArquivosTesteBase, ApagarArquivoSomenteLeitura) {
  const QString arquivo = criar("somente_leitura.jpg");
  QFile::setPermissions(arquivo, QFile::ReadOwner);
  // An owner-only read permission does not stop the deletion.
  pApagarArquivo(arquivo, false);
  EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ArquivosTesteBase, ApagarArquivoEmUsoDesisteDepoisDeCincoSegundos) {
  const QString arquivo = criar("em_uso.mdb");
  ProcessoComTrava outro(arquivo, Trava::ExclusivaParcial);
  // Started a second before midnight: the wait must still end.
  plataforma_->relogio = QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59));
  // The five-second limit is measured on the monotonic clock, so the call returns after at least 5
  // and under 6 seconds of it, whatever the wall clock does.
  pApagarArquivo(arquivo, false);
  EXPECT_TRUE(QFile::exists(arquivo));
  EXPECT_GE(plataforma_->monotonico, 5s);
  EXPECT_LT(plataforma_->monotonico, 6s);
}

TEST_F(ArquivosTesteBase, ApagarComEsperaVoltaQuandoOutroApaga) {
  const QString arquivo = criar("temporario.pdf");
  // The hook runs on each event pass inside the wait and, from 2 seconds on, removes the file as
  // another program would; the call must then return within the next second.
  plataforma_->aoProcessarEventos = [&] {
    if (plataforma_->monotonico >= 2s) QFile::remove(arquivo);
  };
  pApagarArquivo(arquivo, true);
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_GE(plataforma_->monotonico, 2s);
  EXPECT_LT(plataforma_->monotonico, 3s);
}

TEST_F(ArquivosTesteBase, ApagarNuncaApagaPasta) {
  QDir().mkdir(caminho("fotos"));
  pApagarArquivo(caminho("fotos"), false);
  EXPECT_TRUE(fExisteDiretorio(caminho("fotos")));
}

TEST_F(ArquivosTesteBase, CopiarComOrigemAusenteNaoTocaODestino) {
  const QString destino = criar("destino.jpg", "antigo");
  // With the last argument true, a missing source makes the call do nothing and raise nothing.
  pCopiarArquivo(caminho("nao_ha.jpg"), destino, true);
  EXPECT_EQ(ler(destino), "antigo");
}

TEST_F(ArquivosTesteBase, CopiarSubstituiEMoverApagaAOrigem) {
  const QString origem = criar("origem.jpg", "novo");
  const QString destino = criar("destino.jpg", "antigo");
  // With false the source is copied and kept; the second call, with true, moves it and removes the
  // source.
  pCopiarArquivo(origem, destino, false);
  EXPECT_EQ(ler(destino), "novo");
  EXPECT_TRUE(QFile::exists(origem));

  pCopiarArquivo(origem, caminho("movido.jpg"), true);
  EXPECT_EQ(ler(caminho("movido.jpg")), "novo");
  EXPECT_FALSE(QFile::exists(origem));
}

TEST_F(ArquivosTesteBase, CopiarSobreSiMesmoNaoPerdeOArquivo) {
  const QString arquivo = criar("foto.jpg", "foto");
  // Moving a file onto itself must not delete it as the moved-away source.
  pCopiarArquivo(arquivo, arquivo, true);
  EXPECT_EQ(ler(arquivo), "foto");
}

TEST_F(ArquivosTesteBase, CopiarQueFalhaDeixaODestinoComoEstava) {
  const QString origem = criar("origem.jpg", "novo");
  const QString destino = criar("destino.mdb", "antigo");
  {
    // A shared open by another process makes the replacement fail with PermissaoNegada; the lock
    // ends at the closing brace, before the contents are checked.
    ProcessoComTrava outro(destino, Trava::Compartilhada);
    try {
      pCopiarArquivo(origem, destino, true);
      FAIL() << "a target in use must not be replaced";
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.numero(), erros::PermissaoNegada);
    }
  }
  EXPECT_EQ(ler(destino), "antigo");
  EXPECT_TRUE(QFile::exists(origem));

  // A missing target folder also throws, and the source survives even though this was a move.
  EXPECT_THROW(pCopiarArquivo(origem, caminho("nao_ha/destino.jpg"), true), Falha);
  EXPECT_TRUE(QFile::exists(origem));
  // Only origem.jpg and destino.mdb may remain in the test folder.
  EXPECT_EQ(QDir(caminho("")).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST_F(ArquivosTesteBase, DiretorioWindowsTerminaComSeparador) {
  const QString pasta = fDiretorioWindows();
  EXPECT_TRUE(pasta.endsWith(QDir::separator()));
  // The platform's folder with the trailing separator added.
  EXPECT_EQ(pasta, plataforma::comBarraFinal(plataforma_->pastaWindows()));
}
