/*
 * Creates the shared Zenfa database layer on first use, lets error reports fetch its DAO error,
 * and frees it at shutdown.
 */
#include "db/BasesDoPrograma.h"

#include "errors/mod_TratamentoErro.h"
#include "platform/Plataforma.h"

Camada_BaseDados& baseZenfa() {
  if (!BaseZenfa) BaseZenfa = std::make_unique<Camada_BaseDados>();
  return *BaseZenfa;
}

void ligarBaseZenfaAoPrograma() {
  mod_TratamentoErro::definirDetalhesBanco([] { return baseZenfa().Func_Get_Error_DAO(); });
  plataforma::registrarAoEncerrar([] { BaseZenfa.reset(); });
}
