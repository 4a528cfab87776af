/*
 * Runs thousands of random INSERT, UPDATE and DELETE statements through the engine against a table
 * with one field of each type, then reads the same file over a separate raw SQLite connection to
 * check the results. `gerar` builds each statement from the field and value lists. The fixture
 * creates the table and opens the raw connection. After every statement the test compares a
 * full-table snapshot and runs a query that lists any row whose stored value breaks its field's
 * type or range.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QFile>

#include <sqlite3.h>

#include <random>

// Random statements against a small file with typed fields: none crashes, none reported as
// done leaves a value its field refuses, and none that fails changes anything.
namespace {

// Column names of F besides Codigo; every generated statement writes one of these.
const char* const Campos[] = {"Texto", "Byte", "Inteiro", "Longo", "Moeda", "Data", "SimNao"};

// clang-format off
const char* const Valores[] = {
    "NULL", "0", "1", "-1", "255", "256", "-32768", "32768", "2147483647", "2147483648",
    "2.5", "-2.5", "1e39", "3e9", "1e20", "0.00015", "'abc'", "''", "'12'", "'2,5'", "'1.5'",
    "'31/12/2023'", "'2023-12-31'", "'99/99/9999'", "#1/2/2024#", "TRUE", "FALSE", "'Sim'",
    "'não'", "'abcdefghij'", "'abcde'", "1/0", "0/0", "5 \\ 0", "5 MOD 0", "'a' * 2",
    "'5' * 2", "Longo + 1", "Longo * 100000", "Texto & 'x'", "Moeda / 3", "Data + 1",
    "-Inteiro", "2 ^ 40", "3000000", "-700000", "IIF(Longo > 5, 'x', 1)", "CODX",
    "'o''k'", "Inteiro MOD 7", "Byte - 300",
};
// clang-format on

template <typename T, std::size_t N>
const T& um(std::mt19937& aleatorio, const T (&lista)[N]) {
  // Picks one element uniformly; N is deduced from the array, so adding entries needs no other
  // change.
  return lista[std::uniform_int_distribution<std::size_t>(0, N - 1)(aleatorio)];
}

QString gerar(std::mt19937& aleatorio) {
  std::uniform_int_distribution<int> tipo(0, 9), codigo(1, 12);
  // With t in 0..9, values 0-4 give an INSERT (half), 5-8 an UPDATE, and 9 a DELETE.
  const int t = tipo(aleatorio);
  if (t < 5) {
    // Codigo is drawn from only 1..12, so later INSERTs often hit an existing key and must be
    // refused.
    const QString campo = um(aleatorio, Campos);
    return QString("INSERT INTO F (Codigo, %1) VALUES (%2, %3)")
        .arg(campo)
        .arg(codigo(aleatorio))
        .arg(um(aleatorio, Valores));
  }
  // A second draw below 5 adds a WHERE clause; otherwise the UPDATE touches every row.
  if (t < 9)
    return QString("UPDATE F SET %1 = %2%3")
        .arg(um(aleatorio, Campos), um(aleatorio, Valores),
             tipo(aleatorio) < 5 ? QString(" WHERE Codigo = %1").arg(codigo(aleatorio)) : "");
  return QString("DELETE FROM F WHERE Codigo = %1").arg(codigo(aleatorio));
}

}  // namespace

class FuzzEscritaTeste : public MotorJetTeste {
 protected:
  void SetUp() override {
    MotorJetTeste::SetUp();
    // F.mdb lives in the fixture's file area, and the engine owns this handle.
    banco_ = motor_.CreateDatabase(caminho("F.mdb"), {});
    banco_->Execute(
        "CREATE TABLE F (Codigo LONG NOT NULL, Texto TEXT(5), Byte BYTE, Inteiro INTEGER, "
        "Longo LONG, Moeda CURRENCY, Data DATETIME, SimNao YESNO, "
        "CONSTRAINT PrimaryKey PRIMARY KEY (Codigo))",
        0);
    // A second connection to the same file reads stored values and their SQLite types directly,
    // without going through the engine.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(caminho("F.mdb")).constData(), &bruto_), SQLITE_OK);
  }
  void TearDown() override {
    sqlite3_close(bruto_);
    banco_.reset();
    MotorJetTeste::TearDown();
  }

  // Returns the rows joined by newlines and the columns joined by '|'. A NULL column prints as
  // empty text, the same as ''.
  QString consultar(const char* sql) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(bruto_, sql, -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(bruto_);
    QStringList linhas;
    while (sqlite3_step(s) == SQLITE_ROW) {
      QStringList colunas;
      for (int c = 0; c < sqlite3_column_count(s); ++c)
        colunas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
      linhas << colunas.join('|');
    }
    sqlite3_finalize(s);
    return linhas.join('\n');
  }

  std::unique_ptr<dao::BancoDados> banco_;
  sqlite3* bruto_ = nullptr;
};

TEST_F(FuzzEscritaTeste, NenhumValorRecusadoFicaGuardado) {
  // What each field holds, written out here and read by a plain SQLite connection.
  const char* const foraDoTipo =
      "SELECT Codigo FROM F WHERE Codigo IS NULL "
      "OR (Texto IS NOT NULL AND (typeof(Texto) <> 'text' OR length(Texto) > 5)) "
      "OR (Byte IS NOT NULL AND (typeof(Byte) <> 'integer' OR Byte < 0 OR Byte > 255)) "
      "OR (Inteiro IS NOT NULL AND (typeof(Inteiro) <> 'integer' OR Inteiro < -32768 "
      "    OR Inteiro > 32767)) "
      "OR (Longo IS NOT NULL AND (typeof(Longo) <> 'integer' OR Longo < -2147483648 "
      "    OR Longo > 2147483647)) "
      "OR (Moeda IS NOT NULL AND (typeof(Moeda) <> 'real' OR abs(Moeda) > 922337203685477.5807 "
      "    OR abs(round(Moeda * 10000) - Moeda * 10000) > 1e-6 * max(1, abs(Moeda * 10000)))) "
      "OR (Data IS NOT NULL AND (typeof(Data) <> 'real' OR Data < -657434 OR Data >= 2958466)) "
      "OR (SimNao IS NOT NULL AND (typeof(SimNao) <> 'integer' OR SimNao NOT IN (-1, 0)))";
  const char* const tudo = "SELECT * FROM F ORDER BY Codigo";
  // The seed comes from the environment when that variable is set, so a failing run can be
  // repeated; otherwise a fixed seed keeps runs deterministic.
  const unsigned semente = qEnvironmentVariableIsSet("VAVAD_FUZZ_SEMENTE")
                               ? qEnvironmentVariableIntValue("VAVAD_FUZZ_SEMENTE")
                               : 20261213u;
  std::mt19937 aleatorio(semente);
  int aceitas = 0, recusadas = 0;
  for (int i = 0; i < 3000; ++i) {
    const QString sql = gerar(aleatorio);
    // Snapshot taken before each statement, so a refused one can be checked for partial changes,
    // such as an UPDATE without WHERE that fails after writing some rows.
    const QString antes = consultar(tudo);
    try {
      banco_->Execute(sql, dao::dbFailOnError);
      ++aceitas;
    } catch (const Falha& falha) {
      ++recusadas;
      EXPECT_EQ(consultar(tudo), antes)
          << "falhou com " << falha.numero() << " e mudou: " << sql.toStdString();
    }
    // Checked after both accepted and refused statements; an ASSERT stops at the first bad
    // statement so its SQL is reported.
    const QString errados = consultar(foraDoTipo);
    ASSERT_TRUE(errados.isEmpty()) << sql.toStdString() << " deixou " << errados.toStdString();
  }
  // Checks the file's structure after all writes.
  EXPECT_EQ(consultar("PRAGMA integrity_check"), "ok");
  // Requiring more than 300 of each, about a tenth of 3000, shows that the generated mix exercised
  // both the success and the failure paths.
  EXPECT_GT(aceitas, 300);
  EXPECT_GT(recusadas, 300);
}
