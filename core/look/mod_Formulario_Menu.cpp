/*
 * Reads and stores a user's theme number in the employee table of the program's database; reading
 * falls back to a default theme when asked and nothing is stored.
 */
#include "core/look/mod_Formulario_Menu.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"

namespace mod_Formulario_Menu {

std::int32_t fTemaUsuario(const QString& vCodigo, bool vPadrao) {
  constexpr std::int32_t TemaPadrao = 2892;
  // A blank code becomes 0 so the query stays well formed.
  const QString codigo = vCodigo.trimmed().isEmpty() ? QString("0") : vCodigo;
  auto rs = baseZenfa().CONSULTA_Carregar(
      "SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = " + codigo, camada::SoLeitura,
      camada::ChamadorTrataErro, camada::TempoLimite);
  std::int32_t tema = 0;
  if (rs && !rs->Eof()) {
    const QVariant valor = rs->valor(0);
    // A NULL or blank field leaves tema at 0; text that is not a number also gives 0 through
    // toInt.
    if (!valor.isNull() && !valor.toString().trimmed().isEmpty()) tema = valor.toInt();
    rs->Close();
  }
  return tema == 0 && vPadrao ? TemaPadrao : tema;
}

void pGravarTemaUsuario(std::int32_t vTema) {
  if (UsuarioAtual.Codigo == mod_Cust_Modulo::CodigoMestre) return;
  QString sql = "UPDATE Tabela_Fun SET TemaZenfa = " + QString::number(vTema) +
                " WHERE Codigo = " + QString::number(UsuarioAtual.Codigo);
  baseZenfa().COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                               camada::DefinirIdioma, camada::TempoLimite);
}

}  // namespace mod_Formulario_Menu
