#include "tests/core/errors/LogTeste.h"

#include <random>

#include <sys/stat.h>

using namespace mod_TratamentoErro;

// The log's size check and its opening meet whatever stands at the log's path: files of any
// size (sparse, so large ones cost nothing), a folder, a FIFO, links. Each report either
// lands in the log or gives the routine's own box; none hangs, throws or touches other files.
class LogEstranho : public LogTeste {
 protected:
  static QString entrada() { return linhas({"", "2026/03/05 14:07:09 entrada", ""}); }
};

TEST_F(LogEstranho, TamanhosAoAcasoApagadosSoDe75MBParaCima) {
  // 74.995 MB, the first size that rounds to 75.00, is 78637958 bytes.
  constexpr qint64 Limite = 78637958;
  std::mt19937_64 aleatorio(20260305u);
  std::uniform_int_distribution<qint64> rente(-3, 3), perto(-(2 << 20), 2 << 20),
      longe(0, qint64(6) << 30);
  std::uniform_int_distribution<int> qual(0, 2);
  int apagados = 0, mantidos = 0;
  for (int caso = 0; caso < 40; ++caso) {
    const int tipo = qual(aleatorio);
    const qint64 bytes = tipo == 0   ? Limite + rente(aleatorio)
                         : tipo == 1 ? Limite + perto(aleatorio)
                                     : longe(aleatorio);
    SCOPED_TRACE(bytes);
    LogVerificado = false;
    QFile::remove(log());
    criarLogDe(bytes);
    sub_Grava_Log("Err", "entrada", ComDataHora, MesmaDataHora);
    if (bytes >= Limite) {
      ++apagados;
      EXPECT_EQ(QFileInfo(log()).size(), entrada().toUtf8().size());
    } else {
      ++mantidos;
      EXPECT_EQ(QFileInfo(log()).size(), bytes + entrada().toUtf8().size());
    }
  }
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_GT(apagados, 0);
  EXPECT_GT(mantidos, 0);
}

TEST_F(LogEstranho, OQueNaoEArquivoDaCaixaPropriaSemTravar) {
  const QString caixaAcesso =
      "Ocorreu o erro 75 - Path/File access error! (mod_TratamentoErro.sub_Grava_Log)";
  struct Caso {
    const char* nome;
    std::function<void()> preparar;
    QString caixa;
  } casos[] = {
      {"pasta", [&] { QDir().mkpath(log()); }, caixaAcesso},
      // Opening a FIFO for writing waits for a reader, which never comes.
      {"FIFO sem leitor",
       [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(log()).constData(), 0600), 0); }, caixaAcesso},
      {"ligação para uma pasta",
       [&] {
         QDir().mkpath(caminho("outra"));
         QFile::link(caminho("outra"), log());
       },
       caixaAcesso},
      {"ligação para o que não existe", [&] { QFile::link(caminho("nao_ha/Log_Err.txt"), log()); },
       "Ocorreu o erro 53 - File not found! (mod_TratamentoErro.sub_Grava_Log)"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    QDir(caminho("LOGs")).removeRecursively();
    QDir(caminho("outra")).removeRecursively();
    QDir().mkpath(caminho("LOGs"));
    LogVerificado = false;
    plataforma_->mensagens.clear();
    caso.preparar();
    EXPECT_NO_THROW(sub_Grava_Log("Err", "entrada", ComDataHora, MesmaDataHora));
    ASSERT_EQ(plataforma_->mensagens.size(), 1);
    EXPECT_EQ(plataforma_->mensagens[0].texto, caso.caixa);
  }
}

TEST_F(LogEstranho, LigacaoParaUmLogGrandeApagaALigacaoNaoOAlvo) {
  const QString alvo = caminho("alvo.txt");
  criarArquivoDe(alvo, qint64(80) << 20);
  QDir().mkpath(caminho("LOGs"));
  ASSERT_TRUE(QFile::link(alvo, log()));
  sub_Grava_Log("Err", "entrada", ComDataHora, MesmaDataHora);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(QFileInfo(alvo).size(), qint64(80) << 20);
  EXPECT_FALSE(QFileInfo(log()).isSymLink());
  EXPECT_EQ(QFileInfo(log()).size(), entrada().toUtf8().size());
}
