#include "core/bridge/DisponibilidadePonte.h"
#include "core/errors/EstadoImpressao.h"
#include "core/output/ClassPrinter.h"
#include "core/platform/EstadoPrograma.h"
#include "core/updates/ClassAtualizacoes.h"
#include "gui/errors/frm_Mensagem.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/output/ProgressoRelatorio.h"
#include "gui/output/frm_Con_SemRegistros.h"
#include "gui/output/frm_Ope_Impressao.h"
#include "tests/gui/output/TesteDeListas.h"
#include "tests/support/LeitorPdf.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

// What the user does to a list and its windows while its report prints on "Zenfa PDF", and
// what comes of it: the report runs on the window's thread and lets events through after
// every row, so every one of these reaches the program in the middle of it.
namespace {

using plataforma::Resposta;

const QString Sucesso = "O arquivo PDF foi gerado com sucesso.\r\n%1\r\n\r\nVocê deseja abri-lo?";
const QString Pergunta = "A impressão ainda está em andamento.\r\nDeseja cancelar e fechar a janela?";
const QString Cancelada = "A impressão foi cancelada.";
const QString SemPonte =
    "O Componente DaRidurire, necessário a operação não foi encontrado na pasta DLLs.";
// The report of the nine products without photos of the fixture, in their order.
const QStringList RelatorioInteiro = {
    "Produtos sem fotos", "Código Descrição Categoria",
    "00000001 Produto 1 Categoria 1", "00000002 Produto 2 Categoria 2",
    "00000003 Produto 3 Categoria 3", "00000004 Produto 4 Categoria 1",
    "00000005 Produto 5 Categoria 2", "00000006 Produto 6 Categoria 3",
    "00000007 Produto 7 Categoria 1", "00000008 Produto 8 Categoria 2",
    "00000009 Produto 9 Categoria 3", "<página>"};

// The windows of a flow: the list, and the window that owns it (the main window's place).
struct Cena {
  QWidget* dono;
  QPointer<frm_Con_SemRegistros> lista;
};

struct Fluxo {
  const char* nome;
  std::function<void(Cena&)> durante;  // what the user does once the report has begun
  QList<Resposta> respostas;           // the user's answers, in order
  QStringList mensagens;               // every message shown, in order (%1: the PDF's path)
  bool cancelada;                      // no PDF: an earlier file of the name stays as it was
  bool listaAberta;
  bool donoAberto;
  bool comPonte = true;
};

void PrintTo(const Fluxo& fluxo, std::ostream* saida) { *saida << fluxo.nome; }

QAction* comando(const frm_Con_SemRegistros& janela, int id) {
  for (QAction* acao : janela.CommandBars->actions())
    if (acao->data().toInt() == id) return acao;
  return nullptr;
}

void clicarNoCabecalho(frm_Con_SemRegistros& janela, int coluna) {
  QHeaderView* cabecalho = janela.Grid->horizontalHeader();
  const QPoint centro(cabecalho->sectionViewportPosition(coluna) + cabecalho->sectionSize(coluna) / 2,
                      cabecalho->height() / 2);
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, centro);
}

const Fluxo Fluxos[] = {
    {"ImprimirDeNovo",
     [](Cena& c) { comando(*c.lista, frm_Con_SemRegistros::CmdImprimir)->trigger(); },
     {Resposta::Nao},
     {Sucesso},
     false, true, true},
    {"FecharAListaENao", [](Cena& c) { c.lista->close(); }, {Resposta::Nao, Resposta::Nao},
     {Pergunta, Sucesso}, false, true, true},
    {"FecharAListaESim", [](Cena& c) { c.lista->close(); }, {Resposta::Sim},
     {Pergunta, Cancelada}, true, false, true},
    {"OrdenarPeloCabecalho", [](Cena& c) { clicarNoCabecalho(*c.lista, 1); }, {Resposta::Nao},
     {Sucesso}, false, true, true},
    {"FiltrarSelecao",
     [](Cena& c) {
       c.lista->Grid->selectRow(2);
       comando(*c.lista, frm_Con_SemRegistros::CmdFiltrar)->trigger();
     },
     {Resposta::Nao},
     {Sucesso},
     false, true, true},
    {"FecharAJanelaPrincipalESim", [](Cena& c) { c.dono->close(); }, {Resposta::Sim},
     {Pergunta, Cancelada}, true, true, false},
    {"Cancelar",
     [](Cena&) {
       for (QWidget* w : QApplication::topLevelWidgets())
         if (auto* progresso = qobject_cast<frm_Mensagem*>(w); progresso && progresso->isVisible())
           progresso->Botao_Cancelar->click();
     },
     {},
     {Cancelada},
     true, true, true},
    {"ComponenteNaoCarregado", [](Cena&) {}, {}, {SemPonte}, true, true, true, false},
};

class FluxosImpressao : public TesteDeListas, public ::testing::WithParamInterface<Fluxo> {
 protected:
  void SetUp() override {
    TesteDeListas::SetUp();
    // The PDF component of this build, current, and the bridge unless the flow lacks it.
    QDir().mkpath(plataforma_->pastaWindows());
    QDir().mkpath(caminho("Dlls"));
    QDir().mkpath(plataforma_->pastaPerfilUsuario());
    if (GetParam().comPonte) {
      ASSERT_TRUE(QFile::copy(VAVAD_PONTE, plataforma_->pastaWindows() + "/DaRidurire.dll"));
    }
    ASSERT_TRUE(QFile::copy(VAVAD_COMPONENTE_PDF, caminho("Dlls/ZenfaPDF.dll")));
    ponte::DaRidurireDisponivel(&frm_Deposito_Menu::instancia(), true);
    Atualizacoes().Registrar_Basicos();
    instalarProgressoRelatorio();
    NomeFilial = "Loja 1";
  }
  void TearDown() override {
    delete dono_.data();
    saida::definirProgressoImpressao({});
    ImpressoraDoPrograma().Inicializar(nullptr);
    ImpressaoCancelada = false;
    OrientacaoImpressao = 0;
    NomeFilial.clear();
    TesteDeListas::TearDown();
  }

  // Confirms the print dialog on "Zenfa PDF" each time a new one shows, and cancels one that
  // stays after "Imprimir" refused.
  void responderAoDialogo() {
    auto* dialogo = qobject_cast<frm_Ope_Impressao*>(QApplication::activeModalWidget());
    if (!dialogo || !dialogo->isVisible()) return;
    if (dialogo == ultimoDialogo_) return dialogo->botCancelar->click();
    ultimoDialogo_ = dialogo;
    ++dialogos_;
    ASSERT_NE(dialogo->itemPdf(), nullptr);
    dialogo->ListView->setCurrentItem(dialogo->itemPdf());
    dialogo->botImprimir->click();
  }

  QPointer<QWidget> dono_;
  QPointer<frm_Ope_Impressao> ultimoDialogo_;
  int dialogos_ = 0;
};

TEST_P(FluxosImpressao, DuranteORelatorio) {
  const Fluxo& fluxo = GetParam();
  const QString destino = caminho("PDF/Sem registros.pdf");
  QDir().mkpath(caminho("PDF"));
  if (fluxo.cancelada) {
    QFile anterior(destino);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior");
  }
  dono_ = new QWidget;
  dono_->show();
  Cena cena{dono_, frm_Con_SemRegistros::mostrar(0, frm_Con_SemRegistros::Lista::SemFotos, dono_)};
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(cena.lista->Grid->model()->rowCount(), 9);

  plataforma_->respostas = fluxo.respostas;
  plataforma_->escolhas = {destino};
  bool feito = false;
  QStringList desativados;
  plataforma_->aoProcessarEventos = [&] {
    if (feito || !ImpressaoEmAndamento || !cena.lista) return;
    feito = true;
    for (int id : {frm_Con_SemRegistros::CmdImprimir, frm_Con_SemRegistros::CmdExportar,
                   frm_Con_SemRegistros::CmdFiltrar})
      if (!comando(*cena.lista, id)->isEnabled()) desativados << comando(*cena.lista, id)->text();
    if (!cena.lista->Grid->horizontalHeader()->isEnabled()) desativados << "cabeçalho";
    fluxo.durante(cena);
  };
  QTimer dialogo;
  QObject::connect(&dialogo, &QTimer::timeout, [this] { responderAoDialogo(); });
  dialogo.start(0);
  comando(*cena.lista, frm_Con_SemRegistros::CmdImprimir)->trigger();
  dialogo.stop();
  plataforma_->aoProcessarEventos = nullptr;
  // The windows asked to close go once the report has ended.
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  QStringList mensagens;
  for (const auto& m : plataforma_->mensagens) mensagens << m.texto;
  QStringList esperadas;
  for (const QString& m : fluxo.mensagens) esperadas << QString(m).replace("%1", destino);
  EXPECT_EQ(mensagens, esperadas);
  EXPECT_EQ(dialogos_, 1) << "one print dialog";
  if (fluxo.comPonte) {
    EXPECT_EQ(desativados, QStringList({"&Imprimir", "E&xportar", "Fil&trar Seleção", "cabeçalho"}))
        << "while it prints";
  }
  EXPECT_EQ(!cena.lista.isNull() && cena.lista->isVisible(), fluxo.listaAberta);
  EXPECT_EQ(!dono_.isNull() && dono_->isVisible(), fluxo.donoAberto);
  EXPECT_FALSE(ImpressaoEmAndamento);
  if (fluxo.cancelada) {
    EXPECT_TRUE(plataforma_->dialogos.isEmpty()) << "nothing offered for saving";
    QFile anterior(destino);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), "anterior");
    return;
  }
  QStringList linhas = linhasDoPdf(destino);
  for (QString& linha : linhas) linha = linha.simplified();
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_TRUE(linhas[0].startsWith("Loja 1 Zenfa - Gestão Comercial")) << linhas[0].toStdString();
  EXPECT_TRUE(linhas[0].endsWith("Pág. 1")) << linhas[0].toStdString();
  EXPECT_EQ(linhas.mid(1), RelatorioInteiro) << linhas.join('\n').toStdString();
  // The list itself is as it was: neither sorted nor filtered.
  ASSERT_TRUE(cena.lista);
  EXPECT_EQ(cena.lista->Grid->model()->rowCount(), 9);
  EXPECT_EQ(cena.lista->Grid->model()->index(0, 1).data().toString(), "Produto 1");
  EXPECT_TRUE(cena.lista->Grid->horizontalHeader()->isEnabled()) << "sorting back after it";
  EXPECT_TRUE(comando(*cena.lista, frm_Con_SemRegistros::CmdImprimir)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Fluxos, FluxosImpressao, ::testing::ValuesIn(Fluxos),
                         [](const ::testing::TestParamInfo<Fluxo>& info) {
                           return std::string(info.param.nome);
                         });

}  // namespace
