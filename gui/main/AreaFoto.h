#pragma once

#include "core/photos/FotoSolta.h"

#include <QObject>

#include <functional>
#include <optional>

class QFrame;
class QWidget;

// A record's photo area takes a photo dropped on its box or pasted with Ctrl+V while it has
// the focus (a click on the area gives it). What came is handed on once the event is over, so
// no message box opens inside a drag that the file manager still waits on.
class AreaFoto : public QObject {
 public:
  enum class Origem { Soltada, Colada };
  using Receber = std::function<void(const std::optional<soltura::FotoSolta>&, Origem)>;

  // `area` holds the photo box `caixa`, whose border shows when the area has the focus.
  AreaFoto(QWidget* area, QFrame* caixa, Receber receber);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void entregar(std::optional<soltura::FotoSolta> foto, Origem origem);

  QWidget* area_;
  QFrame* caixa_;
  Receber receber_;
};
