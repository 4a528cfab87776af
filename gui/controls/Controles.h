#pragma once

#include "core/platform/Twips.h"

#include <QRect>
#include <QWidget>

// Windows are laid out as they were designed, in twips, with controls named as the
// program names them.
namespace controles {

// A rectangle given in twips, in pixels of the screen.
inline QRect emPixels(int esquerda, int topo, int largura, int altura) {
  return twips::paraPixels(QRect(esquerda, topo, largura, altura), twips::dpiTela());
}

// A control of the window, with its name and its place in pixels.
template <typename Controle>
Controle* novo(QWidget* janela, const char* nome, const QRect& area) {
  auto* controle = new Controle(janela);
  controle->setObjectName(nome);
  controle->setGeometry(area);
  return controle;
}

}  // namespace controles
