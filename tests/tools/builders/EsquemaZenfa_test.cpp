/*
 * Checks the schema builders and the database factory. One part checks the DDL generated from a
 * declared schema and the uniqueness of table, field and index names. Another opens databases
 * built by fabrica through Camada_BaseDados and compares each declared table, field type, size and
 * index with what the engine reports, using tipoEsperado for the expected type and size. Further
 * tests check seeded rows and passwords, a unique index per code, a table of one hundred thousand
 * products, and that building over an existing file throws.
 */
#include "tools/builders/EsquemaZenfa.h"
#include "core/access/mod_Cust_Modulo.h"
#include "core/db/Camada_BaseDados.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tools/builders/FabricaBancos.h"

#include <QRegularExpression>

namespace {

// A type code and byte size as the engine reports them for a field.
struct TipoDao {
  int tipo;
  long tamanho;
};

// What the engine reports for each declared type text.
TipoDao tipoEsperado(const QString& tipoJet) {
  // TEXT(n) gives dbText with n as its size: TEXT(50) gives size 50.
  static const QRegularExpression texto(R"(^TEXT\((\d+)\)$)");
  const auto achado = texto.match(tipoJet);
  if (achado.hasMatch()) return {dao::dbText, achado.captured(1).toLong()};
  const struct {
    const char* nome;
    TipoDao dao;
  } casos[] = {{"LONG", {dao::dbLong, 4}},       {"COUNTER", {dao::dbLong, 4}},
               {"INTEGER", {dao::dbInteger, 2}}, {"YESNO", {dao::dbBoolean, 1}},
               {"DATETIME", {dao::dbDate, 8}},   {"CURRENCY", {dao::dbCurrency, 8}},
               {"DOUBLE", {dao::dbDouble, 8}},   {"MEMO", {dao::dbMemo, 0}}};
  for (const auto& caso : casos)
    if (tipoJet == caso.nome) return caso.dao;
  // An unknown type fails the test but still returns {0, 0}, so the checks after it go on and show
  // as mismatches.
  ADD_FAILURE() << "type without expectation: " << tipoJet.toStdString();
  return {0, 0};
}

}  // namespace

class EsquemaZenfaTeste : public TesteComPlataforma {
 protected:
  // Opens the named file from the fixture's folder through the layer, with the given password.
  void abrir(Camada_BaseDados& base, const QString& nome, const QString& senha) {
    QString local = caminho(nome);
    base.BASE_Definir(local, senha, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                      abertura::SemDadosOriginais, abertura::ManterSenha,
                      abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  }

  // The text goes right after FROM, so callers may append a WHERE clause.
  static long contar(Camada_BaseDados& base, const QString& tabela) {
    auto rs = base.CONSULTA_Carregar("SELECT COUNT(*) AS N FROM " + tabela, camada::SoLeitura,
                                     camada::ChamadorTrataErro, camada::TempoLimite);
    // Gives -1 when no recordset comes back, a value no count expects.
    return rs ? rs->valor("N").toInt() : -1;
  }

  static void verificarEsquema(Camada_BaseDados& base, const esquema::Esquema& declarado) {
    for (const esquema::Tabela& tabela : declarado) {
      SCOPED_TRACE(tabela.nome.toStdString());
      // A missing table returns from this helper, so later tables go unchecked.
      ASSERT_TRUE(base.Existe_Tabela(tabela.nome));
      for (const esquema::Campo& campo : tabela.campos) {
        SCOPED_TRACE(campo.nome.toStdString());
        const TipoDao esperado = tipoEsperado(campo.tipo);
        EXPECT_TRUE(base.Existe_Campo(tabela.nome, campo.nome));
        EXPECT_EQ(base.Tipo_Campo_Tabela(tabela.nome, campo.nome), esperado.tipo);
        EXPECT_EQ(base.Tamanho_Campo(tabela.nome, campo.nome), esperado.tamanho);
      }
      const dao::DefinicaoTabela definicao = base.BancoDados->TableDef(tabela.nome);
      // The field count catches fields the builder adds beyond the declared ones.
      EXPECT_EQ(definicao.Fields.size(), tabela.campos.size()) << "no field beyond the declared";
      for (const esquema::Indice& indice : tabela.indices) {
        SCOPED_TRACE(indice.nome.toStdString());
        EXPECT_TRUE(base.Existe_Indice(tabela.nome, indice.nome));
        EXPECT_EQ(base.Existe_Indice_PrimarioExclusivo(tabela.nome, indice.nome), indice.primario);
        for (const dao::Indice& real : definicao.Indexes) {
          // Indices match by name without regard to case.
          if (real.Name.compare(indice.nome, Qt::CaseInsensitive) != 0) continue;
          EXPECT_EQ(real.Unique, indice.unico);
          EXPECT_EQ(real.Fields.size(), indice.campos.size());
        }
      }
    }
  }
};

TEST(EsquemaZenfa, DdlGeradoDosDados) {
  // T has a two-field primary key, a unique index and a plain one; U has a single memo field.
  const esquema::Esquema exemplo = {
      {"T",
       {{"A", "TEXT(5)"}, {"B", "LONG"}},
       {{"PrimaryKey", {"A", "B"}, true, true}, {"ix", {"B"}, true, false}, {"iy", {"B", "A"}}}},
      {"U", {{"C", "MEMO"}}, {}},
  };
  // The primary key goes inside CREATE TABLE as a constraint; the other indices come after all
  // tables as CREATE INDEX, in declared order.
  const QStringList esperado = {
      "CREATE TABLE T (A TEXT(5), B LONG, CONSTRAINT PrimaryKey PRIMARY KEY (A, B))",
      "CREATE TABLE U (C MEMO)",
      "CREATE UNIQUE INDEX ix ON T (B)",
      "CREATE INDEX iy ON T (B, A)",
  };
  EXPECT_EQ(esquema::ddl(exemplo), esperado);
  // One CREATE TABLE per table plus one statement per index that is not a primary key, six in
  // Zenfa's schema.
  EXPECT_EQ(esquema::ddlZenfa().size(), esquema::esquemaZenfa().size() + 6);
  // Each link table has its code index and its file-name index.
  EXPECT_EQ(esquema::ddlVavad().size(), esquema::esquemaVavad().size() + 8);
}

TEST(EsquemaZenfa, NomesUnicosPorTabela) {
  for (const esquema::Esquema* declarado : {&esquema::esquemaZenfa(), &esquema::esquemaVavad()}) {
    QStringList tabelas;
    for (const esquema::Tabela& tabela : *declarado) {
      // Compared upper-cased, so "Codigo" and "CODIGO" count as a duplicate.
      tabelas << tabela.nome.toUpper();
      QStringList campos;
      for (const esquema::Campo& campo : tabela.campos) campos << campo.nome.toUpper();
      campos.removeDuplicates();
      EXPECT_EQ(campos.size(), tabela.campos.size()) << tabela.nome.toStdString();
      // Each index field must be one of its table's fields, compared the same way.
      for (const esquema::Indice& indice : tabela.indices)
        for (const QString& campo : indice.campos)
          EXPECT_TRUE(campos.contains(campo.toUpper())) << indice.nome.toStdString();
    }
    const qsizetype total = tabelas.size();
    tabelas.removeDuplicates();
    EXPECT_EQ(tabelas.size(), total);
  }
}

TEST_F(EsquemaZenfaTeste, ZenfaComEsquemaDadosEConfiguracao) {
  fabrica::OpcoesFabrica opcoes;
  opcoes.produtos = 25;
  opcoes.clientes = 7;
  opcoes.funcionarios = 4;
  opcoes.fornecedores = 3;
  fabrica::criarZenfa(caminho("Zenfa.mdb"), opcoes);

  Camada_BaseDados base;
  abrir(base, "Zenfa.mdb", opcoes.senha);
  EXPECT_EQ(base.ErroNumero, 0);
  EXPECT_EQ(base.VersaoBase, "11");
  EXPECT_EQ(base.VersaoCompletaBase, "11.1.1");
  EXPECT_EQ(base.MinhaUN, 1);
  verificarEsquema(base, esquema::esquemaZenfa());

  const struct {
    const char* tabela;
    long registros;
  } contagens[] = {{"Tabela_Pro", 25},
                   {"Tabela_Cli", 7},
                   {"Tabela_Fun", 4},
                   {"Tabela_For", 3},
                   {"Tabela_Categ", 3},
                   {"TABELA_CONFIG", 1},
                   {"TABELA_UNIDADE_NEGOCIO", 1},
                   {"TABELA_HABILITA", 0},
                   {"TABELA_DIGITALFUN", 0}};
  for (const auto& caso : contagens)
    EXPECT_EQ(contar(base, caso.tabela), caso.registros) << caso.tabela;
  // Of 25 products every tenth, 10 and 20, is inactive, leaving 23.
  EXPECT_EQ(contar(base, "Tabela_Pro WHERE Situacao = TRUE"), 23) << "every tenth inactive";

  auto cliente =
      base.CONSULTA_Carregar("SELECT Nome FROM Tabela_Cli WHERE Codigo = 1", camada::SoLeitura,
                             camada::ChamadorTrataErro, camada::TempoLimite);
  ASSERT_NE(cliente, nullptr);
  // The apostrophe and the accented letter must come back unchanged.
  EXPECT_EQ(cliente->valor("Nome").toString(), "D'Ávila");
  auto produto =
      base.CONSULTA_Carregar("SELECT * FROM Tabela_Pro WHERE Codigo = '00000010'",
                             camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
  ASSERT_FALSE(produto->Eof());
  EXPECT_EQ(produto->valor("Descricao").toString(), "Produto 10");
  EXPECT_EQ(produto->valor("Situacao").toBool(), false);
  // An unset Data_Web reads as an invalid QVariant.
  EXPECT_FALSE(produto->valor("Data_Web").isValid());
  // Only employees 1 and 2 are managers or administrative, read in code order.
  auto gestores = base.CONSULTA_Carregar(
      "SELECT Codigo, SENHA, SENHA_AUXILIAR FROM Tabela_Fun WHERE GERENTE = TRUE OR ADMINISTRATIVO "
      "= TRUE ORDER BY Codigo",
      camada::SoLeitura, camada::ChamadorTrataErro, camada::TempoLimite);
  ASSERT_FALSE(gestores->Eof());
  EXPECT_EQ(gestores->valor("Codigo").toInt(), 1);
  // Stored encoded with fCodificarSenha from the factory's password for employee 1.
  EXPECT_EQ(gestores->valor("SENHA").toString(),
            mod_Cust_Modulo::fCodificarSenha(fabrica::senhaFuncionario(1)));
  EXPECT_EQ(gestores->valor("SENHA_AUXILIAR").toString(),
            mod_Cust_Modulo::fCodificarSenha(fabrica::senhaAuxiliarFuncionario(1)));
  gestores->MoveNext();
  EXPECT_EQ(gestores->valor("Codigo").toInt(), 2);
  gestores->MoveNext();
  EXPECT_TRUE(gestores->Eof());
  auto config = base.CONSULTA_Carregar("SELECT * FROM TABELA_CONFIG", camada::SoLeitura,
                                       camada::ChamadorTrataErro, camada::TempoLimite);
  EXPECT_FALSE(config->valor("Senha").isValid());
  EXPECT_FALSE(config->valor("cfgValores").isValid());
  // No message reached the scripted platform during the whole test.
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(EsquemaZenfaTeste, VavadComIndiceUnicoPorCodigo) {
  fabrica::criarVavad(caminho("Vavad.mdb"));
  Camada_BaseDados base;
  abrir(base, "Vavad.mdb", "");
  EXPECT_EQ(base.ErroNumero, 0);
  verificarEsquema(base, esquema::esquemaVavad());
  for (const esquema::Tabela& tabela : esquema::esquemaVavad())
    EXPECT_EQ(contar(base, tabela.nome), 0) << tabela.nome.toStdString();

  const struct {
    const char* tabela;
    const char* codigo;
  } casos[] = {{"tabela_pro_fotos", "'00000001'"},
               {"tabela_cli_fotos", "1"},
               {"tabela_fun_fotos", "1"},
               {"tabela_for_fotos", "1"}};
  // Product codes are text and quoted; the other codes are numbers.
  for (const auto& caso : casos) {
    QString sql = QString("INSERT INTO %1 (codigo, arquivo) VALUES (%2, 'A.JPG')")
                      .arg(caso.tabela, caso.codigo);
    base.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
    // A second insert of the same code must fail on the unique index and leave one row.
    EXPECT_THROW(base.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                                       camada::DefinirIdioma, camada::TempoLimite),
                 Falha)
        << caso.tabela;
    EXPECT_EQ(contar(base, caso.tabela), 1) << caso.tabela;
  }
}

TEST_F(EsquemaZenfaTeste, CemMilProdutos) {
  fabrica::OpcoesFabrica opcoes;
  opcoes.produtos = 100000;
  fabrica::criarZenfa(caminho("Zenfa.mdb"), opcoes);
  Camada_BaseDados base;
  abrir(base, "Zenfa.mdb", opcoes.senha);
  EXPECT_EQ(contar(base, "Tabela_Pro"), 100000);
  // With every tenth product inactive, 100000 leave 90000 active.
  EXPECT_EQ(contar(base, "Tabela_Pro WHERE Situacao = TRUE"), 90000);
  auto ultimo = base.CONSULTA_Carregar("SELECT MAX(Codigo) AS C FROM Tabela_Pro", camada::SoLeitura,
                                       camada::ChamadorTrataErro, camada::TempoLimite);
  // Codes are eight-digit zero-padded text, so MAX still picks the last: 100000 gives "00100000".
  EXPECT_EQ(ultimo->valor("C").toString(), "00100000");
  // Counts left unset fall back to the factory's defaults, which this test expects as 10, 5 and 5.
  EXPECT_EQ(contar(base, "Tabela_Cli"), 10);
  EXPECT_EQ(contar(base, "Tabela_Fun"), 5);
  EXPECT_EQ(contar(base, "Tabela_For"), 5);
}

TEST_F(EsquemaZenfaTeste, ArquivoExistenteNaoESobrescrito) {
  fabrica::criarVavad(caminho("Vavad.mdb"));
  // Building again over the same path must throw Falha, leaving the first file.
  EXPECT_THROW(fabrica::criarVavad(caminho("Vavad.mdb")), Falha);
}
