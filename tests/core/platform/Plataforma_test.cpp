/*
 * Tests the plataforma layer: message boxes and dialogs, which take scripted answers in order or
 * fall back to the default button, the shutdown tasks, which run newest first and only once before
 * the program ends, the folders derived from environment variables, and the clock. Most tests run
 * on the fixture's installed PlataformaRoteirizada, which records each message and dialog. One
 * test installs PlataformaSemJanelas inside a death test, and another installs its own platform
 * and puts the previous one back.
 */
#include "core/platform/Plataforma.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>
#include <QTemporaryDir>

using namespace plataforma;

class PlataformaTeste : public TesteComPlataforma {};

// With no scripted answers, mensagem returns the default button's answer. Terceiro with only two
// buttons gives the first.
TEST_F(PlataformaTeste, MensagemSemRoteiroTomaOBotaoPadrao) {
  struct Caso {
    Botoes botoes;
    BotaoPadrao padrao;
    Resposta esperada;
  };
  const Caso casos[] = {
      {Botoes::OK, BotaoPadrao::Primeiro, Resposta::OK},
      {Botoes::SimNao, BotaoPadrao::Segundo, Resposta::Nao},
      {Botoes::RepetirCancelar, BotaoPadrao::Primeiro, Resposta::Repetir},
      {Botoes::SimNaoCancelar, BotaoPadrao::Terceiro, Resposta::Cancelar},
      // A default past the last button falls back to the first.
      {Botoes::OKCancelar, BotaoPadrao::Terceiro, Resposta::OK},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(mensagem("Pergunta?", Icone::Pergunta, caso.botoes, caso.padrao), caso.esperada);
  // All five calls are recorded, and the second one's text and icon are checked.
  ASSERT_EQ(plataforma_->mensagens.size(), 5);
  EXPECT_EQ(plataforma_->mensagens[1].texto, "Pergunta?");
  EXPECT_EQ(plataforma_->mensagens[1].icone, Icone::Pergunta);
}

// Scripted answers are used up in order. With escolhas empty, the second dialog returns nullopt,
// as if cancelled, and it is still recorded.
TEST_F(PlataformaTeste, RoteiroRespondeMensagensEDialogosEmOrdem) {
  plataforma_->respostas = {Resposta::Nao, Resposta::Repetir};
  plataforma_->escolhas = {QString("/fotos/a.jpg")};
  EXPECT_EQ(mensagem("a", Icone::Pergunta, Botoes::SimNao), Resposta::Nao);
  EXPECT_EQ(mensagem("b", Icone::Critico, Botoes::RepetirCancelar), Resposta::Repetir);
  EXPECT_EQ(atual().mostrarDialogo({TipoDialogo::Abrir, "Abrir", "/fotos", "Todos|*.*", {}}),
            QString("/fotos/a.jpg"));
  EXPECT_EQ(atual().mostrarDialogo({TipoDialogo::Pasta, "Pasta", "/", {}, {}}), std::nullopt);
  ASSERT_EQ(plataforma_->dialogos.size(), 2);
  EXPECT_EQ(plataforma_->dialogos[1].tipo, TipoDialogo::Pasta);
}

// registrarAoEncerrar returns an id that retirarAoEncerrar uses to withdraw a task. The throwing
// task does not stop the tasks registered before it. Here encerrarPrograma throws
// ProgramaEncerrado, so the test goes on.
TEST_F(PlataformaTeste, EncerrarRodaAsTarefasDaMaisNovaParaAMaisVelha) {
  QStringList ordem;
  registrarAoEncerrar([&] { ordem << "base"; });
  const int retirada = registrarAoEncerrar([&] { ordem << "retirada"; });
  registrarAoEncerrar([&] { throw std::runtime_error("falha ignorada"); });
  registrarAoEncerrar([&] { ordem << "arquivos"; });
  retirarAoEncerrar(retirada);
  EXPECT_THROW(encerrarPrograma(3), ProgramaEncerrado);
  EXPECT_EQ(ordem, QStringList({"arquivos", "base"}));
  // Tasks run once: ending again finds none.
  ordem.clear();
  EXPECT_THROW(encerrarPrograma(3), ProgramaEncerrado);
  EXPECT_TRUE(ordem.isEmpty());
}

// With PlataformaSemJanelas installed, encerrarPrograma runs the tasks and then exits the process
// with the given code. EXPECT_EXIT runs this in a child process, so the installation does not
// reach other tests.
TEST(EncerrarPrograma, SaiDoProcessoDepoisDasTarefas) {
  EXPECT_EXIT(
      {
        instalar(std::make_unique<PlataformaSemJanelas>());
        registrarAoEncerrar([] { std::fputs("base liberada\n", stderr); });
        encerrarPrograma(7);
      },
      ::testing::ExitedWithCode(7), "base liberada");
}

// The base's paths, over an environment the test chooses.
class PlataformaComAmbiente : public PlataformaSemJanelas {
 public:
  QMap<QString, QString> ambiente;
  // A name absent from the map is unset (nullopt), which differs from a name set to an empty
  // string.
  std::optional<QString> variavelAmbiente(const QString& nome) override {
    if (!ambiente.contains(nome)) return std::nullopt;
    return ambiente.value(nome);
  }
};

// With a drive-letter WINDIR, that folder and USERPROFILE are used, and the INI folder is fixed at
// C:\Temp\. The XDG variables give folders under Zenfa, with a trailing separator on the INI
// folder. A WINDIR without a drive letter still gives pastaWindows, but the INI folder comes from
// XDG_CONFIG_HOME, and the profile from the home folder.
TEST(CaminhosDaPlataforma, SeguemOAmbiente) {
  QTemporaryDir pasta;
  const QString raiz = pasta.path();
  struct Caso {
    const char* nome;
    QMap<QString, QString> ambiente;
    QString windows, ini, perfil;
  } casos[] = {
      {"Windows",
       {{"WINDIR", "C:\\Windows"}, {"USERPROFILE", "C:\\Users\\ana"}},
       "C:\\Windows",
       "C:\\Temp\\",
       "C:\\Users\\ana"},
      {"XDG",
       {{"XDG_DATA_HOME", raiz + "/dados"}, {"XDG_CONFIG_HOME", raiz + "/config"}},
       raiz + "/dados/Zenfa/Windows",
       raiz + "/config/Zenfa/",
       QDir::homePath()},
      {"WINDIR sem letra de unidade",
       {{"WINDIR", raiz + "/win"}, {"XDG_CONFIG_HOME", raiz + "/c"}},
       raiz + "/win",
       raiz + "/c/Zenfa/",
       QDir::homePath()},
  };
  for (const Caso& caso : casos) {
    PlataformaComAmbiente p;
    p.ambiente = caso.ambiente;
    EXPECT_EQ(p.pastaWindows(), QDir::toNativeSeparators(caso.windows)) << caso.nome;
    EXPECT_EQ(p.pastaIni(), QDir::toNativeSeparators(caso.ini)) << caso.nome;
    EXPECT_EQ(p.pastaPerfilUsuario(), QDir::toNativeSeparators(caso.perfil)) << caso.nome;
  }
  // The stand-in folders exist once asked for, so files can be written into them.
  EXPECT_TRUE(QDir(raiz + "/dados/Zenfa/Windows").exists());
  EXPECT_TRUE(QDir(raiz + "/config/Zenfa").exists());
}

TEST(RelogioDaPlataforma, SegundosDesdeMeiaNoiteVemDoRelogio) {
  QTemporaryDir pasta;
  auto roteirizada = std::make_unique<PlataformaRoteirizada>(pasta.path());
  // 0:01:02.500 gives 60 + 2 + 0.5 = 62.5 seconds.
  roteirizada->relogio = QDateTime(QDate(2026, 3, 5), QTime(0, 1, 2, 500));
  // instalar returns the platform it replaces, which the last line installs again.
  auto anterior = instalar(std::move(roteirizada));
  EXPECT_DOUBLE_EQ(segundosDesdeMeiaNoite(), 62.5);
  instalar(std::move(anterior));
}
