#pragma once

#include <QObject>

#include <cstdint>

class QWidget;

// Watches one control of a window so that the fields a user edits stand out: a changed text,
// a list choice or a check marks the field in pale yellow (fields on button face never are),
// and the window's Change control clears every mark.
class Objetos_Controle : public QObject {
  Q_OBJECT

 public:
  // The watcher lives as long as the control it watches.
  explicit Objetos_Controle(QWidget& controle);

  // Binds the watcher to the control's events, by the control's kind.
  void Inicializar();

  // The marks: the edited colour, and the colours a clearing gives back.
  static constexpr std::uint32_t CorEditado = 0xC0FFFF;

  // Every field of the window back to its colour (white, or the theme background for check
  // boxes); fields on button face are left alone.
  static void pLimparMarcas(QWidget& janela);

 private:
  void pMarcar(bool sempre);

  QWidget& controle_;
};
