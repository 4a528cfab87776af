#include "core/db/jet/BancoJet.h"
#include "core/db/jet/MotorJet.h"
#include "core/db/jet/PreparoJet.h"
#include "core/db/jet/RecordsetJet.h"
#include "core/db/jet/TiposJet.h"

// SELECT ... INTO: a new table made from a query's columns and filled with its rows.
namespace jet {
namespace {

// The new table's fields: each column's Jet type and size, without the source field's
// counter, default, requirement or description, as Jet makes them.
dao::DefinicaoTabela definicaoDasColunas(dao::Recordset& linhas, const QString& nome) {
  dao::DefinicaoTabela definicao;
  definicao.Name = nome;
  for (int i = 0; i < linhas.FieldCount(); ++i) {
    const dao::Campo origem = linhas.Field(i);
    dao::Campo campo;
    campo.Name = origem.Name;
    campo.Type = origem.Type;
    campo.Size = origem.Size;
    definicao.Fields << campo;
  }
  return definicao;
}

}  // namespace

void BancoJet::criarTabelaPorSelecao(const SqlPronto& pronto) {
  const bool emOutroArquivo = !pronto.arquivoTabelaNova.isEmpty();
  SqlPronto selecao = pronto;
  selecao.tipo = SqlPronto::Tipo::Selecao;
  selecao.tabelaNova.clear();
  selecao.arquivoTabelaNova.clear();
  std::vector<Anexo> anexos = pronto.anexos;
  QString destino = identificador(pronto.tabelaNova);
  if (emOutroArquivo) {
    anexos.push_back({"vavad_destino", pronto.arquivoTabelaNova, {}});
    destino = "vavad_destino." + destino;
  }
  const Anexos anexados(conexao(), anexos);
  const VinculosLocais vinculos(*this, selecao);
  dao::DefinicaoTabela definicao;
  {
    const auto linhas =
        RecordsetJet::abrir(sessao_, pronto.tabelaNova, dao::dbOpenSnapshot, selecao, false);
    definicao = definicaoDasColunas(*linhas, pronto.tabelaNova);
  }
  const auto inserir = [&] {
    SqlPronto insercao = selecao;
    insercao.tipo = SqlPronto::Tipo::Acao;
    insercao.sql = "INSERT INTO " + destino.toUtf8() + " " + selecao.sql;
    auto comando = prepararPronto(conexao(), catalogo(), insercao, insercao.sql);
    while (comando.passo()) {
    }
    afetados_ = long(sqlite3_changes64(conexao().bruta()));
  };
  if (!emOutroArquivo) {
    numaMudanca({}, [&] {
      criarTabela(definicao);
      inserir();
    });
    return;
  }
  // The table is made through the other file's own catalogue, and goes again if the rows
  // cannot be written.
  auto outro = sessao_->motor->OpenDatabase(pronto.arquivoTabelaNova, false, false, {});
  outro->criarTabela(definicao);
  try {
    inserir();
  } catch (...) {
    outro->excluirTabela(definicao.Name);
    throw;
  }
}

}  // namespace jet
