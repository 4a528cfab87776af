#pragma once

#include <QString>
#include <QWidget>

// A small trigger for a window: each time its Caption is set it raises Change, and the window's
// edited fields lose their marks. Always 240 × 240 twips.
class ControleChange : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

 public:
  explicit ControleChange(QWidget* pai = nullptr);

  const QString& Caption() const { return Caption_; }
  // Raises Change even when the text is the same.
  void setCaption(const QString& texto);

 Q_SIGNALS:
  void Change();

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QString Caption_;
};
