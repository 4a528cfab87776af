/*
 * Tests for the main window built by Principal: each named child control's class, caption and
 * parent; the title and tab captions; a fixed size taken from the design size in twips; which
 * buttons and frames show on each tab; that controls fit inside their parents; and that the photo
 * box and the layout return after being disturbed. The fixture shows the window before each test,
 * so isVisible reports what a user would see. Controls are looked up by object name, and lookups
 * go through one helper that records a failure for a missing name.
 */
#include "gui/main/Principal.h"
#include "core/look/LayoutPrincipal.h"
#include "core/platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

// gtest uses this overload to print rectangles in failure messages as coordinates instead of raw
// bytes.
static void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {

// The seven push buttons whose visibility depends on the current tab, shared by the visibility and
// placement tests.
const char* const Botoes[] = {"botSincronizar", "botLimpar", "btnWebCam",      "Command1",
                              "Command2",       "Command5",  "botSemRegistros"};

class PrincipalTeste : public ::testing::Test {
 protected:
  // Without show() every child would report isVisible() false, whatever tab is current.
  void SetUp() override { janela_.show(); }

  // EXPECT rather than ASSERT, so a missing name is reported and nullptr comes back; the caption
  // loop skips such a control instead of stopping.
  QWidget* controle(const QString& nome) {
    auto* c = janela_.findChild<QWidget*>(nome);
    EXPECT_NE(c, nullptr) << qPrintable(nome);
    return c;
  }
  QTabWidget* abas() { return janela_.findChild<QTabWidget*>(QStringLiteral("SSTab1")); }
  // Where a control lies on the window, in pixels.
  QRect naJanela(const QString& nome) {
    // Mapping the control's origin to the window gives rectangles in one coordinate system, so
    // controls with different parents can be compared.
    QWidget* c = controle(nome);
    return {c->mapTo(&janela_, QPoint(0, 0)), c->size()};
  }

  Principal janela_;
};

TEST_F(PrincipalTeste, CadaControleComSeuNomeTipoELegenda) {
  struct Caso {
    const char* nome;
    const char* tipo;
    // An empty string is still checked: the control's text must be empty.
    const char* legenda;  // nullptr: none to check
  };
  const Caso casos[] = {
      {"SSTab1", "QTabWidget", nullptr},
      {"TabControlPage(0)", "QWidget", nullptr},
      {"Label1(0)", "QLabel", "Caminho:"},
      {"txArquivo", "QLineEdit", ""},
      {"imgAbrir", "QLabel", nullptr},
      {"Command6", "QPushButton", "&Gravar"},
      {"Frame(0)", "QFrame", nullptr},
      {"Frame(1)", "QFrame", nullptr},
      {"Frame(2)", "QFrame", nullptr},
      {"Frame(3)", "QFrame", nullptr},
      {"Frame(4)", "QFrame", nullptr},
      {"TxCodigo", "QLineEdit", ""},
      {"ComboPro", "ComboDuasColunas", nullptr},
      {"ComboCli", "ComboDuasColunas", nullptr},
      {"ComboFunc", "ComboDuasColunas", nullptr},
      {"ComboForn", "ComboDuasColunas", nullptr},
      {"Imagem(0)", "QLabel", nullptr},
      {"Imagem(1)", "QLabel", nullptr},
      {"Imagem(2)", "QLabel", nullptr},
      {"Imagem(3)", "QLabel", nullptr},
      {"Borda(0)", "QLabel", nullptr},
      {"Borda(1)", "QLabel", nullptr},
      {"Borda(2)", "QLabel", nullptr},
      {"Borda(3)", "QLabel", nullptr},
      {"Picture1", "QGroupBox", nullptr},
      {"botSincronizar", "QPushButton", "&Sincronizar"},
      {"botLimpar", "QPushButton", "&Limpar"},
      {"btnWebCam", "QPushButton", "&WebCam"},
      {"Command1", "QPushButton", "C&arregar Foto"},
      {"Command2", "QPushButton", "&Retirar Foto"},
      {"Command5", "QPushButton", "Fo&to Original"},
      {"botSemRegistros", "QPushButton", "S&em Registros"},
      {"Picture2", "QLabel", nullptr},
      {"PictureSalvar", "QLabel", nullptr},
  };
  for (const Caso& c : casos) {
    QWidget* w = controle(c.nome);
    if (!w) continue;
    // inherits() accepts subclasses too, and the message names the actual class when it fails.
    EXPECT_TRUE(w->inherits(c.tipo)) << c.nome << " é " << w->metaObject()->className();
    if (c.legenda) {
      // The "text" property covers QLabel, QLineEdit and QPushButton alike.
      EXPECT_EQ(w->property("text").toString(), QString::fromUtf8(c.legenda)) << c.nome;
    }
  }

  // The contents of each frame belong to it.
  const char* const quadros[][2] = {{"TxCodigo", "Frame(1)"},  {"ComboPro", "Frame(1)"},
                                    {"Imagem(0)", "Frame(1)"}, {"Borda(0)", "Frame(1)"},
                                    {"ComboCli", "Frame(2)"},  {"Imagem(1)", "Frame(2)"},
                                    {"ComboFunc", "Frame(3)"}, {"Borda(2)", "Frame(3)"},
                                    {"ComboForn", "Frame(4)"}, {"Imagem(3)", "Frame(4)"}};
  // Checks the direct parent, not just an ancestor, so a control placed on the tab page instead of
  // its frame fails.
  for (const auto& par : quadros)
    EXPECT_EQ(controle(par[0])->parentWidget(), controle(par[1])) << par[0];
  EXPECT_EQ(controle("Command6")->parentWidget(), controle("TabControlPage(0)"));
}

TEST_F(PrincipalTeste, JanelaEAbasComoProjetadas) {
  EXPECT_EQ(janela_.windowTitle(), tituloPrincipal());
  QTabWidget* a = abas();
  ASSERT_NE(a, nullptr);
  QStringList legendas;
  for (int i = 0; i < a->count(); ++i) legendas << a->tabText(i);
  EXPECT_EQ(legendas, QStringList({"&Origem das fotos", "&Produtos", "&Clientes",
                                   QString::fromUtf8("&Funcionários"), "F&ornecedores"}));
  EXPECT_EQ(a->widget(0), controle("TabControlPage(0)"));

  // The design size is in twips, converted at the screen's dpi; equal minimum and maximum mean the
  // window cannot be resized.
  const QSize projeto = twips::paraPixels(TamanhoProjetoPrincipal, twips::dpiTela());
  EXPECT_EQ(janela_.minimumSize(), projeto);
  EXPECT_EQ(janela_.maximumSize(), projeto);
  EXPECT_FALSE(janela_.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(janela_.palette().color(QPalette::Window), QColor(Qt::white));

  auto* txArquivo = qobject_cast<QLineEdit*>(controle("txArquivo"));
  auto* TxCodigo = qobject_cast<QLineEdit*>(controle("TxCodigo"));
  ASSERT_TRUE(txArquivo && TxCodigo);
  EXPECT_FALSE(txArquivo->isEnabled());
  EXPECT_EQ(txArquivo->maxLength(), 100);
  EXPECT_EQ(TxCodigo->maxLength(), 40);
  EXPECT_EQ(controle("imgAbrir")->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(controle("PictureSalvar")->isVisible());
  // Picture2 must already hold an image once the window is built.
  EXPECT_FALSE(qobject_cast<QLabel*>(controle("Picture2"))->pixmap().isNull());
}

TEST_F(PrincipalTeste, TrocarDeAbaMostraOQuadroEOsBotoesDaAba) {
  const QStringList todos(std::begin(Botoes), std::end(Botoes));
  const QStringList cinco = {"btnWebCam", "Command1", "Command2", "Command5", "botSemRegistros"};
  struct Caso {
    int aba;
    QStringList visiveis;
  };
  // Tab 0 first as the window starts, and again on the way back.
  const Caso casos[] = {{0, {}},    {1, todos}, {2, cinco}, {3, cinco},
                        {4, cinco}, {1, todos}, {0, {}}};
  for (const Caso& c : casos) {
    abas()->setCurrentIndex(c.aba);
    for (const char* botao : Botoes)
      EXPECT_EQ(controle(botao)->isVisible(), c.visiveis.contains(botao))
          << botao << " na aba " << c.aba;
    // Picture1 shows on every photo tab (1 to 4) and never on tab 0.
    EXPECT_EQ(controle("Picture1")->isVisible(), c.aba > 0) << "aba " << c.aba;
    for (int i = 0; i < 5; ++i) {
      // Only the frame whose number equals the current tab shows; Frame(0) is expected hidden even
      // on tab 0. On tab 3, for example, only Frame(3) is visible.
      EXPECT_EQ(controle(QStringLiteral("Frame(%1)").arg(i))->isVisible(), i > 0 && i == c.aba)
          << "Frame(" << i << ") na aba " << c.aba;
    }
  }
}

TEST_F(PrincipalTeste, BotoesPorCimaDentroDePicture1ForaDaFoto) {
  // Tab n shows photo n - 1, so tab 1 checks against Borda(0) and tab 4 against Borda(3).
  for (int aba = 1; aba <= 4; ++aba) {
    abas()->setCurrentIndex(aba);
    const QRect moldura = naJanela("Picture1");
    const QRect foto = naJanela(QStringLiteral("Borda(%1)").arg(aba - 1));
    for (const char* botao : Botoes) {
      QWidget* b = controle(botao);
      if (!b->isVisible()) continue;
      const QRect r = naJanela(botao);
      EXPECT_TRUE(moldura.contains(r)) << botao << " na aba " << aba;
      EXPECT_FALSE(foto.intersects(r)) << botao << " na aba " << aba;
      // childAt at the button's centre must return the button itself, so no sibling is drawn over
      // it.
      EXPECT_EQ(janela_.childAt(r.center()), b) << botao << " coberto na aba " << aba;
    }
  }
}

TEST_F(PrincipalTeste, CadaControleCabeOndeEsta) {
  for (const char* nome :
       {"Label1(0)", "txArquivo", "imgAbrir", "Command6", "Frame(1)", "TxCodigo", "ComboPro",
        "ComboCli", "ComboFunc", "ComboForn", "Borda(0)", "Borda(1)", "Borda(2)", "Borda(3)",
        "Picture1", "Picture2", "botSincronizar", "botSemRegistros"}) {
    QWidget* c = controle(nome);
    // geometry() is in the parent's coordinates, so it can be compared directly with the parent's
    // rect().
    EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << nome;
  }
  // Every caption of the tab bar shows, with no scroll buttons.
  const QTabBar* barra = abas()->tabBar();
  // If the last tab ends within the bar's width, all the captions fit without scroll buttons.
  EXPECT_LE(barra->tabRect(barra->count() - 1).right(), barra->width());
  // Picture2 lies entirely above the tab widget.
  EXPECT_LE(naJanela("Picture2").bottom(), naJanela("SSTab1").top());
}

TEST_F(PrincipalTeste, CaixaDaFotoEhAAreaDaImagem) {
  const double dpi = twips::dpiTela();
  for (int k = 0; k < 4; ++k) {
    QWidget* imagem = controle(QStringLiteral("Imagem(%1)").arg(k));
    QWidget* borda = controle(QStringLiteral("Borda(%1)").arg(k));
    // Every image takes the box returned by caixaFoto(), converted from twips at the screen's dpi,
    // and its border has the same geometry.
    EXPECT_EQ(imagem->geometry(), twips::paraPixels(janela_.caixaFoto(), dpi)) << k;
    EXPECT_EQ(borda->geometry(), imagem->geometry()) << k;
    EXPECT_FALSE(borda->isHidden()) << k;
  }

  // A fitted photo leaves Imagem(0) lower; the next layout (as after minimise and restore)
  // keeps the whole box, however often it runs.
  QWidget* imagem = controle("Imagem(0)");
  const QRect caixa = janela_.caixaFoto();
  const int topo = imagem->y();
  // Three rounds: each pushes the image 10 px down and relays out, and the top must return to its
  // first value. The box must not be derived from where the image currently sits, or it would
  // drift further each round.
  for (int vez = 0; vez < 3; ++vez) {
    imagem->move(imagem->x(), topo + 10);
    janela_.aplicarLayout();
    EXPECT_EQ(imagem->y(), topo);
    EXPECT_EQ(janela_.caixaFoto(), caixa) << vez;
  }
}

TEST_F(PrincipalTeste, RestaurarDeMinimizadaRefazOLayout) {
  QWidget* botao = controle("Command1");
  const QRect antes = botao->geometry();
  // Command1 is moved out of place; minimising and then restoring must lay the window out again
  // and put it back.
  botao->move(0, 0);
  janela_.setWindowState(Qt::WindowMinimized);
  janela_.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(botao->geometry(), antes);
}

}  // namespace
