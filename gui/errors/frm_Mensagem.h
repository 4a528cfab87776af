#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// Message-and-progress window: three frames of the window's size, each hidden until its
// user shows it. Printing shows Frame2 with a caption, a progress bar and a cancel button.
class frm_Mensagem : public QDialog {
  Q_OBJECT
 public:
  explicit frm_Mensagem(QWidget* dono = nullptr);

  // A plain message.
  QFrame* Frame1;
  QLabel* Label;
  QLabel* Image1;
  // A message with progress and cancel.
  QFrame* Frame2;
  QLabel* Serie;
  QProgressBar* Percent;
  QPushButton* Botao_Cancelar;
  QLabel* Image3;
  // A plain message.
  QFrame* Frame3;
  QLabel* Label1;
  QLabel* Image;

 protected:
  bool event(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
};
