#pragma once

#include "core/output/ImprimirGrade.h"

#include <memory>

class frm_Mensagem;

// The report's progress in the message window's progress frame, on top of the program's
// windows; its "Cancelar" stops the report after the current row.
class ProgressoRelatorio : public saida::ProgressoImpressao {
 public:
  ProgressoRelatorio();
  ~ProgressoRelatorio() override;
  void atualizar(double valor, const QString& rotulo) override;
  frm_Mensagem& janela() { return *janela_; }

 private:
  std::unique_ptr<frm_Mensagem> janela_;
};

// Reports print with this progress window.
void instalarProgressoRelatorio();
