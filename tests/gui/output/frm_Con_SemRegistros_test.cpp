/*
 * Drives the list windows of records without photos and with missing photos through the
 * TesteDeListas fixture. Each test opens a window for a list type through the static mostrar, then
 * reads back the grid's model, its header, the command bar and what the platform stub recorded:
 * messages, file dialogs and sent queries. Sorting, filtering and the double click are driven by
 * emitting the view's own signals. Printing and exporting open modal dialogs, so a timer armed
 * before the command acts inside the dialog's own event loop. Globals such as NomeFilial,
 * OrientacaoImpressao and Finalizacoes are read after the dialogs close.
 */
#include "gui/output/frm_Con_SemRegistros.h"
#include "core/bridge/DisponibilidadePonte.h"
#include "core/errors/EstadoImpressao.h"
#include "core/output/Finalizacoes.h"
#include "core/platform/EstadoPrograma.h"
#include "core/updates/ClassAtualizacoes.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/output/ModeloGrade.h"
#include "gui/output/frm_Ope_Exportar_ExcelHtml.h"
#include "gui/output/frm_Ope_Impressao.h"
#include "tests/gui/output/TesteDeListas.h"
#include "tests/support/LeitorPdf.h"
#include "tools/builders/FabricaBancos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

// The lists of records without photos and with missing photos as the user meets them: the
// window, its first query, sorting by a heading, filtering, exporting and printing, and the
// double click that goes back to the record.
namespace {

using plataforma::Icone;
using plataforma::Resposta;

// Helpers shared by the tests. Every window they open is deleted by the fixture's TearDown, which
// finds windows by object name.
class SemRegistrosTeste : public TesteDeListas {
 protected:
  // The window of the list, after its first activation ran the query.
  frm_Con_SemRegistros* abrir(
      int tipo, frm_Con_SemRegistros::Lista lista = frm_Con_SemRegistros::Lista::SemFotos) {
    // The list type picks the table and the title. Tests use 0 for products, 1 for clients, 2 for
    // employees and 3 for suppliers.
    frm_Con_SemRegistros* janela = frm_Con_SemRegistros::mostrar(tipo, lista, nullptr);
    QApplication::processEvents();
    // A second pass handles what the first one posts, so the query has run by the time the window
    // is returned.
    QApplication::processEvents();
    return janela;
  }
  // Reads the display text of column c for every row of the grid's current model. The result
  // therefore follows any sorting or filtering already applied.
  static QStringList coluna(const frm_Con_SemRegistros& janela, int c) {
    QStringList textos;
    const QAbstractItemModel* modelo = janela.Grid->model();
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
      textos << modelo->index(linha, c).data().toString();
    return textos;
  }
  // The texts of every message the platform stub recorded, in order. An empty list means no
  // message box was raised.
  QStringList textos() const {
    QStringList lista;
    for (const auto& m : plataforma_->mensagens) lista << m.texto;
    return lista;
  }
  // Finds the command bar action whose data holds id. It returns nullptr when the bar lacks that
  // command, which the missing-photos test checks.
  static QAction* comando(const frm_Con_SemRegistros& janela, int id) {
    for (QAction* acao : janela.CommandBars->actions())
      if (acao->data().toInt() == id) return acao;
    return nullptr;
  }
};

TEST_F(SemRegistrosTeste, ProdutosSemFotosComSuasColunas) {
  // Product 2 gets a photo row, so it must not be among the 8 listed rows.
  vavad("INSERT INTO tabela_pro_fotos (codigo, arquivo) VALUES ('" + fabrica::codigoProduto(2) +
        "', 'x.jpg')");
  frm_Con_SemRegistros* janela = abrir(0);
  EXPECT_EQ(janela->windowTitle(), "Produtos sem fotos");
  EXPECT_FALSE(janela->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(coluna(*janela, 0).size(), 8);
  EXPECT_EQ(coluna(*janela, 1).first(), "Produto 1");
  const QHeaderView* cabecalho = janela->Grid->horizontalHeader();
  EXPECT_EQ(janela->Grid->model()->headerData(1, Qt::Horizontal).toString(), "Descrição");
  EXPECT_FALSE(janela->Grid->isColumnHidden(0));
  EXPECT_EQ(cabecalho->sectionSize(1), 300);  // 4500 twips at 96 dpi
  QStringList comandos;
  for (QAction* acao : janela->CommandBars->actions())
    comandos << QString("%1 %2 / %3").arg(acao->data().toInt()).arg(acao->text(), acao->toolTip());
  EXPECT_EQ(comandos, QStringList({"74 &Imprimir / Imprimir Consulta",
                                   "77 E&xportar / Exportar Dados da Consulta",
                                   "78 Fil&trar Seleção / Filtrar Consulta",
                                   "79 Fotos &não encontradas / Registros com fotos não "
                                   "encontradas na pasta"}));
  // A list with rows raises no notice.
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(SemRegistrosTeste, FuncionariosSoONomeEListaVaziaAvisa) {
  // These five photo rows cover every employee of the fixture, so the list comes out empty.
  for (int i = 1; i <= 5; ++i)
    vavad(QString("INSERT INTO tabela_fun_fotos (codigo, arquivo) VALUES (%1, 'f.jpg')").arg(i));
  frm_Con_SemRegistros* janela = abrir(2);
  EXPECT_EQ(janela->windowTitle(), "Funcionários sem fotos");
  // For employees the code column is hidden and only the name is shown.
  EXPECT_TRUE(janela->Grid->isColumnHidden(0));
  EXPECT_FALSE(janela->Grid->isColumnHidden(1));
  EXPECT_EQ(janela->Grid->model()->rowCount(), 0);
  EXPECT_EQ(textos(), QStringList({"Não existem registros sem fotos."}));
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Informacao);
}

TEST_F(SemRegistrosTeste, CabecalhoOrdenaEAlternaEmVermelho) {
  frm_Con_SemRegistros* janela = abrir(1);
  QHeaderView* cabecalho = janela->Grid->horizontalHeader();
  // The first click on the description heading sorts it ascending by text, so "Cliente 10" comes
  // first, and marks the heading red.
  Q_EMIT cabecalho->sectionClicked(1);
  EXPECT_EQ(coluna(*janela, 1).first(), "Cliente 10");
  EXPECT_EQ(
      janela->Grid->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
      QColor(255, 0, 0));
  // A second click on the same heading reverses the order.
  Q_EMIT cabecalho->sectionClicked(1);
  EXPECT_EQ(coluna(*janela, 1).first(), "D'Ávila");
  // Clicking another heading moves the red marker: column 1 loses its foreground and column 2
  // gains one.
  Q_EMIT cabecalho->sectionClicked(2);
  EXPECT_FALSE(janela->Grid->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).isValid());
  EXPECT_TRUE(janela->Grid->model()->headerData(2, Qt::Horizontal, Qt::ForegroundRole).isValid());
}

TEST_F(SemRegistrosTeste, FiltrarSelecaoUmaVezNaLegenda) {
  frm_Con_SemRegistros* janela = abrir(1);
  // Sorting by code first makes row indexes match codes: rows 2 and 4 hold codes 3 and 5.
  Q_EMIT janela->Grid->horizontalHeader()->sectionClicked(0);
  janela->Grid->selectRow(2);
  janela->Grid->selectionModel()->select(janela->Grid->model()->index(4, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
  comando(*janela, frm_Con_SemRegistros::CmdFiltrar)->trigger();
  EXPECT_EQ(coluna(*janela, 0), QStringList({"3", "5"}));
  // The first filter keeps only the selected rows and shows the legend.
  EXPECT_EQ(janela->Legenda->text(), " (FILTRADO)");
  EXPECT_FALSE(janela->Legenda->isHidden());
  janela->Grid->selectRow(0);
  comando(*janela, frm_Con_SemRegistros::CmdFiltrar)->trigger();
  EXPECT_EQ(coluna(*janela, 0), QStringList({"3"}));
  // Filtering again narrows to code 3, and the marker still appears once in the legend; only the
  // leading space differs.
  EXPECT_EQ(janela->Legenda->text(), "(FILTRADO)");
  // Nothing selected: nothing happens.
  janela->Grid->clearSelection();
  comando(*janela, frm_Con_SemRegistros::CmdFiltrar)->trigger();
  EXPECT_EQ(coluna(*janela, 0), QStringList({"3"}));
}

TEST_F(SemRegistrosTeste, DeNovoSoTrazParaFrenteSemConsultar) {
  frm_Con_SemRegistros* janela = abrir(3);
  // Counts the sent queries that start with the suppliers' table, so a repeated query would show
  // up.
  const int consultas = enviadosComecandoPor("SELECT Tabela_For");
  EXPECT_EQ(consultas, 1);
  // Asking for another type returns the window already open. No product query is sent and the
  // suppliers' title stays.
  EXPECT_EQ(frm_Con_SemRegistros::mostrar(0, frm_Con_SemRegistros::Lista::SemFotos, nullptr),
            janela);
  QApplication::processEvents();
  EXPECT_EQ(enviadosComecandoPor("SELECT Tabela_For"), 1);
  EXPECT_EQ(enviadosComecandoPor("SELECT Tabela_Pro"), 0);
  EXPECT_EQ(janela->windowTitle(), "Fornecedores sem fotos");
}

TEST_F(SemRegistrosTeste, DuploCliqueEscolheORegistro) {
  std::vector<std::pair<int, QVariant>> escolhidos;
  // The double click hands the list type and the row's code to this callback. TearDown clears it
  // again.
  frm_Con_SemRegistros::definirEscolha(
      [&escolhidos](int tipo, const QVariant& codigo) { escolhidos.emplace_back(tipo, codigo); });
  frm_Con_SemRegistros* janela = abrir(1);
  Q_EMIT janela->Grid->horizontalHeader()->sectionClicked(0);
  // After sorting by code, row 3 holds code 4, so the callback gets type 1 and code 4.
  Q_EMIT janela->Grid->doubleClicked(janela->Grid->model()->index(3, 1));
  ASSERT_EQ(escolhidos.size(), 1u);
  EXPECT_EQ(escolhidos[0].first, 1);
  EXPECT_EQ(escolhidos[0].second.toInt(), 4);
}

TEST_F(SemRegistrosTeste, ImprimirNoZenfaPdf) {
  // The bridge and the PDF component of this build, as an installation has them.
  QDir().mkpath(plataforma_->pastaWindows());
  QDir().mkpath(caminho("Dlls"));
  QDir().mkpath(plataforma_->pastaPerfilUsuario());
  ASSERT_TRUE(QFile::copy(VAVAD_PONTE, plataforma_->pastaWindows() + "/DaRidurire.dll"));
  ASSERT_TRUE(QFile::copy(VAVAD_COMPONENTE_PDF, caminho("Dlls/ZenfaPDF.dll")));
  // With the bridge marked available and the basic updates registered, the print dialog can offer
  // the PDF item.
  ponte::DaRidurireDisponivel(&frm_Deposito_Menu::instancia(), true);
  Atualizacoes().Registrar_Basicos();

  NomeFilial = "Loja 1";
  frm_Con_SemRegistros* janela = abrir(0);
  const QString destino = caminho("PDF/Sem registros.pdf");
  // The file dialog answers with destino. The question about opening the file is answered "no".
  plataforma_->escolhas = {destino};
  plataforma_->respostas = {Resposta::Nao};  // not opened
  QString dialogo;
  // The dialog's loading lets events run before it is shown: wait for it.
  QTimer espera;
  // A zero-interval timer fires on every idle pass, including inside the dialog's own loop. It
  // polls until the print dialog is the active modal widget, then stops itself.
  QObject::connect(&espera, &QTimer::timeout, [&] {
    auto* impressao = qobject_cast<frm_Ope_Impressao*>(QApplication::activeModalWidget());
    if (!impressao) return;
    espera.stop();
    dialogo = impressao->windowTitle();
    // Separator line off, orientation on, "Zenfa PDF" offered and chosen.
    EXPECT_FALSE(impressao->txtLinhaSeparadora->isEnabled());
    EXPECT_TRUE(impressao->OptOrientacao2->isEnabled());
    // Without the PDF item the dialog is cancelled, so the trigger returns and the assertions
    // below fail instead of hanging.
    if (!impressao->itemPdf()) return impressao->botCancelar->click();
    impressao->ListView->setCurrentItem(impressao->itemPdf());
    impressao->OptOrientacao2->setChecked(true);
    impressao->botImprimir->click();
  });
  espera.start(0);
  // The trigger returns only after the dialog closes and the report has been written.
  comando(*janela, frm_Con_SemRegistros::CmdImprimir)->trigger();
  EXPECT_EQ(dialogo, "Imprimir");
  EXPECT_EQ(textos(), QStringList({"O arquivo PDF foi gerado com sucesso.\r\n" + destino +
                                   "\r\n\r\nVocê deseja abri-lo?"}));
  ASSERT_EQ(plataforma_->dialogos.size(), 1);
  // The file name suggested to the save dialog is "Sem registros".
  EXPECT_EQ(plataforma_->dialogos[0].nomeSugerido, "Sem registros");
  QStringList linhas = linhasDoPdf(destino);
  for (QString& linha : linhas) linha = linha.simplified();
  ASSERT_GE(linhas.size(), 4) << linhas.join('\n').toStdString();
  // The company, the program line at the right with the run's date, time and page, the
  // window's caption, the headings and the rows.
  EXPECT_EQ(
      linhas.mid(0, 5),
      QStringList({"Loja 1 Zenfa - Gestão Comercial Versão 11.1.1 - 05/03/26 - 14:07 - Pág. 1",
                   "Produtos sem fotos", "Código Descrição Categoria",
                   "00000001 Produto 1 Categoria 1", "00000002 Produto 2 Categoria 2"}))
      << linhas.join('\n').toStdString();
  EXPECT_EQ(linhas.last(), "<página>");
  // A page of 842 x 595 points is A4 lying down, matching orientation 2 chosen in the dialog.
  EXPECT_TRUE(infoDoPdf(destino).contains("842 x 595"));
  EXPECT_EQ(OrientacaoImpressao, 2);
  // After printing, Finalizacoes is back to a single empty string.
  EXPECT_EQ(Finalizacoes, QStringList{QString()});
  // Cleared here so later tests do not inherit this test's branch name and orientation.
  NomeFilial.clear();
  OrientacaoImpressao = 0;
}

TEST_F(SemRegistrosTeste, ExportarPassaALinhaDeTotal) {
  frm_Con_SemRegistros* janela = abrir(3);
  const QString destino = caminho("Html/Sem registros.htm");
  plataforma_->escolhas = {destino};
  plataforma_->respostas = {Resposta::Nao};
  QStringList durante;
  // A single shot runs once the export dialog's loop is turning. An ASSERT inside the lambda only
  // leaves the lambda.
  QTimer::singleShot(0, [&durante] {
    auto* exportar = qobject_cast<frm_Ope_Exportar_ExcelHtml*>(QApplication::activeModalWidget());
    ASSERT_NE(exportar, nullptr);
    // While the dialog is open, Finalizacoes holds the total line and an empty string. The page
    // written later must carry that total line.
    durante = Finalizacoes;
    EXPECT_EQ(exportar->windowTitle(), "Fornecedores sem fotos");
    EXPECT_TRUE(exportar->modoExcel());
    // Switches the export from Excel to the HTML page before confirming.
    exportar->Executar_Comando(frm_Ope_Exportar_ExcelHtml::CmdHtml);
    EXPECT_EQ(exportar->lblStatus->text(), "Exporta dados para Página WEB");
    exportar->Botao_ok->click();
  });
  comando(*janela, frm_Con_SemRegistros::CmdExportar)->trigger();
  EXPECT_EQ(durante, QStringList({"Fornecedores na seleção: 5", ""}));
  // Closing the export dialog leaves Finalizacoes with a single empty string again.
  EXPECT_EQ(Finalizacoes, QStringList({QString()}));
  QFile pagina(destino);
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pagina.readAll().contains("Fornecedores na seleção: 5<BR>"));
}

TEST_F(SemRegistrosTeste, ExportacaoCanceladaVoltaAoExcelEFicaAberta) {
  frm_Con_SemRegistros* janela = abrir(0);
  bool aindaAberta = false;
  // No destination is queued in this test. Confirming the page export keeps the dialog open and
  // switches it back to Excel, and Escape then closes it.
  QTimer::singleShot(0, [&aindaAberta] {
    auto* exportar = qobject_cast<frm_Ope_Exportar_ExcelHtml*>(QApplication::activeModalWidget());
    ASSERT_NE(exportar, nullptr);
    // Alt+H chooses the page; the dialog is cancelled; the window goes back to Excel.
    QTest::keyClick(exportar, Qt::Key_H, Qt::AltModifier);
    EXPECT_FALSE(exportar->modoExcel());
    exportar->Botao_ok->click();
    aindaAberta = exportar->isVisible();
    EXPECT_TRUE(exportar->modoExcel());
    QTest::keyClick(exportar, Qt::Key_Escape);
  });
  comando(*janela, frm_Con_SemRegistros::CmdExportar)->trigger();
  EXPECT_TRUE(aindaAberta);
  // The cancelled export raises no message.
  EXPECT_TRUE(textos().isEmpty());
}

TEST_F(SemRegistrosTeste, FalhaDaConsultaERelatada) {
  // Without the category table the product query fails. The error carries its number and the
  // method name, and the grid stays empty.
  executar("DROP TABLE Tabela_Categ");
  frm_Con_SemRegistros* janela = abrir(0);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_TRUE(plataforma_->mensagens[0].texto.startsWith("Ocorreu o erro 3078 - "));
  EXPECT_TRUE(plataforma_->mensagens[0].texto.contains("(frm_Con_SemRegistros.Consulta)"));
  EXPECT_EQ(janela->Grid->model()->rowCount(), 0);
}

TEST_F(SemRegistrosTeste, FotosNaoEncontradasPelaBarra) {
  // Client 4's photo names a file that is not in the Fotos folder the fixture registered.
  vavad("INSERT INTO tabela_cli_fotos (codigo, arquivo) VALUES (4, 'sumiu.jpg')");
  frm_Con_SemRegistros* janela = abrir(1);
  comando(*janela, frm_Con_SemRegistros::CmdAusentes)->trigger();
  // Two passes, as in abrir, let the new window run its first query.
  QApplication::processEvents();
  QApplication::processEvents();
  frm_Con_SemRegistros* ausentes = nullptr;
  // The new list is the other top-level widget with the same object name.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != janela && w->objectName() == "frm_Con_SemRegistros")
      ausentes = static_cast<frm_Con_SemRegistros*>(w);
  ASSERT_NE(ausentes, nullptr);
  EXPECT_EQ(ausentes->windowTitle(), "Clientes com fotos não encontradas");
  EXPECT_EQ(coluna(*ausentes, 1), QStringList({"Cliente 4"}));
  EXPECT_EQ(coluna(*ausentes, 3), QStringList({"sumiu.jpg"}));
  // The missing-photos list has no command to open itself again.
  EXPECT_EQ(comando(*ausentes, frm_Con_SemRegistros::CmdAusentes), nullptr);
}

}  // namespace
