#include "gui/look/Aparencia.h"

#include "core/look/TemasVisuais.h"

namespace {

std::unique_ptr<Aparencia>& instalada() {
  static std::unique_ptr<Aparencia> aparencia = std::make_unique<Aparencia>();
  return aparencia;
}

}  // namespace

// Without the themes' look the platform's look stays; the theme that applies and the odd-row
// colour are decided all the same.
void Aparencia::Inicializar(QWidget&, bool, bool, bool, bool, bool) {}
void Aparencia::pFormatarFormulario(QWidget&, bool, bool, bool, bool) {}
void Aparencia::pAplicarTema(std::int32_t& vTema) {
  mod_Formulario_Menu::pAplicarRegrasTema(vTema);
}

Aparencia& aparencia() { return *instalada(); }

std::unique_ptr<Aparencia> instalarAparencia(std::unique_ptr<Aparencia> nova) {
  std::unique_ptr<Aparencia> anterior = std::move(instalada());
  instalada() = nova ? std::move(nova) : std::make_unique<Aparencia>();
  return anterior;
}
