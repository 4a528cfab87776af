/*
 * Checks how the ODBC handle wrappers own their handles, using the fake OdbcFalso, which counts
 * open handles, connections and disconnections, keeps connection strings and records violations.
 * Compile-time checks require Conexao, Ambiente and Comando to be move-only with nothrow moves.
 * The tests count handles across moves, move assignment and scope exits. They also check that a
 * refused connection throws FalhaChamada with all its diagnostic records and leaves only the
 * environment open.
 */
#include "core/db/odbc/AlcasOdbc.h"

#include "tests/core/db/odbc/OdbcFalso.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

namespace {

using odbc::Ambiente;
using odbc::Comando;
using odbc::Conexao;

static_assert(!std::is_copy_constructible_v<Conexao> && !std::is_copy_assignable_v<Conexao>);
static_assert(std::is_nothrow_move_constructible_v<Conexao> &&
              std::is_nothrow_move_assignable_v<Conexao>);
static_assert(!std::is_copy_constructible_v<Ambiente> &&
              std::is_nothrow_move_constructible_v<Ambiente>);
static_assert(!std::is_copy_constructible_v<Comando> &&
              std::is_nothrow_move_constructible_v<Comando>);
static_assert(std::is_nothrow_destructible_v<Conexao> && std::is_nothrow_destructible_v<Comando>);

TEST(AlcasOdbc, CadaAlcaLiberadaUmaVez) {
  OdbcFalso falso;
  {
    Ambiente ambiente(OdbcFalso::funcoes());
    Conexao a(ambiente, "DSN=A");
    {
      Comando comando(a);
      Comando movido(std::move(comando));
      // The three handles are the environment, one connection and one statement; the moved-from
      // Comando adds none.
      EXPECT_EQ(falso.alcasAbertas(), 3);
    }
    // The statement handle is freed once, when only the moved-to Comando ends.
    EXPECT_EQ(falso.alcasAbertas(), 2);

    Conexao b(std::move(a));
    EXPECT_EQ(falso.desconexoes, 0) << "moving does not disconnect";
    Conexao c(ambiente, "DSN=C");
    EXPECT_EQ(falso.conectadas(), 2);
    c = std::move(b);  // the connection c had is closed
    EXPECT_EQ(falso.desconexoes, 1);
    EXPECT_EQ(falso.conectadas(), 1);
    // The two handles are the environment and the connection that moved from b into c.
    EXPECT_EQ(falso.alcasAbertas(), 2);
  }
  // The second disconnection is c's when the scope ends; the moved-from a and b add none.
  EXPECT_EQ(falso.desconexoes, 2);
  EXPECT_EQ(falso.alcasAbertas(), 0);
  EXPECT_EQ(falso.cadeias, QStringList({"DSN=A", "DSN=C"}));
  EXPECT_TRUE(falso.violacoes.isEmpty()) << falso.violacoes.join("\n").toStdString();
}

TEST(AlcasOdbc, ConexaoRecusadaNaoFicaAberta) {
  OdbcFalso falso;
  falso.conexoes["DSN=X"] = {SQL_ERROR,
                             {{"28000", 18456, "Login failed for user 'sa'."},
                              {"08001", 0, "Unable to connect to data source"}}};
  Ambiente ambiente(OdbcFalso::funcoes());
  try {
    Conexao conexao(ambiente, "DSN=X");
    ADD_FAILURE() << "connected";
  } catch (const odbc::FalhaChamada& falha) {
    EXPECT_TRUE(falha.aoConectar);
    ASSERT_EQ(falha.registros.size(), 2);
    EXPECT_EQ(falha.registros[0].estado, "28000");
    EXPECT_EQ(falha.registros[0].nativo, 18456);
    EXPECT_EQ(falha.registros[0].mensagem, "Login failed for user 'sa'.");
    EXPECT_EQ(falha.registros[1].estado, "08001");
  }
  EXPECT_EQ(falso.alcasAbertas(), 1) << "only the environment";
  EXPECT_EQ(falso.desconexoes, 0);
  EXPECT_TRUE(falso.violacoes.isEmpty()) << falso.violacoes.join("\n").toStdString();
}

TEST(AlcasOdbc, DiagnosticoLongoInteiro) {
  OdbcFalso falso;
  // The message is 13 characters, including non-ASCII ones, repeated 200 times: 2600 characters
  // that must come back whole.
  const QString longa = QString("Mensagem ção ").repeated(200);
  falso.conexoes["DSN=X"] = {SQL_ERROR, {{"08001", 7, longa}}};
  Ambiente ambiente(OdbcFalso::funcoes());
  try {
    Conexao conexao(ambiente, "DSN=X");
    ADD_FAILURE() << "connected";
  } catch (const odbc::FalhaChamada& falha) {
    ASSERT_EQ(falha.registros.size(), 1);
    EXPECT_EQ(falha.registros[0].mensagem, longa);
  }
}

}  // namespace
