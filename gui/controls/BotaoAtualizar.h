#pragma once

#include <QWidget>

#include <cstdint>

// The refresh button of AtualizaCombo: a small picture of circling arrows under a hand
// pointer, pressed with a click or with Space or Enter. Its frame shows the focus in the grey
// of disabled text and melts into the theme's background otherwise.
class BotaoAtualizar : public QWidget {
  Q_OBJECT

 public:
  explicit BotaoAtualizar(QWidget* pai = nullptr);

  // In the program's colours (&HBBGGRR, or a system colour).
  std::uint32_t corFundo() const { return corFundo_; }
  void definirCorFundo(std::uint32_t cor);

 Q_SIGNALS:
  void clicado();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void focusInEvent(QFocusEvent* evento) override;
  void focusOutEvent(QFocusEvent* evento) override;

 private:
  std::uint32_t corFundo_;
};
