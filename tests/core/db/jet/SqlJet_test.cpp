/*
 * Runs Jet-dialect SQL against a real file and checks what comes back: operator precedence and
 * null handling, LIKE wildcards, statement forms such as DELETE * and TOP, reading a table from
 * another file, DDL, syntax and undefined-function error numbers, Jet functions, aggregates,
 * FORMAT and date forms, and the names given to unnamed columns. SetUp adds three rows to
 * Tabela_Pro and creates Tabela_Fun with two rows. Most checks go through avaliar(), which
 * evaluates one expression on the row whose Codigo is '10', and conferir(), which compares the
 * result by kind against an Esperado made by texto, data, numero or nulo.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QFile>

#include <cmath>

namespace {

// What a test expects of one value: a text, a number, a date ("yyyy-MM-dd hh:mm:ss"), or null.
struct Esperado {
  // Only the member that matches tipo is read: texto for Texto and Data, numero for Numero, and
  // neither for Nulo.
  enum class Tipo { Texto, Numero, Data, Nulo } tipo;
  QString texto;
  double numero = 0;
};
// Expectations are decoded as UTF-8, so accented text such as 'médio' or 'março' compares
// correctly.
Esperado texto(const char* t) { return {Esperado::Tipo::Texto, QString::fromUtf8(t)}; }
Esperado data(const char* t) { return {Esperado::Tipo::Data, QString::fromUtf8(t)}; }
Esperado numero(double n) { return {Esperado::Tipo::Numero, {}, n}; }
const Esperado nulo{Esperado::Tipo::Nulo, {}};

// Prints NULL for a null Valor so a failure message tells null apart from empty text.
std::string descrever(const dao::Valor& v) {
  return v.isNull() ? "NULL" : v.toString().toStdString();
}

}  // namespace

class SqlJetTeste : public MotorJetTeste {
 protected:
  void SetUp() override {
    MotorJetTeste::SetUp();
    banco_ = criarBanco();
    // Codigo is text, so filters compare with a quoted '10'. The third description holds a doubled
    // quote and the wildcard characters that the LIKE test escapes, and its Preco and Data_Web
    // stay null for the null checks.
    for (const char* linha : {"('10', 'Caneta', TRUE, 2.5, #3/5/2026#)",
                              "('20', 'Lápis', FALSE, 1, #12/31/2023 23:59:59#)",
                              "('30', 'O''Brien & Cia [*#]', TRUE, NULL, NULL)"})
      banco_->Execute(QString("INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Preco, "
                              "Data_Web) VALUES %1")
                          .arg(linha),
                      dao::dbFailOnError);
    banco_->Execute(
        "CREATE TABLE Tabela_Fun (Codigo LONG, Nome TEXT(50), SENHA TEXT(20), "
        "SENHA_AUXILIAR TEXT(20))",
        0);
    banco_->Execute("INSERT INTO Tabela_Fun VALUES (1, 'Ana', 'ABC', 'XY')", 0);
    // Bia's SENHA_AUXILIAR is null, so SENHA + SENHA_AUXILIAR is null on her row in the password
    // lookup.
    banco_->Execute("INSERT INTO Tabela_Fun VALUES (2, 'Bia', 'ABC', NULL)", 0);
  }

  // Wraps the expression in a one-row SELECT aliased v and reads valor(0) with no Eof check, so it
  // relies on the row with Codigo '10' still existing.
  dao::Valor avaliar(const QString& expressao) {
    auto rs =
        banco_->OpenRecordset("SELECT " + expressao + " AS v FROM Tabela_Pro WHERE Codigo = '10'",
                              dao::dbOpenSnapshot, 0);
    return rs->valor(0);
  }

  // A thrown Falha is recorded with its number and message and ends this one check, so a bad
  // expression does not stop the remaining cases. Dates must be a QDateTime and are compared as
  // formatted text; numbers are compared within 1e-9.
  void conferir(const char* expressao, const Esperado& esperado) {
    dao::Valor v;
    try {
      v = avaliar(QString::fromUtf8(expressao));
    } catch (const Falha& f) {
      ADD_FAILURE() << expressao << " falhou: " << f.numero() << " " << f.what();
      return;
    }
    switch (esperado.tipo) {
      case Esperado::Tipo::Nulo:
        EXPECT_TRUE(v.isNull()) << expressao << " = " << descrever(v);
        break;
      case Esperado::Tipo::Texto: EXPECT_EQ(v.toString(), esperado.texto) << expressao; break;
      case Esperado::Tipo::Data:
        EXPECT_EQ(v.typeId(), QMetaType::QDateTime) << expressao << " = " << descrever(v);
        EXPECT_EQ(v.toDateTime().toString("yyyy-MM-dd hh:mm:ss"), esperado.texto) << expressao;
        break;
      case Esperado::Tipo::Numero:
        // A yes/no field reads as a bool; Jet's true is -1.
        if (v.typeId() == QMetaType::Bool) v = v.toBool() ? -1 : 0;
        // A null never passes as a number, even when 0 is expected.
        EXPECT_TRUE(!v.isNull() && std::fabs(v.toDouble() - esperado.numero) < 1e-9)
            << expressao << " = " << descrever(v) << ", esperado " << esperado.numero;
        break;
    }
  }

  std::unique_ptr<dao::BancoDados> banco_;
};

// Worked examples: '+' binds tighter than '&', so 'A' & 1 + 2 is 'A' & 3, giving A3. '^' binds
// tighter than unary minus, so -2 ^ 2 is -4, and it runs left to right, so 2 ^ 3 ^ 2 is 8 ^ 2 =
// 64. '&' binds tighter than '=', so 'x' & 1 = 'x1' is true, -1. '&' treats null as empty text,
// while '+' on null gives null.
TEST_F(SqlJetTeste, OperadoresComAPrecedenciaDoJet) {
  struct Caso {
    const char* expressao;
    Esperado esperado;
  } casos[] = {
      {"'A' & 1 + 2", texto("A3")},
      {"NULL & 'x'", texto("x")},
      {"'x' & NULL & 'y'", texto("xy")},
      {"'AB' + 'CD'", texto("ABCD")},
      {"'A' + NULL", nulo},
      {"1 + '2'", numero(3)},
      {"1 + 2 * 3", numero(7)},
      {"(1 + 2) * 3", numero(9)},
      {"-2 ^ 2", numero(-4)},
      {"2 ^ 3 ^ 2", numero(64)},
      {"7 \\ 2", numero(3)},
      {"7 MOD 3", numero(1)},
      {"5 / 2", numero(2.5)},
      {"10 - 2 - 3", numero(5)},
      {"1 + 2 & 3", texto("33")},
      {"'x' & 1 = 'x1'", numero(-1)},
      {"1 = 1", numero(-1)},
      {"1 = 2", numero(0)},
      {"NOT 1 = 2", numero(-1)},
      {"1 < 2 AND 2 < 3", numero(-1)},
      {"1 > 2 OR 2 > 3", numero(0)},
      {"TRUE", numero(-1)},
      {"FALSE + 1", numero(1)},
      {"5 BETWEEN 1 AND 10", numero(-1)},
      {"3 IN (1, 2, 3)", numero(-1)},
      {"4 NOT IN (1, 2, 3)", numero(-1)},
      {"NULL IS NULL", numero(-1)},
      {"Preco IS NOT NULL", numero(-1)},
      {"Situacao", numero(-1)},
      {"Situacao = TRUE", numero(-1)},
      {"#3/5/2026#", data("2026-03-05 00:00:00")},
      {"#2026-03-05 12:00:00#", data("2026-03-05 12:00:00")},
      {"Data_Web = #3/5/2026#", numero(-1)},
      {"'a&b*c#d[e]--f''g'", texto("a&b*c#d[e]--f'g")},
      {"\"entre aspas\"", texto("entre aspas")},
      {"[Descricao] & '!'", texto("Caneta!")},
      {"Tabela_Pro.Codigo", texto("10")},
  };
  for (const Caso& caso : casos) conferir(caso.expressao, caso.esperado);
}

// '%' and '_' are plain characters in Jet's LIKE; the wildcards are '*', '?', '#' for one digit,
// and bracket ranges, with '!' to negate. The closing query puts a star inside brackets to match
// it literally, and only the third row's description contains one.
TEST_F(SqlJetTeste, LikeComOsCuringasDoJet) {
  struct Caso {
    const char* expressao;
    double esperado;
  } casos[] = {
      {"'Caneta' LIKE 'can*'", -1}, {"'100%' LIKE '100%'", -1},     {"'1000' LIKE '100%'", 0},
      {"'a_c' LIKE 'a_c'", -1},     {"'abc' LIKE 'a_c'", 0},        {"'a1' LIKE 'a#'", -1},
      {"'ab' LIKE 'a#'", 0},        {"'abc' LIKE 'a?c'", -1},       {"'bcd' LIKE '[a-b]*'", -1},
      {"'dcd' LIKE '[!a-c]*'", -1}, {"'Caneta' NOT LIKE 'X*'", -1},
  };
  for (const Caso& caso : casos) conferir(caso.expressao, numero(caso.esperado));
  auto rs = banco_->OpenRecordset("SELECT Codigo FROM Tabela_Pro WHERE Descricao LIKE '*[*]*'",
                                  dao::dbOpenSnapshot, 0);
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->valor(0).toString(), "30");
}

TEST_F(SqlJetTeste, InstrucoesNaFormaDoJet) {
  // Text + text concatenates, and Bia's null auxiliary makes her sum null, so only Ana matches;
  // SENHA = 'x' is false for both rows.
  auto senha = banco_->OpenRecordset(
      "SELECT Nome FROM Tabela_Fun WHERE SENHA + SENHA_AUXILIAR = 'ABCXY' OR SENHA = 'x'",
      dao::dbOpenSnapshot, 0);
  ASSERT_EQ(senha->RecordCount(), 1) << "text + text concatenates; + NULL is NULL";
  EXPECT_EQ(senha->valor(0).toString(), "Ana");

  banco_->Execute(
      "UPDATE Tabela_Pro SET Descricao = Descricao & ' azul', Situacao = FALSE "
      "WHERE Codigo = '10'",
      dao::dbFailOnError);
  EXPECT_EQ(banco_->RecordsAffected(), 1);
  conferir("Descricao", texto("Caneta azul"));
  conferir("Situacao", numero(0));
  // Both DELETE * and DELETE Tabela_Pro.* must parse. RecordsAffected reflects the latest Execute,
  // so it is checked after each statement.
  banco_->Execute("DELETE * FROM Tabela_Pro WHERE Codigo = '20'", dao::dbFailOnError);
  EXPECT_EQ(banco_->RecordsAffected(), 1);
  banco_->Execute("DELETE Tabela_Pro.* FROM Tabela_Pro WHERE Codigo = '30'", dao::dbFailOnError);
  EXPECT_EQ(banco_->RecordsAffected(), 1);

  // Collects the first column of every row in order, and gives an empty list when nothing matches.
  auto ordem = [&](const char* sql) {
    auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
    QStringList nomes;
    for (; !rs->Eof(); rs->MoveNext()) nomes << rs->valor(0).toString();
    return nomes;
  };
  // The same shape with different numbers in ORDER BY is not the same statement.
  EXPECT_EQ(ordem("SELECT Nome, Codigo FROM Tabela_Fun ORDER BY 1 DESC"),
            QStringList({"Bia", "Ana"}));
  // Ordering by column 2 descending gives the same names as ordering by column 1, yet it must run
  // as its own statement. Column 2 ascending then reverses them, which reusing the earlier order
  // would miss.
  EXPECT_EQ(ordem("SELECT Nome, Codigo FROM Tabela_Fun ORDER BY 2 DESC"),
            QStringList({"Bia", "Ana"}));
  EXPECT_EQ(ordem("SELECT Nome, Codigo FROM Tabela_Fun ORDER BY 2"), QStringList({"Ana", "Bia"}));
  EXPECT_EQ(ordem("SELECT TOP 1 Nome FROM Tabela_Fun ORDER BY Nome"), QStringList({"Ana"}));
  // One shape, many literals.
  for (int codigo : {1, 2, 3})
    EXPECT_EQ(ordem(QString("SELECT Nome FROM Tabela_Fun WHERE Codigo = %1")
                        .arg(codigo)
                        .toUtf8()
                        .constData()),
              codigo == 1   ? QStringList{"Ana"}
              : codigo == 2 ? QStringList{"Bia"}
                            : QStringList{});
}

// The other file has a quote in its name and a password. The inner block destroys outro before the
// main database reads from that file.
TEST_F(SqlJetTeste, TabelaDeOutroArquivo) {
  {
    auto outro = motor_.CreateDatabase(caminho("Fotos d'Ana.mdb"), ";pwd=segredo");
    outro->Execute("CREATE TABLE tabela_pro_fotos (codigo TEXT(20), arquivo TEXT(255))", 0);
    outro->Execute("INSERT INTO tabela_pro_fotos VALUES ('10', '10.JPG')", 0);
  }
  banco_->Execute("CREATE TABLE tabela_pro_fotos (codigo TEXT(20), arquivo TEXT(255))", 0);
  // The bracketed source carries the password inside the statement text, and the path is pasted in
  // raw, quote included.
  const QString fonte = "[MS Access;PWD=segredo;DATABASE=" + caminho("Fotos d'Ana.mdb") + "]";
  banco_->Execute("INSERT INTO tabela_pro_fotos SELECT * FROM " + fonte + ".tabela_pro_fotos", 0);
  EXPECT_EQ(banco_->RecordsAffected(), 1);
  EXPECT_EQ(banco_->OpenRecordset("SELECT arquivo FROM tabela_pro_fotos", dao::dbOpenSnapshot, 0)
                ->valor(0)
                .toString(),
            "10.JPG");
  // Without the password the read must fail with the first number, and a missing file with the
  // second. Neither may add rows, which the final count of 1 confirms.
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->Execute("INSERT INTO tabela_pro_fotos SELECT * FROM [MS Access;DATABASE=" +
                                  caminho("Fotos d'Ana.mdb") + "].tabela_pro_fotos",
                              0);
            }),
            3031);
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->Execute("INSERT INTO tabela_pro_fotos SELECT * FROM [MS Access;DATABASE=" +
                                  caminho("nao_ha.mdb") + "].tabela_pro_fotos",
                              0);
            }),
            3024);
  EXPECT_EQ(banco_->OpenRecordset("tabela_pro_fotos", 0, 0)->RecordCount(), 1);
}

// Builds a table, inserts one row, then adds a column, widens one and indexes one, and reads the
// definition back. Fields come in creation order, and there are two indexes: the unique Nome index
// first and the primary key second.
TEST_F(SqlJetTeste, EstruturaPorDdlDoJet) {
  banco_->Execute(
      "CREATE TABLE Tabela_Categ (Codigo COUNTER, Nome TEXT(30) NOT NULL, "
      "Ativo YESNO, CONSTRAINT PrimaryKey PRIMARY KEY (Codigo))",
      0);
  banco_->Execute("INSERT INTO Tabela_Categ (Nome, Ativo) VALUES ('Papelaria', TRUE)", 0);
  banco_->Execute("ALTER TABLE Tabela_Categ ADD COLUMN Criada DATETIME", 0);
  banco_->Execute("ALTER TABLE Tabela_Categ ALTER COLUMN Nome TEXT(60)", 0);
  banco_->Execute("CREATE UNIQUE INDEX Nome ON Tabela_Categ (Nome DESC) WITH IGNORE NULL", 0);
  dao::DefinicaoTabela t = banco_->TableDef("Tabela_Categ");
  ASSERT_EQ(t.Fields.size(), 4);
  EXPECT_EQ(t.Fields[0].Attributes & dao::dbAutoIncrField, dao::dbAutoIncrField);
  EXPECT_EQ(t.Fields[1].Size, 60);
  EXPECT_EQ(t.Fields[2].Type, dao::dbBoolean);
  EXPECT_EQ(t.Fields[3].Type, dao::dbDate);
  ASSERT_EQ(t.Indexes.size(), 2);
  EXPECT_TRUE(t.Indexes[1].Primary);
  EXPECT_TRUE(t.Indexes[0].IgnoreNulls);

  // Each refusal depends on the state built above: the table, the Nome column and the Nome index
  // already exist, and the row's 'Papelaria' is longer than five characters, so narrowing Nome to
  // TEXT(5) is refused.
  struct Caso {
    const char* sql;
    long numero;
  } casos[] = {
      {"CREATE TABLE Tabela_Categ (x LONG)", 3010},
      {"ALTER TABLE Tabela_Categ ADD COLUMN Nome TEXT(10)", 3380},
      {"CREATE INDEX Nome ON Tabela_Categ (Ativo)", 3375},
      {"CREATE INDEX Outra ON Tabela_Categ (Ativo) WITH PRIMARY", 3283},
      {"ALTER TABLE Tabela_Categ DROP COLUMN Nome", 3280},
      {"ALTER TABLE Tabela_Categ ALTER COLUMN Nome TEXT(5)", 3163},
      {"DROP INDEX Nao_Ha ON Tabela_Categ", 3265},
      {"ALTER TABLE Tabela_Categ DROP COLUMN Nao_Ha", 3265},
      {"DROP TABLE Nao_Ha", 3265},
      {"CREATE TABLE x (a BLAH)", 3292},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(numeroDaFalha([&] { banco_->Execute(caso.sql, 0); }), caso.numero) << caso.sql;

  // Dropping the index and a column must keep the row, leaving three fields. The recordset is
  // closed before DROP TABLE, after which nomesTabelas must no longer list the table.
  banco_->Execute("DROP INDEX Nome ON Tabela_Categ", 0);
  banco_->Execute("ALTER TABLE Tabela_Categ DROP COLUMN Criada", 0);
  auto rs = banco_->OpenRecordset("Tabela_Categ", 0, 0);
  EXPECT_EQ(rs->valor("Nome").toString(), "Papelaria") << "rows survive every change";
  EXPECT_EQ(rs->FieldCount(), 3);
  rs->Close();
  banco_->Execute("DROP TABLE Tabela_Categ", 0);
  EXPECT_FALSE(banco_->nomesTabelas().contains("Tabela_Categ"));
}

// The number depends on where parsing stops. An empty statement shares one with a misspelled verb,
// and a second statement after ';' is refused rather than run.
TEST_F(SqlJetTeste, TextoMalformadoDaNumeroDeSintaxe) {
  struct Caso {
    const char* sql;
    long numero;
  } casos[] = {
      {"SELEC * FROM Tabela_Pro", 3129},
      {"SELECT * FROM", 3131},
      {"SELECT (1 + FROM Tabela_Pro", 3075},
      {"SELECT 'sem fim FROM Tabela_Pro", 3075},
      {"SELECT [sem fim FROM Tabela_Pro", 3075},
      {"SELECT #13/45/2026# FROM Tabela_Pro", 3075},
      {"SELECT NaoHa(1) FROM Tabela_Pro", 3085},
      {"INSERT INTO Tabela_Pro VALUES", 3134},
      {"UPDATE Tabela_Pro SET", 3144},
      {"DELETE Tabela_Pro", 3128},
      {"SELECT 1 FROM Tabela_Pro WHERE", 3075},
      {"SELECT 1 FROM Tabela_Pro extra extra", 3131},
      {"", 3129},
      {"SELECT 1 FROM Tabela_Pro; SELECT 2", 3075},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(numeroDaFalha([&] { banco_->OpenRecordset(caso.sql, dao::dbOpenSnapshot, 0); }),
              caso.numero)
        << caso.sql;
}

// Jet's expression service knows VBA 5's functions and nothing else: SQLite's own functions,
// the engine's JET_* and what VBA 6 added (Replace, Round …) are undefined, before anything
// runs. A malformed statement is a syntax failure first.
TEST_F(SqlJetTeste, FuncaoQueNaoEDoJetEIndefinida) {
  struct Caso {
    const char* sql;
    long numero;
  } casos[] = {
      {"SELECT LOWER(Descricao) FROM Tabela_Pro", 3085},
      {"SELECT Substr(Descricao, 1, 2) FROM Tabela_Pro", 3085},
      {"SELECT COALESCE(Preco, 0) FROM Tabela_Pro", 3085},
      {"SELECT typeof(Codigo), sqlite_version() FROM Tabela_Pro", 3085},
      {"SELECT Codigo FROM Tabela_Pro WHERE length(Descricao) > 3", 3085},
      {"SELECT Codigo FROM Tabela_Pro ORDER BY random()", 3085},
      {"SELECT Codigo FROM Tabela_Pro GROUP BY Codigo HAVING total(Preco) > 0", 3085},
      {"SELECT IIF(ISNULL(Preco), ifnull(Preco, 0), Preco) FROM Tabela_Pro", 3085},
      {"SELECT Replace(Descricao, 'a', 'o') FROM Tabela_Pro", 3085},
      {"SELECT InStrRev(Descricao, 'a') FROM Tabela_Pro", 3085},
      {"SELECT Round(Preco, 1) FROM Tabela_Pro", 3085},
      {"SELECT Nz(Preco, 0) FROM Tabela_Pro", 3085},
      {"SELECT MonthName(1), FormatNumber(Preco, 2) FROM Tabela_Pro", 3085},
      {"SELECT JET_CONCAT('a', 'b') FROM Tabela_Pro", 3085},
      {"SELECT JET_TEXTO_DATA(Data_Web) FROM Tabela_Pro", 3085},
      {"SELECT JET_VARTYPE(Preco, 7) FROM Tabela_Pro", 3085},
      {"SELECT Lower(Descricao FROM Tabela_Pro", 3075},
  };
  // All these cases are SELECTs, so refusals come from OpenRecordset. The single 3075 case has an
  // unclosed parenthesis, which is reported before the unknown Lower is ever looked up.
  for (const Caso& caso : casos)
    EXPECT_EQ(numeroDaFalha([&] { banco_->OpenRecordset(caso.sql, dao::dbOpenSnapshot, 0); }),
              caso.numero)
        << caso.sql;
  // The UPDATE must be refused before any row changes, which the Descricao check at the end
  // confirms.
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->Execute("UPDATE Tabela_Pro SET Descricao = upper(Descricao)",
                              dao::dbFailOnError);
            }),
            3085);
  // A filter set on a dynaset is checked the same way when the snapshot derived from it opens.
  auto rs = banco_->OpenRecordset("Tabela_Pro", dao::dbOpenDynaset, 0);
  rs->setFilter("Round(Preco) = 2");
  EXPECT_EQ(numeroDaFalha([&] { rs->OpenRecordset(dao::dbOpenSnapshot); }), 3085);
  EXPECT_EQ(avaliar("Descricao").toString(), "Caneta") << "nothing ran";
}

// Worked numbers: for a Thursday, DATEPART 'w' counts from Sunday and gives 5. Preco 2.5 makes
// SWITCH pick its second pair, and SWITCH gives null when no pair is true. TIMESERIAL with 25
// hours rolls past day zero into the next day at 01:00. OCT(64) is 100 and HEX(64) is 40, joined
// as 10040. INSTR with compare 0 is binary, so 'NET' is not found in Caneta but 'net' is at 3.
// EXP(0) + COS(0) supply the 2, and the other terms are 0.
TEST_F(SqlJetTeste, FuncoesDoJetNoSql) {
  struct Caso {
    const char* expressao;
    Esperado esperado;
  } casos[] = {
      // Data_Web is Thursday 5 March 2026; the ISO week starts on Monday 29/12/2025.
      {" DATEPART('ww', Data_Web, 2, 2) ", numero(10)},
      {" DATEPART('w', Data_Web) ", numero(5)},
      {" DATEDIFF('ww', Data_Web, Data_Web + 4, 2) ", numero(1)},
      {" SWITCH(Preco > 3, 'caro', Preco > 2, 'médio', TRUE, 'barato') ", texto("médio")},
      {" SWITCH(Preco > 3, 'caro') ", nulo},
      {" STRCONV('JOÃO DA SILVA', 3) ", texto("João Da Silva")},
      {" TIMESERIAL(HOUR(Data_Web) + 25, 0, 0) ", data("1899-12-31 01:00:00")},
      {" CBYTE(Preco) ", numero(2)},
      {" CVAR(Data_Web) ", data("2026-03-05 00:00:00")},
      {" INSTR(1, Descricao, 'NET', 0) ", numero(0)},
      {" INSTR(1, Descricao, 'net', 0) ", numero(3)},
      {" STRCOMP(Descricao, 'CANETA') ", numero(0)},
      {" VARTYPE(Data_Web) ", numero(7)},
      {" VARTYPE(Situacao) ", numero(11)},
      {" VARTYPE(Descricao) ", numero(8)},
      {" VARTYPE(NULL) ", numero(1)},
      {" OCT(64) & HEX(64) ", texto("10040")},
      {" ISEMPTY(Preco) ", numero(0)},
      {" EXP(0) + LOG(1) + SIN(0) + COS(0) + TAN(0) + ATN(0) ", numero(2)},
  };
  for (const Caso& caso : casos) conferir(caso.expressao, caso.esperado);
}

// Over the three products in the order they were written: prices 2.5, 1 and NULL.
TEST_F(SqlJetTeste, AgregacoesDoJet) {
  // FIRST and LAST follow the order rows were written. STDEV and VAR skip the null price, so they
  // work over two values: VAR divides 1.125 by n - 1 = 1, VARP by n = 2 to give 0.5625, and the
  // deviations are their square roots.
  auto rs = banco_->OpenRecordset(
      "SELECT FIRST(Descricao) AS Primeira, LAST(Descricao) AS Ultima, FIRST(Data_Web) AS Data, "
      "LAST(Preco) AS UltimoPreco, STDEV(Preco) AS Desvio, STDEVP(Preco) AS DesvioP, "
      "VAR(Preco) AS Variancia, VARP(Preco) AS VarianciaP, Count(*) AS Linhas FROM Tabela_Pro",
      dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->valor("Primeira").toString(), "Caneta");
  EXPECT_EQ(rs->valor("Ultima").toString(), "O'Brien & Cia [*#]");
  // FIRST over a date column keeps the date type in the field definition, not only in the value.
  EXPECT_EQ(rs->Field(2).Type, dao::dbDate);
  EXPECT_EQ(rs->valor("Data").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::UTC));
  EXPECT_TRUE(rs->valor("UltimoPreco").isNull()) << "a NULL is the last value";
  // Mean 1.75, deviations of 0.75: squared 1.125.
  EXPECT_DOUBLE_EQ(rs->valor("Desvio").toDouble(), 1.0606601717798212);
  EXPECT_DOUBLE_EQ(rs->valor("DesvioP").toDouble(), 0.75);
  EXPECT_DOUBLE_EQ(rs->valor("Variancia").toDouble(), 1.125);
  EXPECT_DOUBLE_EQ(rs->valor("VarianciaP").toDouble(), 0.5625);
  EXPECT_EQ(rs->valor("Linhas").toInt(), 3);
}

// Every Access form the database layer writes, run on a real file: the product of code 10
// has Preco 2.5 and Data_Web 5 March 2026, a Thursday.
TEST_F(SqlJetTeste, FormasQueACamadaEscreveParaOAccess) {
  // Expected text follows Brazilian formats: comma decimals, period thousands, R$ currency and
  // Portuguese month names. Int floors, so Int(-2.5) is -3, while FORMAT(Preco,'0') turns 2.5 into
  // 3. DATEADD by one month from the 31st clamps to the last day of the shorter month, and CHOOSE
  // uses month 3 as a 1-based index, picking the third value, 2.
  struct Caso {
    const char* expressao;
    Esperado esperado;
  } casos[] = {
      {" 'O''Brien' ", texto("O'Brien")},
      {" TRUE ", numero(-1)},
      {" NOT Situacao ", numero(0)},
      {" ISNULL(Preco) ", numero(0)},
      {" NOT  ISNULL(Preco) ", numero(-1)},
      {" IIF(Situacao,'sim','não') ", texto("sim")},
      {" IIF(Preco > 3,'caro', IIF(Preco > 2,'médio','barato')) ", texto("médio")},
      {" ISDATE('31/12/2023') ", numero(-1)},
      {" ISDATE('31/02/2023') ", numero(0)},
      {" Int(2.7) ", numero(2)},
      {" Int(-2.5) ", numero(-3)},
      {" VAL('12abc') ", numero(12)},
      {" MID('Caneta',2,3) ", texto("ane")},
      {" INSTR(Descricao,'NET') ", numero(3)},
      {" INSTR(3,Descricao,'a') ", numero(6)},
      {" INSTR(2,'banana','an') ", numero(2)},
      {" ISNUMERIC('1,5') = TRUE", numero(-1)},
      {" ISNUMERIC('abc') = FALSE", numero(-1)},
      {" ASC('A') ", numero(65)},
      {" DATEDIFF('D',CDBL(CVDATE('01/03/2026')),Data_Web) ", numero(4)},
      {" DATEDIFF('M',CDBL(CVDATE('31/12/2025')),Data_Web) ", numero(3)},
      {" DATEADD('D',1,Data_Web) ", data("2026-03-06 00:00:00")},
      {" DATEADD('M',1,CDBL(CVDATE('31/01/2024'))) ", data("2024-02-29 00:00:00")},
      {" NOW() > CDBL(CVDATE('01/01/2026')) ", numero(-1)},
      {" Trim('  a b  ') ", texto("a b")},
      {" UCASE('ação') ", texto("AÇÃO")},
      {" Preco ", numero(2.5)},
      {" CDBL(CVDATE('31/12/2023')) ", numero(45291)},
      {" CDBL(CVDATE('31/12/2023 12:00:00')) ", numero(45291.5)},
      {"DateValue( CDBL(CVDATE('31/12/2023')) )", data("2023-12-31 00:00:00")},
      {"1234.56", numero(1234.56)},
      {" FORMAT(Codigo,'00000') ", texto("00010")},
      {" FORMAT(Preco,'0.00') ", texto("2,50")},
      {" FORMAT(123456/100,'STANDARD') ", texto("1.234,56")},
      {" FORMAT(123456/100,'CURRENCY') ", texto("R$ 1.234,56")},
      {" FORMAT(Data_Web,'DD') ", texto("05")},
      {" FORMAT(Data_Web,'W') ", texto("5")},
      {" FORMAT(Data_Web,'WW') ", texto("10")},
      {" FORMAT(Data_Web,'MM/DD') ", texto("03/05")},
      {" FORMAT(Data_Web,'MMDD') ", texto("0305")},
      {" FORMAT(Data_Web,'MM') ", texto("03")},
      {" FORMAT(Data_Web,'MM/YYYY') ", texto("03/2026")},
      {" FORMAT(Data_Web,'MMMM/YYYY') ", texto("março/2026")},
      {" FORMAT(Data_Web,'YYYY') ", texto("2026")},
      {" FORMAT(Data_Web,'YYYY/MM') ", texto("2026/03")},
      {" FORMAT(Data_Web,'YYYYMM') ", texto("202603")},
      {" FORMAT(Data_Web,'YYYY/') & CHOOSE(FORMAT(Data_Web,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
       texto("2026/2")},
      {" FORMAT(Data_Web,'YYYY/Q') ", texto("2026/1")},
      {" FORMAT(Data_Web,'YYYY/') & IIF(FORMAT(Data_Web,'Q') <= 2, 1, 2) ", texto("2026/1")},
      {" FORMAT(Data_Web,'Q') ", texto("1")},
      {" FORMAT(Data_Web,'Q/YYYY') ", texto("1/2026")},
      {" FORMAT(Data_Web,'DD/MM/YYYY') ", texto("05/03/2026")},
      {" FORMAT(Data_Web,'YYYY/MM/DD') ", texto("2026/03/05")},
      {" FORMAT(Data_Web,'DD/MM/YYYY HH:MM:SS') ", texto("05/03/2026 00:00:00")},
      {" FORMAT(Data_Web,'YYYY/MM/DD HH:MM:SS') ", texto("2026/03/05 00:00:00")},
      {" FORMAT(Data_Web,'HH') ", texto("00")},
      {" FORMAT(Data_Web,'HH:MM:SS') ", texto("00:00:00")},
      {" FORMAT(Preco,'0') ", texto("3")},
      {" FORMAT(Preco,'STANDARD') ", texto("2,50")},
      {" FORMAT(Preco,'CURRENCY') ", texto("R$ 2,50")},
      {" FORMAT(Data_Web,'MMMM') ", texto("março")},
      {" IIF(FORMAT(Data_Web,'Q') <= 2, 1, 2) ", numero(1)},
      {" CHOOSE(FORMAT(Data_Web,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ", numero(2)},
  };
  for (const Caso& caso : casos) conferir(caso.expressao, caso.esperado);

  // The web date as the photo commands write it.
  banco_->Execute(
      "UPDATE Tabela_Pro SET Data_Web =  CDBL(CVDATE('31/12/2023'))  WHERE Codigo =  '20' ",
      dao::dbFailOnError);
  // Storing a day number in Data_Web must read back as a date at midnight, not as the number.
  auto rs = banco_->OpenRecordset("SELECT Data_Web FROM Tabela_Pro WHERE Codigo = '20'",
                                  dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->valor(0).toDateTime(), QDateTime(QDate(2023, 12, 31), QTime(0, 0), Qt::UTC));
}

// An unnamed expression is named Expr1001 even though it is the second column, while a plain field
// keeps its name and an aliased expression takes its alias.
TEST_F(SqlJetTeste, ExpressaoSemNomeTomaONomeQueOJetDa) {
  auto rs = banco_->OpenRecordset(
      "SELECT Codigo, Descricao & '!', Preco * 2 AS Dobro FROM Tabela_Pro", dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->Field(0).Name, "Codigo");
  EXPECT_EQ(rs->Field(1).Name, "Expr1001");
  EXPECT_EQ(rs->Field(2).Name, "Dobro");
}
