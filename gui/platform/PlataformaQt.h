#pragma once

#include "core/platform/PlataformaBase.h"

#include <memory>

class QCoreApplication;
class QFileDialog;
class QMessageBox;
class QWidget;

namespace plataforma {

// The seam as the program runs it: real message boxes and file dialogs, the desktop's
// programs and the wait pointer.
class PlataformaQt : public PlataformaBase {
 public:
  Resposta mostrarMensagem(const Mensagem& mensagem) override;
  std::optional<QString> mostrarDialogo(const PedidoDialogo& pedido) override;
  bool abrirArquivo(const QString& caminho) override;
  void definirPonteiro(Ponteiro ponteiro) override;

 private:
  bool ponteiroAmpulheta_ = false;
};

// The window a message or dialog belongs to: the modal window in front, else the active one,
// else a visible window of the program (one kept on top first). Null when none is shown.
QWidget* janelaDona();

// A message box over its owner, with the Windows button texts; above the windows that the
// program keeps on top while one is shown, so that no message hides behind them.
std::unique_ptr<QMessageBox> montarCaixa(const Mensagem& mensagem);
// The answer of the button the user pressed; closed without one, the box's escape answer.
Resposta respostaDaCaixa(const QMessageBox& caixa, const Mensagem& mensagem);

// Qt's own file dialog (never the desktop's, whose language and filters Qt cannot set), with
// the common dialog's filter and its first entry chosen.
std::unique_ptr<QFileDialog> montarDialogo(const PedidoDialogo& pedido);

// Qt's Brazilian Portuguese texts for its standard dialogs; false when not installed.
bool carregarTraducaoQt(QCoreApplication& aplicacao);

}  // namespace plataforma
