/*
 * Links each product of the Zenfa database to its photo in the folder. pSincronizar walks the
 * product codes, asking the Acompanhamento before each one whether to go on, and hands each code
 * to sincronizarProduto. That function looks up the file's real name without regard to case, reads
 * the product's existing link, and then inserts or updates it. Counts go into the shared
 * ResultadoLote. In a preview the same changes are counted and reported through alterado, but
 * nothing is written.
 */
#include "core/db/BasesDoPrograma.h"
#include "core/files/ArquivosSemCaixa.h"
#include "core/photos/ArmazemFotos.h"
#include "core/photos/BaseFotosAberta.h"
#include "core/photos/OperacaoEmLote.h"

namespace armazem {
namespace {

void sincronizarProduto(BaseFotosAberta& base, const mod_Arquivos::ArquivosSemCaixa& arquivos,
                        const QString& codigo, Acompanhamento& acompanhamento,
                        ResultadoLote& resultado) {
  // The file is tested first: a product without one costs no query.
  const std::optional<QString> arquivo = arquivos.nomeReal(codigo + ".JPG");
  if (!arquivo) return;
  const QString condicao = condicaoCodigo(0, codigo);
  auto vinculo =
      base->CONSULTA_Carregar("SELECT * FROM tabela_pro_fotos WHERE " + condicao, camada::SoLeitura,
                              camada::ChamadorTrataErro, camada::TempoLimite);
  const bool existe = vinculo && !vinculo->Eof();
  // A link whose arquivo is null still counts as existing, so the test below sends it to an update
  // rather than an insert.
  const QVariant atual = existe ? vinculo->valor("arquivo") : QVariant();
  if (vinculo) vinculo->Close();
  // A link that already names the file has nothing to change.
  if (existe && !atual.isNull() && atual.toString() == *arquivo) return;

  const Alteracao alteracao{existe ? Alteracao::Acao::Atualizar : Alteracao::Acao::Inserir, codigo,
                            *arquivo};
  if (!acompanhamento.previa) {
    base->EDITAR_Limpar();
    if (existe) {
      base->EDITAR_CampoValor("arquivo", *arquivo, tipo_campo::Texto);
      base->EDITAR_Executar_UPDATE("tabela_pro_fotos", condicao, camada::ChamadorTrataErro,
                                   camada::NoServidor, TempoLimiteEdicao);
    } else {
      base->EDITAR_CampoValor("codigo", codigo, tipo_campo::Texto);
      base->EDITAR_CampoValor("arquivo", *arquivo, tipo_campo::Texto);
      base->EDITAR_Executar_INSERT("tabela_pro_fotos", camada::ChamadorTrataErro,
                                   insercao::RegistroNovo, insercao::ChaveAutomatica);
      // Only a new link sets the web date; pointing an existing link at a file leaves it alone.
      pGravarDataWeb(codigo);
    }
  }
  // Counted, like the report below, in a preview too, so a preview's totals match what a real run
  // would write.
  ++(existe ? resultado.atualizados : resultado.inseridos);
  acompanhamento.alterado(alteracao);
}

}  // namespace

ResultadoLote pSincronizar(const QString& pasta, Acompanhamento& acompanhamento) {
  BaseFotosAberta base;
  const mod_Arquivos::ArquivosSemCaixa arquivos(pasta);
  auto produtos = baseZenfa().CONSULTA_Carregar("SELECT codigo FROM tabela_pro", camada::SoLeitura,
                                                camada::ChamadorTrataErro, camada::TempoLimite);
  ResultadoLote resultado;
  // Zero when the query gave no record set; the loop then does not run and the result is all
  // zeros.
  resultado.total = produtos ? produtos->RecordCount() : 0;
  for (; produtos && !produtos->Eof(); produtos->MoveNext()) {
    const QString codigo = produtos->valor(0).toString();
    // Asked before the product is handled, so after a stop verificados counts only finished
    // products: stopping at the third product leaves 2.
    if (!acompanhamento.continuar(resultado.verificados, resultado.total, codigo)) {
      resultado.interrompido = true;
      break;
    }
    sincronizarProduto(base, arquivos, codigo, acompanhamento, resultado);
    ++resultado.verificados;
  }
  if (produtos) produtos->Close();
  return resultado;
}

}  // namespace armazem
