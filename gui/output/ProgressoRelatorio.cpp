/*
 * Shows a report's progress in a message window kept above the program's windows.
 * instalarProgressoRelatorio registers a factory, so each report gets its own window, which is
 * deleted with the ProgressoRelatorio.
 */
#include "gui/output/ProgressoRelatorio.h"

#include "gui/errors/frm_Mensagem.h"
#include "gui/platform/PlataformaQt.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

ProgressoRelatorio::ProgressoRelatorio()
    : janela_(std::make_unique<frm_Mensagem>(plataforma::janelaDona())) {
  janela_->Frame2->show();
  janela_->Serie->setText("Imprimindo");
  janela_->Percent->setRange(0, 100);
  janela_->Percent->setValue(0);
  janela_->setWindowFlag(Qt::WindowStaysOnTopHint);
  janela_->show();
}

ProgressoRelatorio::~ProgressoRelatorio() = default;

void ProgressoRelatorio::atualizar(double valor, const QString& rotulo) {
  // The value is rounded and clamped at the bar's maximum: 100.4 shows 100, and 103 also shows
  // 100.
  janela_->Percent->setValue(std::min(janela_->Percent->maximum(), int(std::lround(valor))));
  janela_->Serie->setText(rotulo);
}

void instalarProgressoRelatorio() {
  saida::definirProgressoImpressao([] { return std::make_unique<ProgressoRelatorio>(); });
}
