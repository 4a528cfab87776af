/*
 * Helpers that fill a ComboDuasColunas from the program's base and move focus. pCarregarLista
 * builds its rows in two parallel lists and hands both to the combo at once.
 */
#include "gui/access/mod_Cust_Modulo_Controles.h"

#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/Plataforma.h"
#include "gui/controls/ComboDuasColunas.h"

#include <QWidget>

namespace mod_Cust_Modulo {

void pCarregarLista(ComboDuasColunas& vCombo, const QString& vOrigem, const QString& vCampoTexto,
                    const QString& vCampoCodigo, const QString& vTitulo,
                    const QString& vPrimeiraLinha) {
  plataforma::Plataforma& p = plataforma::atual();
  // The hourglass stays until the list is handed over, on the failure path as well.
  p.definirPonteiro(plataforma::Ponteiro::Ampulheta);
  const bool comCodigo = !vCampoCodigo.isEmpty();
  const bool comPrimeira = !vPrimeiraLinha.isEmpty();
  QList<QString> textos;
  QList<QVariant> codigos;
  if (comPrimeira) {
    textos << " (" + vPrimeiraLinha + ")";
    // Without a code field the first line has no code, matching the rows below it.
    codigos << (comCodigo ? QVariant(-1) : QVariant());
  }
  try {
    const QString sql = "SELECT " + vCampoTexto + (comCodigo ? ", " + vCampoCodigo : QString()) +
                        " FROM " + vOrigem;
    auto rs = baseZenfa().CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
                                            camada::TempoLimite);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
      const QVariant texto = rs->valor(0);
      // A null text becomes an empty string, so the texts and the codes stay row for row.
      textos << (texto.isNull() ? QString() : texto.toString());
      codigos << (comCodigo ? rs->valor(1) : QVariant());
    }
    if (rs) rs->Close();
  } catch (const Falha& falha) {
    // A failure keeps the first line and the rows read before it, and is logged instead of thrown.
    vCombo.definirLinhas(textos, codigos);
    QString mensagem = "Ocorreu o erro " + QString::number(falha.numero()) + " e a lista de " +
                       vTitulo + " não foi carregada completamente.";
    mod_TratamentoErro::Sub_MsgErr_GravaLog(mensagem, "mod_Cust_Modulo.pCarregarLista");
    p.definirPonteiro(plataforma::Ponteiro::Normal);
    return;
  }
  vCombo.definirLinhas(std::move(textos), std::move(codigos));
  // Only a given first line is chosen here.
  if (comPrimeira) vCombo.setCurrentIndex(0);
  p.definirPonteiro(plataforma::Ponteiro::Normal);
}

void DarFoco(QWidget* vControle) {
  if (vControle && vControle->isVisible() && vControle->isEnabled()) vControle->setFocus();
}

}  // namespace mod_Cust_Modulo
