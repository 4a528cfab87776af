/*
 * Exercises AtualizaCombo, a combo filled from a table query with a refresh button beside it,
 * against the fixture's test database. The fixture builds a fresh window holding a text box and
 * the combo set up for Tabela_Categ. Tests drive the combo through ReadProperties, Atualizar,
 * showing the window, focus, keys and clicks. They then check its rows, codes and selection, its
 * signals, and the pointer changes and messages recorded by plataforma_, plus the SQL captured in
 * enviados. Program-wide globals such as UsuarioAtual, BancoAberto and CaminhoAplicativo are set
 * per test and restored in TearDown, and a second fixture covers failures to open the program's
 * database file.
 */
#include "gui/controls/AtualizaCombo.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "core/db/jet/MotorJet.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Twips.h"
#include "gui/controls/BotaoAtualizar.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/look/CorFundo.h"
#include "tests/support/BaseZenfaDeTeste.h"
#include "tools/builders/FabricaBancos.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using plataforma::Icone;
using plataforma::Ponteiro;

// Rows expected after a sorted load: the " (Todas)" first row built from PrimeiraLinha "Todas",
// then the names in alphabetical order, which puts the inserted "Acessórios" ahead of the three
// fixture rows.
const QStringList Categorias = {" (Todas)", "Acessórios", "Categoria 1", "Categoria 2",
                                "Categoria 3"};

// The next widget that Tab reaches.
QWidget* proximoNoTab(QWidget* w) {
  // Walks the focus chain and skips every widget with Qt::NoFocus, so frames and labels between
  // the text box and the combo's parts do not count as Tab stops.
  do w = w->nextInFocusChain();
  while (w->focusPolicy() == Qt::NoFocus);
  return w;
}

// A combo of the categories on a window, after a text box that has the focus first;
// category 4 sorts before the fixture's three.
class AtualizaComboTeste : public TesteComBaseZenfa {
 protected:
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    CaminhoAplicativo = caminho("");  // where the error log goes
    // Code 4 gets a name that sorts first, so a list equal to Categorias shows the combo sorted
    // the rows rather than keeping the order the query returned.
    executar("INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (4, 'Acessórios')");
    // Cleared after the insert so tests see only the SQL that the combo itself sends.
    enviados.clear();
    novaJanela();
  }
  void novaJanela() {
    // Replacing the unique_ptr destroys any previous window, and with it the text box and combo it
    // parents, so antes and combo always point at the newest window's children.
    janela = std::make_unique<QWidget>();
    janela->setObjectName("frm_Teste");
    janela->resize(400, 200);
    // The text box is created before the combo, which puts it earlier in the focus chain; the
    // Tab-order test relies on this.
    antes = new QLineEdit(janela.get());
    antes->setGeometry(0, 100, 100, 20);
    combo = novoCombo();
  }
  void TearDown() override {
    // The window is destroyed first, then the program-wide globals are reset so the next test
    // starts from their defaults.
    janela.reset();
    UsuarioAtual = {};
    BancoAberto = false;
    CaminhoAplicativo.clear();
    TesteComBaseZenfa::TearDown();
  }

  // The new combo is owned by janela through Qt parenting; Campo1 gives the shown text and Campo2
  // the code, matching the "SELECT Nome, Codigo" query seen in TabelaVaziaNuncaConsulta.
  AtualizaCombo* novoCombo() {
    auto* novo = new AtualizaCombo(janela.get());
    novo->setObjectName("cboCategoria");
    novo->setTabela("Tabela_Categ");
    novo->setCampo1("Nome");
    novo->setCampo2("Codigo");
    novo->setMensagem("categorias");
    novo->setPrimeiraLinha("Todas");
    return novo;
  }
  void mostrar() {
    janela->show();
    // Making the window active lets the focus changes and the first-show load run inside
    // processEvents.
    QApplication::setActiveWindow(janela.get());
    QApplication::processEvents();
  }
  static QStringList textos(const AtualizaCombo& c) {
    QStringList lista;
    // Reads through cboAtualiza up to ListCount, so the first row added by PrimeiraLinha is
    // included.
    for (int i = 0; i < c.ListCount(); ++i) lista << c.cboAtualiza->itemText(i);
    return lista;
  }
  static QVariantList codigos(const AtualizaCombo& c) {
    QVariantList lista;
    for (int i = 0; i < c.ListCount(); ++i) lista << c.cboAtualiza->codigoDaLinha(i);
    return lista;
  }

  std::unique_ptr<QWidget> janela;
  QLineEdit* antes = nullptr;
  AtualizaCombo* combo = nullptr;
};

TEST_F(AtualizaComboTeste, AoLerDaJanelaCarregaEEscolheAPrimeiraLinha) {
  UsuarioAtual.Tema = 2899;  // the white theme
  // ReadProperties is the path a window uses to load the control; the pointer is expected to
  // switch to the hourglass and back exactly once.
  combo->ReadProperties();
  EXPECT_TRUE(combo->carregado());
  EXPECT_EQ(textos(*combo), Categorias) << "the combo sorts a list the query does not order";
  // The first row carries code -1, and value() reports the chosen code as a string, "-1" here.
  EXPECT_EQ(codigos(*combo), (QVariantList{-1, 4, 1, 2, 3}));
  EXPECT_EQ(combo->ListIndex(), 0);
  EXPECT_EQ(combo->Codigo(), -1);
  EXPECT_EQ(combo->value(), QVariant("-1"));
  EXPECT_EQ(plataforma_->ponteiros, (QList<Ponteiro>{Ponteiro::Ampulheta, Ponteiro::Normal}));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  // Its own connection: the program's Zenfa database is not asked.
  EXPECT_TRUE(enviados.isEmpty());
  EXPECT_EQ(combo->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(combo->BackColorImage(), 0xFFFFFFu);

  // A query with its own order keeps it, and the combo stops sorting.
  combo->setTabela("Tabela_Categ ORDER BY Codigo");
  // With ORDER BY in the table text, the rows after the first keep code order 1, 2, 3, 4, and
  // ordenada() turns false.
  combo->Atualizar();
  EXPECT_EQ(textos(*combo),
            (QStringList{" (Todas)", "Categoria 1", "Categoria 2", "Categoria 3", "Acessórios"}));
  EXPECT_FALSE(combo->cboAtualiza->ordenada());
}

TEST_F(AtualizaComboTeste, PrimeiraMostraCarregaSemOJanelaPedir) {
  // There is no ReadProperties call: showing the window alone is expected to fill all five rows.
  mostrar();
  EXPECT_TRUE(combo->carregado());
  EXPECT_EQ(combo->ListCount(), 5);
}

TEST_F(AtualizaComboTeste, SemCarregarAoIniciarCarregaNoPrimeiroUso) {
  for (const bool noFoco : {true, false}) {
    SCOPED_TRACE(noFoco ? "on focus" : "when the list opens");
    novaJanela();
    // The loop rebuilds the window for each mode, so the second pass also starts unloaded.
    combo->setCarregarAoInciar(false);
    combo->setCarregarNoGotFocus(noFoco);
    // With this flag the placeholder row shows "Todas" without the " (…)" wrapping seen in
    // Categorias.
    combo->setPrimeiraLinhaRecebidaSemParenteses(true);
    mostrar();
    EXPECT_FALSE(combo->carregado());
    EXPECT_EQ(textos(*combo), QStringList{"Todas"});
    EXPECT_EQ(codigos(*combo), QVariantList{-1});
    EXPECT_EQ(combo->ListIndex(), 0);

    combo->cboAtualiza->setFocus();
    QApplication::processEvents();
    // Focus loads only in the on-focus mode; opening the popup then loads in both modes.
    EXPECT_EQ(combo->carregado(), noFoco);
    combo->cboAtualiza->showPopup();
    combo->cboAtualiza->hidePopup();
    EXPECT_TRUE(combo->carregado());
    EXPECT_EQ(combo->ListCount(), 5);
  }
}

TEST_F(AtualizaComboTeste, TabelaVaziaNuncaConsulta) {
  // An empty table name makes ReadProperties skip the query: no rows, no hourglass and no message.
  combo->setTabela("");
  combo->ReadProperties();
  EXPECT_FALSE(combo->carregado());
  EXPECT_EQ(combo->ListCount(), 0);
  EXPECT_TRUE(plataforma_->ponteiros.isEmpty());
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  // Outside a load it fills through the program's database, which would show the query.
  combo->pCarregarCombo(*combo->cboAtualiza, "", "Nome", "Codigo", "categorias", "Todas", false,
                        false);
  EXPECT_TRUE(enviados.isEmpty());
  EXPECT_EQ(combo->ListCount(), 0);
  // An empty first-line text adds no placeholder row, so only the four table rows arrive, and the
  // query lists Campo1 before Campo2.
  combo->pCarregarCombo(*combo->cboAtualiza, "Tabela_Categ", "Nome", "Codigo", "categorias", "",
                        false, false);
  EXPECT_EQ(enviados, QStringList{"SELECT Nome, Codigo FROM Tabela_Categ"});
  EXPECT_EQ(combo->ListCount(), 4);
}

TEST_F(AtualizaComboTeste, AtualizarMantemOCodigoQueAindaExiste) {
  combo->ReadProperties();
  combo->setCodigo(2);
  ASSERT_EQ(combo->Text(), "Categoria 2");

  // Adding code 5 gives six rows; code 2 is found again, so the selection holds and DataChanged
  // stays false.
  executar("INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (5, 'Bancada')");
  combo->Atualizar();
  EXPECT_EQ(combo->ListCount(), 6);
  EXPECT_EQ(combo->Codigo(), 2);
  EXPECT_EQ(combo->Text(), "Categoria 2");
  EXPECT_FALSE(combo->DataChanged());

  executar("DELETE FROM Tabela_Categ WHERE Codigo = 2");
  // Once code 2 is gone the selection clears to index -1, whose code reads as -1.
  combo->Atualizar();
  EXPECT_EQ(combo->ListCount(), 5);
  EXPECT_EQ(combo->ListIndex(), -1);
  EXPECT_EQ(combo->Codigo(), -1);

  // Nothing chosen is the first row's code, -1: the first row comes back.
  combo->Atualizar();
  EXPECT_EQ(combo->ListIndex(), 0);

  combo->setCodigo(1);
  // With ZerarAoAtualizar set, a refresh drops even a code that still exists and flags the data as
  // changed.
  combo->setZerarAoAtualizar(true);
  combo->Atualizar();
  EXPECT_EQ(combo->ListIndex(), -1);
  EXPECT_EQ(combo->Codigo(), -1);
  EXPECT_TRUE(combo->DataChanged());
}

TEST_F(AtualizaComboTeste, BotaoAtualizaEDevolveOFocoAoCombo) {
  mostrar();
  // The tooltip is "Atualizar " followed by the Mensagem text.
  EXPECT_EQ(combo->botAtualiza->toolTip(), "Atualizar categorias");
  EXPECT_EQ(combo->botAtualiza->cursor().shape(), Qt::PointingHandCursor);
  combo->setCodigo(3);

  executar("INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (5, 'Bancada')");
  // Clicking the button refreshes while keeping code 3, and focus then moves back to the combo
  // box.
  QTest::mouseClick(combo->botAtualiza, Qt::LeftButton);
  EXPECT_EQ(combo->ListCount(), 6);
  EXPECT_EQ(combo->Codigo(), 3);
  EXPECT_TRUE(combo->cboAtualiza->hasFocus());

  for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_Return}) {
    // The new code equals the current row count, which is still free: six rows hold -1 and 1 to 5,
    // so the first pass inserts 6 and the second 7.
    executar(QString("INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (%1, 'Nova')")
                 .arg(combo->ListCount()));
    const int antes = combo->ListCount();
    combo->botAtualiza->setFocus();
    // Space and Return on the focused button each refresh once and hand focus back to the combo.
    QTest::keyClick(combo->botAtualiza, tecla);
    EXPECT_EQ(combo->ListCount(), antes + 1) << tecla;
    EXPECT_TRUE(combo->cboAtualiza->hasFocus()) << tecla;
  }
}

TEST_F(AtualizaComboTeste, CodigoValueTextEListIndex) {
  combo->ReadProperties();
  QSignalSpy cliques(combo, &AtualizaCombo::Click);
  // With no row chosen value() is the integer -1, while a chosen row gives its code as a string,
  // as "3" below.
  combo->setListIndex(-1);
  EXPECT_EQ(combo->Codigo(), -1);
  EXPECT_EQ(combo->value(), QVariant(-1));

  combo->setCodigo(3);
  EXPECT_EQ(combo->Text(), "Categoria 3");
  EXPECT_EQ(combo->value(), QVariant("3"));
  EXPECT_EQ(cliques.count(), 0) << "choosing by code is no click";

  // Unlike setCodigo, setValue counts as a click.
  combo->setValue("1");
  EXPECT_EQ(combo->Codigo(), 1);
  EXPECT_EQ(cliques.count(), 1);

  // Text matching ignores case; text that matches no row clears the selection without a click.
  combo->setText("categoria 2");
  EXPECT_EQ(combo->Codigo(), 2);
  combo->setText("Nenhuma");
  EXPECT_EQ(combo->ListIndex(), -1);
  EXPECT_EQ(cliques.count(), 1);
}

TEST_F(AtualizaComboTeste, TeclasDoComboComCodigosDoWindows) {
  mostrar();
  combo->setCodigo(1);
  QSignalSpy desce(combo, &AtualizaCombo::KeyDown);
  QSignalSpy sobe(combo, &AtualizaCombo::KeyUp);
  QSignalSpy cliques(combo, &AtualizaCombo::Click);
  // Press and release, without the presses of the modifier keys themselves.
  const auto tecla = [this](Qt::Key k, Qt::KeyboardModifiers m) {
    // sendEvent delivers the press and the release synchronously to the inner combo, so the spies
    // have counted them by the time the lambda returns.
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent evento(tipo, k, m);
      QApplication::sendEvent(combo->cboAtualiza, &evento);
    }
  };
  tecla(Qt::Key_Down, Qt::NoModifier);
  tecla(Qt::Key_F2, Qt::ShiftModifier | Qt::ControlModifier);
  tecla(Qt::Key_Return, Qt::NoModifier);
  ASSERT_EQ(desce.count(), 3);
  ASSERT_EQ(sobe.count(), 3);
  // Each pair is the key code and modifier value expected for the key sent at the same position:
  // F2 with Shift and Control is expected as 3. KeyUp is checked only for the key code.
  const QList<QList<int>> esperado = {{40, 0}, {113, 3}, {13, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(desce[i][0].toInt(), esperado[i][0]) << i;
    EXPECT_EQ(desce[i][1].toInt(), esperado[i][1]) << i;
    EXPECT_EQ(sobe[i][0].toInt(), esperado[i][0]) << i;
  }
  // The arrow chose the next row: a click.
  EXPECT_EQ(combo->Codigo(), 2);
  EXPECT_EQ(cliques.count(), 1);
}

TEST_F(AtualizaComboTeste, FalhaDaListaAvisaEMantemAsLinhas) {
  combo->ReadProperties();
  combo->setCodigo(2);
  // A table that does not exist makes this refresh fail after the combo has already loaded.
  combo->setTabela("Tabela_Nada");
  combo->Atualizar();
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "Ocorreu o erro 3078 e a lista de categorias não foi carregada completamente.!\n"
            "(AtualizaCombo.pCarregarCombo)");
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);
  // The failure is also appended to LOGs/Log_Err.txt under CaminhoAplicativo, on one line, with
  // the source written in a prefixed form.
  QFile log(caminho("LOGs/Log_Err.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll())
                  .contains("Ocorreu o erro 3078 e a lista de categorias não foi carregada "
                            "completamente.! (Vavad:AtualizaCombo.pCarregarCombo)"));
  // The failed refresh keeps the old rows and code; the pointer list shows one hourglass for the
  // load and one for the failed refresh.
  EXPECT_EQ(textos(*combo), Categorias);
  EXPECT_EQ(combo->Codigo(), 2);
  EXPECT_EQ(plataforma_->ponteiros, (QList<Ponteiro>{Ponteiro::Ampulheta, Ponteiro::Normal,
                                                     Ponteiro::Ampulheta, Ponteiro::Normal}));
}

TEST_F(AtualizaComboTeste, AlturaDeUmaLinhaEBotaoDeUmLadoOuDoOutro) {
  // All pixel numbers below assume 15 twips per pixel, which holds at 96 dpi.
  ASSERT_EQ(twips::dpiTela(), 96.0);
  // 2625 × 315 twips: 175 × 21 pixels; the combo 2295 (153 px), the button 300 (20 px).
  combo->resize(175, 60);
  // The height is forced to one row, 21 px, whatever height is asked for.
  EXPECT_EQ(combo->size(), QSize(175, 21));
  EXPECT_EQ(combo->cboAtualiza->geometry(), QRect(0, 0, 153, 21));
  // The button sits two pixels right of the combo's 153 px, and 155 + 20 = 175 fills the width.
  EXPECT_EQ(combo->botAtualiza->geometry(), QRect(155, 0, 20, 20));
  EXPECT_EQ(proximoNoTab(antes), combo->cboAtualiza);
  EXPECT_EQ(proximoNoTab(combo->cboAtualiza), combo->botAtualiza);

  combo->setBotaoEsquerda(true);
  EXPECT_EQ(combo->botAtualiza->geometry(), QRect(0, 0, 20, 20));
  // With the button on the left, the combo starts at 22 (the button's 20 px plus the same 2 px
  // gap), and Tab reaches the button first.
  EXPECT_EQ(combo->cboAtualiza->geometry(), QRect(22, 0, 153, 21));
  EXPECT_EQ(proximoNoTab(antes), combo->botAtualiza);
  EXPECT_EQ(proximoNoTab(combo->botAtualiza), combo->cboAtualiza);

  combo->setMostrarBotao(false);
  // A hidden button gives its room and the gap to the combo, which then takes all 175 px.
  EXPECT_EQ(combo->cboAtualiza->geometry(), QRect(0, 0, 175, 21));
  EXPECT_TRUE(combo->botAtualiza->isHidden());

  // Never narrower than 1000 twips (66.7 px).
  combo->resize(30, 21);
  // 1000 twips is 66.7 px, rounded up to 67.
  EXPECT_EQ(combo->width(), 67);
}

TEST_F(AtualizaComboTeste, FonteMaiorAlargaAListaAteOTextoMaisLongo) {
  const QString longo = "Ferramentas elétricas de bancada para marcenaria";
  executar("INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (5, '" + longo + "')");
  combo->ReadProperties();
  combo->setFontSize(14);
  EXPECT_EQ(combo->cboAtualiza->view()->minimumWidth(), 0)
      << "the longest text is kept only while the Zenfa database is open";

  // The longest text is kept only when BancoAberto is set and the list reloads; the next font
  // change then widens the popup view past both that text and the combo.
  BancoAberto = true;
  combo->Atualizar();
  combo->setFontSize(16);
  EXPECT_EQ(combo->cboAtualiza->font().pointSize(), 16);
  const int largura = combo->cboAtualiza->view()->minimumWidth();
  EXPECT_GE(largura, QFontMetrics(combo->cboAtualiza->font()).horizontalAdvance(longo));
  EXPECT_GT(largura, combo->cboAtualiza->width());
}

TEST_F(AtualizaComboTeste, CorDeFundoNasCoresDoPrograma) {
  EXPECT_EQ(combo->BackColor(), 0xFFFFFFu);
  combo->setBackColor(0xC0FFFF);  // the edited mark, pale yellow
  // BackColor is read as 0xBBGGRR: 0xC0FFFF gives red 0xFF, green 0xFF and blue 0xC0 on the
  // palette.
  EXPECT_EQ(combo->cboAtualiza->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
  // corfundo's reader reports the stored value unchanged.
  EXPECT_EQ(corfundo::fCorFundo(*combo), 0xC0FFFFu);
  corfundo::pDefinirCorFundo(*combo, 0x8000000F);  // button face
  EXPECT_EQ(combo->BackColor(), 0x8000000Fu);
  // This system colour value maps to the application palette's Button colour rather than to a
  // literal RGB.
  EXPECT_EQ(combo->cboAtualiza->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Button));
}

// Opening the database: what says it is missing or not the Zenfa one passes in silence;
// anything else is told, and the program goes on.
class AtualizaComboAberturaTeste : public TesteComPlataforma {};

TEST_F(AtualizaComboAberturaTeste, FalhasDeAberturaDaBase) {
  // Each case starts by deleting this file, then shapes what, if anything, is found there.
  const QString zenfa = caminho("Zenfa.mdb");
  struct Caso {
    const char* nome;
    // preparar returns a type-erased holder. Keeping it in outroPrograma keeps the second engine's
    // exclusive open alive during the case, and it is released at the end of the iteration.
    std::function<std::shared_ptr<void>()> preparar;
    QString mensagem;
  };
  const Caso casos[] = {
      {"no database", [] { return nullptr; }, {}},
      {"another password",
       [&] {
         fabrica::OpcoesFabrica opcoes;
         opcoes.senha = ";pwd=outra";
         // This file is a real database, but it is created with a different password.
         fabrica::criarZenfa(zenfa, opcoes);
         return nullptr;
       },
       {}},
      {"not a database",
       [&] {
         QFile arquivo(zenfa);
         EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
         // 4096 bytes of text, not a database file.
         arquivo.write(QByteArray(4096, 'x'));
         return nullptr;
       },
       {}},
      {"open exclusively by another program",
       [&]() -> std::shared_ptr<void> {
         fabrica::criarZenfa(zenfa);
         auto outro = std::make_shared<jet::MotorJet>();
         // The exclusive open by a second engine is the only case expected to produce a message.
         auto banco =
             outro->OpenDatabase(zenfa, dao::Exclusivo, dao::LeituraEscrita, ";pwd=vintebox");
         return std::make_shared<
             std::pair<std::shared_ptr<jet::MotorJet>, std::shared_ptr<dao::BancoDados>>>(
             outro, std::move(banco));
       },
       "Ocorreu o erro 3356 - Você tentou abrir um banco de dados que já está aberto "
       "exclusivamente por outro usuário. Tente novamente quando o banco de dados estiver "
       "disponível.!"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    QFile::remove(zenfa);
    plataforma_->mensagens.clear();
    const auto outroPrograma = caso.preparar();
    // There is no parent and no PrimeiraLinha, so a load that never happens leaves zero rows
    // rather than a placeholder.
    AtualizaCombo combo;
    combo.setTabela("Tabela_Categ");
    combo.setCampo1("Nome");
    combo.setCampo2("Codigo");
    combo.setMensagem("categorias");
    combo.ReadProperties();
    EXPECT_FALSE(combo.carregado());
    EXPECT_EQ(combo.ListCount(), 0);
    if (caso.mensagem.isEmpty()) {
      EXPECT_TRUE(plataforma_->mensagens.isEmpty());
    } else {
      ASSERT_EQ(plataforma_->mensagens.size(), 1);
      EXPECT_EQ(plataforma_->mensagens[0].texto, caso.mensagem);
      // Opening failures are shown with the exclamation icon, unlike the critical icon used for a
      // failed list query.
      EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Exclamacao);
    }
  }
}

}  // namespace
