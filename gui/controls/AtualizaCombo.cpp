/*
 * A combo box with a refresh button beside it, whose rows come from a table of the Zenfa.mdb in
 * the current folder. Each load opens its own connection to that file, fills the combo through
 * pCarregarCombo and releases the connection; carregado_ records that a load succeeded. Rows are
 * loaded on the first show when CarregarAoInciar_ is set, before the list opens while nothing is
 * loaded, on focus when CarregarNoGotFocus_ is set, and on every press of the button, which keeps
 * the current choice. Each setter stores its property and at once recolours, refonts or
 * repositions the parts it affects. The combo's keys are passed on as KeyDown and KeyUp.
 */
#include "gui/controls/AtualizaCombo.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/controls/ConsultaCombo.h"
#include "core/controls/LayoutCombos.h"
#include "core/db/BasesDoPrograma.h"
#include "core/db/jet/ErrosJet.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/look/TemasVisuais.h"
#include "core/platform/ConfiguracaoPrograma.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/BotaoAtualizar.h"
#include "gui/controls/CarregarCombo.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/controls/Controles.h"
#include "gui/controls/TeclasVB.h"
#include "gui/look/CorFundo.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

#include <functional>

namespace {

// The combo of the control: it reads its rows before the list opens for the first time.
class CaixaAtualiza : public ComboDuasColunas {
 public:
  using ComboDuasColunas::ComboDuasColunas;
  // Called before every opening of the list; AtualizaCombo uses it to load rows not yet read.
  std::function<void()> antesDeAbrir;

  void showPopup() override {
    if (antesDeAbrir) antesDeAbrir();
    ComboDuasColunas::showPopup();
  }
};

// Failures of opening that say the database is missing, damaged, busy or not the Zenfa one:
// the list stays as it is without a word.
bool ignorada(long numero) {
  namespace e = jet::erro;
  switch (numero) {
    case e::ArquivoNaoEncontrado:
    case e::SenhaInvalida:
    case e::ErroDeDisco:
    case e::BancoDanificado:
    case 3051:  // the file is in use or may not be opened
    case e::FormatoNaoReconhecido: return true;
    default: return false;
  }
}

int emPixels(int twips) { return twips::paraPixels(twips, twips::dpiTela()); }

}  // namespace

AtualizaCombo::AtualizaCombo(QWidget* pai) : QWidget(pai) {
  auto* caixa = new CaixaAtualiza(this);
  caixa->antesDeAbrir = [this] { carregarSeFaltar(); };
  cboAtualiza = caixa;
  cboAtualiza->setObjectName("cboAtualiza");
  cboAtualiza->definirOrdenada(true);
  // The filter sees the combo's focus and keys, for lazy loading and for the KeyDown and KeyUp
  // signals.
  cboAtualiza->installEventFilter(this);
  botAtualiza = new BotaoAtualizar(this);
  botAtualiza->setObjectName("botAtualiza");
  lblTamanhoLetra = new QLabel(this);
  lblTamanhoLetra->setObjectName("lblTamanhoLetra");
  // Never shown: it only measures the longest text in the chosen font.
  lblTamanhoLetra->hide();
  setFocusProxy(cboAtualiza);

  // activated comes only from the user's choice, so rows or indexes set from code emit no Click.
  connect(cboAtualiza, &QComboBox::activated, this, [this] { Q_EMIT Click(); });
  connect(botAtualiza, &BotaoAtualizar::clicado, this, &AtualizaCombo::Atualizar);

  setFixedHeight(emPixels(layout_combos::AlturaAtualizaCombo));
  setMinimumWidth(emPixels(layout_combos::LarguraMinima));
  resize(emPixels(2625), height());
  setMensagem({});
  setBackColor(BackColor_);
  aplicarFonte();
  posicionar();
}

AtualizaCombo::~AtualizaCombo() = default;

void AtualizaCombo::ReadProperties() {
  lido_ = true;
  const std::uint32_t tema = mod_Formulario_Menu::fCorFundoTema(UsuarioAtual.Tema);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, corfundo::fCorQt(tema));
  setPalette(paleta);
  setAutoFillBackground(true);
  botAtualiza->definirCorFundo(tema);
  // Without loading at start, a non-blank first line is shown alone with the code -1 and chosen,
  // until the real rows are loaded.
  if (CarregarAoInciar_) {
    pCarregar();
  } else if (!PrimeiraLinha_.trimmed().isEmpty()) {
    cboAtualiza->definirLinhas({consulta_combo::fTextoPrimeiraLinha(
                                   PrimeiraLinha_, FormatarStandart_, PrimeiraLinhaSemParenteses_)},
                               {-1});
    cboAtualiza->setCurrentIndex(0);
  }
}

void AtualizaCombo::pCarregar() {
  const QString local = plataforma::comBarraFinal(plataforma::atual().pastaAtual()) + "Zenfa.mdb";
  // Without a table there is nothing to read: no connection is opened for it.
  if (!QFileInfo(local).isFile() || Tabela_.isEmpty()) return;
  try {
    // A fresh connection for each load, separate from the program's own base.
    base_ = std::make_unique<Camada_BaseDados>();
    QString caminho = local;
    const QString senha = ";pwd=" + configuracao::ler(configuracao::SenhaZenfa).value_or(QString());
    // The failure comes back here: a list that cannot be read must not end the program.
    base_->BASE_Definir(caminho, senha, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                        abertura::SemDadosOriginais, abertura::ManterSenha,
                        abertura::ManterTemporario, abertura::SemForcarCopiaLocal);
    pCarregarCombo(*cboAtualiza, Tabela_, Campo1_, Campo2_, Mensagem_, PrimeiraLinha_,
                   FormatarStandart_, PrimeiraLinhaSemParenteses_);
    // Only a load that got this far counts; a failed one is tried again at the next trigger.
    carregado_ = true;
  } catch (const Falha& falha) {
    // Other failures are shown with any passwords taken out of the text.
    if (!ignorada(falha.numero()))
      plataforma::mensagem(
          mod_TratamentoErro::fSemSenhas(mod_TratamentoErro::fTextoErro(falha)) + "!",
          plataforma::Icone::Exclamacao);
  }
  // The connection is released after every load, whether it succeeded or not.
  base_.reset();
}

void AtualizaCombo::pCarregarCombo(ComboDuasColunas& vObjeto, const QString& vTabela,
                                   const QString& vCampo1, const QString& vCampo2,
                                   const QString& vMensagem, const QString& vPadrao,
                                   bool vFormatarStandart, bool vPrimeiraSemParenteses) {
  // Uses the load's own connection while pCarregar holds one, and the program's base otherwise.
  Camada_BaseDados& base = base_ ? *base_ : baseZenfa();
  const QString maisLongo = ::pCarregarCombo(base, vObjeto, vTabela, vCampo1, vCampo2, vMensagem,
                                             vPadrao, vFormatarStandart, vPrimeiraSemParenteses);
  // The longest text is kept only from a real table, so that aplicarFonte can widen the list.
  if (!vTabela.isEmpty()) maisLongo_ = maisLongo;
}

void AtualizaCombo::Atualizar() {
  // The choice is remembered before reloading, so it can be found again in the new rows.
  const int linha = cboAtualiza->currentIndex();
  const QVariant codigo = linha < 0 ? QVariant(-1) : cboAtualiza->codigoDaLinha(linha);
  const QString texto = cboAtualiza->currentText();
  pCarregar();
  // A list without codes finds its row again by the text.
  if (codigo.isNull())
    setText(texto);
  else
    cboAtualiza->definirValor(codigo);
  // When set, the reload ends with no row chosen and the data marked as changed.
  if (ZerarAoAtualizar_) {
    cboAtualiza->setCurrentIndex(-1);
    DataChanged_ = true;
  }
  if (cboAtualiza->isVisible() && cboAtualiza->isEnabled()) cboAtualiza->setFocus();
}

void AtualizaCombo::carregarSeFaltar() {
  if (!carregado_) pCarregar();
}

void AtualizaCombo::setMensagem(const QString& v) {
  Mensagem_ = v;
  botAtualiza->setToolTip("Atualizar " + v);
}

void AtualizaCombo::setBotaoEsquerda(bool v) {
  BotaoEsquerda_ = v;
  posicionar();
}

void AtualizaCombo::setMostrarBotao(bool v) {
  MostrarBotao_ = v;
  posicionar();
}

void AtualizaCombo::setBackColor(uint cor) {
  BackColor_ = cor;
  QPalette paleta = cboAtualiza->palette();
  const QColor qt = corfundo::fCorQt(cor);
  // A closed combo that cannot be typed in is drawn as a button.
  paleta.setColor(QPalette::Base, qt);
  paleta.setColor(QPalette::Button, qt);
  cboAtualiza->setPalette(paleta);
}

void AtualizaCombo::setFontName(const QString& nome) {
  FontName_ = nome;
  aplicarFonte();
}

void AtualizaCombo::setFontSize(short tamanho) {
  FontSize_ = tamanho;
  aplicarFonte();
}

void AtualizaCombo::aplicarFonte() {
  QFont fonte = cboAtualiza->font();
  fonte.setFamily(FontName_);
  if (FontSize_ > 0) fonte.setPointSize(FontSize_);
  cboAtualiza->setFont(fonte);
  lblTamanhoLetra->setFont(fonte);
  lblTamanhoLetra->setText(maisLongo_);
  const int largura = lblTamanhoLetra->sizeHint().width();
  // For example, with a 150-pixel combo and a longest text 220 pixels wide, the open list is made
  // at least 220 pixels wide while the closed combo keeps its width.
  if (!maisLongo_.isEmpty() && largura > cboAtualiza->width())
    cboAtualiza->view()->setMinimumWidth(largura);
}

void AtualizaCombo::posicionar() {
  const double dpi = twips::dpiTela();
  // The layout is worked out in twips from the current width, then converted back to pixels.
  const auto layout = layout_combos::fLayoutAtualizaCombo(twips::paraTwips(width(), dpi),
                                                          MostrarBotao_, BotaoEsquerda_);
  cboAtualiza->setGeometry(twips::paraPixels(layout.combo, dpi));
  botAtualiza->setVisible(MostrarBotao_);
  if (MostrarBotao_) botAtualiza->setGeometry(twips::paraPixels(layout.botao, dpi));
  if (BotaoEsquerda_)
    setTabOrder(botAtualiza, cboAtualiza);
  else
    setTabOrder(cboAtualiza, botAtualiza);
}

int AtualizaCombo::Codigo() const {
  // No row chosen, or a code that is not a number, gives -1; a code "12" gives 12.
  if (cboAtualiza->currentIndex() < 0) return -1;
  bool numero = false;
  const int codigo = cboAtualiza->valor().toInt(&numero);
  return numero ? codigo : -1;
}

void AtualizaCombo::setCodigo(int codigo) { cboAtualiza->definirValor(codigo); }

QVariant AtualizaCombo::value() const {
  if (cboAtualiza->currentIndex() < 0) return -1;
  return cboAtualiza->valor().toString();
}

void AtualizaCombo::setValue(const QVariant& codigo) {
  cboAtualiza->definirValor(codigo);
  // Unlike setCodigo, setting the value from code also emits Click, as a user's choice does.
  Q_EMIT Click();
}

QString AtualizaCombo::Text() const { return cboAtualiza->currentText(); }

void AtualizaCombo::setText(const QString& texto) {
  // Matches the whole text, ignoring case; no match leaves no row chosen.
  cboAtualiza->setCurrentIndex(cboAtualiza->findText(texto, Qt::MatchFixedString));
}

int AtualizaCombo::ListIndex() const { return cboAtualiza->currentIndex(); }

void AtualizaCombo::setListIndex(int linha) { cboAtualiza->setCurrentIndex(linha); }

int AtualizaCombo::ListCount() const { return cboAtualiza->count(); }

uint AtualizaCombo::BackColorImage() const { return botAtualiza->corFundo(); }

void AtualizaCombo::setBackColorImage(uint cor) { botAtualiza->definirCorFundo(cor); }

void AtualizaCombo::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  posicionar();
}

void AtualizaCombo::showEvent(QShowEvent* evento) {
  if (!lido_) ReadProperties();
  QWidget::showEvent(evento);
}

bool AtualizaCombo::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == cboAtualiza) {
    switch (evento->type()) {
      case QEvent::FocusIn:
        // With CarregarNoGotFocus_ set, focusing the combo loads its rows if they are not yet
        // read.
        if (CarregarNoGotFocus_) carregarSeFaltar();
        break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Keys are turned into the key codes and the shift state that the KeyDown and KeyUp
        // signals carry.
        const int codigo = teclas_vb::fCodigoTecla(*tecla);
        const int shift = teclas_vb::fShift(*tecla);
        if (evento->type() == QEvent::KeyPress)
          Q_EMIT KeyDown(codigo, shift);
        else
          Q_EMIT KeyUp(codigo, shift);
        break;
      }
      default: break;
    }
  }
  // The events are only watched, never consumed: the combo still handles them.
  return QWidget::eventFilter(objeto, evento);
}
