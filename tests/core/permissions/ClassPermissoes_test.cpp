/*
 * Tests fPermissao and ClassPermissoes::Ordenacao on a test database that records each statement
 * sent in enviados. A right with no row is inserted with the default given. One employee's rights
 * are kept in memory, loaded with one SELECT whenever the employee changes. A write happens only
 * when the value changes, the master user -1 is always allowed and writes nothing, and a database
 * failure is thrown to the caller.
 */
#include "core/access/mod_Cust_Modulo.h"
#include "core/platform/Falha.h"
#include "tests/support/BaseZenfaDeTeste.h"

using mod_Cust_Modulo::fPermissao;

class PermissoesTeste : public TesteComBaseZenfa {
 protected:
  // Counted by the statement's first word; comandos adds INSERTs and UPDATEs.
  int consultas() const { return enviadosComecandoPor("SELECT"); }
  int comandos() const { return enviadosComecandoPor("INSERT") + enviadosComecandoPor("UPDATE"); }
  // Reads the stored value directly, past the in-memory copy.
  QVariant habilitado(int codigo, int funcionario) {
    return ler(QString("SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = %1 AND "
                       "FUNCIONARIO = %2")
                   .arg(codigo)
                   .arg(funcionario));
  }
};

TEST_F(PermissoesTeste, DireitoSemLinhaNasceComOPadraoDoLeitor) {
  // The arguments are code, employee, whether to write, and the value, which is the default on a
  // read.
  EXPECT_TRUE(fPermissao(9999011, 1, false, true));
  EXPECT_EQ(consultas(), 1);
  EXPECT_EQ(
      enviados.last(),
      "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (9999011,1, TRUE )");
  EXPECT_EQ(habilitado(9999011, 1), QVariant(true));

  // Read again with another default: the stored value, with no statement at all.
  enviados.clear();
  // The stored true wins over the new default false and comes from the copy, so nothing is sent.
  EXPECT_TRUE(fPermissao(9999011, 1, false, false));
  EXPECT_TRUE(enviados.isEmpty());
}

TEST_F(PermissoesTeste, CopiaEmMemoriaSegueOUltimoFuncionario) {
  executar(
      "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (1070199, 1, True)");
  executar(
      "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (1070199, 2, False)");
  // Going from employee 1 to 2 and back to 1 reloads each time: three SELECTs, and no writes.
  EXPECT_TRUE(fPermissao(1070199, 1, false, false));
  EXPECT_FALSE(fPermissao(1070199, 2, false, true));
  EXPECT_TRUE(fPermissao(1070199, 1, false, false));
  EXPECT_EQ(consultas(), 3) << enviados.join("\n").toStdString();
  EXPECT_EQ(comandos(), 0);
  EXPECT_EQ(enviados.first(),
            "SELECT Codigo, Habilitado FROM Tabela_Habilita WHERE Funcionario = 1");
}

TEST_F(PermissoesTeste, ComLinhasRepetidasAPrimeiraResponde) {
  const struct {
    int funcionario;
    const char* primeira;
    const char* segunda;
    bool direito;
  } casos[] = {{4, "True", "False", true}, {5, "False", "True", false}};
  // A database whose rights table lost its key can hold a right twice for one employee.
  executar("DROP INDEX PrimaryKey ON TABELA_HABILITA");
  for (const auto& c : casos) {
    for (const char* valor : {c.primeira, c.segunda})
      executar(QString("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) "
                       "VALUES (9999011, %1, %2)")
                   .arg(c.funcionario)
                   .arg(valor));
    EXPECT_EQ(fPermissao(9999011, c.funcionario, false, !c.direito), c.direito) << c.funcionario;
  }
  EXPECT_EQ(comandos(), 0);
}

TEST_F(PermissoesTeste, GravarSoQuandoOValorMuda) {
  executar(
      "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (9999011, 2, False)");
  // The value given equals the stored false, so nothing is written.
  EXPECT_FALSE(fPermissao(9999011, 2, true, false));
  EXPECT_EQ(comandos(), 0) << "the value it already has: no command";

  EXPECT_TRUE(fPermissao(9999011, 2, true, true));
  ASSERT_EQ(comandos(), 1);
  EXPECT_EQ(
      enviados.last(),
      "UPDATE TABELA_HABILITA SET HABILITADO =  TRUE  WHERE CODIGO = 9999011 AND FUNCIONARIO = 2");
  EXPECT_EQ(habilitado(9999011, 2), QVariant(true));
  // Read with default false, the right gives the true just written, still from the single SELECT
  // of the first call.
  EXPECT_TRUE(fPermissao(9999011, 2, false, false)) << "the copy follows the write";
  EXPECT_EQ(consultas(), 1);
}

TEST_F(PermissoesTeste, MestreSempreTemPermissaoENadaGrava) {
  for (const bool gravar : {false, true})
    for (const bool valor : {false, true}) EXPECT_TRUE(fPermissao(9999011, -1, gravar, valor));
  EXPECT_TRUE(enviados.isEmpty());
  EXPECT_EQ(ler("SELECT COUNT(*) FROM TABELA_HABILITA").toInt(), 0);
}

TEST_F(PermissoesTeste, OrdenacaoSemCopiaEmMemoria) {
  ClassPermissoes permissoes;
  // Ordenacao takes code, employee, whether to write, and the ORDEM value; it has no in-memory
  // copy, and a read of a missing row returns the value given.
  EXPECT_EQ(permissoes.Ordenacao(5, 1, false, 7), 7) << "reading a missing row creates nothing";
  EXPECT_EQ(ler("SELECT COUNT(*) FROM TABELA_HABILITA").toInt(), 0);

  EXPECT_EQ(permissoes.Ordenacao(5, 1, true, 3), 3);
  EXPECT_EQ(enviados.last(),
            "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, ORDEM) VALUES (5,1,3)");
  EXPECT_EQ(permissoes.Ordenacao(5, 1, false, 9), 3);

  EXPECT_EQ(permissoes.Ordenacao(5, 1, true, 4), 4);
  EXPECT_EQ(enviados.last(),
            "UPDATE TABELA_HABILITA SET ORDEM = 4 WHERE CODIGO = 5 AND FUNCIONARIO = 1");
  EXPECT_EQ(permissoes.Ordenacao(5, 1, false, 9), 4);

  executar("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (6, 1, True)");
  EXPECT_EQ(permissoes.Ordenacao(6, 1, false, 8), 8) << "a null ORDEM reads as the value given";
  // For -1 the value given is returned and the stored 4 is left unchanged.
  EXPECT_EQ(permissoes.Ordenacao(5, -1, true, 2), 2);
  EXPECT_EQ(permissoes.Ordenacao(5, 1, false, 9), 4) << "the master user writes nothing";
}

TEST_F(PermissoesTeste, FalhaDoBancoChegaAoChamador) {
  executar("DROP TABLE TABELA_HABILITA");
  EXPECT_THROW(fPermissao(9999011, 1, false, true), Falha);
  // No message is shown here; the Falha alone goes to the caller.
  EXPECT_TRUE(plataforma_->mensagens.isEmpty()) << "the caller reports it";
}
