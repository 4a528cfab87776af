#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// "Imprimir": the user picks a system printer or "Zenfa PDF", the paper tray, the orientation
// and how often a separator line is drawn; confirming gives the chosen device to the
// program's printer object.
class frm_Ope_Impressao : public QDialog {
  Q_OBJECT
 public:
  explicit frm_Ope_Impressao(QWidget* pai = nullptr);

  // Options set before the window loads.
  bool vNaoMostrarLinhaSeparadora = false;
  bool vNaoMostrarOrientacao = false;
  bool vMostrarImpressoraPDF = false;
  bool vMostrarNumeroCopias = false;

  // Fills the window by its options.
  void Form_Load();
  void ckZenfaPDF_Click();
  void botImprimir_Click();
  // "OK" once confirmed, "CANCELADO" otherwise.
  QString Tag;

  QTabWidget* SSTab1;
  QGroupBox* fraImpressoras;
  QListWidget* ListView;
  QGroupBox* fraOrientacao;
  QRadioButton* OptOrientacao1;
  QRadioButton* OptOrientacao2;
  QGroupBox* FraAlimentacao;
  QLabel* Label1;
  QComboBox* CbBandeja;
  QGroupBox* fraLinhaSeparadora;
  QSpinBox* txtLinhaSeparadora;
  QLabel* lblLinhaSeparadora;
  QGroupBox* FraCopias;
  QSpinBox* txtCopias;
  QLabel* lblNumCopias;
  QGroupBox* FraPadrao;
  QCheckBox* ckZenfaPDF;
  QLabel* lbPadrao;
  QPushButton* botImprimir;
  QPushButton* botCancelar;

  QListWidgetItem* itemPdf() const { return itemPdf_; }

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  int iconePdf() const;
  void definirIcone(QListWidgetItem* item, int id);
  // Whether the PDF component is there and current, offering its download or update.
  bool verificarComponente();

  QListWidgetItem* itemPdf_ = nullptr;
  QListWidgetItem* itemAtual_ = nullptr;
};

// Shows the print dialog with those options; true when the user chose to print.
bool MostrarDialogoImpressao(bool naoMostrarLinhaSeparadora, bool naoMostrarOrientacao,
                             bool mostrarImpressoraPdf);
