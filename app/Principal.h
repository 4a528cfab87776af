#pragma once

#include <QWidget>

class Principal : public QWidget {
  Q_OBJECT
 public:
  explicit Principal(QWidget* pai = nullptr);
};
