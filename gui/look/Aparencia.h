#pragma once

#include <cstdint>
#include <memory>

class QWidget;

// The look every window takes from the user's theme: the common start of a window, the
// formatting of a window and its controls, and the theme of the main window's command bars.
// Windows call these at the moments the program applies the look; the themes install the
// implementation that does it. Until they do, windows keep the platform's own look.
class Aparencia {
 public:
  virtual ~Aparencia() = default;

  // The common start of a window (Objetos_Inicializar's Inicializar).
  virtual void Inicializar(QWidget& janela, bool vManterFundo, bool vManterGrades, bool vSemMoldura,
                           bool vManterFontes, bool vManterCores);
  // pFormatarFormulario.
  virtual void pFormatarFormulario(QWidget& janela, bool vManterFundoEFonte, bool vManterGrades,
                                   bool vSemMoldura, bool vManterTamanhos);
  // pAplicarTema: the main window's command bars take the theme (a theme of 0 lets the
  // themes choose the default and store it there).
  virtual void pAplicarTema(std::int32_t& vTema);
};

Aparencia& aparencia();
// Installs the look the program applies; returns the previous one.
std::unique_ptr<Aparencia> instalarAparencia(std::unique_ptr<Aparencia> nova);
