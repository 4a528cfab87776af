/*
 * Fills a two-column combo from the database and reports a failed read once the hourglass is gone.
 */
#include "gui/controls/CarregarCombo.h"

#include "core/controls/ConsultaCombo.h"
#include "core/errors/mod_TratamentoErro.h"
#include "gui/controls/ComboDuasColunas.h"
#include "gui/controls/Controles.h"

QString pCarregarCombo(Camada_BaseDados& base, ComboDuasColunas& vObjeto, const QString& vTabela,
                       const QString& vCampo1, const QString& vCampo2, const QString& vMensagem,
                       const QString& vPadrao, bool vFormatarStandart,
                       bool vPrimeiraSemParenteses) {
  // The combo is left as it was.
  if (vTabela.isEmpty()) return {};
  consulta_combo::LinhasCombo linhas;
  {
    // The hourglass lasts only for reading and filling, so it is gone before the error message
    // shows.
    const controles::Ampulheta ampulheta;
    linhas = consulta_combo::fLerLinhasCombo(base, vTabela, vCampo1, vCampo2, vPadrao,
                                             vFormatarStandart, vPrimeiraSemParenteses);
    // Sorting is turned off before the rows go in, so the statement's own order is kept.
    if (linhas.semOrdenacao) vObjeto.definirOrdenada(false);
    if (linhas.lida) {
      vObjeto.definirLinhas(std::move(linhas.textos), std::move(linhas.codigos),
                            linhas.comPrimeiraLinha ? 1 : 0);
      // The first row is chosen only when the whole read succeeded.
      if (linhas.comPrimeiraLinha && !linhas.falha) vObjeto.setCurrentIndex(0);
    }
  }
  if (linhas.falha) {
    QString mensagem = "Ocorreu o erro " + QString::number(linhas.falha->numero()) +
                       " e a lista de " + vMensagem + " não foi carregada completamente.";
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "AtualizaCombo.pCarregarCombo");
  }
  return linhas.maisLongo;
}
