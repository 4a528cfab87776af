#include "core/access/mod_Cust_Modulo.h"
#include "core/look/TemasVisuais.h"
#include "core/platform/EstadoPrograma.h"
#include "gui/look/Aparencia.h"
#include "gui/look/BarraPadrao.h"
#include "gui/look/MenuTemas.h"
#include "tests/support/BaseZenfaDeTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

// Themes as the user sees them: the look each library gives every window, the fallbacks when a
// library is missing or damaged, what formatting does to a window's controls, and a theme
// chosen from the menu.
namespace {

using namespace mod_Formulario_Menu;

// The libraries this build made, copied into the program folder of the test.
class TemasNaPastaDoPrograma : public TesteComBaseZenfa {
 protected:
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    QDir().mkpath(caminho("Dlls"));
    corAntes_ = CorLinhaImpar;
  }
  void TearDown() override {
    UsuarioAtual = {};
    BancoAberto = false;
    CorLinhaImpar = corAntes_;
    TesteComBaseZenfa::TearDown();
  }
  void instalar(const QString& nome, const QString& comoNome = {}) {
    const QString destino = caminho("Dlls/" + (comoNome.isEmpty() ? nome : comoNome));
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(QString(VAVAD_PASTA_DLLS) + "/" + nome, destino)) << qPrintable(nome);
  }
  static QString janela() { return QApplication::palette().color(QPalette::Window).name(); }
  static std::int32_t aplicar(std::int32_t tema) {
    UsuarioAtual.Tema = tema;
    aparencia().pAplicarTema(UsuarioAtual.Tema);
    return UsuarioAtual.Tema;
  }

 private:
  std::uint32_t corAntes_ = 0;
};

TEST_F(TemasNaPastaDoPrograma, CadaTemaDaSuaCor) {
  instalar("Office2007.dll");
  instalar("Office2010.dll");
  instalar("Office2013.dll");
  const struct {
    std::int32_t tema;
    const char* janela;
    const char* barra;  // the toolbars' gradient starts with it
    std::uint32_t linhaImpar;
  } casos[] = {
      {2890, "#d5e4f3", "#e3efff", 0xFCEADC},                                          // blue
      {2891, "#e6e8ec", "#f7f8f9", 0xEEECEA},                                          // silver
      {2892, "#d4d4d4", "#5d5d5d", 0xE5E5E5},                                          // black
      {2893, "#d7e5eb", "#e8f2f5", 0xEEECEA},                                          // aqua
      {2897, "#cfcfcf", "#6a6a6a", 0xE5E5E5}, {2899, "#ffffff", "#ffffff", 0xEEECEA},  // white
      {2901, "#d4d0c8", "#d4d0c8", 0xFCEADC},  // the plain looks need no library
      {2903, "#ece9d8", "#ddecfe", 0xFCEADC},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(aplicar(caso.tema), caso.tema);
    EXPECT_EQ(janela(), caso.janela) << caso.tema;
    EXPECT_TRUE(qApp->styleSheet().contains(QString("stop:0 %1").arg(caso.barra))) << caso.tema;
    EXPECT_EQ(CorLinhaImpar, caso.linhaImpar) << caso.tema;
  }
  // The system's look: the style's own palette, no style sheet.
  EXPECT_EQ(aplicar(2900), 2900);
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(TemasNaPastaDoPrograma, PadraoConformeABibliotecaBranca) {
  EXPECT_EQ(aplicar(0), 2902);
  EXPECT_EQ(janela(), "#ece9d8");
  instalar("Office2013.dll");
  EXPECT_EQ(aplicar(0), 2899);
  EXPECT_EQ(janela(), "#ffffff");
}

TEST_F(TemasNaPastaDoPrograma, BibliotecaAusenteOuDanificadaCaiNoTemaSimples) {
  // Missing.
  EXPECT_EQ(aplicar(2897), 2902);
  EXPECT_EQ(CorLinhaImpar, 0xFCEADCu);
  // Not a resource file at all.
  QFile lixo(caminho("Dlls/Office2010.dll"));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("MZ\x90\x00 not a theme library");
  lixo.close();
  EXPECT_EQ(aplicar(2897), 2902);
  EXPECT_EQ(janela(), "#ece9d8");
  EXPECT_EQ(CorLinhaImpar, 0xFCEADCu);
  // A sound library without the theme's style file.
  instalar("Office2013.dll", "Office2010.dll");
  EXPECT_EQ(aplicar(2896), 2902);
  EXPECT_EQ(janela(), "#ece9d8");
  // Cut short.
  instalar("Office2010.dll");
  QFile curta(caminho("Dlls/Office2010.dll"));
  ASSERT_TRUE(curta.resize(curta.size() / 2));
  EXPECT_EQ(aplicar(2897), 2902);
}

// A window with one control of each kind formatting touches.
struct JanelaDeTeste {
  QWidget janela;
  QGroupBox* quadro = new QGroupBox("Quadro", &janela);
  QCheckBox* caixa = new QCheckBox("&Mostrar somente os ativos", quadro);
  QLabel* rotulo = new QLabel("Nome:", &janela);
  QLineEdit* campo = new QLineEdit(&janela);
  QProgressBar* barra = new QProgressBar(&janela);
  QTableView* grade = new QTableView(&janela);

  JanelaDeTeste() {
    // Each control with a font of its own, as a designed window has.
    for (QWidget* controle : janela.findChildren<QWidget*>())
      controle->setFont(QFont("DejaVu Sans", 12));
    caixa->setGeometry(10, 20, 40, 20);
    rotulo->setAutoFillBackground(true);
  }
};

TEST_F(TemasNaPastaDoPrograma, FormatarAJanela) {
  instalar("Office2013.dll");
  BancoAberto = true;
  aplicar(2899);
  JanelaDeTeste t;
  aparencia().pFormatarFormulario(t.janela, false, false, false, false);
  EXPECT_EQ(t.janela.palette().color(QPalette::Window).name(), "#ffffff");
  EXPECT_EQ(t.quadro->palette().color(QPalette::Window).name(), "#ffffff");
  EXPECT_EQ(t.janela.font().family(), "Segoe UI");
  EXPECT_EQ(t.campo->font().pointSize(), 8);
  EXPECT_FALSE(t.rotulo->autoFillBackground());
  // The caption's width and 450 twips (30 pixels at 96 dpi) beside it.
  EXPECT_EQ(t.caixa->width(),
            t.caixa->fontMetrics().horizontalAdvance("Mostrar somente os ativos") + 30);
  // &HCF9365.
  EXPECT_EQ(t.barra->palette().color(QPalette::Highlight).name(), "#6593cf");
  // Odd rows in the theme's colour (&HEEECEA), 269.86 twips high (18 pixels).
  EXPECT_TRUE(t.grade->alternatingRowColors());
  EXPECT_EQ(t.grade->palette().color(QPalette::AlternateBase).name(), "#eaecee");
  EXPECT_EQ(t.grade->verticalHeader()->defaultSectionSize(), 18);

  // Another theme: button face, and the grids left alone when asked.
  aplicar(2901);
  JanelaDeTeste outra;
  aparencia().pFormatarFormulario(outra.janela, false, true, false, true);
  EXPECT_EQ(outra.janela.palette().color(QPalette::Window).name(), "#d4d0c8");
  EXPECT_EQ(outra.campo->font().pointSize(), 12);
  EXPECT_FALSE(outra.grade->alternatingRowColors());
}

// The toolbar's buttons are added after the window was formatted, in its font.
TEST_F(TemasNaPastaDoPrograma, BotoesDaBarraNaFonteDaInterface) {
  BancoAberto = true;
  aplicar(2892);
  QWidget janela;
  QToolBar* barra = pCriarBarraPadrao(janela, true);
  aparencia().pFormatarFormulario(janela, false, false, false, false);
  pAdicionarBotao(*barra, 74, "Imprimir", "Imprimir", true, false);
  auto* botao = qobject_cast<QToolButton*>(barra->widgetForAction(barra->actions().first()));
  ASSERT_TRUE(botao);
  EXPECT_EQ(botao->font().family(), "Segoe UI");
  EXPECT_EQ(botao->font().pointSize(), 8);
}

TEST_F(TemasNaPastaDoPrograma, SemBancoAbertoAFonteFica) {
  JanelaDeTeste t;
  aparencia().pFormatarFormulario(t.janela, false, false, false, false);
  EXPECT_EQ(t.campo->font().family(), "DejaVu Sans");
  EXPECT_EQ(t.caixa->width(), 40);
}

TEST_F(TemasNaPastaDoPrograma, TemaEscolhidoMudaTodasAsJanelasEFicaGuardado) {
  instalar("Office2007.dll");
  instalar("Office2013.dll");
  UsuarioAtual.Codigo = 2;
  aplicar(2890);
  JanelaDeTeste primeira, segunda;
  aparencia().pFormatarFormulario(primeira.janela, false, false, false, false);
  aparencia().Inicializar(segunda.janela, false, false, false, false, false);
  EXPECT_EQ(primeira.janela.palette().color(QPalette::Window).name(), "#d5e4f3");

  menu_temas::pEscolherTema(2899);
  for (const JanelaDeTeste* t : {&primeira, &segunda}) {
    EXPECT_EQ(t->janela.palette().color(QPalette::Window).name(), "#ffffff");
    EXPECT_EQ(t->grade->palette().color(QPalette::AlternateBase).name(), "#eaecee");
  }
  EXPECT_EQ(ler("SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = 2").toInt(), 2899);

  // Back on button face, in the blue theme's colour.
  menu_temas::pEscolherTema(2890);
  EXPECT_EQ(segunda.janela.palette().color(QPalette::Window).name(), "#d5e4f3");
  EXPECT_EQ(segunda.caixa->palette().color(QPalette::Window).name(), "#d5e4f3");
}

TEST_F(TemasNaPastaDoPrograma, MenuListaOsTemasPresentes) {
  instalar("Office2010.dll");
  UsuarioAtual.Codigo = 2;
  aplicar(2896);
  QWidget origem;
  QStringList itens;
  QTimer::singleShot(0, [&itens] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* acao : menu->actions()) itens << acao->text() + (acao->isChecked() ? " *" : "");
    // Chooses the black one.
    menu->setActiveAction(menu->actions().at(2));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  menu_temas::pMostrarMenuTemas(origem, {0, 0});
  EXPECT_EQ(itens.join(", "),
            "Azul (2010), Prata (2010) *, Preto (2010), Sistema, Clássico (2000), Simples (XP), "
            "Azul simples (2003)");
  EXPECT_EQ(UsuarioAtual.Tema, 2897);
  EXPECT_EQ(ler("SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = 2").toInt(), 2897);
}

}  // namespace
