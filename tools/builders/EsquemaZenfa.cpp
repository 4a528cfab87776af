/*
 * Declares the Zenfa and Vavad schemas as plain lists of tables, fields and indexes. `montarZenfa`
 * and `montarVavad` build these lists once each, behind function-local statics. `ddl` turns any
 * schema into Jet DDL text: one CREATE TABLE per table, then every non-primary index as a separate
 * CREATE INDEX after all the tables.
 */
#include "tools/builders/EsquemaZenfa.h"

namespace esquema {
namespace {

// Gives a unique, primary index named "PrimaryKey" over the listed fields, which `ddl` emits as a
// table constraint.
Indice chavePrimaria(const QStringList& campos) {
  return Indice{.nome = "PrimaryKey", .campos = campos, .unico = true, .primario = true};
}

// Money values are CURRENCY (fixed point, four decimals); codes that the program compares
// as numbers are LONG; small counts and tax situations read as 16-bit are INTEGER.
Tabela tabelaConfig() {
  Tabela t{"TABELA_CONFIG", {}, {}};
  // Each call appends its fields in the order given, so the order of the calls below sets the
  // table's column order.
  auto campos = [&t](const char* tipo, std::initializer_list<const char*> nomes) {
    for (const char* nome : nomes) t.campos.append(Campo{nome, tipo});
  };
  campos("LONG", {"MINHA_UN"});
  campos("TEXT(20)", {"Versao"});
  campos("TEXT(50)", {"Senha", "Legenda_Gerente", "Legenda_Agrupamento", "DescricaoAplicacao",
                      "Coletor_Arquivo", "BACKUP_QuandoFoiUltimo"});
  campos("TEXT(2)", {"UF"});
  campos("TEXT(3)", {"SerieNFE", "Situacao_Tributaria_ICM_Saida_NE",
                     "Situacao_Tributaria_ICM_Saida_FE", "Situacao_Tributaria_ICM_Entrada"});
  campos("INTEGER", {"DiasVenceCertificado", "DigitosInicio", "DigitosCodigo", "DigitosPreco",
                     "CSOSN_Ent_Simples", "CSOSN_Simples_NE", "CSOSN_Simples_FE", "CSOSN_Geral_NE",
                     "CSOSN_Geral_FE", "Coletor_Codigo", "Coletor_Quantidade", "validade_troca",
                     "Dias_Folga", "DiasJuros", "Vencendo", "Vencidos", "Modelo_Determinacao_ICM",
                     "Modelo_Determinacao_ICM_ST"});
  campos("LONG", {"Tamanho_codigo", "UltimoCodPro", "TabPreco1", "TabPreco2", "TabPreco3",
                  "TabPreWeb", "TAMANHO_Maximo"});
  campos("CURRENCY", {"MargemLucro",
                      "Desconto",
                      "Margem_Fixa",
                      "TaxaJuros",
                      "imposto",
                      "Percent1",
                      "Percent2",
                      "Percent3",
                      "ICM_Frete",
                      "LimiteCaixaPDV",
                      "Limite_Credito",
                      "Base_ICM_Saida_NE",
                      "Base_ICM_Saida_FE",
                      "Aliquota_ICM_Saida_NE",
                      "Margem_Valor_Agregado",
                      "Base_ISS",
                      "Aliquota_ISS",
                      "Multa",
                      "ARREDONDAMENTO",
                      "Taxa_Boleto",
                      "Limite_Taxa_Boleto",
                      "Aliquota_ICM_Simples"});
  campos("TEXT(255)", {"Men_CupomTroca", "Men_nota1", "Men_nota2", "Men_nota3", "LeiRetencao",
                       "Men_Boleto_Recibo", "Men_Boleto_Ficha", "BACKUP_Onde"});
  campos("TEXT(10)", {"NCM", "CODIGO_NATUREZA_RECEITA_PIS_COFINS",
                      "Grupo_Natureza_Receita_PIS_Cofins", "Lista_Servico"});
  // The five tax groups share one shape: situation, calculation kind, base, rate, value.
  const struct {
    const char* sufixo;
    const char* aliquota;
  } grupos[] = {{"IPI", "Aliquota_IPI_Saida"},
                {"PIS", "Aliquota_PIS"},
                {"PIS_Entrada", "Aliquota_PIS_Entrada"},
                {"Cofins", "Aliquota_Cofins"},
                {"Cofins_Entrada", "Aliquota_Cofins_Entrada"}};
  // Each suffix adds five columns, 25 in all. "IPI", for example, gives Situacao_Tributaria_IPI,
  // Calculo_IPI, Base_IPI, Aliquota_IPI_Saida and Valor_IPI. Only the rate column's name is taken
  // whole from the table.
  for (const auto& grupo : grupos) {
    const QString sufixo = grupo.sufixo;
    t.campos << Campo{"Situacao_Tributaria_" + sufixo, "INTEGER"}
             << Campo{"Calculo_" + sufixo, "TEXT(1)"} << Campo{"Base_" + sufixo, "CURRENCY"}
             << Campo{grupo.aliquota, "CURRENCY"} << Campo{"Valor_" + sufixo, "CURRENCY"};
  }
  campos("TEXT(6)", {"IDToken"});
  campos("TEXT(36)", {"Token"});
  campos("TEXT(100)", {"TAMANHO_Email"});
  campos("DATETIME", {"TAMANHO_DataAviso", "Hvinicio", "Hvfinal"});
  campos("MEMO", {"cfgValores"});
  return t;
}

// Each entry is a table name, its fields in column order, then its indexes. Indexes with neither
// flag set, such as "Descricao" on Tabela_Pro, become plain CREATE INDEX statements.
Esquema montarZenfa() {
  return {
      {"Tabela_Pro",
       {{"Codigo", "TEXT(20)"},
        {"Descricao", "TEXT(50)"},
        {"Situacao", "YESNO"},
        {"Categoria", "LONG"},
        {"Data_Web", "DATETIME"}},
       {chavePrimaria({"Codigo"}), {"Descricao", {"Descricao"}}}},
      {"Tabela_Cli",
       {{"Codigo", "LONG"}, {"Nome", "TEXT(50)"}, {"Categoria", "LONG"}, {"Inativo", "YESNO"}},
       {chavePrimaria({"Codigo"}), {"Nome", {"Nome"}}}},
      {"Tabela_Fun",
       {{"Codigo", "LONG"},
        {"Nome", "TEXT(50)"},
        {"Apelido", "TEXT(30)"},
        {"SENHA", "TEXT(50)"},
        {"SENHA_AUXILIAR", "TEXT(50)"},
        {"GERENTE", "YESNO"},
        {"ADMINISTRATIVO", "YESNO"},
        {"TemaZenfa", "LONG"},
        {"Inativo", "YESNO"}},
       {chavePrimaria({"Codigo"}), {"Nome", {"Nome"}}}},
      {"Tabela_For",
       {{"Codigo", "LONG"}, {"Nome", "TEXT(50)"}, {"Fantasia", "TEXT(50)"}, {"Categoria", "LONG"}},
       {chavePrimaria({"Codigo"}), {"Nome", {"Nome"}}}},
      {"Tabela_Categ", {{"Codigo", "LONG"}, {"Nome", "TEXT(50)"}}, {chavePrimaria({"Codigo"})}},
      tabelaConfig(),
      {"TABELA_HABILITA",
       {{"CODIGO", "LONG"}, {"FUNCIONARIO", "LONG"}, {"HABILITADO", "YESNO"}, {"ORDEM", "INTEGER"}},
       // Rights are read per employee, so the employee leads a second index.
       {chavePrimaria({"CODIGO", "FUNCIONARIO"}), {"Funcionario", {"FUNCIONARIO", "CODIGO"}}}},
      {"TABELA_DIGITALFUN",
       {{"Funcionario", "LONG"},
        {"IMPRESSAO1", "MEMO"},
        {"IMPRESSAO2", "MEMO"},
        {"QUALSENHA", "INTEGER"}},
       {{"Funcionario", {"Funcionario"}}}},
      {"TABELA_UNIDADE_NEGOCIO",
       {{"CODIGO", "LONG"}, {"DESCRICAO", "TEXT(50)"}, {"Concentrador", "YESNO"}},
       {chavePrimaria({"CODIGO"})}},
  };
}

// The four link tables keep the same columns in the same order: the clean-up reads them
// in one union of "SELECT *", asking by file name for each file of the folder.
Tabela tabelaFotos(const QString& nome, const QString& tipoCodigo) {
  // The "codigo" index is unique but not primary, so `ddl` emits it as CREATE UNIQUE INDEX rather
  // than as a constraint.
  return {nome,
          {{"codigo", tipoCodigo}, {"arquivo", "TEXT(255)"}},
          {{.nome = "codigo", .campos = {"codigo"}, .unico = true},
           {.nome = "arquivo", .campos = {"arquivo"}}}};
}

Esquema montarVavad() {
  return {
      {"tabela_caminho", {{"diretorio", "TEXT(255)"}}, {}},
      tabelaFotos("tabela_pro_fotos", "TEXT(20)"),
      tabelaFotos("tabela_cli_fotos", "LONG"),
      tabelaFotos("tabela_fun_fotos", "LONG"),
      tabelaFotos("tabela_for_fotos", "LONG"),
  };
}

}  // namespace

// The schema is built on the first call only; C++ makes that initialization run once even across
// threads, and the reference stays valid for the rest of the program.
const Esquema& esquemaZenfa() {
  static const Esquema esquema = montarZenfa();
  return esquema;
}

const Esquema& esquemaVavad() {
  static const Esquema esquema = montarVavad();
  return esquema;
}

// For example, Tabela_Categ gives "CREATE TABLE Tabela_Categ (Codigo LONG, Nome TEXT(50),
// CONSTRAINT PrimaryKey PRIMARY KEY (Codigo))". Tabela_Cli's name index gives "CREATE INDEX Nome
// ON Tabela_Cli (Nome)".
QStringList ddl(const Esquema& esquema) {
  QStringList comandos, indices;
  for (const Tabela& tabela : esquema) {
    QStringList partes;
    for (const Campo& campo : tabela.campos) partes << campo.nome + " " + campo.tipo;
    for (const Indice& indice : tabela.indices) {
      const QString campos = indice.campos.join(", ");
      // The primary flag is checked first, so a primary index never also yields a CREATE INDEX,
      // whatever its unique flag.
      if (indice.primario)
        partes << "CONSTRAINT " + indice.nome + " PRIMARY KEY (" + campos + ")";
      else
        indices << QString("CREATE %1INDEX %2 ON %3 (%4)")
                       .arg(indice.unico ? "UNIQUE " : "", indice.nome, tabela.nome, campos);
    }
    comandos << "CREATE TABLE " + tabela.nome + " (" + partes.join(", ") + ")";
  }
  // The index statements are collected apart and follow every CREATE TABLE, so each index's table
  // exists before it runs.
  return comandos + indices;
}

QStringList ddlZenfa() { return ddl(esquemaZenfa()); }
QStringList ddlVavad() { return ddl(esquemaVavad()); }

}  // namespace esquema
