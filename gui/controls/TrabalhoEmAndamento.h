#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;

// Long work that lets events through while it runs (a report, a download, a synchronisation):
// while this object lives, the controls given to `desativar` are off, and closing the window
// the work runs for, or a window that owns it, asks whether to cancel the work. "Sim" cancels
// it, and the window closes once the work has ended; "Não" keeps the window and the work.
class TrabalhoEmAndamento : public QObject {
 public:
  // `descricao` names the work in the question ("A impressão"); `cancelar` asks it to stop at
  // its next step.
  TrabalhoEmAndamento(QWidget& janela, const QString& descricao, std::function<void()> cancelar);
  ~TrabalhoEmAndamento() override;
  TrabalhoEmAndamento(const TrabalhoEmAndamento&) = delete;
  TrabalhoEmAndamento& operator=(const TrabalhoEmAndamento&) = delete;

  // Actions and widgets off until the work ends, then as they were.
  void desativar(std::initializer_list<QObject*> controles);
  // Whether the user cancelled it by closing a window.
  bool cancelado() const { return cancelado_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  struct Desativado {
    QPointer<QObject> controle;
    bool habilitado;
  };

  QString descricao_;
  std::function<void()> cancelar_;
  std::vector<QPointer<QWidget>> janelas_;
  std::vector<QPointer<QWidget>> fecharAoTerminar_;
  std::vector<Desativado> desativados_;
  bool cancelado_ = false;
};
