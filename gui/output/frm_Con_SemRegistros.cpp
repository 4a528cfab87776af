/*
 * Shows one of two record lists in a table window, with at most one open window per list; mostrar
 * brings back the open one. The constructor lays out a toolbar, a caption label and a table bound
 * to a ModeloGrade over the list's grade. The query runs queued after the first show or
 * activation. Every change to the rows (query, sort, filter, emptying) goes through the model's
 * mudar, so the views reset, and each reset reapplies the column widths and the caption. Toolbar
 * buttons and Alt keys both reach Executar_Comando.
 */
#include "gui/output/frm_Con_SemRegistros.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/output/Finalizacoes.h"
#include "core/output/OrdemFiltroGrade.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Twips.h"
#include "gui/look/Aparencia.h"
#include "gui/look/BarraPadrao.h"
#include "gui/look/TratarTeclaAlt.h"
#include "gui/output/ImpressaoGrade.h"
#include "gui/output/ModeloGrade.h"
#include "gui/output/frm_Ope_Exportar_ExcelHtml.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace {

// Sizes in twips, converted at the screen's dpi: at 96 dpi the design is 584 by 365 pixels.
constexpr QSize TamanhoProjeto(8760, 5475);
constexpr QSize TamanhoMinimo(9000, 6000);
// The list of missing photos shows the linked file's name besides.
constexpr int LarguraArquivo = 3000;

// The open window of each list.
std::array<QPointer<frm_Con_SemRegistros>, 2> abertas;
// Shared by all these windows. A double click calls it with the list's type and the row's
// first-column value; while it is unset, double clicks do nothing.
frm_Con_SemRegistros::Escolha escolhaDoRegistro;

// SemFotos takes slot 0 and the other list takes slot 1.
int indiceLista(frm_Con_SemRegistros::Lista lista) {
  return lista == frm_Con_SemRegistros::Lista::SemFotos ? 0 : 1;
}

struct Comando {
  int id;
  const char* caption;
  const char* dica;
};

// The array's order is the buttons' order; CmdAusentes is left out of windows that do not show the
// SemFotos list.
constexpr Comando Comandos[] = {
    {frm_Con_SemRegistros::CmdImprimir, "&Imprimir", "Imprimir Consulta"},
    {frm_Con_SemRegistros::CmdExportar, "E&xportar", "Exportar Dados da Consulta"},
    {frm_Con_SemRegistros::CmdFiltrar, "Fil&trar Seleção", "Filtrar Consulta"},
    {frm_Con_SemRegistros::CmdAusentes, "Fotos &não encontradas",
     "Registros com fotos não encontradas na pasta"},
};

}  // namespace

frm_Con_SemRegistros::frm_Con_SemRegistros(int tipo, Lista lista, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      lista_(tipo, lista),
      modelo_(new ModeloGrade(lista_.grade(), this)) {
  setObjectName("frm_Con_SemRegistros");
  // Deleting on close clears the window's QPointer in abertas, so the next mostrar builds a new
  // window.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(sem_fotos::fTituloLista(tipo, lista));
  const double dpi = twips::dpiTela();
  setMinimumSize(twips::paraPixels(TamanhoMinimo, dpi));
  const QSize projeto =
      lista == Lista::SemFotos ? TamanhoProjeto : TamanhoProjeto + QSize(LarguraArquivo, 0);
  // The minimum of 9000 by 6000 twips exceeds the design, so at 96 dpi the SemFotos window opens
  // at 600 by 400 pixels and the other at 784 by 400.
  resize(twips::paraPixels(projeto, dpi).expandedTo(minimumSize()));
  // Centred on the primary screen's free area; with no screen the window stays where the system
  // puts it.
  if (const QScreen* tela = QGuiApplication::primaryScreen())
    move(tela->availableGeometry().center() - rect().center());

  auto* disposicao = new QVBoxLayout(this);
  disposicao->setContentsMargins(0, 0, 0, 0);
  disposicao->setSpacing(0);
  CommandBars = pCriarBarraPadrao(*this, true);
  connect(CommandBars, &QToolBar::actionTriggered, this,
          [this](QAction* acao) { Executar_Comando(acao->data().toInt()); });
  disposicao->addWidget(CommandBars);
  Legenda = new QLabel(this);
  Legenda->setObjectName("Legenda");
  Legenda->setAlignment(Qt::AlignCenter);
  Legenda->hide();
  disposicao->addWidget(Legenda);
  Grid = new QTableView(this);
  Grid->setObjectName("Grid");
  Grid->setModel(modelo_);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setWordWrap(false);
  // No record selectors: the columns' widths fill the window as they were designed.
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A fixed row height of the font's height plus 4 pixels means no row needs measuring, even with
  // many rows.
  Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
  Grid->horizontalHeader()->setSectionsClickable(true);
  Grid->horizontalHeader()->setHighlightSections(false);
  disposicao->addWidget(Grid, 1);
  connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &frm_Con_SemRegistros::ordenarPor);
  connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
    // The value passed is the clicked row's column 0, whichever column was double-clicked.
    if (indice.isValid() && escolhaDoRegistro)
      escolhaDoRegistro(lista_.tipo(), lista_.grade().CellValue(0, indice.row()));
  });
  // Each reset reapplies column visibility, widths and the caption, since a query can bring new
  // columns.
  connect(modelo_, &QAbstractItemModel::modelReset, this, &frm_Con_SemRegistros::configurarColunas);

  aparencia().pFormatarFormulario(*this, false, false, false, false);
  Criar_Menu();
}

frm_Con_SemRegistros::~frm_Con_SemRegistros() {
  // Emptying through mudar lets the views know before the rows go away.
  modelo_->mudar([this] { lista_.esvaziar(); });
}

void frm_Con_SemRegistros::definirEscolha(Escolha escolha) {
  escolhaDoRegistro = std::move(escolha);
}

frm_Con_SemRegistros* frm_Con_SemRegistros::mostrar(int tipo, Lista lista, QWidget* dono) {
  QPointer<frm_Con_SemRegistros>& aberta = abertas[std::size_t(indiceLista(lista))];
  // An open window for the same list is reused even when tipo differs, and it keeps the type it
  // was built with.
  if (!aberta) {
    aberta = new frm_Con_SemRegistros(tipo, lista, dono);
    aberta->show();
    plataforma::atual().processarEventos();
  }
  // Only the minimized flag is cleared, so a maximized window stays maximized.
  aberta->setWindowState(aberta->windowState() & ~Qt::WindowMinimized);
  aberta->raise();
  aberta->activateWindow();
  return aberta;
}

void frm_Con_SemRegistros::Criar_Menu() {
  for (const Comando& comando : Comandos) {
    // The missing-photos button is offered only on the SemFotos list.
    if (comando.id == CmdAusentes && lista_.lista() != Lista::SemFotos) continue;
    pAdicionarBotao(*CommandBars, comando.id, QString::fromUtf8(comando.caption),
                    QString::fromUtf8(comando.dica), true, false);
  }
}

QAction* frm_Con_SemRegistros::comando(int id) const {
  for (QAction* acao : CommandBars->actions())
    if (acao->data().toInt() == id) return acao;
  return nullptr;
}

QString frm_Con_SemRegistros::rotulo(const char* rotina) const {
  return QString("frm_Con_SemRegistros.") + rotina;
}

void frm_Con_SemRegistros::Executar_Comando(int Meu_Qual) {
  // Each command runs inside mod_TratamentoErro::tratado under this routine's label.
  mod_TratamentoErro::tratado(rotulo("Executar_Comando"), [this, Meu_Qual] {
    switch (Meu_Qual) {
      case CmdImprimir: imprimir(); break;
      case CmdExportar: exportar(); break;
      case CmdFiltrar: filtrarSelecao(); break;
      // Opens or raises the FotosAusentes window for the same type, under this window's parent.
      case CmdAusentes: mostrar(lista_.tipo(), Lista::FotosAusentes, parentWidget()); break;
    }
  });
}

// The list's totals go into the shared Finalizacoes only for the length of an export.
void frm_Con_SemRegistros::Gerar_Totais() { Finalizacoes = lista_.finalizacoes(); }

void frm_Con_SemRegistros::ExcluirFinalizacoes() { saida::pExcluirFinalizacoes(); }

void frm_Con_SemRegistros::Consulta() {
  auto& sistema = plataforma::atual();
  // The list is emptied before the pointer changes and events are handled, so the table shows
  // empty while the query runs.
  modelo_->mudar([this] { lista_.esvaziar(); });
  sistema.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  sistema.processarEventos();
  try {
    modelo_->mudar([this] { lista_.consultar(); });
  } catch (const Falha& falha) {
    sistema.definirPonteiro(plataforma::Ponteiro::Normal);
    QString mensagem = mod_TratamentoErro::fTextoErro(falha);
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, rotulo("Consulta"));
    return;
  }
  sistema.definirPonteiro(plataforma::Ponteiro::Normal);
  // The empty-list notice comes only after a successful query that returned no rows.
  if (lista_.grade().Rows() == 0)
    plataforma::mensagem(sem_fotos::fMensagemListaVazia(lista_.lista()),
                         plataforma::Icone::Informacao);
}

void frm_Con_SemRegistros::configurarColunas() {
  const saida::GradeRecordset& grade = lista_.grade();
  const double dpi = twips::dpiTela();
  for (int c = 0; c < grade.Cols(); ++c) {
    Grid->setColumnHidden(c, !grade.Visible(c));
    // Hidden columns keep whatever width they had; visible ones get their designed twips converted
    // to pixels.
    if (grade.Visible(c)) Grid->setColumnWidth(c, twips::paraPixels(grade.Width(c), dpi));
  }
  Legenda->setText(grade.Caption());
  // A caption of only spaces hides the label.
  Legenda->setVisible(!grade.Caption().trimmed().isEmpty());
}

void frm_Con_SemRegistros::ordenarPor(int coluna) {
  // Clicking the same column again flips the direction, while a new column starts ascending:
  // clicks on 2, 2, 3 sort ascending, descending, ascending.
  crescente_ = coluna == ultimaOrdenada_ ? !crescente_ : saida::Crescente;
  ultimaOrdenada_ = coluna;
  modelo_->marcarOrdenada(coluna);
  auto& sistema = plataforma::atual();
  sistema.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  modelo_->mudar([this, coluna] { saida::pOrdenarGrid(lista_.grade(), coluna, crescente_); });
  sistema.definirPonteiro(plataforma::Ponteiro::Normal);
}

QList<long> frm_Con_SemRegistros::linhasSelecionadas() const {
  QList<long> linhas;
  for (const QModelIndex& indice : Grid->selectionModel()->selectedRows()) linhas << indice.row();
  return linhas;
}

void frm_Con_SemRegistros::filtrarSelecao() {
  const QList<long> linhas = linhasSelecionadas();
  // With no row selected, nothing is filtered and the list stays as it is.
  if (linhas.isEmpty()) return;
  auto& sistema = plataforma::atual();
  sistema.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  modelo_->mudar([this, &linhas] { saida::pFiltrarGrid(lista_.grade(), linhas, {0}); });
  sistema.definirPonteiro(plataforma::Ponteiro::Normal);
}

// Passing the header among the controls turned off means that clicking a heading cannot sort the
// rows while the report prints.
void frm_Con_SemRegistros::imprimir() {
  // Another report, an export, a filter or a sort of these rows waits until it has ended.
  imprimirLista(*this, lista_.grade(), "Sem registros",
                {comando(CmdImprimir), comando(CmdExportar), comando(CmdFiltrar),
                 Grid->horizontalHeader()});
}

void frm_Con_SemRegistros::exportar() {
  // An empty list is not exported.
  if (lista_.grade().Rows() <= 0) return;
  // The totals are built just before the export window and removed right after it.
  Gerar_Totais();
  frm_Ope_Exportar_ExcelHtml::Montar_Form_Consulta(*this, lista_.grade(), "Sem registros");
  ExcluirFinalizacoes();
}

bool frm_Con_SemRegistros::event(QEvent* evento) {
  // The query runs once the window is on the screen, so that it is seen while it runs. Looked
  // at before the window handles the event: a window closed goes with its last event.
  if (primeiraAtivacao_ &&
      (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Show)) {
    // The flag is cleared first, so the query is queued only once even when Show and
    // WindowActivate both arrive.
    primeiraAtivacao_ = false;
    // Queued, the query runs after this event returns, once the window has been drawn.
    QMetaObject::invokeMethod(
        this, [this] { mod_TratamentoErro::tratado(rotulo("Consulta"), [this] { Consulta(); }); },
        Qt::QueuedConnection);
  }
  return QWidget::event(evento);
}

void frm_Con_SemRegistros::keyPressEvent(QKeyEvent* evento) {
  if (!fTeclaDaBarra(*CommandBars, *evento, [this](int id) { Executar_Comando(id); }))
    QWidget::keyPressEvent(evento);
}

void frm_Con_SemRegistros::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  // Every resize reapplies the designed column widths; a minimized window is skipped.
  if (!isMinimized()) configurarColunas();
}
