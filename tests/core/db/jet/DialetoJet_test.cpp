/*
 * Runs Jet SQL against a database file the engine creates, checking TOP with ties and percentages,
 * UPDATE and DELETE over joins, SELECT INTO, IN with another file, declared parameters, stored and
 * prepared queries, @@IDENTITY and TRANSFORM. The fixture fills two small tables, and conferir
 * refills them before every table-driven case so each case starts from the same five marks. For a
 * SELECT or TRANSFORM, conferir compares the rows it returns; for a command, it compares the rows
 * read back afterwards, and in both cases the failure number numeroDaFalha reports. ler renders
 * each row as its fields joined by '|', with "Nulo" for null and dates as day/month/year.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

#include "core/db/jet/ErrosJet.h"

namespace {

// A statement and what Jet answers: the rows read afterwards with `leitura` ("a|b" each), or
// the failure's number.
struct Caso {
  const char* sql;
  QStringList linhas;
  // Zero means the statement must succeed; any other value is the failure number numeroDaFalha
  // must return for it.
  long erro = 0;
  // Read only after commands, never after SELECT or TRANSFORM cases; the default gives Aluno|Nota
  // rows in Id order, the shape Iniciais has for an untouched table.
  const char* leitura = "SELECT Aluno, Nota FROM Notas ORDER BY Id";
};

}  // namespace

// Jet SQL beyond the program's own statements, on a real file: five students' marks in two
// classes, the marks 9, 8, 8, 7, 5 so that TOP meets a tie.
class DialetoJetTeste : public MotorJetTeste {
 protected:
  void SetUp() override {
    MotorJetTeste::SetUp();
    // The file path comes from caminho of the base fixture, so MotorJetTeste::SetUp has to run
    // first.
    banco_ = motor_.CreateDatabase(caminho("Dialeto.mdb"), {});
    preencher();
  }

  // Ana to Eva are inserted in that order, so ORDER BY Id reads them back that way, and the
  // counter's next value after SetUp is 6, as the @@IDENTITY test expects; class A's bonus 1 is
  // active, class B's bonus 2 is not.
  void preencher() {
    // Only tables the file already lists are dropped, so the same method serves the new file in
    // SetUp and the changed tables before each case.
    for (const char* tabela : {"Notas", "Turmas"})
      if (banco_->nomesTabelas().contains(tabela)) banco_->Execute(QString("DROP TABLE ") + tabela);
    banco_->Execute(
        "CREATE TABLE Notas (Id COUNTER PRIMARY KEY, Aluno TEXT(20), Nota LONG, Turma TEXT(5))");
    banco_->Execute("CREATE TABLE Turmas (Sigla TEXT(5), Bonus LONG, Ativa YESNO)");
    for (const char* linha :
         {"'Ana', 9, 'A'", "'Bia', 8, 'A'", "'Caio', 8, 'B'", "'Davi', 7, 'B'", "'Eva', 5, 'B'"})
      banco_->Execute(QString("INSERT INTO Notas (Aluno, Nota, Turma) VALUES (%1)").arg(linha));
    banco_->Execute("INSERT INTO Turmas VALUES ('A', 1, True)");
    banco_->Execute("INSERT INTO Turmas VALUES ('B', 2, False)");
  }

  // Walks a snapshot from its first row until Eof, one string per row; Davi's row of Copia in the
  // SELECT INTO test, for example, comes out as "Davi|14|02/01/2026".
  QStringList ler(const QString& sql) {
    auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot);
    QStringList linhas;
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList valores;
      for (int i = 0; i < rs->FieldCount(); ++i) {
        const dao::Valor v = rs->valor(i);
        // Only QDateTime values are formatted by hand, day first and without the time, so
        // #1/2/2026# reads back as 02/01/2026; every other non-null value uses its own toString.
        valores << (v.isNull()                           ? "Nulo"
                    : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("dd/MM/yyyy")
                                                         : v.toString());
      }
      linhas << valores.join('|');
    }
    return linhas;
  }

  // Runs each case on the fixture as it was first filled.
  void conferir(std::initializer_list<Caso> casos) {
    // Each case runs after preencher, so one case's UPDATE or DELETE never shows up in the next.
    for (const Caso& c : casos) {
      preencher();
      const QString sql = QString::fromUtf8(c.sql);
      // The test is on the statement's first characters as written, so only text starting exactly
      // with SELECT or TRANSFORM is read as rows; anything else goes through Execute with
      // dbFailOnError.
      const bool selecao = sql.startsWith("SELECT") || sql.startsWith("TRANSFORM");
      // When ler or Execute fails, the expectation inside the lambda never runs, and the case is
      // judged by its failure number and, for a command, by the rows read afterwards.
      const long erro = numeroDaFalha([&] {
        if (selecao)
          EXPECT_EQ(ler(sql), c.linhas) << c.sql;
        else
          banco_->Execute(sql, dao::dbFailOnError);
      });
      EXPECT_EQ(erro, c.erro) << c.sql;
      // This read runs even after a failed command, so a failing case lists the rows that must
      // survive, as Iniciais does to show nothing changed.
      if (!selecao) EXPECT_EQ(ler(c.leitura), c.linhas) << c.sql;
    }
  }

  // Created in SetUp and kept open for the whole test; preencher, ler and every test body go
  // through it.
  std::unique_ptr<dao::BancoDados> banco_;
};

// The five rows preencher leaves, as the default leitura reads them.
const QStringList Iniciais{"Ana|9", "Bia|8", "Caio|8", "Davi|7", "Eva|5"};

// With ORDER BY Nota DESC, TOP 2 reaches Bia's 8 and Caio's equal 8 comes along; adding Turma to
// the ORDER BY separates them, A before B. TOP 40 PERCENT of five rows is exactly two. 50 PERCENT
// is 2.5, rounded up to three, and the tie at 8 makes it four. Without ORDER BY nothing ties, so
// 50 PERCENT gives the first three.
TEST_F(DialetoJetTeste, TopIncluiOsEmpatesEAPorcentagemArredondaParaCima) {
  // The subquery's TOP 1 Nota below 9 is 8, so both Bia and Caio pass the IN. TOP 1 over grouped
  // rows ordered by COUNT(*) gives class B with 3, TOP 1 PERCENT of no rows returns none, and TOP
  // without a number fails with 3075.
  conferir({
      {"SELECT TOP 2 Aluno, Nota FROM Notas ORDER BY Nota DESC, Turma", {"Ana|9", "Bia|8"}},
      {"SELECT TOP 2 Aluno, Nota FROM Notas ORDER BY Nota DESC", {"Ana|9", "Bia|8", "Caio|8"}},
      {"SELECT TOP 2 Aluno, Nota FROM Notas ORDER BY 2 DESC", {"Ana|9", "Bia|8", "Caio|8"}},
      {"SELECT TOP 3 Aluno FROM Notas ORDER BY Nota DESC", {"Ana", "Bia", "Caio"}},
      {"SELECT TOP 2 Aluno FROM Notas", {"Ana", "Bia"}},
      {"SELECT TOP 40 PERCENT Aluno FROM Notas ORDER BY Nota", {"Eva", "Davi"}},
      {"SELECT TOP 50 PERCENT Aluno FROM Notas ORDER BY Nota", {"Eva", "Davi", "Bia", "Caio"}},
      {"SELECT TOP 50 PERCENT Aluno FROM Notas", {"Ana", "Bia", "Caio"}},
      {"SELECT TOP 1 Turma, COUNT(*) FROM Notas GROUP BY Turma ORDER BY COUNT(*) DESC", {"B|3"}},
      {"SELECT TOP 1 PERCENT Aluno FROM Notas WHERE Nota > 100", {}},
      {"SELECT Aluno FROM Notas WHERE Nota IN (SELECT TOP 1 Nota FROM Notas WHERE Nota < 9 "
       "ORDER BY Nota DESC) ORDER BY Id",
       {"Bia", "Caio"}},
      {"SELECT TOP Aluno FROM Notas", {}, 3075},
  });
}

// The first UPDATE adds only class A's bonus, A being the active class: Ana 9 + 1 and Bia 8 + 1.
// The LEFT JOIN case touches Davi (7) and Eva (5), whose class B matches, so the IIF multiplies by
// ten. DELETE Notas.* removes inactive class B's three rows, and the DISTINCTROW delete removes
// class A from Turmas, read with its own leitura.
TEST_F(DialetoJetTeste, UpdateEDeleteSobreJuncoes) {
  // Setting fields of both joined tables fails with 3073, and text into the LONG Nota fails with
  // 3464; each leaves Iniciais. DELETE * over a join, without naming a table, fails with 3128.
  conferir({
      {"UPDATE Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla SET Notas.Nota = Notas.Nota "
       "+ Turmas.Bonus WHERE Turmas.Ativa = True",
       {"Ana|10", "Bia|9", "Caio|8", "Davi|7", "Eva|5"}},
      {"UPDATE DISTINCTROW Notas AS n LEFT JOIN Turmas AS t ON n.Turma = t.Sigla "
       "SET n.Nota = IIF(t.Sigla IS NULL, 0, n.Nota * 10) WHERE n.Nota < 8",
       {"Ana|9", "Bia|8", "Caio|8", "Davi|70", "Eva|50"}},
      // Fields of both tables at once, and a value the field refuses: nothing changes.
      {"UPDATE Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla SET Notas.Nota = 1, "
       "Turmas.Bonus = 3",
       Iniciais, 3073},
      {"UPDATE Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla SET Notas.Nota = 'x'",
       Iniciais, 3464},
      {"DELETE Notas.* FROM Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla WHERE "
       "Turmas.Ativa = False",
       {"Ana|9", "Bia|8"}},
      {"DELETE * FROM Notas INNER JOIN Turmas ON Notas.Turma = Turmas.Sigla", Iniciais, 3128},
      {"DELETE DISTINCTROW Turmas.* FROM Turmas INNER JOIN Notas ON Notas.Turma = Turmas.Sigla "
       "WHERE Notas.Nota = 9",
       {"B|2"},
       0,
       "SELECT Sigla, Bonus FROM Turmas"},
  });
}

// Four rows have Nota above 6 (9, 8, 8, 7), which RecordsAffected reports. The new table's field
// names, types, sizes and attributes come from the source fields and expressions, joined as text
// to compare in one go.
TEST_F(DialetoJetTeste, SelectIntoCriaATabelaComOsTiposDoJet) {
  banco_->Execute(
      "SELECT Aluno, Nota * 2 AS Dobro, Id, #1/2/2026# AS Quando, Nota > 7 AS Passou "
      "INTO Copia FROM Notas WHERE Nota > 6",
      dao::dbFailOnError);
  EXPECT_EQ(banco_->RecordsAffected(), 4);
  const dao::DefinicaoTabela copia = banco_->TableDef("Copia");
  QStringList campos;
  for (const dao::Campo& c : copia.Fields)
    campos << QString("%1 %2 %3 %4").arg(c.Name).arg(c.Type).arg(c.Size).arg(c.Attributes);
  // Text(20) as its source; the counter becomes a plain long.
  EXPECT_EQ(campos, (QStringList{"Aluno 10 20 0", "Dobro 4 4 0", "Id 4 4 0", "Quando 8 8 0",
                                 "Passou 4 4 0"}));
  // Davi's 7 doubled gives 14, and the date literal, written month first, reads back day first.
  EXPECT_EQ(ler("SELECT Aluno, Dobro, Quando FROM Copia WHERE Aluno = 'Davi'"),
            QStringList{"Davi|14|02/01/2026"});
  // The same again: the table exists.
  EXPECT_EQ(numeroDaFalha([&] { banco_->Execute("SELECT Aluno INTO Copia FROM Notas"); }), 3010);
  // A row that fails (Eva's 1 / 0) leaves no table behind.
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->Execute("SELECT Aluno, 1 / (Nota - 5) AS q INTO Quebra FROM Notas");
            }),
            11);
  EXPECT_FALSE(banco_->nomesTabelas().contains("Quebra"));
  // Asking OpenRecordset to run a SELECT INTO fails with 3219 and, as the next check shows,
  // creates no table.
  EXPECT_EQ(numeroDaFalha([&] { banco_->OpenRecordset("SELECT Aluno INTO Outra FROM Notas"); }),
            3219);
  EXPECT_FALSE(banco_->nomesTabelas().contains("Outra"));
}

// Outro.mdb is created empty and closed, so only the SQL sent through banco_ writes to it. Class
// B's three rows go into Fora there, and Zé is added by INSERT ... IN. Reads and a join across
// both files use the same quoted path, and Fora must exist only in the other file.
TEST_F(DialetoJetTeste, InArquivoAlcancaOutroBanco) {
  const QString outro = caminho("Outro.mdb");
  motor_.CreateDatabase(outro, {})->Close();
  // The IN clause takes the path as a single-quoted literal, built once and spliced into each
  // statement.
  const QString em = "'" + outro + "'";
  banco_->Execute("SELECT Aluno, Nota INTO Fora IN " + em + " FROM Notas WHERE Turma = 'B'");
  EXPECT_EQ(banco_->RecordsAffected(), 3);
  banco_->Execute("INSERT INTO Fora IN " + em + " (Aluno, Nota) VALUES ('Zé', 1)");
  EXPECT_EQ(ler("SELECT Aluno, Nota FROM Fora IN " + em + " ORDER BY Nota"),
            (QStringList{"Zé|1", "Eva|5", "Davi|7", "Caio|8"}));
  EXPECT_EQ(ler("SELECT n.Aluno, f.Nota FROM Notas AS n INNER JOIN Fora IN " + em +
                " AS f ON n.Aluno = f.Aluno WHERE f.Nota > 6 ORDER BY n.Aluno"),
            (QStringList{"Caio|8", "Davi|7"}));
  // The other file's catalogue knows the new table's fields.
  auto arquivo = motor_.OpenDatabase(outro, false, false, {});
  // TEXT(20) from Notas.Aluno carries into the other file's catalogue as size 20 for Fora's first
  // field.
  EXPECT_EQ(arquivo->TableDef("Fora").Fields.value(0).Size, 20);
  EXPECT_FALSE(banco_->nomesTabelas().contains("Fora"));
  // A path to a file that does not exist fails with 3024; an empty path fails with 3131.
  EXPECT_EQ(numeroDaFalha([&] { ler("SELECT * FROM Fora IN '" + caminho("Nada.mdb") + "'"); }),
            3024);
  EXPECT_EQ(numeroDaFalha([&] { ler("SELECT * FROM Fora IN ''"); }), 3131);
}

// The bracketed name holds a space and an accent, and values are supplied by name. With a minimum
// of 8 and Desde on 31/12/2025, before the literal 1/1/2026, Ana, Bia and Caio qualify. A minimum
// given as "9" leaves Ana. Desde on 2/1/2026 makes the date test false for every row.
TEST_F(DialetoJetTeste, ParametrosDeclaradosRecebemValoresPeloNome) {
  const QString acima =
      "PARAMETERS [Nota mínima] Long, Desde DateTime; SELECT Aluno FROM Notas "
      "WHERE Nota >= [Nota mínima] AND #1/1/2026# >= Desde ORDER BY Id";
  const auto lerCom = [&](const dao::ValoresParametros& valores) {
    auto rs = banco_->OpenRecordset(acima, dao::dbOpenSnapshot, 0, valores);
    QStringList nomes;
    for (; !rs->Eof(); rs->MoveNext()) nomes << rs->valor(0).toString();
    return nomes;
  };
  const QDateTime ontem(QDate(2025, 12, 31), QTime(0, 0));
  // Names are matched without regard to case; a text becomes the declared number.
  EXPECT_EQ(lerCom({{"nota MÍNIMA", 8}, {"Desde", ontem}}), (QStringList{"Ana", "Bia", "Caio"}));
  EXPECT_EQ(lerCom({{"Desde", ontem}, {"Nota mínima", "9"}}), QStringList{"Ana"});
  EXPECT_EQ(lerCom({{"Nota mínima", 1}, {"Desde", QDateTime(QDate(2026, 1, 2), QTime())}}),
            QStringList{});
  // Every declared parameter needs its value.
  EXPECT_EQ(numeroDaFalha([&] { lerCom({{"Nota mínima", 8}}); }), 3061);
  EXPECT_EQ(numeroDaFalha([&] { lerCom({}); }), 3061);
  // Text that does not convert to the declared Long fails with 3421.
  EXPECT_EQ(numeroDaFalha([&] { lerCom({{"Nota mínima", "oito"}, {"Desde", ontem}}); }), 3421);
  // An unknown type name, and in the next line a missing semicolon before the SELECT, both fail
  // with 3075.
  EXPECT_EQ(numeroDaFalha([&] { banco_->Execute("PARAMETERS x Nada; SELECT 1"); }), 3075);
  EXPECT_EQ(numeroDaFalha([&] { banco_->Execute("PARAMETERS x Long SELECT 1"); }), 3075);
}

// Aprovados is stored with a Short parameter, which its QueryDef reports as dbInteger. With Minimo
// 8 the lowest qualifying Nota is 8, so TOP 1 ascending returns both Bia and Caio. Apagar is run
// by its plain and its bracketed name. O'Hara goes in as a value, matches no one and deletes
// nothing, while Davi deletes one row.
TEST_F(DialetoJetTeste, ConsultaGuardadaComParametros) {
  banco_->criarConsulta({"Aprovados",
                         "PARAMETERS Minimo Short; SELECT TOP 1 Aluno, Nota FROM Notas "
                         "WHERE Nota >= Minimo ORDER BY Nota",
                         "",
                         60,
                         true,
                         {}});
  banco_->criarConsulta({"Apagar",
                         "PARAMETERS Quem Text(20); DELETE * FROM Notas WHERE Aluno = Quem",
                         "",
                         60,
                         false,
                         {}});
  const dao::DefinicaoConsulta aprovados = banco_->QueryDef("Aprovados");
  ASSERT_EQ(aprovados.Parameters.size(), 1);
  EXPECT_EQ(aprovados.Parameters[0].Name, "Minimo");
  EXPECT_EQ(aprovados.Parameters[0].Type, dao::dbInteger);
  auto rs = banco_->OpenRecordset("Aprovados", dao::dbOpenSnapshot, 0, {{"Minimo", 8}});
  QStringList linhas;
  for (; !rs->Eof(); rs->MoveNext())
    linhas << rs->valor(0).toString() + "|" + rs->valor(1).toString();
  EXPECT_EQ(linhas, (QStringList{"Bia|8", "Caio|8"})) << "the tie comes along";
  banco_->Execute("Apagar", 0, {{"Quem", "O'Hara"}});
  EXPECT_EQ(banco_->RecordsAffected(), 0);
  banco_->Execute("[Apagar]", 0, {{"Quem", "Davi"}});
  EXPECT_EQ(banco_->RecordsAffected(), 1);
  // Without values the stored parameter is missing, and the final read shows only Davi gone.
  EXPECT_EQ(numeroDaFalha([&] { banco_->Execute("Apagar"); }), 3061);
  EXPECT_EQ(ler("SELECT Aluno FROM Notas ORDER BY Id"), (QStringList{"Ana", "Bia", "Caio", "Eva"}));
}

// One prepared insert is executed several times with different values. Twenty characters fit
// TEXT(20), while twenty-one fail with 3163. CreateQueryDef refuses a SELECT at once with 3065,
// but accepts an insert into a missing table, which fails only when it runs, with 3078.
TEST_F(DialetoJetTeste, ComandoPreparadoRodaComNovosValores) {
  const auto inserir = banco_->CreateQueryDef(
      "PARAMETERS Quem Text(20), Quanto Long; INSERT INTO Notas (Aluno, Nota, Turma) "
      "VALUES (Quem, Quanto, 'C')");
  inserir->Execute({{"Quem", "Fê"}, {"Quanto", 6}});
  EXPECT_EQ(banco_->RecordsAffected(), 1);
  // Values out of the declared order are matched by name.
  inserir->Execute({{"Quanto", "4"}, {"quem", "O'Hara"}});
  // A value the field refuses fails as in Execute; the rows before it stay.
  EXPECT_EQ(numeroDaFalha([&] { inserir->Execute({{"Quem", "Gil"}, {"Quanto", "seis"}}); }), 3421);
  EXPECT_EQ(numeroDaFalha([&] { inserir->Execute({{"Quem", "Gil"}}); }), 3061);
  EXPECT_EQ(numeroDaFalha([&] {
              inserir->Execute({{"Quem", QString(21, 'x')}, {"Quanto", 1}});
            }),
            3163);
  inserir->Execute({{"Quem", QString(20, 'x')}, {"Quanto", 1}});
  // Jet's & joins the name, a bar and the number into one text column; the failed runs left no
  // row, so class C holds exactly three.
  EXPECT_EQ(ler("SELECT Aluno & '|' & Nota FROM Notas WHERE Turma = 'C' ORDER BY Id"),
            (QStringList{"Fê|6", "O'Hara|4", QString(20, 'x') + "|1"}));
  EXPECT_EQ(numeroDaFalha([&] { banco_->CreateQueryDef("SELECT Aluno FROM Notas"); }), 3065);
  const auto semTabela = banco_->CreateQueryDef("INSERT INTO Nada (A) VALUES (1)");
  EXPECT_EQ(numeroDaFalha([&] { semTabela->Execute({}); }), 3078);
}

// After SetUp's five Notas rows, the next counter value is 6. Inserts into Turmas, which has no
// counter, leave @@IDENTITY at 6, whether made by SQL or by a dynaset AddNew and Update. The
// recordset insert into Notas takes 7, so 7 + 1 reads 8, and the lower-case name is accepted too.
TEST_F(DialetoJetTeste, IdentityDaUltimaInsercaoComContador) {
  const auto identidade = [&] { return ler("SELECT @@IDENTITY").value(0); };
  banco_->Execute("INSERT INTO Notas (Aluno, Nota, Turma) VALUES ('Fê', 6, 'A')");
  EXPECT_EQ(identidade(), "6");
  // A table without a counter gives none: the last one stays.
  banco_->Execute("INSERT INTO Turmas VALUES ('C', 0, True)");
  EXPECT_EQ(identidade(), "6");
  auto turmas = banco_->OpenRecordset("Turmas", dao::dbOpenDynaset);
  turmas->AddNew();
  turmas->definirValor(0, "D");
  turmas->Update();
  EXPECT_EQ(identidade(), "6");
  auto notas = banco_->OpenRecordset("Notas", dao::dbOpenDynaset);
  notas->AddNew();
  notas->definirValor(1, "Gil");
  notas->Update();
  EXPECT_EQ(ler("SELECT @@identity + 1 AS Seguinte").value(0), "8");
}

// Without IN, pivot columns come from the data: one per Aluno, in name order here, with Nulo where
// a class has no such student. In the Count case WHERE drops Eva. Class A then has Ana 9 and Bia
// 8, both alta, so its baixa cell is empty, and class B has Caio alta and Davi baixa.
TEST_F(DialetoJetTeste, TransformPivotColunasVemDosDados) {
  // With IN (9, 8, 1) the columns are fixed in that order, and 1 appears although empty. No rows
  // gives no rows. A value without an aggregate, or a TRANSFORM without PIVOT, fails with 3075.
  conferir({
      {"TRANSFORM Sum(Nota) AS Soma SELECT Turma FROM Notas GROUP BY Turma PIVOT Aluno",
       {"A|9|8|Nulo|Nulo|Nulo", "B|Nulo|Nulo|8|7|5"}},
      // Other aggregates beside the row heading; COUNT of no rows is an empty cell.
      {"TRANSFORM Count(*) SELECT Turma, Count(*) AS Total FROM Notas WHERE Nota > 5 "
       "GROUP BY Turma PIVOT IIF(Nota >= 8, 'alta', 'baixa')",
       {"A|2|2|Nulo", "B|2|1|1"}},
      {"TRANSFORM First(Aluno) SELECT Turma FROM Notas GROUP BY Turma ORDER BY Turma DESC "
       "PIVOT Nota IN (9, 8, 1)",
       {"B|Nulo|Caio|Nulo", "A|Ana|Bia|Nulo"}},
      {"TRANSFORM Avg(Nota) SELECT Turma FROM Notas WHERE Nota > 100 GROUP BY Turma PIVOT Aluno",
       {}},
      {"TRANSFORM Nota SELECT Turma FROM Notas GROUP BY Turma PIVOT Aluno", {}, 3075},
      {"TRANSFORM Sum(Nota) SELECT Turma FROM Notas GROUP BY Turma", {}, 3075},
  });
  // Column names are the pivot expression's values, here each student's first letter followed by
  // '!', after the row heading Turma.
  auto rs = banco_->OpenRecordset(
      "TRANSFORM Max(Nota) SELECT Turma FROM Notas GROUP BY Turma PIVOT Left(Aluno, 1) & '!'",
      dao::dbOpenSnapshot);
  QStringList nomes;
  for (int i = 0; i < rs->FieldCount(); ++i) nomes << rs->Field(i).Name;
  EXPECT_EQ(nomes, (QStringList{"Turma", "A!", "B!", "C!", "D!", "E!"}));
}

TEST_F(DialetoJetTeste, CruzadaGuardadaComParametro) {
  banco_->criarConsulta({"Mapa",
                         "PARAMETERS Corte Long; TRANSFORM Count(*) SELECT Turma FROM Notas "
                         "WHERE Nota >= Corte GROUP BY Turma PIVOT Nota",
                         "",
                         60,
                         true,
                         {}});
  // With Corte 8, only Ana 9, Bia 8 and Caio 8 remain, so the pivot yields the columns 8 and 9, in
  // that order.
  auto rs = banco_->OpenRecordset("Mapa", dao::dbOpenSnapshot, 0, {{"Corte", 8}});
  QStringList colunas;
  for (int i = 0; i < rs->FieldCount(); ++i) colunas << rs->Field(i).Name;
  EXPECT_EQ(colunas, (QStringList{"Turma", "8", "9"}));
  QStringList linhas;
  for (; !rs->Eof(); rs->MoveNext())
    linhas << QString("%1|%2|%3")
                  .arg(rs->valor(0).toString(), rs->valor(1).toString(), rs->valor(2).toString());
  // Class B has no 9, and its null cell reads as empty text through toString, unlike ler's "Nulo".
  EXPECT_EQ(linhas, (QStringList{"A|1|1", "B|1|"}));
  // Opening the stored crosstab without its parameter fails with 3061.
  EXPECT_EQ(numeroDaFalha([&] { banco_->OpenRecordset("Mapa"); }), 3061);
}
