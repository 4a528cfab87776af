/*
 * Builds fixture databases through the database layer. `criarBanco` makes a local file from a
 * schema's DDL. `criarFrenteDeServidor` makes a front end whose TABELA_CONFIG is linked to a SQL
 * Server and whose other tables come from the layer's schema changes. Both then hand the open
 * layer to a `preencher` callback. `criarZenfa` chooses between the two and fills Zenfa with
 * numbered records through `inserir`, using the naming functions here, which are the same ones
 * tests use to predict the data.
 */
#include "tools/builders/FabricaBancos.h"

#include "core/db/Camada_BaseDados.h"
#include "core/db/TransacaoDao.h"
#include "core/permissions/mod_Cust_Modulo_Permissoes.h"
#include "core/platform/Falha.h"
#include "tools/builders/EsquemaZenfa.h"

#include <QStringList>

namespace fabrica {

// The values go into the SQL unquoted, so each must already be a literal. The callers build them
// with `Con_Texto`, `Con_Boolean` or `QString::number`.
void inserir(Camada_BaseDados& base, const QString& tabela, const Valores& valores) {
  QStringList campos, literais;
  for (const auto& [campo, literal] : valores) {
    campos << campo;
    literais << literal;
  }
  QString sql =
      "INSERT INTO " + tabela + " (" + campos.join(", ") + ") VALUES (" + literais.join(", ") + ")";
  base.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor, camada::DefinirIdioma,
                        camada::TempoLimite);
}

void criarBanco(const QString& caminho, const QString& senha, const esquema::Esquema& esquema,
                const std::function<void(Camada_BaseDados&)>& preencher) {
  // The empty file is created and closed at once, so the layer can then open it through its own
  // path.
  DBEngine().CreateDatabase(caminho, senha)->Close();
  Camada_BaseDados base;
  QString local = caminho;
  base.BASE_Definir(local, senha, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                    abertura::SemDadosOriginais, abertura::ManterSenha, abertura::ExcluirTemporario,
                    abertura::SemForcarCopiaLocal);
  for (QString sql : esquema::ddl(esquema))
    base.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  // Without a filler, no transaction is opened and the file holds only the schema.
  if (!preencher) return;
  // One transaction: large fixtures would otherwise pay a commit per record.
  TransacaoDao transacao(DBEngine());
  preencher(base);
  // This runs only when `preencher` returns normally; if it throws, the commit is skipped.
  transacao.confirmar();
}

void criarFrenteDeServidor(const QString& caminho, const QString& senha, const QString& connect,
                           const esquema::Esquema& esquema,
                           const std::function<void(Camada_BaseDados&)>& preencher) {
  const QString Config = "TABELA_CONFIG";
  {
    auto frente = DBEngine().CreateDatabase(caminho, senha);
    dao::DefinicaoTabela vinculo;
    // The local link keeps the server table's own name, and `dbAttachSavePWD` keeps the connect's
    // password in the link.
    vinculo.Name = vinculo.SourceTableName = Config;
    vinculo.Connect = connect;
    vinculo.Attributes = dao::dbAttachSavePWD;
    frente->criarTabela(vinculo);
    frente->Close();
  }
  Camada_BaseDados base;
  QString local = caminho;
  // Unlike `criarBanco`, the file is opened in place rather than copied to a temporary file.
  base.BASE_Definir(local, senha, camada::ChamadorTrataErro, abertura::SemCopiarParaTemp,
                    abertura::SemDadosOriginais, abertura::ManterSenha, abertura::ExcluirTemporario,
                    abertura::SemForcarCopiaLocal);
  for (const esquema::Tabela& tabela : esquema) {
    QStringList definicoes;
    for (const esquema::Campo& campo : tabela.campos) definicoes << campo.nome + " " + campo.tipo;
    // TABELA_CONFIG is recognized whatever its case, since it is already linked.
    if (tabela.nome.compare(Config, Qt::CaseInsensitive) == 0) {
      // Linked already (the link is what makes the front end a SQL Server one): only the
      // server's table is made, with the types the schema changes give it.
      QStringList tipos;
      for (const QString& definicao : definicoes)
        tipos << Camada_BaseDados::Est_TrocarTipoCampo(definicao);
      QString sql = "CREATE TABLE " + tabela.nome + "(" + tipos.join(',') + ")";
      base.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                            camada::DefinirIdioma, camada::TempoLimite);
    } else {
      // Every other table, and each index below, is recorded as a layer schema change.
      // `ESTRUTURA_Executar` then carries them out.
      base.Est_Tabela_Criar(tabela.nome, definicoes.join(','), false);
    }
    for (const esquema::Indice& indice : tabela.indices)
      base.Est_Indice_Criar(tabela.nome, indice.campos.join(','), indice.nome, indice.unico,
                            indice.primario, false);
  }
  base.ESTRUTURA_Executar(tratar_erro::SemMostrarErro);
  // Either an error number or any change left pending after the run turns into a Falha.
  if (base.ErroNumero != 0 || base.Estrutura_Pendentes() > 0)
    throw Falha(base.ErroNumero, base.ErroDescricao);
  if (preencher) preencher(base);
}

// Zero-padded to eight digits: 42 gives "00000042".
QString codigoProduto(int i) { return QString("%1").arg(i, 8, 10, QChar('0')); }
QString descricaoProduto(int i) { return QString("Produto %1").arg(i); }
// Products 10, 20, 30 and so on are inactive.
bool produtoAtivo(int i) { return i % 10 != 0; }
QString nomeCliente(int i) { return i == 1 ? QString("D'Ávila") : QString("Cliente %1").arg(i); }
QString nomeFuncionario(int i) { return QString("Funcionário %1").arg(i); }
// For example, 1 gives "S1ab", 2 gives "S2a" and 3 gives "S3ab".
QString senhaFuncionario(int i) { return QString("S%1").arg(i) + (i % 2 ? "ab" : "a"); }
QString senhaAuxiliarFuncionario(int i) { return QString("X%1").arg(i); }
QString nomeFornecedor(int i) { return QString("Fornecedor %1").arg(i); }

void criarZenfa(const QString& caminho, const OpcoesFabrica& opcoes) {
  const auto preencher = [&opcoes](Camada_BaseDados& base) {
    const auto texto = [&base](const QString& v) { return base.Con_Texto(v); };
    const auto logico = [&base](bool v) { return base.Con_Boolean(v); };
    const auto numero = [](int v) { return QString::number(v); };
    // The category codes cycle from 1: with 3 categories, records 1 to 4 get 1, 2, 3, 1. With no
    // categories the field takes the literal NULL.
    const auto categoria = [&opcoes, &numero](int i) {
      return opcoes.categorias > 0 ? numero(1 + (i - 1) % opcoes.categorias) : QString("NULL");
    };
    // The categories are inserted first, so every code that `categoria` hands out exists before a
    // record refers to it.
    for (int i = 1; i <= opcoes.categorias; ++i)
      inserir(base, "Tabela_Categ",
              {{"Codigo", numero(i)}, {"Nome", texto(QString("Categoria %1").arg(i))}});
    for (int i = 1; i <= opcoes.produtos; ++i)
      inserir(base, "Tabela_Pro",
              {{"Codigo", texto(codigoProduto(i))},
               {"Descricao", texto(descricaoProduto(i))},
               {"Situacao", logico(produtoAtivo(i))},
               {"Categoria", categoria(i)}});
    for (int i = 1; i <= opcoes.clientes; ++i)
      inserir(base, "Tabela_Cli",
              {{"Codigo", numero(i)},
               {"Nome", texto(nomeCliente(i))},
               {"Categoria", categoria(i)},
               {"Inativo", logico(false)}});
    // One encoder is obtained and reused for every employee's two passwords.
    const auto senhas = mod_Cust_Modulo::CodificacaoSenha::doAjuste();
    for (int i = 1; i <= opcoes.funcionarios; ++i)
      inserir(base, "Tabela_Fun",
              {{"Codigo", numero(i)},
               {"Nome", texto(nomeFuncionario(i))},
               {"SENHA", texto(senhas.codificar(senhaFuncionario(i)))},
               {"SENHA_AUXILIAR", texto(senhas.codificar(senhaAuxiliarFuncionario(i)))},
               {"GERENTE", logico(i == 1)},
               {"ADMINISTRATIVO", logico(i == 2)},
               {"TemaZenfa", "0"},
               {"Inativo", logico(false)}});
    for (int i = 1; i <= opcoes.fornecedores; ++i)
      inserir(
          base, "Tabela_For",
          {{"Codigo", numero(i)}, {"Nome", texto(nomeFornecedor(i))}, {"Categoria", categoria(i)}});
    // TABELA_CONFIG gets a single row that sets only the version and the business unit; its other
    // columns are left to the database.
    inserir(base, "TABELA_CONFIG", {{"Versao", texto(VersaoZenfa)}, {"MINHA_UN", numero(MinhaUN)}});
    inserir(base, "TABELA_UNIDADE_NEGOCIO",
            {{"CODIGO", numero(MinhaUN)},
             {"DESCRICAO", texto("Loja 1")},
             {"Concentrador", logico(false)}});
  };
  // An empty connect text builds a standalone local file; otherwise the data go to the server
  // behind a front end.
  if (opcoes.servidor.isEmpty())
    criarBanco(caminho, opcoes.senha, esquema::esquemaZenfa(), preencher);
  else
    criarFrenteDeServidor(caminho, opcoes.senha, opcoes.servidor, esquema::esquemaZenfa(),
                          preencher);
}

// Vavad has no password and no records, only its tables and indexes.
void criarVavad(const QString& caminho) { criarBanco(caminho, {}, esquema::esquemaVavad(), {}); }

}  // namespace fabrica
