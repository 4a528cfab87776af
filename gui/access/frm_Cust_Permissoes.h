#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Where a manager, with the master password, grants or withdraws the right to use this
// program to each manager and administrative employee. Opened modally from the login.
// Loading reads BaseZenfa in the constructor: its failures reach the opener as Falha.
class frm_Cust_Permissoes : public QDialog {
  Q_OBJECT
 public:
  explicit frm_Cust_Permissoes(QWidget* dono = nullptr);

  QLabel* Label1;
  // One top-level node per employee; the code is the node's data under Qt::UserRole.
  QTreeWidget* TreeView1;
  QLabel* LbMestre;
  QLineEdit* TxMestre;
  // Enabled only while there are unsaved changes.
  QPushButton* Botao_Ok;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void Form_Load();
  void Botao_Ok_Click();
  // Saves every node's right after the master password check; false when nothing was
  // saved (the user has been told why). Never throws.
  bool gravar();
};
