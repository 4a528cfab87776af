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

  // Replaces every row; nothing stays chosen.
  void definirLinhas(QList<QString> textos, QList<QVariant> codigos);

  // The code of the chosen row; null when none is chosen.
  QVariant valor() const;
  // Chooses the first row whose code is the value (compared as text); with none, no row is
  // chosen. True when a row was found.
  bool definirValor(const QVariant& codigo);
  QVariant codigoDaLinha(int linha) const;

 private:
  ModeloDuasColunas* modelo_;
};
