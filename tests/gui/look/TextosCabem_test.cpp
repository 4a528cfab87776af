#include "core/look/TemasVisuais.h"
#include "core/platform/EstadoPrograma.h"
#include "gui/access/frm_Cust_Permissoes.h"
#include "gui/access/frm_Cust_Senha.h"
#include "gui/errors/frm_Mensagem.h"
#include "gui/look/FonteInterface.h"
#include "gui/main/Principal.h"
#include "gui/main/frm_Msg_Carregando.h"
#include "gui/main/frm_Msg_Progresso.h"
#include "gui/output/frm_Con_SemRegistros.h"
#include "gui/output/frm_Ope_Exportar_ExcelHtml.h"
#include "tests/support/BaseVavadDeTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

// The windows are laid out in twips for the interface font, "Segoe UI" 8. Built in that font
// (PT Sans in its place), every caption of a control placed by the window keeps to it.
namespace {

QFont fonteInterface() {
  mod_Formulario_Menu::FonteInterface.clear();
  mod_Formulario_Menu::TamanhoFonteInterface = 0;
  mod_Formulario_Menu::pPadroesFonteInterface();
  return QFont(mod_Formulario_Menu::FonteInterface, mod_Formulario_Menu::TamanhoFonteInterface);
}

// A control sized by a layout takes the room its caption needs; only the window's own
// placements are fixed.
bool naDisposicao(const QWidget& controle) {
  const QWidget* pai = controle.parentWidget();
  return pai && pai->layout() && pai->layout()->indexOf(&controle) >= 0;
}

// The captions of a window's controls against the controls' sizes.
class Medicao {
 public:
  explicit Medicao(QWidget& janela) : janela_(janela) {
    QApplication::processEvents();
    for (const QWidget* controle : janela_.findChildren<QWidget*>()) medir(*controle);
    medidos_.sort();
  }

  // The controls whose captions were measured, by name.
  std::string medidos() const { return medidos_.join(", ").toStdString(); }
  // One line per caption that does not fit its control:
  // "<window>/<control> "<caption>": <width|height> N px, has M px".
  std::string faltas() const { return faltas_.join('\n').toStdString(); }

 private:
  void anotar(const QWidget& controle, const QString& texto, const char* medida, int precisa,
              int tem) {
    medidos_ << controle.objectName();
    if (precisa <= tem) return;
    faltas_ << QStringLiteral("%1/%2 \"%3\": %4 %5 px, has %6 px")
                   .arg(janela_.objectName(), controle.objectName(), texto, QLatin1String(medida))
                   .arg(precisa)
                   .arg(tem);
  }

  void medir(const QWidget& controle) {
    if (const auto* barra = qobject_cast<const QToolBar*>(&controle)) {
      // A button that does not fit is moved into the bar's overflow menu.
      QStringList textos;
      for (const QAction* acao : barra->actions())
        if (!acao->isSeparator()) textos << acao->text();
      anotar(*barra, textos.join(" | "), "width", barra->sizeHint().width(), barra->width());
      return;
    }
    if (const auto* abas = qobject_cast<const QTabWidget*>(&controle)) {
      QStringList textos;
      for (int i = 0; i < abas->count(); ++i) textos << abas->tabText(i);
      // Wider than the control, the tabs scroll.
      anotar(*abas, textos.join(" | "), "width", abas->tabBar()->sizeHint().width(), abas->width());
      return;
    }
    if (naDisposicao(controle)) return;
    if (const auto* rotulo = qobject_cast<const QLabel*>(&controle)) {
      if (rotulo->text().isEmpty()) return;
      if (rotulo->wordWrap())
        anotar(*rotulo, rotulo->text(), "height", rotulo->heightForWidth(rotulo->width()),
               rotulo->height());
      else
        anotar(*rotulo, rotulo->text(), "width", rotulo->sizeHint().width(), rotulo->width());
    } else if (const auto* botao = qobject_cast<const QPushButton*>(&controle)) {
      if (botao->text().isEmpty()) return;
      // The caption is drawn inside the button's frame.
      QStyleOptionButton opcao;
      opcao.initFrom(botao);
      if (botao->isDefault()) opcao.features |= QStyleOptionButton::DefaultButton;
      if (botao->autoDefault()) opcao.features |= QStyleOptionButton::AutoDefaultButton;
      const QRect dentro =
          botao->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, botao);
      const int texto = botao->fontMetrics().size(Qt::TextShowMnemonic, botao->text()).width();
      anotar(*botao, botao->text(), "width", texto, dentro.width());
    } else if (qobject_cast<const QCheckBox*>(&controle) ||
               qobject_cast<const QRadioButton*>(&controle) ||
               qobject_cast<const QToolButton*>(&controle)) {
      const auto& botao = static_cast<const QAbstractButton&>(controle);
      if (botao.text().isEmpty()) return;
      // The indicator or icon, the spacing and the caption.
      anotar(botao, botao.text(), "width", botao.sizeHint().width(), botao.width());
    } else if (const auto* grupo = qobject_cast<const QGroupBox*>(&controle)) {
      if (grupo->title().isEmpty()) return;
      anotar(*grupo, grupo->title(), "width", grupo->minimumSizeHint().width(), grupo->width());
    }
  }

  const QWidget& janela_;
  QStringList medidos_;
  QStringList faltas_;
};

// Windows are built in the interface font from their first moment, as the program gives it.
class TextosCabem : public TesteComVavad {
 protected:
  void SetUp() override {
    TesteComVavad::SetUp();
    CaminhoAplicativo = caminho("");
    fonte_ = fonteInterface();
    anterior_ = QApplication::font();
    QApplication::setFont(fonte_);
  }
  void TearDown() override {
    QList<QPointer<QWidget>> listas;
    for (QWidget* janela : QApplication::topLevelWidgets())
      if (janela->objectName() == "frm_Con_SemRegistros") listas << janela;
    for (const QPointer<QWidget>& janela : listas) delete janela.data();
    QApplication::setFont(anterior_);
    CaminhoAplicativo.clear();
    mod_Formulario_Menu::FonteInterface.clear();
    mod_Formulario_Menu::TamanhoFonteInterface = 0;
    TesteComVavad::TearDown();
  }

  QFont fonte_;
  QFont anterior_;
};

TEST_F(TextosCabem, SegoeUiDesenhadaEmPtSans) {
  EXPECT_EQ(fonte_.family().toStdString(), "Segoe UI");
  EXPECT_EQ(fonte_.pointSize(), 8);
  // Installed by scripts/setup (package fonts-paratype).
  EXPECT_EQ(QFontInfo(fonte_).family().toStdString(), "PT Sans");
}

TEST_F(TextosCabem, SemASubstitutaNadaMuda) {
  const QFont pedida("Vavad Fonte Ausente", 8);
  const QString antes = QFontInfo(pedida).family();
  EXPECT_FALSE(pMapearFonte("Vavad Fonte Ausente", "Vavad Outra Ausente"));
  EXPECT_TRUE(QFont::substitutes("Vavad Fonte Ausente").isEmpty());
  EXPECT_EQ(QFontInfo(pedida).family().toStdString(), antes.toStdString());
}

TEST_F(TextosCabem, FonteInstaladaNaoESubstituida) {
  // A user who has the real font keeps it.
  EXPECT_FALSE(pMapearFonte("PT Sans", "DejaVu Sans"));
  EXPECT_TRUE(QFont::substitutes("PT Sans").isEmpty());
  EXPECT_EQ(QFontInfo(QFont("PT Sans", 8)).family().toStdString(), "PT Sans");
}

TEST_F(TextosCabem, Principal) {
  Principal janela;
  janela.show();
  const Medicao medicao(janela);
  EXPECT_EQ(medicao.medidos(),
            "Command1, Command2, Command5, Command6, Label1(0), SSTab1, botLimpar, "
            "botSemRegistros, botSincronizar, btnWebCam");
  EXPECT_EQ(medicao.faltas(), "");
}

TEST_F(TextosCabem, Login) {
  frm_Cust_Senha janela(QString{});
  janela.LbCaption->setText("Vavad");
  // Shown when a fingerprint reader is ready.
  janela.lblLeitor->show();
  janela.show();
  const Medicao medicao(janela);
  EXPECT_EQ(medicao.medidos(),
            "Botao_Ok, Botao_cancela, Label1_0, Label1_1, Label1_2, LbCaption, "
            "botao_Permissoes, lblLeitor");
  EXPECT_EQ(medicao.faltas(), "");
}

TEST_F(TextosCabem, Permissoes) {
  frm_Cust_Permissoes janela;
  janela.show();
  const Medicao medicao(janela);
  EXPECT_EQ(medicao.medidos(), "Botao_Ok, Label1, LbMestre");
  EXPECT_EQ(medicao.faltas(), "");
}

TEST_F(TextosCabem, Mensagem) {
  frm_Mensagem janela;
  for (QWidget* frame : {janela.Frame1, janela.Frame2, janela.Frame3}) frame->show();
  janela.show();
  // The messages' own labels are in fonts of their own and wrap.
  const Medicao medicao(janela);
  EXPECT_EQ(medicao.medidos(), "Botao_Cancelar");
  EXPECT_EQ(medicao.faltas(), "");
}

TEST_F(TextosCabem, Carregando) {
  frm_Msg_Carregando janela;
  janela.show();
  const Medicao medicao(janela);
  EXPECT_EQ(medicao.medidos(), "Label1");
  EXPECT_EQ(medicao.faltas(), "");
}

TEST_F(TextosCabem, ProgressoDaSincronizacaoEDaLimpeza) {
  for (const bool sincronizacao : {true, false}) {
    frm_Msg_Progresso janela(sincronizacao);
    janela.show();
    janela.continuar(12345, 67890, "X");
    janela.cmdCancelar->click();
    EXPECT_EQ(janela.lblContagem->text().toStdString(), "12.345 de 67.890");
    EXPECT_EQ(janela.lblAtual->text().toStdString(), "Interrompendo ...");
    const Medicao medicao(janela);
    EXPECT_EQ(medicao.medidos(), "Label1, cmdCancelar, lblAtual, lblContagem");
    EXPECT_EQ(medicao.faltas(), "") << sincronizacao;
  }
}

TEST_F(TextosCabem, SemRegistrosEExportacao) {
  frm_Con_SemRegistros* lista =
      frm_Con_SemRegistros::mostrar(1, frm_Con_SemRegistros::Lista::SemFotos, nullptr);
  // Its caption and grid are in a layout; the toolbar spans the window.
  const Medicao naLista(*lista);
  EXPECT_EQ(naLista.medidos(), "CommandBars");
  EXPECT_EQ(naLista.faltas(), "");

  frm_Ope_Exportar_ExcelHtml exportar(lista->grade(), "Produtos", lista);
  exportar.Criar_Menu_Consulta();
  exportar.show();
  const auto conferir = [&exportar](const char* status) {
    EXPECT_EQ(exportar.lblStatus->text().toStdString(), status);
    const Medicao medicao(exportar);
    EXPECT_EQ(medicao.medidos(), "Botao_ok, CommandBars, lblStatus");
    EXPECT_EQ(medicao.faltas(), "") << status;
  };
  conferir("Exporta dados para o Microsoft Excel");
  exportar.Executar_Comando(frm_Ope_Exportar_ExcelHtml::CmdHtml);
  conferir("Exporta dados para Página WEB");
  exportar.Imprimir_Form(true);
  conferir("Criando arquivo, aguarde ...");
}

}  // namespace
