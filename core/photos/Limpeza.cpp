#include "core/db/BasesDoPrograma.h"
#include "core/files/LeituraPasta.h"
#include "core/files/MoverArquivo.h"
#include "core/files/mod_Arquivos.h"
#include "core/photos/BaseFotosAberta.h"
#include "core/photos/OperacaoEmLote.h"
#include "core/platform/Plataforma.h"

#include <QFileInfo>

#include <optional>

namespace armazem {
namespace {

using mod_Arquivos::LeituraPasta;

QString literal(const QString& valor) { return Camada_BaseDados::entreApostrofos(valor); }

// The links of every kind that use the file; a product's own link can be left out.
QString consultaUso(const QString& arquivo, const std::optional<QString>& exceptoProduto = {}) {
  const QString condicao = " WHERE arquivo = " + literal(arquivo);
  QString sql = "SELECT * FROM tabela_pro_fotos" + condicao;
  if (exceptoProduto) sql += " AND codigo <> " + literal(*exceptoProduto);
  for (const char* tabela : {"tabela_FOR_fotos", "tabela_CLI_fotos", "tabela_FUN_fotos"})
    sql += QString(" union SELECT * FROM %1").arg(tabela) + condicao;
  return sql;
}

bool emUso(BaseFotosAberta& base, const QString& sql) {
  auto rs = base->CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
                                    camada::TempoLimite);
  const bool usado = rs && !rs->Eof();
  if (rs) rs->Close();
  return usado;
}

bool arquivoComum(const QString& caminho) { return QFileInfo(caminho).isFile(); }

// Where the clean-up works: the photo folder and its archive.
struct Pastas {
  QString fotos;       // with its separator at the end
  QString arquivados;  // likewise
};

void arquivar(const Pastas& pastas, const QString& arquivo, Acompanhamento& acompanhamento,
              ResultadoLote& resultado) {
  if (!acompanhamento.previa)
    mod_Arquivos::pMoverArquivo(pastas.fotos + arquivo, pastas.arquivados + arquivo);
  ++resultado.movidos;
  acompanhamento.alterado({Alteracao::Acao::Mover, {}, arquivo});
}

bool produtoExiste(const QString& codigo) {
  auto rs = baseZenfa().CONSULTA_Carregar(
      "SELECT codigo FROM tabela_pro where CODIGO = " + literal(codigo), camada::SoLeitura,
      camada::ChamadorTrataErro, camada::TempoLimite);
  const bool existe = rs && !rs->Eof();
  if (rs) rs->Close();
  return existe;
}

// The links of products no longer in the Zenfa database go, their files to the archive.
// A file that another link still uses stays where that link finds it.
bool removerVinculosOrfaos(BaseFotosAberta& base, const Pastas& pastas,
                           Acompanhamento& acompanhamento, ResultadoLote& resultado) {
  auto vinculos = base->CONSULTA_Carregar("SELECT * FROM tabela_pro_fotos", camada::SoLeitura,
                                          camada::ChamadorTrataErro, camada::TempoLimite);
  const std::int64_t total = vinculos ? vinculos->RecordCount() : 0;
  std::int64_t feitos = 0;
  for (; vinculos && !vinculos->Eof(); vinculos->MoveNext(), ++feitos) {
    const QString codigo = vinculos->valor("Codigo").toString();
    const QString arquivo = vinculos->valor("Arquivo").toString();
    if (!acompanhamento.continuar(feitos, total, codigo)) return false;
    if (produtoExiste(codigo)) continue;
    if (mod_Arquivos::fNomeSimples(arquivo) && arquivoComum(pastas.fotos + arquivo) &&
        !emUso(base, consultaUso(arquivo, codigo)))
      arquivar(pastas, arquivo, acompanhamento, resultado);
    if (!acompanhamento.previa) {
      QString sql = "DELETE * FROM tabela_pro_fotos WHERE CODIGO = " + literal(codigo);
      base->COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                             camada::DefinirIdioma, camada::TempoLimite);
    }
    ++resultado.excluidos;
    acompanhamento.alterado({Alteracao::Acao::Excluir, codigo, arquivo});
  }
  if (vinculos) vinculos->Close();
  return true;
}

std::int64_t contarJpg(const QString& pasta) {
  std::int64_t quantidade = 0;
  LeituraPasta leitura(pasta);
  while (const auto entrada = leitura.proxima())
    if (!entrada->pasta && mod_Arquivos::fNomeJpg(entrada->nome)) ++quantidade;
  return quantidade;
}

// The clean-up asks each link table by file name once per file of the folder: without an
// index on the name that is a read of the whole table each time. A file made before the
// tables had one gets it; where that fails (a linked table) the clean-up is only slower.
void garantirIndicesDeArquivo(BaseFotosAberta& base) {
  for (const char* tabela :
       {"tabela_pro_fotos", "tabela_cli_fotos", "tabela_fun_fotos", "tabela_for_fotos"}) {
    try {
      bool indexada = false;
      for (const dao::Indice& indice : base->BancoDados->TableDef(tabela).Indexes)
        indexada = indexada || indice.Fields.value(0).compare("arquivo", Qt::CaseInsensitive) == 0;
      if (indexada) continue;
      QString sql = QString("CREATE INDEX arquivo ON %1 (arquivo)").arg(tabela);
      base->COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor, camada::SemIdioma,
                             camada::TempoLimite);
    } catch (const Falha&) {
    }
  }
}

// Every "*.JPG" file of the folder that no link of any kind uses goes to the archive.
void arquivarSemVinculo(BaseFotosAberta& base, const Pastas& pastas, Acompanhamento& acompanhamento,
                        ResultadoLote& resultado) {
  LeituraPasta leitura(pastas.fotos);
  while (const auto entrada = leitura.proxima()) {
    if (entrada->pasta || !mod_Arquivos::fNomeJpg(entrada->nome)) continue;
    if (!acompanhamento.continuar(resultado.verificados, resultado.total, entrada->nome)) {
      resultado.interrompido = true;
      return;
    }
    if (!emUso(base, consultaUso(entrada->nome)))
      arquivar(pastas, entrada->nome, acompanhamento, resultado);
    ++resultado.verificados;
  }
}

}  // namespace

ResultadoLote pLimpar(const QString& pasta, Acompanhamento& acompanhamento) {
  const Pastas pastas{plataforma::comBarraFinal(pasta),
                      plataforma::comBarraFinal(plataforma::comBarraFinal(pasta) + "Arquivados")};
  if (!acompanhamento.previa) mod_Arquivos::pCriarDiretorio(pastas.fotos + "Arquivados");
  BaseFotosAberta base;
  if (!acompanhamento.previa) garantirIndicesDeArquivo(base);
  ResultadoLote resultado;
  resultado.total = contarJpg(pastas.fotos);
  if (!removerVinculosOrfaos(base, pastas, acompanhamento, resultado)) {
    resultado.interrompido = true;
    return resultado;
  }
  arquivarSemVinculo(base, pastas, acompanhamento, resultado);
  return resultado;
}

}  // namespace armazem
