/*
 * Keeps the program's single Aparencia in a function-local static, handed out by aparencia() and
 * swapped by instalarAparencia. The default methods start a window by attaching an
 * Objetos_Inicializar and then formatting it through formatacao. A theme is applied by loading its
 * visual, with TemaSemBiblioteca as the fallback when that load fails.
 */
#include "gui/look/Aparencia.h"

#include "core/look/TemasVisuais.h"
#include "gui/look/FormatarFormulario.h"
#include "gui/look/Objetos_Inicializar.h"
#include "gui/look/VisualTema.h"

namespace {

std::unique_ptr<Aparencia>& instalada() {
  // Built on the first call of aparencia() or instalarAparencia, so a default exists before any
  // window asks for it.
  static std::unique_ptr<Aparencia> aparencia = std::make_unique<Aparencia>();
  return aparencia;
}

}  // namespace

void Aparencia::Inicializar(QWidget& vListaDeControls, bool vMostrarEditaveis, bool vSemJanela,
                            bool vNaoAlterarGrids, bool vNaoTrocarFundoForm,
                            bool vNaoMudarFontSize) {
  // Its constructor parents it to the window, so the window owns it and deletes it.
  auto* inicializador = new Objetos_Inicializar(vListaDeControls);
  inicializador->Inicializar(vListaDeControls, vMostrarEditaveis);
  // The flags map to options by meaning, not by position: vNaoTrocarFundoForm becomes
  // manterFundoEFonte, vNaoAlterarGrids becomes manterGrades, vSemJanela becomes semMoldura and
  // vNaoMudarFontSize becomes manterTamanhos.
  pFormatarFormulario(vListaDeControls, vNaoTrocarFundoForm, vNaoAlterarGrids, vSemJanela,
                      vNaoMudarFontSize);
}

void Aparencia::pFormatarFormulario(QWidget& janela, bool vManterFundoEFonte, bool vManterGrades,
                                    bool vSemMoldura, bool vManterTamanhos) {
  formatacao::pFormatarJanela(janela,
                              {vManterFundoEFonte, vManterGrades, vSemMoldura, vManterTamanhos});
}

void Aparencia::pAplicarTema(std::int32_t& vTema) {
  using namespace mod_Formulario_Menu;
  pAplicarRegrasTema(vTema);
  if (visual::fCarregarVisual(vTema)) return;
  // A library that opens but holds no sound look is as good as a missing one.
  vTema = TemaSemBiblioteca;
  visual::fCarregarVisual(vTema);
  pDefinirCorLinhaImpar();
}

Aparencia& aparencia() { return *instalada(); }

std::unique_ptr<Aparencia> instalarAparencia(std::unique_ptr<Aparencia> nova) {
  std::unique_ptr<Aparencia> anterior = std::move(instalada());
  // A null argument installs a fresh default, so aparencia() keeps an object to return. References
  // taken earlier point at the returned object, which the caller now owns.
  instalada() = nova ? std::move(nova) : std::make_unique<Aparencia>();
  return anterior;
}
