#include "core/db/jet/TraducaoSql.h"
#include "tests/support/ImpressaoQt.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Pieces of Jet SQL put together at random: most sequences are malformed, and every one
// must give a statement or a syntax failure, never a crash or a read past the text.
// clang-format off
const char* const Pecas[] = {
    "SELECT", "FROM", "WHERE", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "*",
    "CREATE", "TABLE", "INDEX", "ON", "DROP", "ALTER", "ADD", "COLUMN", "TEXT(50)", "LONG",
    "ORDER", "BY", "GROUP", "HAVING", "UNION", "TOP", "AND", "OR", "NOT", "LIKE", "IN",
    "BETWEEN", "IS", "NULL", "TRUE", "(", ")", ",", ".", ";", "+", "-", "/", "\\", "^", "&",
    "=", "<>", "<=", ">", "MOD", "IIF(", "FORMAT(", "COUNT(*)", "'texto'", "'", "\"", "[",
    "]", "#", "#3/5/2026#", "#99/99/9999#", "12", "1.5e3", ".5", "Tabela_Pro", "[MS Access;DATABASE=x].t",
    "[Nome com espaço]", "t.*", "EXISTS", "INNER", "JOIN", "LEFT", "AS", "--", "'a''b'",
    "DISTINCT", "WITH", "PRIMARY", "KEY", "CONSTRAINT", "PERCENT", "DISTINCTROW", "TRANSFORM",
    "PIVOT", "PARAMETERS", "@@IDENTITY", "IN 'x.mdb'", "INTO", "SUM(", "FIRST(", "t.*", "\xc3\xa7", "\t", "\n",
    "FIRST(", "LAST(", "STDEV(", "VARP(", "DATEPART(", "DATEDIFF(", "TIMESERIAL(", "TIME()",
    "TIMER()", "STRCONV(", "SWITCH(", "CBYTE(", "CVAR(", "OCT(", "INSTR(", "STRCOMP(",
    "VARTYPE(", "ISEMPTY(", "ATN(", "LOG(", "'ww'", "LOWER(", "Replace(", "JET_CONCAT(",
};
// clang-format on

QString gerar(std::mt19937& aleatorio) {
  std::uniform_int_distribution<int> quantos(0, 14), qual(0, int(std::size(Pecas)) - 1),
      byte(1, 255), modo(0, 9);
  QString texto;
  const int n = quantos(aleatorio);
  for (int i = 0; i < n; ++i) {
    if (modo(aleatorio) == 0) {
      texto += QChar(byte(aleatorio));
    } else {
      texto += QString::fromUtf8(Pecas[qual(aleatorio)]);
      texto += ' ';
    }
  }
  return texto;
}

// 0 when the text translates, else the failure's number, which must be a syntax number.
long traduzirOuNumero(const QString& sql) {
  try {
    jet::traduzir(sql);
    return 0;
  } catch (const Falha& falha) {
    EXPECT_TRUE(falha.numero() >= 3000 && falha.numero() < 3400)
        << falha.numero() << " for " << sql.toStdString();
    return falha.numero();
  }
}

}  // namespace

TEST(FuzzSql, NenhumaEntradaDerrubaOTradutor) {
  // VAVAD_FUZZ_SEMENTE gives other inputs for a longer run by hand (under a sanitizer).
  const unsigned semente = qEnvironmentVariableIsSet("VAVAD_FUZZ_SEMENTE")
                               ? qEnvironmentVariableIntValue("VAVAD_FUZZ_SEMENTE")
                               : 20261212u;
  std::mt19937 aleatorio(semente);
  int aceitas = 0;
  for (int i = 0; i < 30000; ++i)
    if (traduzirOuNumero(gerar(aleatorio)) == 0) ++aceitas;
  EXPECT_GT(aceitas, 0) << "the generator also makes some valid statements";
}

// Inputs that once broke the reader, kept so they stay fixed.
TEST(FuzzSql, EntradasQueJaQuebraram) {
  const char* const casos[] = {
      "SELECT",
      "SELECT (",
      "SELECT #",
      "SELECT [",
      "SELECT '",
      "SELECT \"",
      "SELECT 1e +",
      "DELETE",
      "DELETE t.",
      "INSERT INTO",
      "CREATE TABLE t (",
      "CREATE INDEX",
      "DROP",
      "ALTER TABLE t ALTER",
      "SELECT * FROM [MS Access;DATABASE=].t",
      "SELECT ^",
      "SELECT - - - -",
      "SELECT 1 FROM (SELECT",
      "SELECT x FROM t WHERE x IN (",
      "(",
  };
  for (const char* sql : casos) EXPECT_NE(traduzirOuNumero(QString::fromUtf8(sql)), 0) << sql;
}
