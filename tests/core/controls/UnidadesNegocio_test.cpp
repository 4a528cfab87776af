/*
 * Checks how fLerUnidades builds its query of business units from the permission kind, the
 * concentrator filter and the calling window. The fixture base holds three units and permissions
 * for employee 4. Each case clears the log of sent statements, reads the units, and compares the
 * exact SQL text, double spaces included, and the rows returned as code plus "code - description"
 * in description order. A dropped table exercises the failure path, where falha carries the error
 * number and no rows come back.
 */
#include "core/controls/UnidadesNegocio.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "tests/support/BaseZenfaDeTeste.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace unidades_negocio;

namespace {

// Unit 1 "Loja 1" comes with the fixture; unit 3 is a concentrator. Employee 4 may use
// units 1 and 3 for kind 3 and none for kind 5.
class UnidadesTeste : public TesteComBaseZenfa {
 protected:
  // Adds units 2 and 3 and two permission rows for employee 4 on top of the fixture's unit 1, then
  // makes 4 the current user. Clearing the log drops the setup statements from later comparisons.
  void SetUp() override {
    TesteComBaseZenfa::SetUp();
    executar(
        "INSERT INTO TABELA_UNIDADE_NEGOCIO (CODIGO, DESCRICAO, Concentrador) VALUES (2, "
        "'Centro', False)");
    executar(
        "INSERT INTO TABELA_UNIDADE_NEGOCIO (CODIGO, DESCRICAO, Concentrador) VALUES (3, "
        "'Atacado', True)");
    for (const char* codigo : {"7030001", "7030003"})
      executar(QString("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES "
                       "(%1, 4, True)")
                   .arg(codigo));
    UsuarioAtual.Codigo = 4;
    enviados.clear();
  }
  // Resets the current user so the next test does not inherit employee 4.
  void TearDown() override {
    UsuarioAtual = {};
    TesteComBaseZenfa::TearDown();
  }

  // Keeps only the unit list query, so permission reads and other logged statements do not affect
  // the comparison.
  QStringList consultasDaLista() const {
    return enviados.filter(QRegularExpression("^SELECT DESCRICAO, CODIGO FROM "));
  }
  static QStringList textos(const LeituraUnidades& leitura) {
    QStringList lista;
    for (const LinhaUnidade& linha : leitura.linhas)
      lista << QString::number(linha.codigo) + "|" + linha.texto;
    return lista;
  }
};

}  // namespace

// Kind 2 reads every unit and kind 3 only the permitted ones (1 and 3). Kind 5, with no
// permission, sends a query for code -1 that returns nothing. semConcentradora adds the
// Concentrador = FALSE condition, which drops unit 3. The invoice window and kinds 1 and 6 send no
// list query at all.
TEST_F(UnidadesTeste, ConsultaPorTipoDePermissao) {
  const struct {
    int k;
    bool semConcentradora;
    const char* janela;
    const char* sql;  // empty: nothing is read
    QStringList linhas;
  } casos[] = {
      {2,
       false,
       "frm_Teste",
       "SELECT DESCRICAO, CODIGO FROM TABELA_UNIDADE_NEGOCIO  ORDER BY DESCRICAO",
       {"3|3 - Atacado", "2|2 - Centro", "1|1 - Loja 1"}},
      {2,
       true,
       "frm_Teste",
       "SELECT DESCRICAO, CODIGO FROM TABELA_UNIDADE_NEGOCIO  WHERE Concentrador =  FALSE  ORDER "
       "BY "
       "DESCRICAO",
       {"2|2 - Centro", "1|1 - Loja 1"}},
      {3,
       false,
       "frm_Teste",
       "SELECT DESCRICAO, CODIGO FROM TABELA_UNIDADE_NEGOCIO WHERE CODIGO IN (1,3)  ORDER BY "
       "DESCRICAO",
       {"3|3 - Atacado", "1|1 - Loja 1"}},
      {3,
       true,
       "frm_Teste",
       "SELECT DESCRICAO, CODIGO FROM TABELA_UNIDADE_NEGOCIO WHERE CODIGO IN (1,3)  AND "
       "Concentrador =  FALSE  ORDER BY DESCRICAO",
       {"1|1 - Loja 1"}},
      {5,
       false,
       "frm_Teste",
       "SELECT DESCRICAO, CODIGO FROM TABELA_UNIDADE_NEGOCIO WHERE CODIGO = -1",
       {}},
      {5,
       true,
       "frm_Teste",
       "SELECT DESCRICAO, CODIGO FROM TABELA_UNIDADE_NEGOCIO WHERE CODIGO = -1 AND Concentrador =  "
       "FALSE ",
       {}},
      // The invoice window has its own units, and other kinds have none.
      {2, false, "frm_Ope_Emissao_Notas", "", {}},
      {1, false, "frm_Teste", "", {}},
      {6, false, "frm_Teste", "", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message()
                 << caso.k << " " << caso.semConcentradora << " " << caso.janela);
    enviados.clear();
    const LeituraUnidades leitura =
        fLerUnidades(*BaseZenfa, caso.k, caso.semConcentradora, caso.janela);
    EXPECT_FALSE(leitura.falha);
    EXPECT_EQ(consultasDaLista(),
              QString(caso.sql).isEmpty() ? QStringList() : QStringList{caso.sql});
    EXPECT_EQ(textos(leitura), caso.linhas);
  }
}

// With the unit table dropped, the read does not throw. It returns a failure numbered 3078 and an
// empty list.
TEST_F(UnidadesTeste, FalhaDaConsultaVolta) {
  executar("DROP TABLE TABELA_UNIDADE_NEGOCIO");
  const LeituraUnidades leitura = fLerUnidades(*BaseZenfa, 2, false, "frm_Teste");
  ASSERT_TRUE(leitura.falha);
  EXPECT_EQ(leitura.falha->numero(), 3078);
  EXPECT_TRUE(leitura.linhas.isEmpty());
}
