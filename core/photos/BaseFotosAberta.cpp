/*
 * Opens BaseFotos on LocalFotos in the constructor and resets it in the destructor, so each
 * operation holds the base only while its guard lives.
 */
#include "core/photos/BaseFotosAberta.h"

#include "core/db/BasesDoPrograma.h"
#include "core/platform/EstadoPrograma.h"

namespace {

Camada_BaseDados& abrir() {
  QString local = LocalFotos;
  Camada_BaseDados& base = baseFotos();
  try {
    base.BASE_Definir(local, {}, camada::CamadaTrataErro, abertura::CopiarParaTemp,
                      abertura::SemDadosOriginais, abertura::ManterSenha,
                      abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  } catch (...) {
    // A failed opening resets BaseFotos too, because the destructor of an object whose constructor
    // threw never runs.
    BaseFotos.reset();
    throw;
  }
  return base;
}

}  // namespace

BaseFotosAberta::BaseFotosAberta() : base_(abrir()) {}

BaseFotosAberta::~BaseFotosAberta() { BaseFotos.reset(); }
