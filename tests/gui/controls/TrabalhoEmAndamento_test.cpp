/*
 * Tests TrabalhoEmAndamento, which guards a window while long work runs. The guard disables the
 * given controls and, when it is destroyed, sets them back to their earlier state. While it lives,
 * closing the guarded window or the window that owns it brings up a Sim/Não question through the
 * scripted platform. Não keeps the window open. Sim calls the cancel callback once and puts off
 * the close until the guard ends. The fixture holds a main window, a list window the main window
 * owns, and a window apart from both.
 */
#include "gui/controls/TrabalhoEmAndamento.h"

#include "tests/support/PlataformaRoteirizada.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <memory>

// The guard of long work on plain windows: a main window, a window it owns, and one apart.
namespace {

using plataforma::Resposta;

class TrabalhoEmAndamentoTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    principal = std::make_unique<QWidget>();
    // The Qt::Window flag makes lista a window of its own, yet principal still owns and deletes
    // it.
    lista = new QWidget(principal.get(), Qt::Window);
    avulsa = std::make_unique<QWidget>();
    for (QWidget* w : {principal.get(), lista, avulsa.get()}) w->show();
  }
  QStringList textos() const {
    QStringList r;
    for (const auto& m : plataforma_->mensagens) r << m.texto;
    return r;
  }

  std::unique_ptr<QWidget> principal;
  QWidget* lista = nullptr;
  std::unique_ptr<QWidget> avulsa;
};

TEST_F(TrabalhoEmAndamentoTeste, ControlesVoltamComoEstavam) {
  QPushButton ligado, desligado;
  desligado.setEnabled(false);
  QAction acao;
  {
    TrabalhoEmAndamento trabalho(*lista, "A impressão", {});
    // A null entry in the list is accepted; desligado was already off and must stay off
    // afterwards.
    trabalho.desativar({&ligado, &desligado, &acao, nullptr});
    EXPECT_FALSE(ligado.isEnabled());
    EXPECT_FALSE(acao.isEnabled());
    acao.trigger();
  }
  EXPECT_TRUE(ligado.isEnabled());
  EXPECT_FALSE(desligado.isEnabled());
  EXPECT_TRUE(acao.isEnabled());
}

TEST_F(TrabalhoEmAndamentoTeste, FecharPerguntaNaoMantemSimCancelaEFechaNoFim) {
  int cancelamentos = 0;
  const QString pergunta =
      "A impressão ainda está em andamento.\r\nDeseja cancelar e fechar a janela?";
  {
    TrabalhoEmAndamento trabalho(*lista, "A impressão", [&] { ++cancelamentos; });
    // A window the work does not run for closes as always.
    EXPECT_TRUE(avulsa->close());

    // Each close that asks a question takes the next scripted answer from respostas.
    plataforma_->respostas = {Resposta::Nao};
    EXPECT_FALSE(lista->close());
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(cancelamentos, 0);
    EXPECT_FALSE(trabalho.cancelado());

    plataforma_->respostas = {Resposta::Sim};
    // principal owns lista, so closing principal asks the same question; Sim cancels the work but
    // principal still stays open.
    EXPECT_FALSE(principal->close()) << "the main window owns the list";
    EXPECT_EQ(cancelamentos, 1);
    EXPECT_TRUE(trabalho.cancelado());
    // Already cancelled: asked no more, and it waits for the end too.
    EXPECT_FALSE(lista->close());
    EXPECT_EQ(cancelamentos, 1);
    QApplication::processEvents();
    EXPECT_TRUE(principal->isVisible()) << "while the work runs";
  }
  // There are two questions: one answered Não and one answered Sim; the close after cancelling
  // adds none.
  EXPECT_EQ(textos(), QStringList({pergunta, pergunta}));
  EXPECT_EQ(plataforma_->mensagens[0].icone, plataforma::Icone::Pergunta);
  EXPECT_EQ(plataforma_->mensagens[0].botoes, plataforma::Botoes::SimNao);
  // The second button, Não, is the default.
  EXPECT_EQ(plataforma_->mensagens[0].padrao, plataforma::BotaoPadrao::Segundo);
  // The closes put off while the work ran take effect once the guard is gone and the event loop
  // runs.
  QApplication::processEvents();
  EXPECT_FALSE(principal->isVisible());
  EXPECT_FALSE(lista->isVisible());
  // Once it has ended, a window closes without a question.
  principal->show();
  EXPECT_TRUE(principal->close());
  // Still two messages, so the close after the end asked nothing.
  EXPECT_EQ(plataforma_->mensagens.size(), 2);
}

TEST_F(TrabalhoEmAndamentoTeste, JanelaQueSeVaiDuranteOTrabalho) {
  int cancelamentos = 0;
  {
    TrabalhoEmAndamento trabalho(*lista, "A limpeza", [&] { ++cancelamentos; });
    plataforma_->respostas = {Resposta::Sim};
    EXPECT_FALSE(lista->close());
    // lista is deleted while the guard still refers to it, so the guard's end must cope with a
    // window that is gone.
    delete lista;
  }
  QApplication::processEvents();
  EXPECT_EQ(cancelamentos, 1);
  EXPECT_TRUE(principal->isVisible()) << "only the window asked for closes";
}

}  // namespace
