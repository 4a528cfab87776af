#pragma once

#include "core/platform/Plataforma.h"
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

// The hourglass while a control works; the normal pointer again on every way out.
class Ampulheta {
 public:
  Ampulheta() { plataforma::atual().definirPonteiro(plataforma::Ponteiro::Ampulheta); }
  ~Ampulheta() { plataforma::atual().definirPonteiro(plataforma::Ponteiro::Normal); }
  Ampulheta(const Ampulheta&) = delete;
  Ampulheta& operator=(const Ampulheta&) = delete;
};

}  // namespace controles
