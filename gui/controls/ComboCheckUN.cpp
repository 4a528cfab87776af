/*
 * A drop-down of business units built by hand: a sunken frame holding a label of the chosen units
 * and an arrow, over one of two lists, a checkable one for multiple choice and a plain one for a
 * single choice, moved into the window when opened. escolha_ holds the rows and their marks; every
 * change goes through it, and mostrarEscolha then copies its state into the list and label and
 * raises Change when its update count has moved. mostrando_ is set while code writes into the
 * lists, so their own signals are ignored. Positions come from layout_combos in twips and are
 * turned into pixels at the screen's dpi.
 */
#include "gui/controls/ComboCheckUN.h"

#include "core/config/configBASE.h"
#include "core/controls/LayoutCombos.h"
#include "core/controls/UnidadesNegocio.h"
#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/look/TemasVisuais.h"
#include "gui/controls/Controles.h"
#include "gui/look/CorFundo.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// The label while the box has the focus: white on the selection blue.
constexpr std::uint32_t CorFocoRotulo = 0xA85E33;

double dpi() { return twips::dpiTela(); }

// Turns a rectangle in twips (1/1440 inch) into pixels at the screen's dpi.
QRect emPixels(const QRect& twips) { return twips::paraPixels(twips, dpi()); }

}  // namespace

ComboCheckUN::ComboCheckUN(QWidget* pai) : QWidget(pai) {
  picCombo = new QFrame(this);
  picCombo->setObjectName("picCombo");
  picCombo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picCombo->setLineWidth(2);
  picCombo->setAutoFillBackground(true);
  // The box itself takes the focus, and its clicks and keys go through eventFilter.
  picCombo->setFocusPolicy(Qt::StrongFocus);
  picCombo->installEventFilter(this);
  lblMarcadas = new QLabel(picCombo);
  lblMarcadas->setObjectName("lblMarcadas");
  lblMarcadas->setAutoFillBackground(true);
  Seta = new QToolButton(picCombo);
  Seta->setObjectName("Seta");
  Seta->setArrowType(Qt::DownArrow);
  // The arrow never takes the focus, so clicking it leaves the focus in the box.
  Seta->setFocusPolicy(Qt::NoFocus);
  // Both lists start hidden as children of the control; pFecharLista moves the one it opens into
  // the window.
  lstMarcadas = novaLista("lstMarcadas");
  lstSelecionadas = novaLista("lstSelecionadas");
  setFocusProxy(picCombo);

  connect(Seta, &QToolButton::clicked, this, &ComboCheckUN::alternarLista);
  // itemChanged also fires when the code sets a check state; aoMudarMarca drops those through
  // mostrando_.
  connect(lstMarcadas, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    aoMudarMarca(lstMarcadas->row(item), item->checkState() == Qt::Checked);
  });
  connect(lstSelecionadas, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { aoEscolher(lstSelecionadas->row(item)); });
  connect(lstSelecionadas, &QListWidget::itemDoubleClicked, this, [this] { pFecharLista(true); });

  setMinimumWidth(twips::paraPixels(layout_combos::LarguraMinima, dpi()));
  resize(twips::paraPixels(QSize(2625, 825), dpi()));
  setBackColor(BackColor_);
  aplicarFonte();
  posicionar();
}

ComboCheckUN::~ComboCheckUN() {
  // A list lent to the window goes with the control.
  delete lstMarcadas.data();
  delete lstSelecionadas.data();
}

QListWidget* ComboCheckUN::novaLista(const char* nome) {
  auto* lista = new QListWidget(this);
  lista->setObjectName(nome);
  lista->hide();
  lista->installEventFilter(this);
  return lista;
}

QListWidget* ComboCheckUN::listaAtiva() const {
  return MultiplaSelecao_ ? lstMarcadas.data() : lstSelecionadas.data();
}

bool ComboCheckUN::listaAberta() const {
  return (lstMarcadas && lstMarcadas->isVisible()) ||
         (lstSelecionadas && lstSelecionadas->isVisible());
}

void ComboCheckUN::pCarregaCboUnidadeNegocio(std::int32_t vTipoPermissao, bool vSemTodas,
                                             bool vMinhaUN) {
  unidades_negocio::LeituraUnidades leitura;
  {
    const controles::Ampulheta ampulheta;
    pFecharLista(true);
    // The rows depend on the permission type, on NaoMostrarConcentradora_ and on the window's
    // object name.
    leitura = unidades_negocio::fLerUnidades(baseZenfa(), vTipoPermissao, NaoMostrarConcentradora_,
                                             window()->objectName());
    EscolhaUnidades::Inicial inicial{.minhaUNPrimeiro = vMinhaUN};
    // The company's own unit is looked up only when there are rows to mark it in.
    if (!leitura.linhas.isEmpty()) {
      const configBASE& config = configuracaoEmpresa();
      inicial.MinhaUN = config.MinhaUN;
      inicial.MinhaUNPadrao = config.MinhaUNPadrao;
    }
    // escolha_ takes the mode in force now, which later decides the checkboxes and the list
    // mostrarEscolha writes to.
    escolha_.definirUnidades(std::move(leitura.linhas), MultiplaSelecao_, vSemTodas, inicial);
    preencherLista();
    MarcarUNInicial();
    // With no rows the control is disabled; nothing here enables it again.
    if (escolha_.linhas().isEmpty()) setEnabled(false);
  }
  // Reported after the hourglass is gone, with the rows read before the failure kept.
  if (leitura.falha) {
    QString mensagem = mod_TratamentoErro::fTextoErro(*leitura.falha) +
                       " e a lista das unidades de negócio não foi carregada completamente.";
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "ComboCheckUN.pCarregaCboUnidadeNegocio",
                                            plataforma::Icone::Exclamacao);
  }
}

void ComboCheckUN::preencherLista() {
  // Guards against itemChanged from the items being added and checked.
  mostrando_ = true;
  lstMarcadas->clear();
  lstSelecionadas->clear();
  QListWidget* lista = listaAtiva();
  // Only the active list is filled; the other is left empty.
  for (const LinhaUnidade& linha : escolha_.linhas()) {
    auto* item = new QListWidgetItem(linha.texto);
    item->setData(Qt::UserRole, linha.codigo);
    if (escolha_.multipla()) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    lista->addItem(item);
  }
  mostrando_ = false;
}

void ComboCheckUN::MarcarUNInicial() {
  escolha_.marcarInicial();
  mostrarEscolha();
}

void ComboCheckUN::mostrarEscolha() {
  mostrando_ = true;
  QListWidget* lista = escolha_.multipla() ? lstMarcadas.data() : lstSelecionadas.data();
  const QList<LinhaUnidade>& linhas = escolha_.linhas();
  // Stops at the shorter of rows and items. In single mode a marked row only becomes current; no
  // row is unselected.
  for (int i = 0; i < linhas.size() && i < lista->count(); ++i) {
    if (escolha_.multipla())
      lista->item(i)->setCheckState(linhas[i].marcada ? Qt::Checked : Qt::Unchecked);
    else if (linhas[i].marcada)
      lista->setCurrentRow(i);
  }
  lblMarcadas->setText(escolha_.rotulo());
  lblMarcadas->setToolTip(escolha_.rotulo());
  mostrando_ = false;
  // Change is raised only when escolha_ counted a change since the last showing: a count of 3
  // against 2 shown raises it once and stores 3, and showing again raises nothing.
  if (escolha_.atualizacoes() != atualizacoesMostradas_) {
    atualizacoesMostradas_ = escolha_.atualizacoes();
    Q_EMIT Change();
  }
}

void ComboCheckUN::aoMudarMarca(int linha, bool marcada) {
  if (mostrando_) return;
  // marcar tells whether this mark should close the list; the label is updated before it closes.
  const bool fechar = escolha_.marcar(linha, marcada);
  mostrarEscolha();
  if (fechar) pFecharLista(true);
}

void ComboCheckUN::aoEscolher(int linha) {
  if (mostrando_ || linha < 0) return;
  escolha_.marcar(linha, true);
  mostrarEscolha();
  pFecharLista(true);
}

void ComboCheckUN::pFecharLista(bool vFechar) {
  if (vFechar) {
    // The focus goes back to the box rather than wherever the hidden list would send it.
    const bool comFoco = (lstMarcadas && lstMarcadas->hasFocus()) ||
                         (lstSelecionadas && lstSelecionadas->hasFocus());
    if (comFoco && picCombo->isVisible() && picCombo->isEnabled()) picCombo->setFocus();
    if (lstMarcadas) lstMarcadas->hide();
    if (lstSelecionadas) lstSelecionadas->hide();
    return;
  }
  // Opening: the list moves under the window so the control's size and mask do not clip it, and
  // fAreaListaUN places it from the box's geometry, a height for the row count and
  // ListaParaBaixo_.
  QListWidget* lista = listaAtiva();
  QWidget* janela = window();
  if (lista->parentWidget() != janela) lista->setParent(janela);
  const int altura = layout_combos::fAlturaListaUN(MultiplaSelecao_, ItensNaLista_, lista->count());
  QRect area = emPixels(layout_combos::fAreaListaUN(twips::paraTwips(picCombo->geometry(), dpi()),
                                                    altura, ListaParaBaixo_));
  // The area is worked out in the control's coordinates and mapped into the window's.
  area.moveTopLeft(mapTo(janela, area.topLeft()));
  lista->setGeometry(area);
  lista->raise();
  lista->show();
  // The list takes the focus so that its FocusOut closes it when the user clicks elsewhere.
  lista->setFocus(Qt::PopupFocusReason);
}

void ComboCheckUN::alternarLista() {
  if (!isEnabled()) return;
  // An open list closes and a closed one opens; a disabled control does nothing.
  pFecharLista(listaAberta());
}

void ComboCheckUN::setMultiplaSelecao(bool v) {
  // The list of the old mode is closed first; the rows are not read again here.
  pFecharLista(true);
  MultiplaSelecao_ = v;
}

void ComboCheckUN::setListaParaBaixo(bool v) {
  pFecharLista(true);
  ListaParaBaixo_ = v;
  // The layout depends on which way the list opens.
  posicionar();
}

void ComboCheckUN::setBackColor(uint cor) {
  BackColor_ = cor;
  for (QWidget* parte : {static_cast<QWidget*>(picCombo), static_cast<QWidget*>(Seta)}) {
    QPalette paleta = parte->palette();
    const QColor qt = corfundo::fCorQt(cor);
    paleta.setColor(QPalette::Window, qt);
    paleta.setColor(QPalette::Button, qt);
    parte->setPalette(paleta);
  }
  // The label uses BackColor_ whenever the box lacks the focus.
  pintarRotulo();
}

void ComboCheckUN::setFontName(const QString& nome) {
  FontName_ = nome;
  aplicarFonte();
}

void ComboCheckUN::setFontSize(short tamanho) {
  FontSize_ = tamanho;
  aplicarFonte();
}

void ComboCheckUN::aplicarFonte() {
  QFont fonte = picCombo->font();
  fonte.setFamily(FontName_);
  // A size of zero or less keeps the current size.
  if (FontSize_ > 0) fonte.setPointSize(FontSize_);
  for (QWidget* parte :
       {static_cast<QWidget*>(picCombo), static_cast<QWidget*>(Seta),
        static_cast<QWidget*>(lblMarcadas), static_cast<QWidget*>(lstMarcadas.data()),
        static_cast<QWidget*>(lstSelecionadas.data())})
    if (parte) parte->setFont(fonte);
}

void ComboCheckUN::pintarRotulo() {
  const bool foco = picCombo->hasFocus();
  QPalette paleta = lblMarcadas->palette();
  paleta.setColor(QPalette::Window, corfundo::fCorQt(foco ? CorFocoRotulo : BackColor_));
  paleta.setColor(QPalette::WindowText, foco ? Qt::white : Qt::black);
  lblMarcadas->setPalette(paleta);
}

// Each of these setters writes into escolha_ and then shows it, which may raise Change.
void ComboCheckUN::setUNsMarcadas(const QString& codigos) {
  escolha_.definirUNsMarcadas(codigos);
  mostrarEscolha();
}

void ComboCheckUN::setTodasMarcadas(bool todas) {
  escolha_.definirTodasMarcadas(todas);
  mostrarEscolha();
}

void ComboCheckUN::setValue(int codigo) {
  escolha_.definirValue(codigo);
  mostrarEscolha();
}

QString ComboCheckUN::Text() const { return lblMarcadas->text(); }

void ComboCheckUN::posicionar() {
  const auto layout =
      layout_combos::fLayoutComboCheckUN(twips::paraTwips(size(), dpi()), ListaParaBaixo_);
  const QRect pic = emPixels(layout.picCombo);
  // The control is never shorter than the bottom of the box.
  setMinimumHeight(pic.y() + pic.height());
  picCombo->setGeometry(pic);
  const QPoint dentro = picCombo->contentsRect().topLeft();
  Seta->setGeometry(emPixels(layout.Seta).translated(dentro));
  lblMarcadas->setGeometry(emPixels(layout.lblMarcadas).translated(dentro));
  // The room kept for the list above the box lets clicks through to what lies under it.
  if (isWindow())
    clearMask();
  else
    setMask(QRegion(pic));
}

void ComboCheckUN::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  posicionar();
}

void ComboCheckUN::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  // A control disabled while its list is open closes the list.
  if (evento->type() == QEvent::EnabledChange && !isEnabled()) pFecharLista(true);
  // Whether the room above the box may let clicks through depends on having a window around.
  if (evento->type() == QEvent::ParentChange) posicionar();
}

bool ComboCheckUN::eventFilter(QObject* objeto, QEvent* evento) {
  const auto tecla = [evento] { return static_cast<QKeyEvent*>(evento)->key(); };
  // Focus changes repaint the label's colours; a left release or Down, Up, F4, Return, Enter or
  // Space toggles the list, and those keys go no further.
  if (objeto == picCombo) {
    switch (evento->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut: pintarRotulo(); break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) alternarLista();
        break;
      case QEvent::KeyPress:
        switch (tecla()) {
          case Qt::Key_Down:
          case Qt::Key_Up:
          case Qt::Key_F4:
          case Qt::Key_Return:
          case Qt::Key_Enter:
          case Qt::Key_Space: alternarLista(); return true;
          default: break;
        }
        break;
      default: break;
    }
  } else if (objeto == lstMarcadas || objeto == lstSelecionadas) {
    auto* lista = static_cast<QListWidget*>(objeto);
    switch (evento->type()) {
      case QEvent::KeyPress:
        if (tecla() == Qt::Key_Escape) {
          pFecharLista(true);
          return true;
        }
        // Enter picks the current row only in the single list; in the checkable list it goes on to
        // the list itself.
        if (lista == lstSelecionadas && (tecla() == Qt::Key_Return || tecla() == Qt::Key_Enter)) {
          aoEscolher(lista->currentRow());
          return true;
        }
        break;
      case QEvent::FocusOut: {
        // A click on the box closes the list by itself when it is released.
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        const bool paraACaixa =
            razao == Qt::MouseFocusReason && QApplication::focusWidget() == picCombo;
        // If this FocusOut closed the list, the release on the box would then open it again.
        if (lista->isVisible() && !paraACaixa) pFecharLista(true);
        break;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}
