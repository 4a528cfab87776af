/*
 * Checks two text helpers of the ODBC layer against tables of input and expected output.
 * cadeiaConexao drops a leading ODBC; prefix, matched in any case, and leaves other text as it is.
 * semSenha empties the value of every password key and keeps the rest of the text, including
 * driver messages that quote a connection string.
 */
#include "core/db/odbc/ConnectOdbc.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
  const char* entrada;
  const char* esperado;
};

// Only the leading ODBC; goes: a later ODBC; inside a path value stays, ODBC; alone gives an empty
// string, and text without the prefix passes through unchanged.
TEST(ConnectOdbc, CadeiaDeConexaoSemOPrefixo) {
  const Caso casos[] = {
      {"ODBC;DRIVER=SQL Server;SERVER=SRV1;UID=sa;PWD=x;DATABASE=Zenfa",
       "DRIVER=SQL Server;SERVER=SRV1;UID=sa;PWD=x;DATABASE=Zenfa"},
      {"odbc;DSN=Zenfa;UID=sa", "DSN=Zenfa;UID=sa"},
      {"ODBC;", ""},
      {"DRIVER=FreeTDS;SERVER=SRV1", "DRIVER=FreeTDS;SERVER=SRV1"},
      {"ODBC;DRIVER={SQLite3};DATABASE=/tmp/ODBC;x.db", "DRIVER={SQLite3};DATABASE=/tmp/ODBC;x.db"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(odbc::cadeiaConexao(c.entrada), QString(c.esperado)) << c.entrada;
}

TEST(ConnectOdbc, SenhaRetirada) {
  // The cases cover PWD and Password in any case, a braced value holding ; and an escaped }},
  // spaces around the key, a key that repeats, an empty value, and keys such as XPWD or NEWPWD
  // whose names only end in PWD, which stay untouched.
  const Caso casos[] = {
      {"ODBC;DRIVER=SQL Server;SERVER=SRV1;UID=sa;PWD=vintebox;DATABASE=Zenfa",
       "ODBC;DRIVER=SQL Server;SERVER=SRV1;UID=sa;PWD=;DATABASE=Zenfa"},
      {"ODBC;DSN=Zenfa;pwd=abc", "ODBC;DSN=Zenfa;pwd="},
      {"ODBC;DRIVER=FreeTDS;PWD={a;b}}c};DATABASE=Z", "ODBC;DRIVER=FreeTDS;PWD=;DATABASE=Z"},
      {"ODBC;DRIVER=FreeTDS;Password=x y;UID=sa", "ODBC;DRIVER=FreeTDS;Password=;UID=sa"},
      {"ODBC;UID=sa; PWD = x;DATABASE=Z", "ODBC;UID=sa; PWD = ;DATABASE=Z"},
      {"ODBC;PWD=a;UID=sa;PWD=b", "ODBC;PWD=;UID=sa;PWD="},
      {"ODBC;PWD=", "ODBC;PWD="},
      {"ODBC;DSN=Zenfa;UID=sa", "ODBC;DSN=Zenfa;UID=sa"},
      {"ODBC;DSN=XPWD=1;APP=NEWPWD=2", "ODBC;DSN=XPWD=1;APP=NEWPWD=2"},
      // A driver message that echoes the connection string.
      {"Invalid connection string 'SERVER=S;PWD=segredo;UID=sa'",
       "Invalid connection string 'SERVER=S;PWD=;UID=sa'"},
      {"Login failed for user 'sa'.", "Login failed for user 'sa'."},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(odbc::semSenha(c.entrada), QString(c.esperado)) << c.entrada;
}

}  // namespace
