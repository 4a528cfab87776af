/*
 * Checks reading and saving each user's theme in the TemaZenfa column of Tabela_Fun on the test
 * database, counting the SQL sent. TearDown clears UsuarioAtual so the user code a test sets does
 * not carry over.
 */
#include "core/look/mod_Formulario_Menu.h"

#include "core/access/mod_Cust_Modulo.h"
#include "tests/support/BaseZenfaDeTeste.h"

#include <gtest/gtest.h>

// The theme kept with each user in the employees' table.
namespace {

using namespace mod_Formulario_Menu;

class TemaDoUsuario : public TesteComBaseZenfa {
 protected:
  void TearDown() override {
    UsuarioAtual = {};
    TesteComBaseZenfa::TearDown();
  }
};

TEST_F(TemaDoUsuario, LidoDaTabelaDeFuncionarios) {
  executar("UPDATE Tabela_Fun SET TemaZenfa = 2897 WHERE Codigo = 2");
  executar("UPDATE Tabela_Fun SET TemaZenfa = NULL WHERE Codigo = 3");
  // NULL reads as 0 unless ComTemaPadrao is given, which turns it into 2892; an unknown employee
  // also gives 2892.
  EXPECT_EQ(fTemaUsuario("2", SemTemaPadrao), 2897);
  EXPECT_EQ(fTemaUsuario("3", SemTemaPadrao), 0);
  EXPECT_EQ(fTemaUsuario("3", ComTemaPadrao), 2892);
  // No such employee; an empty code is read as 0.
  EXPECT_EQ(fTemaUsuario("999", ComTemaPadrao), 2892);
  EXPECT_EQ(fTemaUsuario("", SemTemaPadrao), 0);
  // Exactly one query was sent with code 0, which came from the empty code.
  EXPECT_EQ(enviadosComecandoPor("SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = 0"), 1);
}

TEST_F(TemaDoUsuario, EscolhaGuardadaParaOUsuario) {
  UsuarioAtual.Codigo = 2;
  pGravarTemaUsuario(2890);
  EXPECT_EQ(enviadosComecandoPor("UPDATE Tabela_Fun SET TemaZenfa = 2890 WHERE Codigo = 2"), 1);
  EXPECT_EQ(ler("SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = 2").toInt(), 2890);
  EXPECT_EQ(ler("SELECT TemaZenfa FROM Tabela_Fun WHERE Codigo = 1").toInt(), 0);
}

TEST_F(TemaDoUsuario, MestreSoParaAExecucao) {
  UsuarioAtual.Codigo = mod_Cust_Modulo::CodigoMestre;
  // The master user's choice is not written, so no UPDATE is sent.
  pGravarTemaUsuario(2890);
  EXPECT_EQ(enviadosComecandoPor("UPDATE"), 0);
}

}  // namespace
