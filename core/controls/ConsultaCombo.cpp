/*
 * Builds and runs the query that fills a combo of records, and turns each record into a display
 * text and an optional code without touching the combo itself. fLerLinhasCombo composes the SELECT
 * through fSqlCarregarCombo and fCampoExibido and checks whether the statement orders itself. It
 * then opens a read-only recordset, adds the optional first row from vPadrao, and then adds one
 * row per record. Texts and codes are filled in step, so both lists always have the same length.
 * Database failures are caught and returned inside the result rather than thrown.
 */
#include "core/controls/ConsultaCombo.h"

#include "core/config/configBASE.h"
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/FormatoJet.h"
#include "core/platform/EstadoPrograma.h"
#include "core/vb/ConversoesJet.h"
#include "core/vb/ConversoesVB.h"

namespace consulta_combo {
namespace {

// With formatting off, with text that does not read as a number, or when the number cannot be
// formatted, the original text comes back unchanged.
QString formatado(const QString& texto, bool vFormatarStandart) {
  if (!vFormatarStandart) return texto;
  const std::optional<double> numero = jet::lerNumero(texto);
  if (!numero) return texto;
  return jet::formatar(*numero, u"0.00").value_or(texto);
}

}  // namespace

QString fCampoExibido(const Camada_BaseDados& base, const QString& vTabela, const QString& vCampo1,
                      const std::function<bool()>& mostrarFantasia) {
  // The table test is a case-insensitive substring match on "TABELA_FOR", and the field must equal
  // one of the two spellings exactly (case aside); any other table or field passes vCampo1 through
  // untouched.
  const bool fornecedores = vTabela.contains("TABELA_FOR", Qt::CaseInsensitive) &&
                            (vCampo1.compare("NOME", Qt::CaseInsensitive) == 0 ||
                             vCampo1.compare("NOME AS FORNOME", Qt::CaseInsensitive) == 0);
  if (!fornecedores) return vCampo1;
  // The IIf yields Nome when Fantasia is empty or null and Fantasia otherwise; the alias ForNome
  // keeps one column name whichever expression is chosen.
  const QString nome = mostrarFantasia()
                           ? base.Con_IIf("Fantasia='' OR " + base.Con_IsNull("Fantasia", false),
                                          "Nome", "Fantasia", false)
                           : QString("Nome");
  return nome + " as ForNome";
}

QString fSqlCarregarCombo(const Camada_BaseDados& base, const QString& vTabela,
                          const QString& vCampo1, const QString& vCampo2,
                          const std::function<bool()>& mostrarFantasia) {
  // vTabela is appended as is, so it may carry its own WHERE and ORDER BY; e.g. vCampo1
  // "Descricao", vCampo2 "Codigo" and vTabela "X" give "SELECT Descricao, Codigo FROM X", and an
  // empty vCampo2 drops the comma part.
  return "SELECT " + fCampoExibido(base, vTabela, vCampo1, mostrarFantasia) +
         (vCampo2.isEmpty() ? QString() : ", " + vCampo2) + " FROM " + vTabela;
}

// Upper-casing makes the match case-insensitive; the words are found anywhere, including inside
// the source text supplied as vTabela.
bool fTemOrderBy(const QString& sql) { return sql.toUpper().contains("ORDER BY"); }

QString fTextoLinha(const QVariant& valor, bool vFormatarStandart) {
  // Invalid and null values both become empty text before cStr sees them.
  if (!valor.isValid() || valor.isNull()) return {};
  return formatado(conversao::cStr(valor).trimmed(), vFormatarStandart);
}

QString fTextoPrimeiraLinha(const QString& vPadrao, bool vFormatarStandart,
                            bool vPrimeiraSemParenteses) {
  const QString texto = formatado(vPadrao, vFormatarStandart);
  return vPrimeiraSemParenteses ? texto : " (" + texto + ")";
}

LinhasCombo fLerLinhasCombo(Camada_BaseDados& base, const QString& vTabela, const QString& vCampo1,
                            const QString& vCampo2, const QString& vPadrao, bool vFormatarStandart,
                            bool vPrimeiraSemParenteses) {
  LinhasCombo linhas;
  // With no table, lida stays false, so the combo keeps its current rows.
  if (vTabela.isEmpty()) return linhas;
  const bool comCodigo = !vCampo2.isEmpty();
  try {
    // The company setting is read only when fCampoExibido reaches the supplier case.
    const QString sql = fSqlCarregarCombo(base, vTabela, vCampo1, vCampo2,
                                          [] { return configuracaoEmpresa().MostrarFantasia; });
    // Set before the query runs, so the flag is filled even when the query fails.
    linhas.semOrdenacao = fTemOrderBy(sql);
    auto rs = base.CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
                                     camada::TempoLimite);
    // Set as soon as CONSULTA_Carregar returns, even with a null recordset (closed database), so
    // the combo is then replaced by the first row alone, if any.
    linhas.lida = true;
    if (!vPadrao.isEmpty()) {
      linhas.comPrimeiraLinha = true;
      linhas.textos << fTextoPrimeiraLinha(vPadrao, vFormatarStandart, vPrimeiraSemParenteses);
      // The first row gets code -1 only when there is a code column, which keeps codes aligned
      // with texts.
      linhas.codigos << (comCodigo ? QVariant(-1) : QVariant());
    }
    for (; rs && !rs->Eof(); rs->MoveNext()) {
      const QString texto = fTextoLinha(rs->valor(0), vFormatarStandart);
      linhas.textos << texto;
      linhas.codigos << (comCodigo ? rs->valor(1) : QVariant());
      // Only strictly longer texts replace the kept one, so of two equally long texts the earlier
      // stays.
      if (BancoAberto && texto.size() > linhas.maisLongo.size()) linhas.maisLongo = texto;
    }
    if (rs) rs->Close();
  } catch (const Falha& falha) {
    // Rows added before the exception stay in the result alongside the failure.
    linhas.falha = falha;
  }
  return linhas;
}

}  // namespace consulta_combo
