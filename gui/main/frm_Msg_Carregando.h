#pragma once

#include <QDialog>

class QLabel;

// Shown while start-up fills the record lists; the main window's first activation removes it.
class frm_Msg_Carregando : public QDialog {
  Q_OBJECT
 public:
  explicit frm_Msg_Carregando(QWidget* dono = nullptr);

  QLabel* Image1;
  QLabel* Label1;
};
