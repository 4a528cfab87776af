/*
 * Shows a download's progress in the message window's progress frame, which this object owns and
 * opens on top of the owner window. "Cancelar" sets the flag that cancelado() reports and stops
 * the download at once. instalarProgressoDownload registers a factory, so each download builds one
 * of these windows for its file.
 */
#include "gui/updates/JanelaProgressoDownload.h"

#include "gui/errors/frm_Mensagem.h"
#include "gui/platform/PlataformaQt.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

JanelaProgressoDownload::JanelaProgressoDownload(const QString& arquivo)
    : janela_(std::make_unique<frm_Mensagem>(plataforma::janelaDona())) {
  janela_->Frame2->show();
  janela_->Serie->setText("Baixando " + arquivo);
  janela_->Percent->setRange(0, 100);
  janela_->Percent->setValue(0);
  QObject::connect(janela_->Botao_Cancelar, &QPushButton::clicked, janela_.get(), [this] {
    cancelado_ = true;
    // At once, even while no data comes.
    atualizacao::cancelarDownload();
  });
  janela_->setWindowFlag(Qt::WindowStaysOnTopHint);
  janela_->show();
}

JanelaProgressoDownload::~JanelaProgressoDownload() = default;

void JanelaProgressoDownload::atualizar(qint64 recebidos, qint64 total) {
  // Without a length the bar only shows that bytes are arriving.
  if (total <= 0) {
    janela_->Percent->setRange(0, 0);
    return;
  }
  janela_->Percent->setRange(0, 100);
  // Percent of bytes received: 250 of 1000 gives 25; min caps the bar at 100 when more arrives
  // than the announced total.
  janela_->Percent->setValue(int(std::min<qint64>(100, recebidos * 100 / total)));
}

void instalarProgressoDownload() {
  atualizacao::definirProgressoDownload(
      [](const QString& arquivo) { return std::make_unique<JanelaProgressoDownload>(arquivo); });
}
