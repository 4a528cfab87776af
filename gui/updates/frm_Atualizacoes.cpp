/*
 * Lists the components under update control, sorted by title and ticked when their update is
 * required. "Atualizar" updates the ticked rows in order, writes each outcome in the status
 * column, then checks the registry again. The constructor runs Form_Load, so the list is full
 * before exec. Each row keeps its component's ID, and doItem maps the row back to the window's
 * copy in copia_. A restart callback, set through definirReinicioDaPonte, runs after a run whose
 * last update was the bridge library.
 */
#include "gui/updates/frm_Atualizacoes.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/bridge/DisponibilidadePonte.h"
#include "core/platform/Plataforma.h"
#include "core/updates/AtualizarModulos.h"
#include "core/updates/BaixarArquivo.h"
#include "gui/access/mod_Cust_Modulo_Controles.h"
#include "gui/controls/Controles.h"
#include "gui/controls/TrabalhoEmAndamento.h"
#include "gui/look/Aparencia.h"
#include "gui/platform/PlataformaQt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

using controles::emPixels;
using controles::novo;

namespace {

// The window's size in twips, which emPixels turns into pixels.
constexpr int LarguraTwips = 6945;
constexpr int AlturaTwips = 4305;
// The status column; column 0 holds the title and the check box.
constexpr int Situacao = 1;

// Function-local static, kept for the program's life; empty until definirReinicioDaPonte sets it,
// and then atualizarMarcados skips the call.
std::function<void()>& reinicioDaPonte() {
  static std::function<void()> reiniciar;
  return reiniciar;
}

}  // namespace

frm_Atualizacoes::frm_Atualizacoes(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frm_Atualizacoes");
  setWindowTitle("Atualizações");
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(emPixels(0, 0, LarguraTwips, AlturaTwips).size());

  ListView = novo<QTreeWidget>(this, "ListView", emPixels(90, 90, 6765, 3660));
  ListView->setRootIsDecorated(false);
  ListView->setHeaderLabels({"Título", "Situação"});
  ListView->setSelectionMode(QAbstractItemView::SingleSelection);
  Botao_Atualizar = novo<QPushButton>(this, "Botao_Atualizar", emPixels(5445, 3825, 1410, 315));
  Botao_Atualizar->setText("Atualizar");
  Botao_Atualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  connect(Botao_Atualizar, &QPushButton::clicked, this, [this] { Botao_Atualizar_Click(); });
  Form_Load();
}

void frm_Atualizacoes::Form_Load() {
  aparencia().Inicializar(*this, false, false, false, false, false);
  const int largura = ListView->width();
  // Shares of the list's width: at 450 pixels, columns of 153 and 292, since int() truncates
  // 292.5.
  ListView->setColumnWidth(0, int(largura * 0.34));
  ListView->setColumnWidth(Situacao, int(largura * 0.65));
  plataforma::atual().definirPonteiro(plataforma::Ponteiro::Normal);
  // The registry is checked before it is filtered, so the copy holds this check's results.
  Atualizacoes().VerificarAtualizacoes(true, ponte::PonteDisponivel());
  copia_ = Atualizacoes().FiltraItensControlados();
  // stable_sort keeps registry order among titles that differ only in case.
  std::stable_sort(copia_.begin(), copia_.end(), [](const Componente& a, const Componente& b) {
    return a.Titulo.compare(b.Titulo, Qt::CaseInsensitive) < 0;
  });
  for (const Componente& c : copia_) {
    auto* item = new QTreeWidgetItem(ListView, {c.Titulo, QString()});
    // The ID is stored in the row, so the row can find its entry again whatever the row order.
    item->setData(0, Qt::UserRole, c.ID);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, c.Obrigatoria ? Qt::Checked : Qt::Unchecked);
  }
}

void frm_Atualizacoes::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Focus goes to the button only while it can take it.
  if (Botao_Atualizar->isVisible() && Botao_Atualizar->isEnabled())
    mod_Cust_Modulo::DarFoco(Botao_Atualizar);
}

void frm_Atualizacoes::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  const int margem = ListView->x();
  const int alturaBotao = Botao_Atualizar->height();
  // The list's first offset serves as the margin. With the list at 6,6, a 21-pixel button and a
  // window 287 high, the list is 248 high and the button's top sits at 260, 6 below the list.
  ListView->resize(width() - 2 * margem, height() - 3 * ListView->y() - alturaBotao);
  Botao_Atualizar->move(width() - Botao_Atualizar->width() - margem,
                        height() - alturaBotao - ListView->y());
}

void frm_Atualizacoes::keyPressEvent(QKeyEvent* evento) {
  // The Cancel key: Ctrl+Break.
  if (evento->key() == Qt::Key_Cancel ||
      (evento->key() == Qt::Key_Pause && evento->modifiers().testFlag(Qt::ControlModifier))) {
    close();
    return;
  }
  QDialog::keyPressEvent(evento);
}

// Linear search over copia_; null when no entry has that ID.
Componente* frm_Atualizacoes::doItem(int id) {
  for (Componente& c : copia_)
    if (c.ID == id) return &c;
  return nullptr;
}

void frm_Atualizacoes::Botao_Atualizar_Click() {
  // The wait pointer covers the whole block and returns to normal only after the work object is
  // gone.
  plataforma::atual().definirPonteiro(plataforma::Ponteiro::Ampulheta);
  {
    // Downloads let events through: no second run of the list meanwhile, and closing the
    // window stops after the current download, cancelled.
    TrabalhoEmAndamento trabalho(*this, "A atualização",
                                 [] { atualizacao::cancelarDownload(); });
    trabalho.desativar({Botao_Atualizar});
    atualizarMarcados(trabalho);
    // The success message appears only when the run was not cancelled.
    if (!trabalho.cancelado()) {
      mod_Cust_Modulo::Esperar(0.5);
      plataforma::mensagem("Processo concluído!", plataforma::Icone::Informacao);
    }
  }
  if (ListView->topLevelItemCount() == 0) close();
  plataforma::atual().definirPonteiro(plataforma::Ponteiro::Normal);
}

void frm_Atualizacoes::atualizarMarcados(const TrabalhoEmAndamento& trabalho) {
  bool exControls = false;
  // Cancelling is checked before each row, so the row in progress still finishes.
  for (int i = 0; i < ListView->topLevelItemCount() && !trabalho.cancelado(); ++i) {
    QTreeWidgetItem* item = ListView->topLevelItem(i);
    if (item->checkState(0) != Qt::Checked) continue;
    QString mensagem;
    Componente* c = doItem(item->data(0, Qt::UserRole).toInt());
    if (!c) continue;
    item->setText(Situacao, "Baixando o arquivo...");
    // Lets the status text paint before the download blocks.
    plataforma::atual().processarEventos();
    // After a successful update, records the version read from the installed file and takes the
    // entry off control.
    const auto atualizado = [&] {
      c->VersaoAtual =
          Atualizacoes().fVersaoArquivo(ClassAtualizacoes::caminhoCompleto(c->CaminhoLocal));
      exControls = c->Arquivo == "DARIDURIRE.DLL";
      c->Controlar = false;
    };
    // Installation components succeed with a fixed text and skip the tool's message. The others
    // always show the message the update routine returns, whether or not it succeeded.
    if (c->Instalacao) {
      ListView->setCurrentItem(item);
      if (Rotinas_Fotos::fInstalarComponente(item->text(0), c->CaminhoLocal, c->CaminhoSite,
                                             mensagem, c->VersaoMinima, c->Carregado)) {
        atualizado();
        item->setText(Situacao, "Módulo atualizado!");
        continue;
      }
      item->setText(Situacao, mensagem);
    } else {
      if (Rotinas_Fotos::Func_Atualizar_Modulos(item->text(0), c->CaminhoLocal, c->CaminhoSite,
                                                mensagem, false, false, true, c->Dependencias))
        atualizado();
      item->setText(Situacao, mensagem);
    }
  }
  if (exControls && reinicioDaPonte()) reinicioDaPonte()();
  // Checks the registry again, with false, so it reflects what was just installed.
  Atualizacoes().VerificarAtualizacoes(false, ponte::PonteDisponivel());
}

void definirReinicioDaPonte(std::function<void()> reiniciar) {
  reinicioDaPonte() = std::move(reiniciar);
}

// Runs modally on the stack and returns once the window closes.
void mostrarJanelaAtualizacoes() {
  frm_Atualizacoes janela(plataforma::janelaDona());
  janela.exec();
}
