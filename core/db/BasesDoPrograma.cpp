#include "core/db/BasesDoPrograma.h"

#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/Plataforma.h"

#include <cstdlib>

namespace {

// The two databases are globals, destroyed after the engine they run on unless they go
// first: at the end of the process they are released before it.
void liberarAntesDoMotor() {
  static const bool registrado = [] {
    DBEngine();
    std::atexit([] {
      BaseFotos.reset();
      BaseZenfa.reset();
    });
    return true;
  }();
  (void)registrado;
}

}  // namespace

Camada_BaseDados& baseZenfa() {
  liberarAntesDoMotor();
  if (!BaseZenfa) BaseZenfa = std::make_unique<Camada_BaseDados>();
  return *BaseZenfa;
}

Camada_BaseDados& baseFotos() {
  liberarAntesDoMotor();
  if (!BaseFotos) BaseFotos = std::make_unique<Camada_BaseDados>();
  return *BaseFotos;
}

void ligarBaseZenfaAoPrograma() {
  mod_TratamentoErro::definirDetalhesBanco([] { return baseZenfa().Func_Get_Error_DAO(); });
  plataforma::registrarAoEncerrar([] { BaseZenfa.reset(); });
}
