#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

// Backgrounds of controls given in the program's colours (&HBBGGRR, or a system colour with
// the high bit set), remembered on the control so that the colour it was given can be asked
// again: fields on button face are never marked as edited.
namespace corfundo {

// The colour on screen: a system colour is taken from the theme's palette (button face is its
// button colour).
QColor fCorQt(std::uint32_t cor);

// The background the control was given; a control that declares a BackColor property answers
// with it. White for an input field never given one, button face for any other control.
std::uint32_t fCorFundo(const QWidget& controle);

// Gives the control its background: through its BackColor property when it declares one,
// otherwise in its palette (the input colour of fields, the window colour of the others).
void pDefinirCorFundo(QWidget& controle, std::uint32_t cor);

// The property the control keeps its colour in.
inline constexpr char Propriedade[] = "vavadCorFundo";

}  // namespace corfundo
