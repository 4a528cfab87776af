#include "gui/look/Aparencia.h"

namespace {

std::unique_ptr<Aparencia>& instalada() {
  static std::unique_ptr<Aparencia> aparencia = std::make_unique<Aparencia>();
  return aparencia;
}

}  // namespace

// Without themes there is nothing to apply: the platform's look stays.
void Aparencia::Inicializar(QWidget&, bool, bool, bool, bool, bool) {}
void Aparencia::pFormatarFormulario(QWidget&, bool, bool, bool, bool) {}
void Aparencia::pAplicarTema(std::int32_t&) {}

Aparencia& aparencia() { return *instalada(); }

std::unique_ptr<Aparencia> instalarAparencia(std::unique_ptr<Aparencia> nova) {
  std::unique_ptr<Aparencia> anterior = std::move(instalada());
  instalada() = nova ? std::move(nova) : std::make_unique<Aparencia>();
  return anterior;
}
