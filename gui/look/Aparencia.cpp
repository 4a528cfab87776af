#include "gui/look/Aparencia.h"

#include "core/db/BasesDoPrograma.h"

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

std::int32_t fTemaUsuario(const QString& vCodigo, bool vPadrao) {
  constexpr std::int32_t TemaPadrao = 2892;
  const QString codigo = vCodigo.trimmed().isEmpty() ? QString("0") : vCodigo;
  auto rs = baseZenfa().CONSULTA_Carregar("SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = " + codigo,
                                          false, true, 270);
  std::int32_t tema = 0;
  if (rs && !rs->Eof()) {
    const QVariant valor = rs->valor(0);
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty()) tema = valor.toInt();
    rs->Close();
  }
  return tema == 0 && vPadrao ? TemaPadrao : tema;
}
