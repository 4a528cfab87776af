/*
 * Tests the consulta_combo functions that fill a combo list. fSqlCarregarCombo builds the SELECT
 * from the table text and one or two fields. For the supplier's name, it calls a callback to
 * decide whether to use the trade name, with syntax that depends on the database type. fTextoLinha
 * and fTextoPrimeiraLinha format the row texts. fLerLinhasCombo runs the query against the test
 * database and returns texts, codes, flags and the longest text. The fixture tests share the
 * globals BancoAberto and the company setting MostrarFantasia, plus the enviados log of sent SQL.
 */
#include "core/controls/ConsultaCombo.h"

#include "core/config/configBASE.h"
#include "core/db/BasesDoPrograma.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/support/BaseZenfaDeTeste.h"
#include "tools/builders/FabricaBancos.h"

#include <gtest/gtest.h>

using namespace consulta_combo;

TEST(ConsultaCombo, TextoDaConsulta) {
  Camada_BaseDados access;
  Camada_BaseDados servidor;
  // The two bases differ only in database type, which selects the IIF/ISNULL form or the CASE WHEN
  // form.
  servidor.TipoBancoDados = camada::BaseSqlServer;
  const struct {
    const Camada_BaseDados& base;
    const char *tabela, *campo1, *campo2;
    bool fantasia;
    const char* sql;
  } casos[] = {
      {access, "Tabela_Cli", "Nome", "Codigo", true, "SELECT Nome, Codigo FROM Tabela_Cli"},
      {access, "Tabela_Categ ORDER BY Nome", "Nome", "", false,
       "SELECT Nome FROM Tabela_Categ ORDER BY Nome"},
      {access, "Tabela_For", "nome", "Codigo", true,
       "SELECT  IIF(Fantasia='' OR  ISNULL(Fantasia) ,Nome,Fantasia)  as ForNome, Codigo FROM "
       "Tabela_For"},
      {servidor, "Tabela_For", "NOME AS FORNOME", "Codigo", true,
       "SELECT  (CASE WHEN Fantasia='' OR  Fantasia IS  NULL  THEN Nome ELSE Fantasia END)  as "
       "ForNome, Codigo FROM Tabela_For"},
      {access, "tabela_for WHERE Categoria = 1", "Nome as ForNome", "Codigo", false,
       "SELECT Nome as ForNome, Codigo FROM tabela_for WHERE Categoria = 1"},
      // Only the supplier's name follows the trade-name setting.
      {access, "Tabela_For", "Fantasia", "Codigo", true, "SELECT Fantasia, Codigo FROM Tabela_For"},
      {access, "Tabela_Fun", "Nome", "Codigo", true, "SELECT Nome, Codigo FROM Tabela_Fun"},
  };
  for (const auto& caso : casos) {
    int perguntas = 0;
    // The callback is counted, so a row fails if the setting is asked for when it does not matter,
    // or asked for twice.
    const QString sql = fSqlCarregarCombo(caso.base, caso.tabela, caso.campo1, caso.campo2, [&] {
      ++perguntas;
      return caso.fantasia;
    });
    EXPECT_EQ(sql, caso.sql);
    // The count comes from the expected SQL: any query that names ForNome must ask exactly once,
    // including the tabela_for row that answers no and keeps its own alias.
    const bool fornecedor = QString(caso.sql).contains("ForNome");
    EXPECT_EQ(perguntas, fornecedor ? 1 : 0) << caso.sql;
  }
  // The check ignores case, and the word "BORDER" inside a literal does not count as ORDER BY.
  EXPECT_TRUE(fTemOrderBy("SELECT Nome FROM Tabela_Categ order by Nome"));
  EXPECT_FALSE(fTemOrderBy("SELECT Nome FROM Tabela_Categ WHERE Nome = 'BORDER'"));
}

TEST(ConsultaCombo, TextosDasLinhas) {
  const struct {
    QVariant valor;
    bool formatar;
    const char* texto;
  } casos[] = {
      {QVariant(), true, ""},
      {QString("  Loja Centro  "), false, "Loja Centro"},
      {12.5, false, "12,5"},
      {12.5, true, "12,50"},
      {QString(" 12,5 "), true, "12,50"},
      {QString("1.234,5"), true, "1234,50"},
      {7, true, "7,00"},
      {QString("abc"), true, "abc"},
      {QString("05/03/2026"), true, "05/03/2026"},
      {QString(""), true, ""},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(fTextoLinha(caso.valor, caso.formatar), caso.texto) << caso.texto;

  // The first row is wrapped as " (text)" unless the third flag is set; the second flag formats it
  // as money first.
  EXPECT_EQ(fTextoPrimeiraLinha("Todos", false, false), " (Todos)");
  EXPECT_EQ(fTextoPrimeiraLinha("Todos", false, true), "Todos");
  EXPECT_EQ(fTextoPrimeiraLinha("0", true, false), " (0,00)");
  EXPECT_EQ(fTextoPrimeiraLinha("0", false, false), " (0)");
}

class LerLinhasCombo : public TesteComBaseZenfa {
 protected:
  // One test turns BancoAberto on, so it is switched off here to keep later tests from inheriting
  // it.
  void TearDown() override {
    BancoAberto = false;
    TesteComBaseZenfa::TearDown();
  }
};

TEST_F(LerLinhasCombo, PrimeiraLinhaEDepoisOsRegistros) {
  const LinhasCombo linhas =
      fLerLinhasCombo(*BaseZenfa, "Tabela_Categ", "Nome", "Codigo", "Todas", false, false);
  EXPECT_TRUE(linhas.lida);
  EXPECT_FALSE(linhas.falha);
  EXPECT_TRUE(linhas.comPrimeiraLinha);
  EXPECT_FALSE(linhas.semOrdenacao);
  EXPECT_EQ(linhas.textos,
            (QList<QString>{" (Todas)", "Categoria 1", "Categoria 2", "Categoria 3"}));
  // The first row gets code -1, and the records follow in the order the database returns them.
  EXPECT_EQ(linhas.codigos, (QList<QVariant>{-1, 1, 2, 3}));
  // Exactly one query is sent, with no ORDER BY added.
  EXPECT_EQ(enviados, QStringList{"SELECT Nome, Codigo FROM Tabela_Categ"});

  // A list of texts has no codes, not even for its first row.
  const LinhasCombo textos = fLerLinhasCombo(*BaseZenfa, "Tabela_Categ ORDER BY Codigo DESC",
                                             "Nome", "", "", false, false);
  // semOrdenacao is set when the table text carries its own ORDER BY, and the rows keep that
  // order: descending codes here.
  EXPECT_TRUE(textos.semOrdenacao);
  EXPECT_EQ(textos.textos, (QList<QString>{"Categoria 3", "Categoria 2", "Categoria 1"}));
  EXPECT_EQ(textos.codigos, (QList<QVariant>{{}, {}, {}}));
}

TEST_F(LerLinhasCombo, FornecedorPeloNomeFantasiaQuandoAEmpresaPede) {
  executar("UPDATE Tabela_For SET Fantasia = 'Casa do Prego' WHERE Codigo = 2");
  executar("UPDATE Tabela_For SET Fantasia = '' WHERE Codigo = 3");
  for (const bool fantasia : {true, false}) {
    // The company setting is what the callback reads, so it decides whether supplier 2 shows its
    // trade name. Supplier 3, whose trade name is empty, always shows its name.
    configuracaoEmpresa().MostrarFantasia = fantasia;
    const LinhasCombo linhas = fLerLinhasCombo(*BaseZenfa, "Tabela_For WHERE Codigo <= 3", "Nome",
                                               "Codigo", "", false, false);
    ASSERT_FALSE(linhas.falha) << linhas.falha->descricao().toStdString();
    EXPECT_EQ(linhas.textos,
              (QList<QString>{fabrica::nomeFornecedor(1),
                              fantasia ? QString("Casa do Prego") : fabrica::nomeFornecedor(2),
                              fabrica::nomeFornecedor(3)}))
        << fantasia;
  }
}

TEST_F(LerLinhasCombo, TabelaVaziaNaoConsulta) {
  // An empty table text sends no query and leaves lida false with no texts.
  const LinhasCombo linhas =
      fLerLinhasCombo(*BaseZenfa, "", "Nome", "Codigo", "Todas", false, false);
  EXPECT_FALSE(linhas.lida);
  EXPECT_TRUE(linhas.textos.isEmpty());
  EXPECT_TRUE(enviados.isEmpty());
}

TEST_F(LerLinhasCombo, FalhaDaConsultaNaoSubstituiALista) {
  // A table that does not exist fills falha with the database's error number. lida stays false, so
  // the result carries no list to replace the current one.
  const LinhasCombo linhas =
      fLerLinhasCombo(*BaseZenfa, "Tabela_Nada", "Nome", "Codigo", "Todas", false, false);
  ASSERT_TRUE(linhas.falha);
  EXPECT_EQ(linhas.falha->numero(), 3078);
  EXPECT_FALSE(linhas.lida);
}

TEST_F(LerLinhasCombo, TextoMaisLongoSoComOBancoDoZenfaAberto) {
  executar("INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (4, 'Ferragens pesadas')");
  executar("INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (5, 'Ferramentas leves')");
  // With BancoAberto off, maisLongo stays empty.
  BancoAberto = false;
  EXPECT_EQ(fLerLinhasCombo(*BaseZenfa, "Tabela_Categ", "Nome", "", "Primeira linha bem longa",
                            false, false)
                .maisLongo,
            "");
  BancoAberto = true;
  // The first of two equally long texts, and never the first row.
  EXPECT_EQ(fLerLinhasCombo(*BaseZenfa, "Tabela_Categ ORDER BY Codigo", "Nome", "",
                            "Primeira linha bem longa", false, false)
                .maisLongo,
            "Ferragens pesadas");
}
