/*
 * Checks that reconstruirConsulta turns a list of catalogue rows describing a saved query back
 * into one Jet SQL string, or refuses it with a reason. The helpers below build those rows as
 * five-field LinhaConsulta values. Each test walks a table of cases under SCOPED_TRACE, so a
 * failing case is named by its description. A success must leave porQueNao empty, and a refusal
 * must leave sql empty and put a fixed sentence before its reason.
 */
#include "tools/importar/ConsultaMdb.h"

#include <gtest/gtest.h>

namespace {

using importar::LinhaConsulta;
using importar::reconstruirConsulta;

// MSysQueries' rows: where a query starts and ends, its tables and columns.
LinhaConsulta inicio() { return {0, {}, 0, {}, {}}; }
// Kind 255 closes the query. The right-join case has neither the start row nor this one and still
// succeeds, so neither row is required.
LinhaConsulta fim() { return {255, {}, 0, {}, {}}; }
// The table name goes in the fourth field and the alias in the fifth. An empty alias gives no AS
// in FROM, as in "FROM Clientes", while "Asset Items" with alias "A" becomes "[Asset Items] AS A".
LinhaConsulta tabela(const QString& nome, const QString& alias = {}) {
  return {5, {}, 0, nome, alias};
}
// The expression goes in the second field and the output name in the fourth. So
// coluna("Sum(A.Cost)", "Total do dono") becomes "Sum(A.Cost) AS [Total do dono]", with the name
// bracketed because it holds spaces.
LinhaConsulta coluna(const QString& expressao, const QString& nome = {}) {
  return {6, expressao, 0, nome, {}};
}
// The fields are not in parameter order: the condition goes second, the join kind third, then the
// two tables, named by alias where they have one ("P"). In the cases below, kinds 1, 2 and 3 come
// out as INNER, LEFT and RIGHT JOIN.
LinhaConsulta juncao(int tipo, const QString& de, const QString& para, const QString& condicao) {
  return {7, condicao, tipo, de, para};
}

TEST(ConsultaMdb, SelecaoVoltaInteira) {
  // In the first case, kind 2 rows become PARAMETERS, with names bracketed only where they hold
  // spaces. The flags row 0x10|0x20 with text "25" yields TOP 25 PERCENT. Kinds 8, 9, 10 and 11
  // fill WHERE, GROUP BY, HAVING and ORDER BY in that order, and "D" in an ORDER BY row adds DESC.
  // The join case expects the first join wrapped in parentheses, and its two conditions between
  // the same pair of tables joined by AND, each one in parentheses.
  const struct {
    const char* descricao;
    QList<LinhaConsulta> linhas;
    QString sql;
  } casos[] = {
      {"parameters, TOP PERCENT, aliases, every ORDER BY term",
       {inicio(),
        {2, {}, 8, "Desde", {}},
        {2, {}, 10, "Dono do bem", {}},
        {3, {}, 0x10 | 0x20, "25", {}},
        tabela("Asset Items", "A"),
        coluna("A.[Asset No]"),
        coluna("Sum(A.Cost)", "Total do dono"),
        {8, "A.Acquired>=[Desde] And A.Owner=[Dono do bem]", 0, {}, {}},
        {9, "A.[Asset No]", 0, {}, {}},
        {10, "Sum(A.Cost)>0", 0, {}, {}},
        {11, "Sum(A.Cost)", 0, "D", {}},
        {11, "A.[Asset No]", 0, {}, {}},
        fim()},
       "PARAMETERS Desde DATETIME, [Dono do bem] TEXT; SELECT TOP 25 PERCENT A.[Asset No], "
       "Sum(A.Cost) AS [Total do dono] FROM [Asset Items] AS A WHERE A.Acquired>=[Desde] And "
       "A.Owner=[Dono do bem] GROUP BY A.[Asset No] HAVING Sum(A.Cost)>0 ORDER BY Sum(A.Cost) "
       "DESC, A.[Asset No]"},
      {"DISTINCTROW and every column",
       {inicio(), {3, {}, 0x08 | 0x01, {}, {}}, tabela("Clientes"), fim()},
       "SELECT DISTINCTROW * FROM Clientes"},
      {"DISTINCT, and a table that joins nothing",
       {inicio(),
        {3, {}, 0x02, {}, {}},
        tabela("Clientes"),
        tabela("Cidades"),
        coluna("Clientes.Nome"),
        fim()},
       "SELECT DISTINCT Clientes.Nome FROM Clientes, Cidades"},
      {"joins put together in Jet's parentheses, two conditions between the same tables",
       {inicio(), tabela("Pedidos", "P"), tabela("Clientes"), tabela("Cidades"), coluna("P.Numero"),
        coluna("Cidades.Nome", "Cidade"), juncao(1, "P", "Clientes", "P.Cliente=Clientes.Codigo"),
        juncao(2, "Clientes", "Cidades", "Clientes.Cidade=Cidades.Codigo"),
        juncao(2, "Clientes", "Cidades", "Clientes.UF=Cidades.UF"), fim()},
       "SELECT P.Numero, Cidades.Nome AS Cidade FROM (Pedidos AS P INNER JOIN Clientes ON "
       "P.Cliente=Clientes.Codigo) LEFT JOIN Cidades ON (Clientes.Cidade=Cidades.Codigo) AND "
       "(Clientes.UF=Cidades.UF)"},
      {"a right join, the select query's own kind stated",
       {{1, {}, 1, {}, {}},
        tabela("Fornecedores"),
        tabela("Produtos"),
        coluna("Produtos.Nome"),
        juncao(3, "Fornecedores", "Produtos", "Fornecedores.Codigo=Produtos.Fornecedor")},
       "SELECT Produtos.Nome FROM Fornecedores RIGHT JOIN Produtos ON "
       "Fornecedores.Codigo=Produtos.Fornecedor"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    // The object flags are 0 here, so only the rows decide what the query becomes.
    const importar::SqlDaConsulta sql = reconstruirConsulta(c.linhas, 0);
    EXPECT_EQ(sql.sql, c.sql);
    // An empty reason is what tells a success from a refusal.
    EXPECT_EQ(sql.porQueNao, "");
  }
}

TEST(ConsultaMdb, OutrasSaoRecusadasComOMotivo) {
  // A valid one-table, one-column query. Most cases append a single row to it, so that row is the
  // only cause of the refusal.
  const QList<LinhaConsulta> simples{inicio(), tabela("Clientes"), coluna("Nome"), fim()};
  const struct {
    const char* descricao;
    QList<LinhaConsulta> linhas;
    // Lets a case be refused by the object's own flags even when its rows describe a plain select,
    // as 0x30 does in the first case.
    int flagsDoObjeto;
    QString porQueNao;
  } casos[] = {
      {"an update query, by its flags", simples, 0x30, "não é uma consulta seleção"},
      {"a union query, by its kind row", simples + QList{LinhaConsulta{1, {}, 9, {}, {}}}, 0,
       "não é uma consulta seleção"},
      {"another database",
       simples + QList{LinhaConsulta{4, "MS Access;", 0, "C:\\Dados\\Outro.mdb", {}}}, 0,
       "consulta outro banco"},
      {"a table of another database",
       {inicio(), {5, "C:\\Dados\\Outro.mdb", 0, "Clientes", {}}, coluna("Nome")},
       0,
       "usa uma tabela de outro banco"},
      {"owner's access", simples + QList{LinhaConsulta{3, {}, 0x04, {}, {}}}, 0,
       "usa WITH OWNERACCESS OPTION"},
      {"a parameter of no known type", simples + QList{LinhaConsulta{2, {}, 99, "X", {}}}, 0,
       "tem um parâmetro de tipo desconhecido"},
      {"a join of no known kind",
       simples + QList{tabela("Cidades"), juncao(4, "Clientes", "Cidades", "a=b")}, 0,
       "tem uma junção de tipo desconhecido"},
      {"a join of a table the query does not list",
       simples + QList{juncao(1, "Clientes", "Cidades", "a=b")}, 0,
       "junta uma tabela que a consulta não lista"},
      {"joins of two kinds between the same tables",
       simples + QList{tabela("Cidades"), juncao(1, "Clientes", "Cidades", "a=b"),
                       juncao(2, "Clientes", "Cidades", "c=d")},
       0, "tem junções de tipos diferentes entre as mesmas tabelas"},
      {"no columns", {inicio(), tabela("Clientes"), fim()}, 0, "não lista colunas"},
      {"no tables", {inicio(), coluna("1"), fim()}, 0, "não lista tabelas"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    const importar::SqlDaConsulta sql = reconstruirConsulta(c.linhas, c.flagsDoObjeto);
    EXPECT_EQ(sql.sql, "");
    // Every refusal shares this prefix, and only its tail names the rule that was broken.
    EXPECT_EQ(sql.porQueNao, "o SQL não foi reconstruído: a consulta " + c.porQueNao);
  }
}

}  // namespace
