/*
 * The Qt side of the platform layer: message boxes, file dialogs, opening files, the wait pointer
 * and Qt's own translation. Both kinds of dialog are parented to the window janelaDona picks, and
 * porNaFrente lifts them above any stay-on-top window. Message boxes use Qt's standard buttons but
 * relabel them in Portuguese and tag each one with its Resposta. respostaDaCaixa reads that tag to
 * map the click back, whatever role Qt gives the button.
 */
#include "gui/platform/PlataformaQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>

namespace plataforma {
namespace {

// Dynamic property that names the Resposta a button stands for.
constexpr char PropriedadeResposta[] = "vavadResposta";

QMessageBox::StandardButton botaoQt(Resposta resposta) {
  switch (resposta) {
    case Resposta::OK: return QMessageBox::Ok;
    case Resposta::Cancelar: return QMessageBox::Cancel;
    case Resposta::Abortar: return QMessageBox::Abort;
    case Resposta::Repetir: return QMessageBox::Retry;
    case Resposta::Ignorar: return QMessageBox::Ignore;
    case Resposta::Sim: return QMessageBox::Yes;
    case Resposta::Nao: return QMessageBox::No;
  }
  // Reached only for a value outside the enum.
  return QMessageBox::Ok;
}

// As Windows writes them, whatever translation Qt has.
QString textoBotao(Resposta resposta) {
  switch (resposta) {
    case Resposta::OK: return "OK";
    case Resposta::Cancelar: return "Cancelar";
    case Resposta::Abortar: return "Anular";
    case Resposta::Repetir: return "Repetir";
    case Resposta::Ignorar: return "Ignorar";
    case Resposta::Sim: return "Sim";
    case Resposta::Nao: return "Não";
  }
  return {};
}

QMessageBox::Icon iconeQt(Icone icone) {
  switch (icone) {
    case Icone::Critico: return QMessageBox::Critical;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Exclamacao: return QMessageBox::Warning;
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Nenhum: break;
  }
  return QMessageBox::NoIcon;
}

// Counts only shown, non-minimized windows, leaving out popups, tooltips and splash screens.
bool janelaDoPrograma(const QWidget* janela) {
  return janela->isVisible() && !janela->isMinimized() &&
         !(janela->windowType() == Qt::Popup || janela->windowType() == Qt::ToolTip ||
           janela->windowType() == Qt::SplashScreen);
}

bool haJanelaSempreNaFrente() {
  const QWidgetList janelas = QApplication::topLevelWidgets();
  return std::any_of(janelas.begin(), janelas.end(), [](const QWidget* janela) {
    return janelaDoPrograma(janela) && janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  });
}

// A window without an owner is placed by the window manager under the windows kept on top
// (the login, the permissions): the box would wait unseen behind them.
void porNaFrente(QWidget& janela) {
  // Only when some program window stays on top; otherwise the window keeps its normal stacking.
  if (haJanelaSempreNaFrente()) janela.setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

QWidget* janelaDona() {
  // The order is the modal window, then the active one, then the first shown stay-on-top window,
  // else the first shown window; nullptr when none is shown.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* ativa = QApplication::activeWindow()) return ativa;
  // No window has the focus yet (the window manager gives it later): one that is shown.
  QWidget* visivel = nullptr;
  for (QWidget* janela : QApplication::topLevelWidgets()) {
    if (!janelaDoPrograma(janela)) continue;
    if (janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return janela;
    if (!visivel) visivel = janela;
  }
  return visivel;
}

std::unique_ptr<QMessageBox> montarCaixa(const Mensagem& mensagem) {
  auto caixa = std::make_unique<QMessageBox>(
      iconeQt(mensagem.icone),
      mensagem.titulo.isEmpty() ? atual().nomeExecutavel() : mensagem.titulo, mensagem.texto,
      QMessageBox::NoButton, janelaDona());
  for (Resposta resposta : respostasDe(mensagem.botoes)) {
    QAbstractButton* botao = caixa->addButton(botaoQt(resposta));
    botao->setText(textoBotao(resposta));
    botao->setProperty(PropriedadeResposta, static_cast<int>(resposta));
  }
  // The default button is looked up by the standard button of the answer respostaPadrao gives.
  caixa->setDefaultButton(botaoQt(respostaPadrao(mensagem)));
  porNaFrente(*caixa);
  return caixa;
}

Resposta respostaDaCaixa(const QMessageBox& caixa, const Mensagem& mensagem) {
  if (const QAbstractButton* botao = caixa.clickedButton()) {
    const QVariant resposta = botao->property(PropriedadeResposta);
    // A button without the property falls through to the rule below.
    if (resposta.isValid()) return static_cast<Resposta>(resposta.toInt());
  }
  // Closed without a click, as by Escape or the title bar: Cancelar if it was offered, else the
  // last button.
  const QList<Resposta> respostas = respostasDe(mensagem.botoes);
  return respostas.contains(Resposta::Cancelar) ? Resposta::Cancelar : respostas.last();
}

Resposta PlataformaQt::mostrarMensagem(const Mensagem& mensagem) {
  const auto caixa = montarCaixa(mensagem);
  caixa->exec();
  return respostaDaCaixa(*caixa, mensagem);
}

std::unique_ptr<QFileDialog> montarDialogo(const PedidoDialogo& pedido) {
  auto dialogo = std::make_unique<QFileDialog>(janelaDona(), pedido.titulo, pedido.pastaInicial);
  // The Qt-drawn dialog rather than the system one, so the options and filters below behave the
  // same on each platform.
  dialogo->setOption(QFileDialog::DontUseNativeDialog);
  switch (pedido.tipo) {
    case TipoDialogo::Abrir:
      dialogo->setAcceptMode(QFileDialog::AcceptOpen);
      dialogo->setFileMode(QFileDialog::ExistingFile);
      break;
    case TipoDialogo::Salvar:
      dialogo->setAcceptMode(QFileDialog::AcceptSave);
      dialogo->setFileMode(QFileDialog::AnyFile);
      if (!pedido.nomeSugerido.isEmpty()) dialogo->selectFile(pedido.nomeSugerido);
      break;
    case TipoDialogo::Pasta:
      dialogo->setAcceptMode(QFileDialog::AcceptOpen);
      dialogo->setFileMode(QFileDialog::Directory);
      dialogo->setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  // A folder dialog takes no name filters.
  if (pedido.tipo != TipoDialogo::Pasta) {
    const QStringList filtros = filtrosQt(pedido.filtro);
    if (!filtros.isEmpty()) {
      // The description already shows the patterns the common dialog's way.
      dialogo->setOption(QFileDialog::HideNameFilterDetails);
      dialogo->setNameFilters(filtros);
      // The first filter starts selected.
      dialogo->selectNameFilter(filtros.first());
    }
  }
  porNaFrente(*dialogo);
  return dialogo;
}

bool PlataformaQt::abrirArquivo(const QString& caminho) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void PlataformaQt::definirPonteiro(Ponteiro ponteiro) {
  const bool ampulheta = ponteiro == Ponteiro::Ampulheta;
  // Tracks the state so that each setOverrideCursor is matched by one restoreOverrideCursor, since
  // Qt stacks override cursors; without a QGuiApplication there is no cursor to change.
  if (ampulheta == ponteiroAmpulheta_ ||
      !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  ponteiroAmpulheta_ = ampulheta;
  if (ampulheta)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

std::optional<QString> PlataformaQt::mostrarDialogo(const PedidoDialogo& pedido) {
  const auto dialogo = montarDialogo(pedido);
  if (dialogo->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList escolhidos = dialogo->selectedFiles();
  // Cancelled, or accepted with no name, gives no result.
  if (escolhidos.isEmpty() || escolhidos.first().isEmpty()) return std::nullopt;
  // Returned with the platform's own separators.
  return QDir::toNativeSeparators(escolhidos.first());
}

bool carregarTraducaoQt(QCoreApplication& aplicacao) {
  // Parented to the application, which deletes it when the application goes; after a failed load
  // it is deleted at once.
  auto* traducao = new QTranslator(&aplicacao);
  if (!traducao->load("qtbase_pt_BR", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traducao;
    return false;
  }
  return QCoreApplication::installTranslator(traducao);
}

}  // namespace plataforma
