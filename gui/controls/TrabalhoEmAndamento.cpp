#include "gui/controls/TrabalhoEmAndamento.h"

#include "core/platform/Plataforma.h"

#include <QAction>
#include <QCloseEvent>
#include <QWidget>

#include <algorithm>

namespace {

void habilitar(QObject* controle, bool habilitado) {
  if (auto* acao = qobject_cast<QAction*>(controle))
    acao->setEnabled(habilitado);
  else if (auto* widget = qobject_cast<QWidget*>(controle))
    widget->setEnabled(habilitado);
}

// As the control itself was set, whatever its window's state.
bool habilitado(const QObject* controle) {
  if (const auto* acao = qobject_cast<const QAction*>(controle)) return acao->isEnabled();
  if (const auto* widget = qobject_cast<const QWidget*>(controle))
    return !widget->testAttribute(Qt::WA_ForceDisabled);
  return false;
}

// Asked when a window closes during the work.
QString pergunta(const QString& descricao) {
  return descricao + " ainda está em andamento.\r\nDeseja cancelar e fechar a janela?";
}

}  // namespace

TrabalhoEmAndamento::TrabalhoEmAndamento(QWidget& janela, const QString& descricao,
                                         std::function<void()> cancelar)
    : descricao_(descricao), cancelar_(std::move(cancelar)) {
  // The window and every window that owns it: closing the main window ends the program.
  for (QWidget* w = janela.window(); w;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
    janelas_.emplace_back(w);
    w->installEventFilter(this);
  }
}

TrabalhoEmAndamento::~TrabalhoEmAndamento() {
  for (const QPointer<QWidget>& janela : janelas_)
    if (janela) janela->removeEventFilter(this);
  for (auto it = desativados_.rbegin(); it != desativados_.rend(); ++it)
    if (it->controle) habilitar(it->controle, it->habilitado);
  // Closed from the event loop, once the work's callers have returned.
  for (const QPointer<QWidget>& janela : fecharAoTerminar_)
    if (janela)
      QMetaObject::invokeMethod(
          janela, [janela = janela.data()] { janela->close(); }, Qt::QueuedConnection);
}

void TrabalhoEmAndamento::desativar(std::initializer_list<QObject*> controles) {
  for (QObject* controle : controles) {
    if (!controle) continue;
    desativados_.push_back({controle, habilitado(controle)});
    habilitar(controle, false);
  }
}

bool TrabalhoEmAndamento::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::Close) return false;
  auto* janela = qobject_cast<QWidget*>(objeto);
  if (!janela) return false;
  // The window stays until the work has ended, whatever the answer.
  evento->ignore();
  const bool jaPedida = std::find(fecharAoTerminar_.begin(), fecharAoTerminar_.end(), janela) !=
                        fecharAoTerminar_.end();
  if (jaPedida) return true;
  if (!cancelado_ &&
      plataforma::mensagem(pergunta(descricao_), plataforma::Icone::Pergunta,
                           plataforma::Botoes::SimNao,
                           plataforma::BotaoPadrao::Segundo) != plataforma::Resposta::Sim)
    return true;
  fecharAoTerminar_.emplace_back(janela);
  if (!cancelado_) {
    cancelado_ = true;
    if (cancelar_) cancelar_();
  }
  return true;
}
