#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>

class ModeloDuasColunas;

// A combo box of records: the text in the first column, the code in the second; its value
// is the code of the chosen row. The rows are given all at once, so that a list of any
// length is filled in one pass, and the box's size does not depend on them.
class ComboDuasColunas : public QComboBox {
  Q_OBJECT

 public:
  explicit ComboDuasColunas(QWidget* pai = nullptr);

  // Replaces every row; nothing stays chosen. In a sorted combo the rows after the first
  // `fixas` are put in text order (the order the database gives text); those stay first.
  void definirLinhas(QList<QString> textos, QList<QVariant> codigos, int fixas = 0);

  // Whether the combo sorts the rows it is given; it does not unless told.
  bool ordenada() const { return ordenada_; }
  void definirOrdenada(bool ordenada) { ordenada_ = ordenada; }

  // The code of the chosen row; null when none is chosen.
  QVariant valor() const;
  // Chooses the first row whose code is the value (compared as text); with none, no row is
  // chosen. True when a row was found.
  bool definirValor(const QVariant& codigo);
  QVariant codigoDaLinha(int linha) const;

  // The chosen row's text as the closed box shows it: with an ellipsis where it does not fit
  // (the tool tip then holds it whole).
  QString textoVisivel() const;

  // The drop-down is as wide as its widest row.
  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  void atualizarDica();

  ModeloDuasColunas* modelo_;
  bool ordenada_ = false;
};
