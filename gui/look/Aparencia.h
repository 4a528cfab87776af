#pragma once

#include <cstdint>
#include <memory>

class QWidget;

// The look every window takes from the user's theme: the common start of a window, the
// formatting of a window and its controls, and the theme itself. Windows call these at the
// moments the program applies the look; tests install a look of their own to see the calls.
class Aparencia {
 public:
  virtual ~Aparencia() = default;

  // The common start of a window (Objetos_Inicializar's Inicializar): with vMostrarEditaveis
  // the fields a user edits are marked; then the window is formatted.
  virtual void Inicializar(QWidget& vListaDeControls, bool vMostrarEditaveis, bool vSemJanela,
                           bool vNaoAlterarGrids, bool vNaoTrocarFundoForm, bool vNaoMudarFontSize);
  // pFormatarFormulario.
  virtual void pFormatarFormulario(QWidget& janela, bool vManterFundoEFonte, bool vManterGrades,
                                   bool vSemMoldura, bool vManterTamanhos);
  // pAplicarTema: the theme that applies (a theme of 0 gives the default, a theme whose library
  // is missing or damaged gives 2902, written back) becomes the look of every window.
  virtual void pAplicarTema(std::int32_t& vTema);
};

Aparencia& aparencia();
// Installs the look the program applies; returns the previous one.
std::unique_ptr<Aparencia> instalarAparencia(std::unique_ptr<Aparencia> nova);
