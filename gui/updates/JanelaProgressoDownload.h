#pragma once

#include "core/updates/BaixarArquivo.h"

#include <memory>

class frm_Mensagem;

// A download's progress in the message window's progress frame; "Cancelar" stops it.
class JanelaProgressoDownload : public atualizacao::ProgressoDownload {
 public:
  explicit JanelaProgressoDownload(const QString& arquivo);
  ~JanelaProgressoDownload() override;
  void atualizar(qint64 recebidos, qint64 total) override;
  bool cancelado() const override { return cancelado_; }
  frm_Mensagem& janela() { return *janela_; }

 private:
  std::unique_ptr<frm_Mensagem> janela_;
  bool cancelado_ = false;
};

// Downloads show this progress window.
void instalarProgressoDownload();
