#pragma once

#include <QObject>

class QWidget;

// The common start of a window: the watchers that mark edited fields, and the business-unit
// lists of the window closed by a click on the window, on its "SELECAO" frame, or a resize.
class Objetos_Inicializar : public QObject {
 public:
  // Lives as long as the window.
  explicit Objetos_Inicializar(QWidget& janela);

  void Inicializar(QWidget& vListaDeControls, bool vMostrarEditaveis);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void pFecharListas();

  QWidget& cForm;
  QWidget* cFrameSelecao = nullptr;
};
