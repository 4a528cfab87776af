/*
 * Picks which business units a picker offers for a permission kind and reads them as LinhaUnidade
 * rows. fOrigemUnidades builds everything after "FROM ", with filter and ordering, from the kind,
 * the window name and the concentrator option. fLerUnidades runs the SELECT on that source and
 * turns each record into a code and a "code - description" text. Failures are captured in the
 * result, and the rows read before them are kept.
 */
#include "core/controls/UnidadesNegocio.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/db/Camada_BaseDados.h"
#include "core/vb/ConversoesVB.h"

namespace unidades_negocio {

std::optional<QString> fOrigemUnidades(const Camada_BaseDados& base, std::int32_t k,
                                       bool naoMostrarConcentradora, const QString& nomeJanela) {
  // The filter starts with " AND " so that it can follow an existing WHERE.
  const QString filtro =
      naoMostrarConcentradora ? " AND Concentrador = " + base.Con_Boolean(false) : QString();
  if (k == 2) {
    if (nomeJanela.compare("FRM_OPE_EMISSAO_NOTAS", Qt::CaseInsensitive) == 0) return {};
    QString condicao = filtro;
    const qsizetype e = condicao.indexOf(" AND ");
    // Kind 2 has no WHERE of its own, so the filter's first " AND " becomes " WHERE "; without the
    // filter the source is just the table and its ORDER BY.
    if (e >= 0) condicao.replace(e, 5, " WHERE ");
    return "TABELA_UNIDADE_NEGOCIO " + condicao + " ORDER BY DESCRICAO";
  }
  // Kinds below 2 or above 5 give no source, so nothing is read.
  if (k < 3 || k > 5) return {};
  const QString lista = mod_Cust_Modulo::pListarUNsPermitidas(k).lista;
  // CODIGO = -1 keeps the statement valid while it returns no rows.
  if (lista.isEmpty()) return "TABELA_UNIDADE_NEGOCIO WHERE CODIGO = -1" + filtro;
  return "TABELA_UNIDADE_NEGOCIO WHERE CODIGO IN (" + lista + ") " + filtro + " ORDER BY DESCRICAO";
}

LeituraUnidades fLerUnidades(Camada_BaseDados& base, std::int32_t k, bool naoMostrarConcentradora,
                             const QString& nomeJanela) {
  LeituraUnidades leitura;
  try {
    const auto origem = fOrigemUnidades(base, k, naoMostrarConcentradora, nomeJanela);
    if (!origem) return leitura;
    auto rs = base.CONSULTA_Carregar("SELECT DESCRICAO, CODIGO FROM " + *origem, camada::SoLeitura,
                                     camada::ChamadorTrataErro, camada::TempoLimite);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
      const QVariant descricao = rs->valor(0);
      const QVariant codigo = rs->valor(1);
      // Example: code 3 with description "Loja" gives "3 - Loja", and a null description gives "3
      // - ".
      leitura.linhas << LinhaUnidade{conversao::cLng(codigo),
                                     conversao::cStr(codigo) + " - " +
                                         (descricao.isNull() ? QString() : descricao.toString())};
    }
    if (rs) rs->Close();
  } catch (const Falha& falha) {
    // Rows added before the exception stay with the failure.
    leitura.falha = falha;
  }
  return leitura;
}

}  // namespace unidades_negocio
