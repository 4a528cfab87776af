#pragma once

#include "core/photos/OperacaoEmLote.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// Shown while "&Sincronizar" or "&Limpar" runs: how far it got, what it is checking, and a
// button that stops it after the current product or file. The command runs on the window's
// thread, so this window keeps the screen answering between steps; it blocks the other
// windows, so no second command starts meanwhile.
class frm_Msg_Progresso : public QDialog, public armazem::Acompanhamento {
  Q_OBJECT
 public:
  frm_Msg_Progresso(bool sincronizacao, QWidget* dono = nullptr);

  bool continuar(std::int64_t feitos, std::int64_t total, const QString& atual) override;
  bool cancelado() const { return cancelado_; }

  QLabel* Label1;
  QProgressBar* Progresso;
  QLabel* lblAtual;
  QLabel* lblContagem;
  QPushButton* cmdCancelar;

 protected:
  void reject() override;

 private:
  bool sincronizacao_;
  bool cancelado_ = false;
  QElapsedTimer desdeAUltimaVez_;
};
