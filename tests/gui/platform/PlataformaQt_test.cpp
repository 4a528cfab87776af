/*
 * Tests how plataforma turns requests into Qt widgets, using the fixture from
 * PlataformaRoteirizada. montarCaixa turns a Mensagem (text, icon, buttons, default button) into a
 * QMessageBox with Portuguese button texts and picks its parent among the windows on screen, and
 * respostaDaCaixa turns the button clicked into a Resposta. montarDialogo turns a PedidoDialogo
 * into a non-native QFileDialog, and its filters and labels are checked once carregarTraducaoQt
 * has run. The fixture owns every window a test shows and destroys them in TearDown.
 */
#include "gui/platform/PlataformaQt.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace {

using plataforma::BotaoPadrao;
using plataforma::Botoes;
using plataforma::Icone;
using plataforma::Mensagem;
using plataforma::PedidoDialogo;
using plataforma::Resposta;
using plataforma::TipoDialogo;

// Pairs of description and pattern separated by '|', with ';' between the patterns of one pair;
// the test of the photo dialog expects two Qt filters from it.
const QString FiltroFotos =
    "Imagens (*.jpg;*.bmp;*.gif;*.pcx)|*.jpg;*.bmp;*.gif;*.pcx|Todos Arquivos (*.*)|*.*";

class PlataformaQtTeste : public TesteComPlataforma {
 protected:
  // Windows are destroyed before the base teardown, so none left by one test can become the parent
  // picked for a box in the next.
  void TearDown() override {
    janelas_.clear();
    TesteComPlataforma::TearDown();
  }

  // The box's owner is chosen among windows on screen, so each one is shown and waited on until
  // exposed; janelas_ keeps ownership until TearDown.
  QWidget* mostrar(Qt::WindowFlags flags = {}) {
    auto& janela = janelas_.emplace_back(std::make_unique<QWidget>(nullptr, flags));
    janela->resize(400, 300);
    janela->show();
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    return janela.get();
  }

  std::vector<std::unique_ptr<QWidget>> janelas_;
};

// Each case lists the standard buttons expected with their texts and which one must be default;
// for example OKCancelar with BotaoPadrao::Segundo gives OK and Cancelar, with Cancel as default.
TEST_F(PlataformaQtTeste, BotoesTemOsTextosDoWindows) {
  struct Caso {
    Botoes botoes;
    BotaoPadrao padrao;
    std::vector<std::pair<QMessageBox::StandardButton, QString>> textos;
    QMessageBox::StandardButton padraoEsperado;
  };
  const Caso casos[] = {
      {Botoes::OK, BotaoPadrao::Primeiro, {{QMessageBox::Ok, "OK"}}, QMessageBox::Ok},
      {Botoes::OKCancelar,
       BotaoPadrao::Segundo,
       {{QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Cancelar"}},
       QMessageBox::Cancel},
      {Botoes::AbortarRepetirIgnorar,
       BotaoPadrao::Terceiro,
       {{QMessageBox::Abort, "Anular"},
        {QMessageBox::Retry, "Repetir"},
        {QMessageBox::Ignore, "Ignorar"}},
       QMessageBox::Ignore},
      {Botoes::SimNaoCancelar,
       BotaoPadrao::Primeiro,
       {{QMessageBox::Yes, "Sim"}, {QMessageBox::No, "Não"}, {QMessageBox::Cancel, "Cancelar"}},
       QMessageBox::Yes},
      {Botoes::SimNao,
       BotaoPadrao::Segundo,
       {{QMessageBox::Yes, "Sim"}, {QMessageBox::No, "Não"}},
       QMessageBox::No},
      {Botoes::RepetirCancelar,
       BotaoPadrao::Primeiro,
       {{QMessageBox::Retry, "Repetir"}, {QMessageBox::Cancel, "Cancelar"}},
       QMessageBox::Retry},
  };
  for (const Caso& caso : casos) {
    const auto caixa =
        plataforma::montarCaixa({"Pergunta?", Icone::Pergunta, caso.botoes, caso.padrao, {}});
    // The count is checked as well, so a box with an extra button fails even when every listed
    // button is right.
    EXPECT_EQ(caixa->buttons().size(), qsizetype(caso.textos.size()));
    for (const auto& [botao, texto] : caso.textos) {
      ASSERT_NE(caixa->button(botao), nullptr) << texto.toStdString();
      EXPECT_EQ(caixa->button(botao)->text(), texto);
    }
    // defaultButton() returns QPushButton* and button() returns QAbstractButton*, so one is cast
    // to let EXPECT_EQ compare them.
    EXPECT_EQ(static_cast<QAbstractButton*>(caixa->defaultButton()),
              caixa->button(caso.padraoEsperado));
    EXPECT_EQ(caixa->text(), "Pergunta?");
    EXPECT_EQ(caixa->icon(), QMessageBox::Question);
  }
}

TEST_F(PlataformaQtTeste, RespondeOBotaoPressionado) {
  struct Caso {
    Botoes botoes;
    // A case with NoButton clicks nothing: with Cancelar among the buttons it must read as
    // Cancelar, and with only Sim and Não it must read as Não.
    QMessageBox::StandardButton pressionado;  // NoButton: closed without a button
    Resposta esperada;
  };
  const Caso casos[] = {
      {Botoes::SimNao, QMessageBox::No, Resposta::Nao},
      {Botoes::SimNao, QMessageBox::Yes, Resposta::Sim},
      {Botoes::AbortarRepetirIgnorar, QMessageBox::Abort, Resposta::Abortar},
      {Botoes::SimNaoCancelar, QMessageBox::NoButton, Resposta::Cancelar},
      {Botoes::SimNao, QMessageBox::NoButton, Resposta::Nao},
  };
  for (const Caso& caso : casos) {
    const Mensagem mensagem{"Gravar?", Icone::Pergunta, caso.botoes, BotaoPadrao::Primeiro, {}};
    const auto caixa = plataforma::montarCaixa(mensagem);
    if (caso.pressionado != QMessageBox::NoButton) caixa->button(caso.pressionado)->click();
    EXPECT_EQ(plataforma::respostaDaCaixa(*caixa, mensagem), caso.esperada);
  }
}

// No window is active here, so the box must take the stay-on-top tool window as its owner rather
// than the normal one, and must carry the stay-on-top hint itself.
TEST_F(PlataformaQtTeste, CaixaSemJanelaAtivaFicaSobreAJanelaSempreNaFrente) {
  QWidget* normal = mostrar();
  QWidget* naFrente = mostrar(Qt::Tool | Qt::WindowStaysOnTopHint);
  // As when the window manager has not given the focus to any window of the program.
  QApplication::setActiveWindow(nullptr);
  const auto caixa =
      plataforma::montarCaixa({"Senha Mestre não confere!", Icone::Critico, Botoes::OK, {}, {}});
  EXPECT_EQ(caixa->parentWidget(), naFrente);
  EXPECT_NE(caixa->parentWidget(), normal);
  EXPECT_TRUE(caixa->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PlataformaQtTeste, CaixaPertenceAJanelaModalDaFrente) {
  QWidget* principal = mostrar();
  QApplication::setActiveWindow(principal);
  QWidget* modal = mostrar(Qt::Dialog);
  // Qt applies a change of modality only when the widget is shown again, so the dialog is hidden
  // first and then shown after it is made application-modal.
  modal->hide();
  modal->setWindowModality(Qt::ApplicationModal);
  modal->show();
  // The main window is made active again, so the box can only find the dialog through its
  // modality, not through activation.
  QApplication::setActiveWindow(principal);
  const auto caixa = plataforma::montarCaixa({"Código Inválido", {}, {}, {}, {}});
  EXPECT_EQ(caixa->parentWidget(), modal);
  // Nothing kept on top: the box needs no place above other programs.
  EXPECT_FALSE(caixa->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// With no window at all, the box has no owner and no stay-on-top hint.
TEST_F(PlataformaQtTeste, CaixaSemJanelaNenhumaNaoTemDono) {
  const auto caixa = plataforma::montarCaixa(
      {"Não foi possivel localizar o arquivos 'FOTOS.MDB'", Icone::Critico, Botoes::OK, {}, {}});
  EXPECT_EQ(caixa->parentWidget(), nullptr);
  EXPECT_FALSE(caixa->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PlataformaQtTeste, DialogoDeFotosMostraOFiltroUmaVezEmPortugues) {
  // The Qt translation is loaded first, so the dialog's own labels and buttons come out in
  // Portuguese.
  ASSERT_TRUE(plataforma::carregarTraducaoQt(*QCoreApplication::instance()));
  const auto dialogo = plataforma::montarDialogo(
      {TipoDialogo::Abrir, "Escolha a foto", pasta_.path(), FiltroFotos, {}});
  // The dialog must not be native: the findChild lookups below depend on Qt's own widgets.
  EXPECT_TRUE(dialogo->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_TRUE(dialogo->testOption(QFileDialog::HideNameFilterDetails));
  EXPECT_EQ(dialogo->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialogo->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialogo->windowTitle(), "Escolha a foto");
  // Each description is kept whole and Qt appends its patterns in parentheses with ';' turned into
  // spaces, so "*.*" becomes "*".
  EXPECT_EQ(dialogo->nameFilters(),
            QStringList({"Imagens (*.jpg;*.bmp;*.gif;*.pcx) (*.jpg *.bmp *.gif *.pcx)",
                         "Todos Arquivos (*.*) (*)"}));
  EXPECT_EQ(dialogo->selectedNameFilter(), "Imagens (*.jpg;*.bmp;*.gif;*.pcx)");
  // The files listed are those of Qt's patterns, not of the description.
  const auto* arquivos = dialogo->findChild<QFileSystemModel*>();
  ASSERT_NE(arquivos, nullptr);
  EXPECT_EQ(arquivos->nameFilters(), QStringList({"*.jpg", "*.bmp", "*.gif", "*.pcx"}));

  // What the user reads.
  const auto* tipos = dialogo->findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(tipos, nullptr);
  ASSERT_EQ(tipos->count(), 2);
  EXPECT_EQ(tipos->currentText(), "Imagens (*.jpg;*.bmp;*.gif;*.pcx)");
  EXPECT_EQ(tipos->itemText(1), "Todos Arquivos (*.*)");
  // When a label is missing, its name goes into the failing comparison instead of a null
  // dereference.
  const auto rotulo = [&](const char* nome) {
    const auto* r = dialogo->findChild<QLabel*>(nome);
    return r ? r->text() : QString("(sem %1)").arg(nome);
  };
  EXPECT_EQ(rotulo("lookInLabel"), "Procurar em:");
  EXPECT_EQ(rotulo("fileNameLabel"), "&Nome do arquivo:");
  EXPECT_EQ(rotulo("fileTypeLabel"), "Arquivos do tipo:");
  const auto* botoes = dialogo->findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(botoes, nullptr);
  ASSERT_NE(botoes->button(QDialogButtonBox::Cancel), nullptr);
  EXPECT_EQ(botoes->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
  ASSERT_NE(botoes->button(QDialogButtonBox::Open), nullptr);
  EXPECT_EQ(botoes->button(QDialogButtonBox::Open)->text(), "&Abrir");
}

// The save dialog joins the initial file name to the folder given, so selectedFiles holds
// pasta_/Produtos.xls. The folder dialog lists directories only.
TEST_F(PlataformaQtTeste, DialogosDeSalvarEDePasta) {
  const auto salvar = plataforma::montarDialogo(
      {TipoDialogo::Salvar, "Salvar", pasta_.path(), "Planilhas|*.xls", "Produtos.xls"});
  EXPECT_EQ(salvar->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(salvar->nameFilters(), QStringList({"Planilhas (*.xls)"}));
  ASSERT_EQ(salvar->selectedFiles().size(), 1);
  EXPECT_EQ(salvar->selectedFiles().first(), pasta_.filePath("Produtos.xls"));

  const auto pasta =
      plataforma::montarDialogo({TipoDialogo::Pasta, "Pasta das fotos", pasta_.path(), {}, {}});
  EXPECT_EQ(pasta->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(pasta->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_TRUE(pasta->testOption(QFileDialog::DontUseNativeDialog));
}

}  // namespace
