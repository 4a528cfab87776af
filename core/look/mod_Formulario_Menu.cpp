#include "core/look/mod_Formulario_Menu.h"

#include "core/db/BasesDoPrograma.h"

namespace mod_Formulario_Menu {

std::int32_t fTemaUsuario(const QString& vCodigo, bool vPadrao) {
  constexpr std::int32_t TemaPadrao = 2892;
  const QString codigo = vCodigo.trimmed().isEmpty() ? QString("0") : vCodigo;
  auto rs = baseZenfa().CONSULTA_Carregar(
      "SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = " + codigo, camada::SoLeitura,
      camada::ChamadorTrataErro, camada::TempoLimite);
  std::int32_t tema = 0;
  if (rs && !rs->Eof()) {
    const QVariant valor = rs->valor(0);
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty()) tema = valor.toInt();
    rs->Close();
  }
  return tema == 0 && vPadrao ? TemaPadrao : tema;
}

}  // namespace mod_Formulario_Menu
