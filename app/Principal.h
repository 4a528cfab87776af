#pragma once

#include <QRect>
#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class AbasPrincipal;
struct GeometriaPrincipal;

// The main window: the tab control chooses what it shows, the frames over its page area hold
// the record lists and photo areas of the four kinds, and a button column beside them.
class Principal : public QWidget {
  Q_OBJECT

 public:
  explicit Principal(QWidget* pai = nullptr);

  // Where a photo is fitted, in twips, in the frame of its kind; set by the layout.
  QRect caixaFoto() const { return caixaFoto_; }

  // Places the controls for the window's size; runs when it is shown or restored.
  void aplicarLayout();

 public Q_SLOTS:
  // Selection change of SSTab1: shows the frame of the tab and the buttons that apply to it.
  void SSTab1_SelectedChanged(int indice);

 protected:
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  void criarPagina0(QWidget* pagina);
  void criarQuadros();
  void criarBotoes();
  void posicionar(const GeometriaPrincipal& g, double dpi);

  AbasPrincipal* SSTab1_ = nullptr;
  QWidget* TabControlPage0_ = nullptr;
  QLabel* Label1_0_ = nullptr;
  QLineEdit* txArquivo_ = nullptr;
  QLabel* imgAbrir_ = nullptr;
  QPushButton* Command6_ = nullptr;
  std::array<QFrame*, 5> Frame_{};
  QLineEdit* TxCodigo_ = nullptr;
  QComboBox* ComboPro_ = nullptr;
  QComboBox* ComboCli_ = nullptr;
  QComboBox* ComboFunc_ = nullptr;
  QComboBox* ComboForn_ = nullptr;
  std::array<QLabel*, 4> Imagem_{};
  std::array<QLabel*, 4> Borda_{};
  QGroupBox* Picture1_ = nullptr;
  QPushButton* botSincronizar_ = nullptr;
  QPushButton* botLimpar_ = nullptr;
  QPushButton* btnWebCam_ = nullptr;
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
  QPushButton* Command5_ = nullptr;
  QPushButton* botSemRegistros_ = nullptr;
  QLabel* Picture2_ = nullptr;
  QLabel* PictureSalvar_ = nullptr;

  QRect caixaFoto_;
};
