#include "gui/platform/PlataformaQt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace plataforma {
namespace {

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
  return QMessageBox::Ok;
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

}  // namespace

Resposta PlataformaQt::mostrarMensagem(const Mensagem& mensagem) {
  QMessageBox caixa(iconeQt(mensagem.icone),
                    mensagem.titulo.isEmpty() ? nomeExecutavel() : mensagem.titulo, mensagem.texto,
                    QMessageBox::NoButton, QApplication::activeWindow());
  const QList<Resposta> respostas = respostasDe(mensagem.botoes);
  for (Resposta resposta : respostas) caixa.addButton(botaoQt(resposta));
  caixa.setDefaultButton(botaoQt(respostaPadrao(mensagem)));
  const int escolhido = caixa.exec();
  for (Resposta resposta : respostas)
    if (botaoQt(resposta) == escolhido) return resposta;
  // Closed with Esc or the title bar: the box's escape answer.
  return respostas.contains(Resposta::Cancelar) ? Resposta::Cancelar : respostas.last();
}

std::optional<QString> PlataformaQt::mostrarDialogo(const PedidoDialogo& pedido) {
  QWidget* dono = QApplication::activeWindow();
  QString escolhido;
  switch (pedido.tipo) {
    case TipoDialogo::Abrir:
      escolhido = QFileDialog::getOpenFileName(dono, pedido.titulo, pedido.pastaInicial,
                                               filtroQt(pedido.filtro));
      break;
    case TipoDialogo::Salvar: {
      const QString inicio = pedido.nomeSugerido.isEmpty()
                                 ? pedido.pastaInicial
                                 : QDir(pedido.pastaInicial).filePath(pedido.nomeSugerido);
      escolhido =
          QFileDialog::getSaveFileName(dono, pedido.titulo, inicio, filtroQt(pedido.filtro));
      break;
    }
    case TipoDialogo::Pasta:
      escolhido = QFileDialog::getExistingDirectory(dono, pedido.titulo, pedido.pastaInicial);
      break;
  }
  if (escolhido.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(escolhido);
}

}  // namespace plataforma
