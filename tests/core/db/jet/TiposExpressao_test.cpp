/*
 * Runs Jet SQL against a five-row Pessoas table that SetUp creates in a new file for each test,
 * and checks each result's value and the field type the recordset reports. escrito turns every
 * value into one printed form, so a single string can state dates, yes/no values, doubles and
 * nulls. coluna collects one column in that form for the sorting and grouping cases. The expected
 * values depend on the exact rows SetUp inserts.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QDateTime>

// What expressions give, value and type, on a file with text, date, number and yes/no
// fields, nulls among them: Jet's types through operators and functions, and Jet's text
// order whatever compares or sorts the text.
class TiposExpressaoTeste : public MotorJetTeste {
 protected:
  void SetUp() override {
    MotorJetTeste::SetUp();
    // The file is made at the path caminho gives, and every query in the tests goes through
    // banco_.
    banco_ = motor_.CreateDatabase(caminho("Tipos.mdb"), {});
    banco_->Execute(
        "CREATE TABLE Pessoas (ID LONG, NOME TEXT(50), DATA DATETIME, PRECO DOUBLE, ATIVO YESNO)",
        dao::dbFailOnError);
    // Row 3 holds the NULLs. Row 4 holds day zero with only a time. Rows 1 and 5 differ only in
    // case, and rows 2 and 4 in accent and letters. Date literals are month first, so #2/29/2024#
    // is 29 February.
    for (const char* linha :
         {"1, 'João', #2/29/2024 13:45:00#, 10.5, TRUE", "2, 'Ábaco', #12/31/2023#, 2, FALSE",
          "3, 'zebra', NULL, NULL, TRUE", "4, 'Abelha', #12/30/1899 08:30:00#, 1, FALSE",
          "5, 'JOÃO', #1/15/2024#, 3, TRUE"})
      banco_->Execute(QString("INSERT INTO Pessoas VALUES (%1)").arg(QString::fromUtf8(linha)),
                      dao::dbFailOnError);
  }

  // A value as the cases write it: dates as yyyy-MM-dd hh:mm:ss, NULL as "NULL".
  static QString escrito(const dao::Valor& v) {
    // Null is tested before any type, so a null date or number prints NULL rather than an empty or
    // zero form.
    if (v.isNull()) return "NULL";
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
    // Yes/no prints as Jet's -1 and 0, the same form the comparison cases expect from their dbLong
    // results.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "-1" : "0";
    // Ten significant digits in 'g' form drop trailing zeros: 21.0 prints as 21 and 45292.0 as
    // 45292, while 1.5729166… prints as 1.572916667.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 10);
    // Text and whole numbers fall through to toString, so a Long of 19 prints as 19.
    return v.toString();
  }

  // The rows' values of one column, in the order the statement gives.
  QStringList coluna(const QString& sql) {
    QStringList valores;
    auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
    // Only the first column is read, and the list keeps the order the statement returns.
    for (; !rs->Eof(); rs->MoveNext()) valores << escrito(rs->valor(0));
    return valores;
  }

  std::unique_ptr<dao::BancoDados> banco_;
};

TEST_F(TiposExpressaoTeste, CadaExpressaoDaOValorEOTipoDoJet) {
  using namespace dao;
  // id picks the row, valor is the expected value in escrito's form, and tipo is the DAO field
  // type the single result column must report.
  struct Caso {
    const char* expressao;
    int id;
    const char* valor;
    int tipo;
  };
  // Worked case: row 1 is 29/02/2024 13:45, so DATA - #2/28/2024# is 1 day plus 13.75/24 of a day,
  // which prints as 1.572916667. DATA + 1 on row 3 stays NULL yet keeps the date type.
  const Caso casos[] = {
      // Dates stay dates through literals, functions and + and -.
      {"#12/31/2023#", 1, "2023-12-31 00:00:00", dbDate},
      {"DATA + 1", 1, "2024-03-01 13:45:00", dbDate},
      {"1 + DATA", 1, "2024-03-01 13:45:00", dbDate},
      {"DATA - 1", 1, "2024-02-28 13:45:00", dbDate},
      {"-DATA", 4, "1899-12-30 08:30:00", dbDate},
      {"DATA - #2/28/2024#", 1, "1.572916667", dbDouble},
      {"DATEADD('m', 1, DATA)", 1, "2024-03-29 13:45:00", dbDate},
      {"CDATE('01/02/2024')", 1, "2024-02-01 00:00:00", dbDate},
      {"CVDATE(45291)", 1, "2023-12-31 00:00:00", dbDate},
      {"DATEVALUE(DATA)", 1, "2024-02-29 00:00:00", dbDate},
      {"DATESERIAL(2024, 2, 29)", 1, "2024-02-29 00:00:00", dbDate},
      {"INT(DATA)", 1, "2024-02-29 00:00:00", dbDate},
      {"IIF(ID > 1, DATA, NULL)", 1, "NULL", dbDate},
      {"IIF(ID > 1, DATA, NULL)", 2, "2023-12-31 00:00:00", dbDate},
      {"SWITCH(ISNULL(DATA), #1/1/2000#, TRUE, DATA)", 3, "2000-01-01 00:00:00", dbDate},
      {"CVAR(DATA)", 2, "2023-12-31 00:00:00", dbDate},
      {"TIMESERIAL(1, 30, 0)", 1, "1899-12-30 01:30:00", dbDate},
      {"(SELECT FIRST(DATA) FROM Pessoas WHERE ID > 1)", 1, "2023-12-31 00:00:00", dbDate},
      {"(SELECT MAX(DATA) FROM Pessoas)", 1, "2024-02-29 13:45:00", dbDate},
      {"DATA + 1", 3, "NULL", dbDate},
      // A date made text is its Brazilian general form.
      {"CSTR(DATA)", 1, "29/02/2024 13:45:00", dbText},
      {"CSTR(DATA)", 2, "31/12/2023", dbText},
      {"CSTR(DATA)", 4, "08:30:00", dbText},
      {"DATA & ''", 1, "29/02/2024 13:45:00", dbText},
      {"DATA & ''", 3, "", dbText},
      {"'em ' & (DATA + 1)", 2, "em 01/01/2024", dbText},
      {"FORMAT(DATA)", 2, "31/12/2023", dbText},
      {"LEN(DATA)", 1, "19", dbLong},
      {"STRCONV(DATA, 1)", 2, "31/12/2023", dbText},
      {"INSTR(1, DATA, '/2024', 0)", 1, "6", dbLong},
      {"STRCOMP(DATA, '31/12/2023')", 2, "0", dbLong},
      {"DATEPART('yyyy', DATA)", 1, "2024", dbLong},
      {"VARTYPE(DATA)", 1, "7", dbLong},
      {"VARTYPE(DATA)", 3, "1", dbLong},
      {"VARTYPE(ATIVO)", 1, "11", dbLong},
      {"VARTYPE(ISNULL(DATA))", 1, "11", dbLong},
      {"ISDATE(DATA)", 1, "-1", dbLong},
      {"ISDATE(DATA)", 3, "0", dbLong},
      {"ISDATE(NOME)", 1, "0", dbLong},
      {"DATA LIKE '*/2024 *'", 1, "-1", dbLong},
      {"NOME & PRECO", 1, "João10,5", dbText},
      // A text met by a date is read as a date.
      {"DATA = '29/02/2024 13:45:00'", 1, "-1", dbLong},
      {"DATA > '01/01/2024'", 2, "0", dbLong},
      // Text compares in Jet's order whatever its operands are.
      {"LEFT(NOME, 1) = 'j'", 1, "-1", dbLong},
      {"TRIM(NOME) = 'JOÃO'", 1, "-1", dbLong},
      {"'abc' = 'ABC'", 1, "-1", dbLong},
      {"'b' > 'Á'", 1, "-1", dbLong},
      {"'Abaco' = 'Ábaco'", 1, "0", dbLong},
      {"NOME & '' IN ('JOÃO', 'x')", 1, "-1", dbLong},
      {"UCASE(NOME) BETWEEN 'a' AND 'b'", 2, "-1", dbLong},
      {"UCASE(NOME)", 2, "ÁBACO", dbText},
      {"UCASE(NOME) LIKE 'joã*'", 1, "-1", dbLong},
      {"NOME & '' LIKE 'abaco'", 2, "0", dbLong},
      // Numbers, yes/no and nulls.
      {"PRECO * 2", 1, "21", dbDouble},
      {"NOME + NULL", 1, "NULL", dbText},
      {"NOME + 'x'", 2, "Ábacox", dbText},
      {"ATIVO", 1, "-1", dbBoolean},
      {"NOT ATIVO", 2, "-1", dbLong},
  };
  // Each case becomes its own query over the one row with that ID.
  for (const Caso& caso : casos) {
    // The expression is the only item in the select list, so field 0 carries the type the engine
    // infers for it.
    const QString sql = QString("SELECT %1 AS v FROM Pessoas WHERE ID = %2")
                            .arg(QString::fromUtf8(caso.expressao))
                            .arg(caso.id);
    // A Falha from one case is recorded with its number and message, and the loop goes on to the
    // rest.
    try {
      auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
      // An ASSERT failure here returns from the whole test, so the remaining cases are not run.
      ASSERT_FALSE(rs->Eof()) << sql.toStdString();
      EXPECT_EQ(escrito(rs->valor(0)), QString::fromUtf8(caso.valor)) << sql.toStdString();
      EXPECT_EQ(rs->Field(0).Type, caso.tipo) << sql.toStdString();
    } catch (const Falha& falha) {
      ADD_FAILURE() << sql.toStdString() << " falhou: " << falha.numero() << " " << falha.what();
    }
  }
}

// DATE() must come back as today with a midnight time. NOW() is only checked for its type.
TEST_F(TiposExpressaoTeste, HojeEAgoraSaoDatas) {
  auto rs = banco_->OpenRecordset("SELECT DATE(), NOW() FROM Pessoas WHERE ID = 1",
                                  dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->Field(0).Type, dao::dbDate);
  EXPECT_EQ(rs->Field(1).Type, dao::dbDate);
  EXPECT_EQ(rs->valor(0).toDateTime().date(), QDate::currentDate());
  EXPECT_EQ(rs->valor(0).toDateTime().time(), QTime(0, 0));
}

// Worked order: 'Ábaco' sorts before 'Abelha' because the base letters decide first (a-b-a against
// a-b-e). DISTINCT and UNION treat 'João' and 'JOÃO' as one value. GROUP BY on the first letter
// gives J twice and Á, z and A once each, hence 1, 1, 1, 2.
TEST_F(TiposExpressaoTeste, OrdenaAgrupaEEscolheTextoNaOrdemDoJet) {
  struct Caso {
    const char* sql;
    QStringList esperado;
  };
  const Caso casos[] = {
      {"SELECT UCASE(NOME) FROM Pessoas ORDER BY UCASE(NOME)",
       {"ÁBACO", "ABELHA", "JOÃO", "JOÃO", "ZEBRA"}},
      {"SELECT NOME FROM Pessoas WHERE ID < 5 ORDER BY NOME & ''",
       {"Ábaco", "Abelha", "João", "zebra"}},
      {"SELECT NOME & '' AS N FROM Pessoas WHERE ID < 5 ORDER BY N DESC",
       {"zebra", "João", "Abelha", "Ábaco"}},
      {"SELECT MAX(UCASE(NOME)) FROM Pessoas", {"ZEBRA"}},
      {"SELECT MIN(NOME & '') FROM Pessoas", {"Ábaco"}},
      {"SELECT COUNT(*) FROM (SELECT DISTINCT TRIM(NOME) FROM Pessoas)", {"4"}},
      {"SELECT COUNT(*) FROM Pessoas GROUP BY LEFT(NOME, 1) & '' ORDER BY 1", {"1", "1", "1", "2"}},
      {"SELECT COUNT(*) FROM (SELECT TRIM(NOME) FROM Pessoas WHERE ID = 1 UNION "
       "SELECT UCASE(NOME) FROM Pessoas WHERE ID = 5)",
       {"1"}},
      {"SELECT ID FROM Pessoas WHERE MID(NOME, 2) = 'OÃO' ORDER BY ID", {"1", "5"}},
  };
  // The whole list is compared, so row order is part of each expectation.
  for (const Caso& caso : casos) EXPECT_EQ(coluna(caso.sql), caso.esperado) << caso.sql;
}

TEST_F(TiposExpressaoTeste, ColunaDeTiposMisturadosLeComoTexto) {
  // Row 1 takes the numeric branch and every other row takes 'a'. Only the printed values are
  // checked.
  EXPECT_EQ(coluna("SELECT IIF(ID > 1, 'a', 2) FROM Pessoas ORDER BY ID"),
            QStringList({"2", "a", "a", "a", "a"}));
}

TEST_F(TiposExpressaoTeste, FiltroDoRecordsetConheceOsCamposDaTabela) {
  auto rs = banco_->OpenRecordset("SELECT ID, NOME, DATA FROM Pessoas", dao::dbOpenDynaset, 0);
  // Rows 1 and 5 have 2024 dates and names starting with J, which the filter matches against 'j'.
  // Row 3's NULL date joined to '' gives an empty text, which the LIKE rejects.
  rs->setFilter("DATA & '' LIKE '*/2024*' AND UCASE(LEFT(NOME, 1)) = 'j'");
  rs->setSort("ID DESC");
  // The filter and sort set on rs show up in the recordset opened from it, here as IDs 5 then 1.
  auto filtrado = rs->OpenRecordset(dao::dbOpenSnapshot);
  QStringList ids;
  for (; !filtrado->Eof(); filtrado->MoveNext()) ids << filtrado->valor(0).toString();
  EXPECT_EQ(ids, QStringList({"5", "1"}));
}

TEST_F(TiposExpressaoTeste, MesmoTextoEmOutroArquivoSegueOsCamposDele) {
  // The second file has the same table name, but its DATA is a DOUBLE, so identical SQL must type
  // its result from each file's own fields.
  auto outro = motor_.CreateDatabase(caminho("Outro.mdb"), {});
  outro->Execute("CREATE TABLE Pessoas (ID LONG, DATA DOUBLE)", dao::dbFailOnError);
  outro->Execute("INSERT INTO Pessoas VALUES (1, 45291)", dao::dbFailOnError);
  const QString sql = "SELECT DATA + 1 AS D FROM Pessoas WHERE ID = 1";
  // Running the pair twice checks that neither file's result leaks into the other on the second
  // pass.
  for (int vez = 0; vez < 2; ++vez) {
    auto aqui = banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
    EXPECT_EQ(aqui->Field(0).Type, dao::dbDate);
    EXPECT_EQ(escrito(aqui->valor(0)), "2024-03-01 13:45:00");
    auto la = outro->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
    EXPECT_EQ(la->Field(0).Type, dao::dbDouble);
    // 45291 + 1 stays a plain double and prints as 45292.
    EXPECT_EQ(escrito(la->valor(0)), "45292");
  }
}
