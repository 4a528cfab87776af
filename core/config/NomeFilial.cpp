#include "core/config/NomeFilial.h"

#include "core/config/configBASE.h"
#include "core/db/BasesDoPrograma.h"
#include "core/errors/mod_TratamentoErro.h"
#include "core/platform/EstadoPrograma.h"

namespace {

QString nomeEmpresa(std::int32_t unidade) {
  // The name is only shown: a database without the business units' table starts without it,
  // and the log says why.
  try {
    auto rs = baseZenfa().CONSULTA_Carregar(
        "SELECT DESCRICAO FROM TABELA_UNIDADE_NEGOCIO WHERE CODIGO = " + QString::number(unidade),
        camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
    if (!rs || rs->Eof()) return {};
    const QString nome = rs->valor(0).toString();
    rs->Close();
    return nome;
  } catch (const Falha& falha) {
    mod_TratamentoErro::Sub_GravaLogErro(mod_TratamentoErro::fTextoErro(falha),
                                         "Principal.nomeEmpresa");
    return {};
  }
}

}  // namespace

void pCarregarNomeFilial() {
  const configBASE& config = configuracaoEmpresa();
  NomeFilial = nomeEmpresa(config.MinhaUN);
  if (config.UsaUN) NomeFilial += QString(" Loja: %1").arg(config.MinhaUN, 2, 10, QChar('0'));
}
