/*
 * Exercises ComboCheckUN, a control that lists business units as a checklist with a "(Todas)" row
 * when several may be chosen, or as a plain list when only one may. The fixture gives employee 4
 * rights to the units it inserts and places the control on a window beside a text box. Tests load
 * it through pCarregaCboUnidadeNegocio, open and close the list with pFecharLista, keys and
 * clicks, then check rows, text, codes and Change signals. They also check layout in pixels,
 * colours and error messages. UsuarioAtual and CaminhoAplicativo are restored in TearDown.
 */
#include "gui/controls/ComboCheckUN.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/config/configBASE.h"
#include "core/db/BasesDoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Twips.h"
#include "tests/support/BaseZenfaDeTeste.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using plataforma::Icone;

// Units 1 to `quantas` ("Loja 1" comes with the fixture), all of them allowed to employee 4
// for kind 3; the control at (10, 10) of a window, over a text box that takes the focus away.
class ComboCheckUNTeste : public TesteComBaseZenfa {
 protected:
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    CaminhoAplicativo = caminho("");  // where the error log goes
    // The layout tests convert twips to pixels at 15 per pixel, so a different screen dpi stops
    // the test here.
    ASSERT_EQ(twips::dpiTela(), 96.0);
    // Employee 4 is the one granted units by unidades.
    UsuarioAtual.Codigo = 4;
    janela = std::make_unique<QWidget>();
    janela->setObjectName("frm_Teste");
    janela->resize(400, 300);
    outro = new QLineEdit(janela.get());
    // The text box overlaps the control's corner, which lets AlturaEPosicaoDaListaAberta check
    // that the room kept above the box does not hide it from the mouse.
    outro->setGeometry(15, 15, 100, 20);
    combo = new ComboCheckUN(janela.get());
    combo->setObjectName("cboUnidades");
    combo->move(10, 10);
  }
  void TearDown() override {
    janela.reset();
    UsuarioAtual = {};
    CaminhoAplicativo.clear();
    TesteComBaseZenfa::TearDown();
  }

  void unidades(int quantas, bool comDireito = true) {
    // Unit 1 already exists, so inserts start at 2; names pad the number to two digits, as in
    // "Loja 03".
    for (int codigo = 2; codigo <= quantas; ++codigo)
      executar(QString("INSERT INTO TABELA_UNIDADE_NEGOCIO (CODIGO, DESCRICAO, Concentrador) "
                       "VALUES (%1, 'Loja %2', False)")
                   .arg(codigo)
                   .arg(codigo, 2, 10, QChar('0')));
    // Renames unit 1 to match the padded form of the others.
    executar("UPDATE TABELA_UNIDADE_NEGOCIO SET DESCRICAO = 'Loja 01' WHERE CODIGO = 1");
    if (!comDireito) return;
    // Rights rows use code 7030000 plus the unit number, so unit 3 gets 7030003, each enabled for
    // employee 4.
    for (int codigo = 1; codigo <= quantas; ++codigo)
      executar(QString("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES "
                       "(%1, 4, True)")
                   .arg(7030000 + codigo));
  }
  // The company's default unit is "all units".
  static void padraoTodas() { configuracaoEmpresa().MinhaUNPadrao = -1; }
  void mostrar() {
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QApplication::processEvents();
  }
  QStringList linhas(const QListWidget& lista) const {
    QStringList texto;
    for (int i = 0; i < lista.count(); ++i) {
      const QListWidgetItem* item = lista.item(i);
      // Checklist rows show their check state, while the single-choice list marks only its current
      // row with "> "; each line ends with "=" and the UserRole code.
      const QString marca = lista.objectName() == "lstMarcadas"
                                ? (item->checkState() == Qt::Checked ? "[x] " : "[ ] ")
                                : (lista.currentRow() == i ? "> " : "  ");
      texto << marca + item->text() + "=" + item->data(Qt::UserRole).toString();
    }
    return texto;
  }
  // The list's place on the window.
  QRect lugarDaLista(const QListWidget& lista) const {
    // mapTo gives the position in window coordinates, which stay comparable even after an open
    // list is reparented to the window.
    return QRect(lista.mapTo(janela.get(), QPoint(0, 0)), lista.size());
  }

  std::unique_ptr<QWidget> janela;
  QLineEdit* outro = nullptr;
  ComboCheckUN* combo = nullptr;
};

TEST_F(ComboCheckUNTeste, SemDireitoANenhumaUnidadeFicaVazioEDesabilitado) {
  unidades(3, false);
  // Without any rights row the query asks for code -1 and finds nothing, so the control stays
  // empty and disabled and UNsMarcadas reports "-1".
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  EXPECT_EQ(enviados.filter(QRegularExpression("^SELECT DESCRICAO")),
            QStringList{"SELECT DESCRICAO, CODIGO FROM TABELA_UNIDADE_NEGOCIO WHERE CODIGO = -1"});
  EXPECT_EQ(combo->lstMarcadas->count(), 0);
  EXPECT_FALSE(combo->isEnabled());
  EXPECT_EQ(combo->Text(), "");
  EXPECT_EQ(combo->UNsMarcadas(), "-1");
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ComboCheckUNTeste, SemOrigemDeUnidadesFicaVazioSemAviso) {
  unidades(3);
  const struct {
    const char* janela;
    int k;
  } casos[] = {{"FRM_OPE_EMISSAO_NOTAS", 2}, {"frm_Ope_Emissao_Notas", 2}, {"frm_Teste", 9}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.janela << " " << caso.k);
    janela->setObjectName(caso.janela);
    // Re-enabled on each pass, so the disabled state checked below comes from this load.
    combo->setEnabled(true);
    enviados.clear();
    combo->pCarregaCboUnidadeNegocio(caso.k, false, false);
    EXPECT_TRUE(enviados.filter(QRegularExpression("^SELECT DESCRICAO")).isEmpty());
    EXPECT_EQ(combo->lstMarcadas->count(), 0);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  }
}

TEST_F(ComboCheckUNTeste, VariasEscolhasComTodasMarcadasMostraTodas) {
  unidades(3);
  padraoTodas();
  QSignalSpy mudancas(combo, &ComboCheckUN::Change);
  // padraoTodas makes the load check every row, "(Todas)" included. Its code -1 becomes the value,
  // while UNsMarcadas lists only real units. The load emits Change once.
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  EXPECT_EQ(linhas(*combo->lstMarcadas), (QStringList{"[x] (Todas)=-1", "[x] 1 - Loja 01=1",
                                                      "[x] 2 - Loja 02=2", "[x] 3 - Loja 03=3"}));
  EXPECT_EQ(combo->value(), -1);
  // The text for all units is " Todas ", with a space on each side.
  EXPECT_EQ(combo->Text(), " Todas ");
  EXPECT_EQ(combo->lblMarcadas->toolTip(), " Todas ");
  EXPECT_EQ(combo->UNsMarcadas(), "1,2,3");
  EXPECT_TRUE(combo->TodasMarcadas());
  EXPECT_EQ(combo->QuantasMarcadas(), 3);
  EXPECT_TRUE(combo->isEnabled());
  EXPECT_EQ(mudancas.count(), 1);
}

TEST_F(ComboCheckUNTeste, UmaEscolhaComecaPelaMinhaUnidade) {
  unidades(3);
  combo->setMultiplaSelecao(false);
  // Single choice fills only lstSelecionadas, selecting unit 1 under the fixture's company
  // default, and leaves the checklist empty.
  combo->pCarregaCboUnidadeNegocio(2, false, false);
  EXPECT_EQ(combo->lstMarcadas->count(), 0);
  EXPECT_EQ(linhas(*combo->lstSelecionadas),
            (QStringList{"> 1 - Loja 01=1", "  2 - Loja 02=2", "  3 - Loja 03=3"}));
  EXPECT_EQ(combo->Text(), " 1 - Loja 01");
  EXPECT_EQ(combo->value(), 1);
}

TEST_F(ComboCheckUNTeste, DesmarcarNaListaAtualizaUmaVez) {
  unidades(4);
  padraoTodas();
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  QSignalSpy mudancas(combo, &ComboCheckUN::Change);
  // Unchecking unit 2 makes the control uncheck "(Todas)" too, yet only one Change follows.
  combo->lstMarcadas->item(2)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(mudancas.count(), 1) << "the marks put back by the control start no update";
  EXPECT_EQ(linhas(*combo->lstMarcadas),
            (QStringList{"[ ] (Todas)=-1", "[x] 1 - Loja 01=1", "[ ] 2 - Loja 02=2",
                         "[x] 3 - Loja 03=3", "[x] 4 - Loja 04=4"}));
  // The text lists the checked units in row order, joined by ", " after a leading space; value is
  // the first checked code.
  EXPECT_EQ(combo->Text(), " 1 - Loja 01, 3 - Loja 03, 4 - Loja 04");
  EXPECT_EQ(combo->UNsMarcadas(), "1,3,4");
  EXPECT_EQ(combo->value(), 1);

  // Checking "(Todas)" checks every unit again, four here.
  combo->lstMarcadas->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(mudancas.count(), 2);
  EXPECT_EQ(combo->Text(), " Todas ");
  EXPECT_EQ(combo->QuantasMarcadas(), 4);
}

TEST_F(ComboCheckUNTeste, AlturaEPosicaoDaListaAberta) {
  unidades(19);  // 20 rows with "(Todas)"
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  mostrar();
  // 2625 × 825 twips grows to 2145 (143 px) to hold the box under room for eight rows.
  EXPECT_EQ(combo->size(), QSize(175, 143));
  // The 21 px box sits at the bottom, 143 - 21 = 122, leaving the room above it for the list.
  EXPECT_EQ(combo->picCombo->geometry(), QRect(0, 122, 175, 21));
  // The room kept above the box does not hide what lies there from the mouse.
  EXPECT_EQ(janela->childAt(20, 20), outro);
  // Window point (20, 140) falls inside the box, which spans window y 132 to 153.
  EXPECT_EQ(janela->childAt(20, 140), combo->lblMarcadas);

  // pFecharLista(false) opens the list and pFecharLista(true) closes it.
  combo->pFecharLista(false);
  ASSERT_TRUE(combo->listaAberta());
  EXPECT_EQ(combo->lstMarcadas->parentWidget(), janela.get()) << "never cut by the control";
  // 225 × 7 + 255 = 1830 twips (122 px) over the box, 2610 twips (174 px) wide.
  EXPECT_EQ(lugarDaLista(*combo->lstMarcadas), QRect(10, 10, 174, 122));
  EXPECT_TRUE(combo->lstMarcadas->hasFocus());
  combo->pFecharLista(true);

  combo->setListaParaBaixo(true);
  EXPECT_EQ(combo->picCombo->geometry(), QRect(0, 0, 175, 21));
  combo->pFecharLista(false);
  // Opening downward puts the list under the box, at window y 10 + 21 = 31.
  EXPECT_EQ(lugarDaLista(*combo->lstMarcadas), QRect(10, 31, 174, 122));
  combo->pFecharLista(true);

  // One choice: 195 × 7 + 225 = 1590 twips (106 px).
  combo->setMultiplaSelecao(false);
  // Reloading after switching to single choice uses the shorter single-choice list.
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  combo->pFecharLista(false);
  EXPECT_EQ(lugarDaLista(*combo->lstSelecionadas), QRect(10, 31, 174, 106));
}

TEST_F(ComboCheckUNTeste, AbrirEFecharPeloTecladoEPeloMouse) {
  unidades(4);
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  mostrar();
  combo->picCombo->setFocus();
  for (const Qt::Key tecla :
       {Qt::Key_Down, Qt::Key_Up, Qt::Key_F4, Qt::Key_Return, Qt::Key_Space}) {
    // Each of these keys opens the list and moves focus into it; Escape closes it and returns
    // focus to the box.
    QTest::keyClick(combo->picCombo, tecla);
    EXPECT_TRUE(combo->listaAberta()) << tecla;
    EXPECT_TRUE(combo->lstMarcadas->hasFocus()) << tecla;
    QTest::keyClick(combo->lstMarcadas, Qt::Key_Escape);
    EXPECT_FALSE(combo->listaAberta()) << tecla;
    EXPECT_TRUE(combo->picCombo->hasFocus()) << tecla;
  }

  // A click on the box, on its label or on the arrow opens; another closes.
  for (QWidget* alvo :
       {static_cast<QWidget*>(combo->picCombo), static_cast<QWidget*>(combo->lblMarcadas),
        static_cast<QWidget*>(combo->Seta)}) {
    QTest::mouseClick(alvo, Qt::LeftButton);
    EXPECT_TRUE(combo->listaAberta()) << alvo->objectName().toStdString();
    QTest::mouseClick(alvo, Qt::LeftButton);
    EXPECT_FALSE(combo->listaAberta()) << alvo->objectName().toStdString();
  }

  // The list closes when the focus goes elsewhere.
  combo->pFecharLista(false);
  // Moving focus to the text box closes an open list.
  outro->setFocus();
  EXPECT_FALSE(combo->listaAberta());
}

TEST_F(ComboCheckUNTeste, ListaDeUmaEscolhaFechaAoEscolher) {
  unidades(3);
  combo->setMultiplaSelecao(false);
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  mostrar();
  QSignalSpy mudancas(combo, &ComboCheckUN::Change);
  combo->pFecharLista(false);
  QListWidget* lista = combo->lstSelecionadas;
  // Clicking row 2 picks unit 3, closes the list and emits one Change.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                    lista->visualItemRect(lista->item(2)).center());
  EXPECT_FALSE(combo->listaAberta());
  EXPECT_EQ(combo->Text(), " 3 - Loja 03");
  EXPECT_EQ(combo->value(), 3);
  EXPECT_EQ(mudancas.count(), 1);

  combo->pFecharLista(false);
  // A double click on a row also leaves the list closed.
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {},
                     lista->visualItemRect(lista->item(2)).center());
  EXPECT_FALSE(combo->listaAberta());
}

TEST_F(ComboCheckUNTeste, DuasUnidadesFechamALista) {
  unidades(2);
  padraoTodas();
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  mostrar();
  combo->pFecharLista(false);
  // With only two units, changing one mark closes the open list.
  combo->lstMarcadas->item(2)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(combo->listaAberta());
  EXPECT_EQ(combo->Text(), " 2 - Loja 02");
}

TEST_F(ComboCheckUNTeste, RotuloBrancoNoAzulComFoco) {
  unidades(2);
  combo->pCarregaCboUnidadeNegocio(3, false, false);
  mostrar();
  combo->setBackColor(0xC0FFFF);
  // The back colour 0xC0FFFF is read as 0xBBGGRR, giving RGB FF FF C0 on the box.
  EXPECT_EQ(combo->picCombo->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
  combo->picCombo->setFocus();
  // With focus in the box the label turns blue with white text; losing focus restores the back
  // colour and black text.
  EXPECT_EQ(combo->lblMarcadas->palette().color(QPalette::Window), QColor(0x33, 0x5E, 0xA8));
  EXPECT_EQ(combo->lblMarcadas->palette().color(QPalette::WindowText), QColor(Qt::white));
  outro->setFocus();
  EXPECT_EQ(combo->lblMarcadas->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
  EXPECT_EQ(combo->lblMarcadas->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(ComboCheckUNTeste, PropriedadesDefinidasPelaJanela) {
  unidades(4);
  combo->pCarregaCboUnidadeNegocio(3, false, true);
  ASSERT_EQ(combo->Text(), " 1 - Loja 01");
  QSignalSpy mudancas(combo, &ComboCheckUN::Change);
  // Codes are checked in list order whatever order the string gives, and the text follows list
  // order.
  combo->setUNsMarcadas("4,2");
  EXPECT_EQ(combo->Text(), " 2 - Loja 02, 4 - Loja 04");
  EXPECT_EQ(linhas(*combo->lstMarcadas),
            (QStringList{"[ ] (Todas)=-1", "[ ] 1 - Loja 01=1", "[x] 2 - Loja 02=2",
                         "[ ] 3 - Loja 03=3", "[x] 4 - Loja 04=4"}));
  combo->setTodasMarcadas(true);
  EXPECT_EQ(combo->Text(), " Todas ");
  // setValue(-1) leaves unit 1 shown, and each of the three setters emits Change once.
  combo->setValue(-1);
  EXPECT_EQ(combo->Text(), " 1 - Loja 01");
  EXPECT_EQ(mudancas.count(), 3);
}

TEST_F(ComboCheckUNTeste, FalhaDaCargaAvisa) {
  executar("DROP TABLE TABELA_UNIDADE_NEGOCIO");
  // A dropped table fails the load with error 3078 and the exclamation icon, and the pointer ends
  // back at normal.
  combo->pCarregaCboUnidadeNegocio(2, false, false);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "Ocorreu o erro 3078 - O mecanismo de banco de dados não pôde encontrar a tabela ou "
            "consulta de entrada 'TABELA_UNIDADE_NEGOCIO'. Verifique se ela existe e se o nome "
            "está escrito corretamente. e a lista das unidades de negócio não foi carregada "
            "completamente.!\n(ComboCheckUN.pCarregaCboUnidadeNegocio)");
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Exclamacao);
  EXPECT_EQ(plataforma_->ponteiros.last(), plataforma::Ponteiro::Normal);
}

TEST_F(ComboCheckUNTeste, NomesDasPartes) {
  // The lists are checked by object name only, since an open list is reparented to the window and
  // is then no longer the control's child.
  EXPECT_EQ(combo->findChild<QFrame*>("picCombo"), combo->picCombo);
  EXPECT_EQ(combo->findChild<QLabel*>("lblMarcadas"), combo->lblMarcadas);
  EXPECT_EQ(combo->findChild<QToolButton*>("Seta"), combo->Seta);
  EXPECT_EQ(combo->lstMarcadas->objectName(), "lstMarcadas");
  EXPECT_EQ(combo->lstSelecionadas->objectName(), "lstSelecionadas");
}

}  // namespace
