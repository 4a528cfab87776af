#pragma once

#include <cstdint>

class QPoint;
class QWidget;

// The themes menu of the main window's logo box.
namespace menu_temas {

// Shows the themes a user may choose at the point (in the widget's coordinates), the current
// one checked; a choice is applied at once.
void pMostrarMenuTemas(QWidget& origem, const QPoint& ponto);

// The current user's new theme on every open window, kept for the user (for the master user,
// for the run only).
void pEscolherTema(std::int32_t tema);

}  // namespace menu_temas
