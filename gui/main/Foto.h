#pragma once

#include <QDialog>
#include <QMargins>

class QLabel;
class QPixmap;

// Shows a record's photo at its own size, in a window that may be resized (the photo follows
// it) but not minimized or maximized. Its owner shows it modally.
class Foto : public QDialog {
  Q_OBJECT

 public:
  // vTipoCadastro: 0 product, 1 customer, 2 employee, 3 supplier; vImagem at full size.
  Foto(int vTipoCadastro, const QPixmap& vImagem, QWidget* pai = nullptr);

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void moveEvent(QMoveEvent* evento) override;

 private:
  // The resize handling: keeps the window within its limits and places the image.
  void redimensionar();
  // How far the inner area lies inside the window's frame, in pixels.
  QMargins moldura() const;

  QLabel* Imagem_ = nullptr;
  QLabel* Sem_Foto_ = nullptr;
  bool vDimensionar_ = false;
  bool redimensionando_ = false;
  QMargins molduraConhecida_;
  QSize propria_;  // the photo's own size in twips, border included  // the frame the window's size
                   // was last set with
};
