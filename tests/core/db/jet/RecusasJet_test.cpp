/*
 * Checks that the Jet engine over an SQLite file refuses bad statements with Jet's error number
 * and message, leaves every row untouched after a refusal, and stores accepted values with Jet's
 * conversions. Every test starts from the Tipos and Exige tables built in SetUp and their seeded
 * rows. estado() snapshots all rows plus SQLite's integrity check so a test can compare before and
 * after, and lerCampo() reads one field back. Later tests close the engine and write with a bare
 * SQLite handle, showing that the refusals live in triggers stored in the file and that structure
 * changes rebuild them.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QFile>

#include <sqlite3.h>

#include <cmath>

// Statements Jet refuses fail with Jet's number and leave the file exactly as it was;
// those it accepts store what Jet stores.
class RecusasJetTeste : public MotorJetTeste {
 protected:
  // Tipos has a primary key on Codigo and a five-character Texto; Exige requires Nome. The two
  // seeded Tipos rows hold Longo 10 and 20, values later sums and traces rely on. dbFailOnError
  // makes a setup failure throw, so a broken fixture stops the test before its body runs.
  void SetUp() override {
    MotorJetTeste::SetUp();
    banco_ = motor_.CreateDatabase(caminho("Tipos.mdb"), {});
    for (const char* sql : {
             "CREATE TABLE Tipos (Codigo LONG NOT NULL, Texto TEXT(5), Memo MEMO, Byte BYTE, "
             "Inteiro INTEGER, Longo LONG, Simples SINGLE, Duplo DOUBLE, Moeda CURRENCY, "
             "Data DATETIME, SimNao YESNO, CONSTRAINT PrimaryKey PRIMARY KEY (Codigo))",
             "CREATE TABLE Exige (Codigo LONG, Nome TEXT(10) NOT NULL)",
             "INSERT INTO Tipos (Codigo, Texto, Longo, Moeda, Data, SimNao) "
             "VALUES (1, 'abc', 10, 2.5, #1/2/2024#, TRUE)",
             "INSERT INTO Tipos (Codigo, Texto, Longo, Moeda) VALUES (2, 'de', 20, 1)",
             "INSERT INTO Exige (Codigo, Nome) VALUES (1, 'Ana')",
         })
      banco_->Execute(sql, dao::dbFailOnError);
  }

  // Every row of both tables and the file's own check, as one text.
  QString estado() {
    QString texto;
    for (const char* sql :
         {"SELECT * FROM Tipos ORDER BY Codigo", "SELECT * FROM Exige", "PRAGMA integrity_check"}) {
      auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
      for (; !rs->Eof(); rs->MoveNext()) {
        for (int c = 0; c < rs->FieldCount(); ++c)
          texto += (rs->valor(c).isNull() ? "Nulo" : rs->valor(c).toString()) + "|";
        texto += "\n";
      }
    }
    return texto;
  }

  // The SELECT is built by pasting text, so campo must be a bare field name. A Codigo with no row
  // gives a null Valor rather than reading past Eof, so a missing row shows up as a null mismatch.
  dao::Valor lerCampo(const QString& campo, int codigo) {
    auto rs = banco_->OpenRecordset(
        QString("SELECT %1 FROM Tipos WHERE Codigo = %2").arg(campo).arg(codigo),
        dao::dbOpenSnapshot, 0);
    return rs->Eof() ? dao::Valor() : rs->valor(0);
  }

  std::unique_ptr<dao::BancoDados> banco_;
};

// Each case runs alone against the seeded rows and must throw the listed number; SELECT cases go
// through OpenRecordset and the rest through Execute. The full snapshot must then equal the first
// one, so a partly applied insert or update fails even when the number is right.
TEST_F(RecusasJetTeste, RecusadoPeloJetDaONumeroENaoMudaNada) {
  struct Caso {
    const char* sql;
    long numero;
  } casos[] = {
      // Names that are no field.
      {"SELECT CODX FROM Tipos", 3061},
      {"UPDATE Tipos SET Texto = TEXTOX", 3061},
      {"DELETE FROM Tipos WHERE CODX = 'CODX'", 3061},
      {"UPDATE Tipos SET Nada = 1", 3061},
      {"INSERT INTO Tipos (Codigo, CODX) VALUES (3, 1)", 3127},
      // Values the field's type refuses.
      {"INSERT INTO Tipos (Codigo, Inteiro) VALUES (3, 70000)", 3349},
      {"INSERT INTO Tipos (Codigo, Byte) VALUES (3, 300)", 3349},
      {"INSERT INTO Tipos (Codigo, Byte) VALUES (3, -1)", 3349},
      {"INSERT INTO Tipos (Codigo, Longo) VALUES (3, 3e9)", 3349},
      {"INSERT INTO Tipos (Codigo, Simples) VALUES (3, 1e39)", 3349},
      {"INSERT INTO Tipos (Codigo, Moeda) VALUES (3, 1e20)", 3349},
      {"INSERT INTO Tipos (Codigo, Data) VALUES (3, 3000000)", 3349},
      {"INSERT INTO Tipos (Codigo, Longo) VALUES (3, 'abc')", 3464},
      {"INSERT INTO Tipos (Codigo, Data) VALUES (3, 'abc')", 3464},
      {"INSERT INTO Tipos (Codigo, SimNao) VALUES (3, 'A')", 3464},
      {"INSERT INTO Tipos (Codigo, Duplo) VALUES (3, '')", 3464},
      {"INSERT INTO Tipos (Codigo, Texto) VALUES (3, '123456')", 3163},
      {"INSERT INTO Tipos VALUES (3, 'abcdef', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
       "NULL)",
       3163},
      // Nulls and duplicates.
      {"INSERT INTO Tipos (Codigo) VALUES (NULL)", 3058},
      {"INSERT INTO Tipos (Texto) VALUES ('x')", 3058},
      {"INSERT INTO Exige (Codigo) VALUES (2)", 3314},
      {"INSERT INTO Exige (Codigo, Nome) VALUES (2, NULL)", 3314},
      {"UPDATE Exige SET Nome = NULL", 3314},
      {"INSERT INTO Tipos (Codigo) VALUES (1)", 3022},
      // Arithmetic.
      {"UPDATE Tipos SET Moeda = Moeda / 0", 11},
      {"UPDATE Tipos SET Moeda = 0 / 0", 6},
      {"UPDATE Tipos SET Longo = Longo \\ 0", 11},
      {"UPDATE Tipos SET Longo = Longo MOD 0", 11},
      {"UPDATE Tipos SET Longo = Texto * 2", 3464},
      {"UPDATE Tipos SET Longo = Texto - 1", 3464},
      {"UPDATE Tipos SET Longo = Texto + 1", 3464},
      {"SELECT 'abc' * 2 FROM Tipos", 3464},
      {"SELECT 1 / 0 FROM Tipos", 11},
      // Several rows or fields: the whole statement is undone.
      {"UPDATE Tipos SET Longo = Longo + 1, Inteiro = 70000", 3349},
      {"UPDATE Tipos SET Longo = Longo * 1000000000", 3349},
      {"INSERT INTO Tipos (Codigo, Texto) SELECT Codigo + 10, Texto & 'xyz' FROM Tipos", 3163},
      {"INSERT INTO Tipos (Codigo, Texto) SELECT Codigo + 10 FROM Tipos", 3346},
      {"INSERT INTO Tipos (Codigo, Texto) VALUES (5)", 3346},
  };
  const QString antes = estado();
  // Asserting the integrity line first means every later equal snapshot also vouches for an intact
  // file.
  ASSERT_TRUE(antes.endsWith("ok|\n"));
  for (const Caso& caso : casos) {
    EXPECT_EQ(numeroDaFalha([&] {
                if (QString(caso.sql).startsWith("SELECT"))
                  banco_->OpenRecordset(caso.sql, dao::dbOpenSnapshot, 0);
                else
                  banco_->Execute(caso.sql, dao::dbFailOnError);
              }),
              caso.numero)
        << caso.sql;
    // Comparing after each case, not once at the end, ties any leftover change to the statement
    // that made it.
    EXPECT_EQ(estado(), antes) << caso.sql;
  }
  // Also inside a transaction: only the failed statement is undone.
  motor_.BeginTrans();
  // This Memo update succeeds inside the transaction. The next statement multiplies Longo 10 by a
  // billion, past the range that already refused 3e9, so the whole statement must be undone, its
  // own Memo change included, while the earlier 'antes' survives.
  banco_->Execute("UPDATE Tipos SET Memo = 'antes'", dao::dbFailOnError);
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->Execute("UPDATE Tipos SET Longo = Longo * 1000000000, Memo = 'depois'",
                              dao::dbFailOnError);
            }),
            3349);
  EXPECT_EQ(lerCampo("Memo", 1).toString(), "antes");
  EXPECT_EQ(lerCampo("Longo", 1).toInt(), 10);
  // Rollback then drops the earlier Memo update as well, so the file returns to the snapshot taken
  // before the cases.
  motor_.Rollback();
  EXPECT_EQ(estado(), antes);
}

// Compares the caught Falha's descricao() word for word, and a statement that throws nothing is
// itself a failure. The first case names four unknown identifiers but expects three parameters,
// because CODX and codx count as one.
TEST_F(RecusasJetTeste, MensagensDizemOQueOJetDiz) {
  struct Caso {
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"SELECT CODX, Texto, TEXTOX, codx FROM Tipos WHERE Y = 1",
       "Parâmetros insuficientes. Eram esperados 3."},
      {"INSERT INTO Tipos (Codigo, [Campo Novo]) VALUES (3, 1)",
       "A instrução INSERT INTO contém o seguinte nome de campo desconhecido: 'Campo Novo'. "
       "Verifique se você digitou o nome corretamente e tente novamente a operação."},
      {"INSERT INTO Exige (Codigo) VALUES (2)",
       "O campo 'Exige.Nome' não pode conter um valor nulo."},
      {"INSERT INTO Tipos (Codigo, Longo) VALUES (3, 'abc')",
       "Tipo de dados incompatível na expressão de critério."},
      {"UPDATE Tipos SET Moeda = 0 / 0", "Estouro."},
      {"UPDATE Tipos SET Moeda = 1 / 0", "Divisão por zero."},
      {"SELECT Lower(Texto) FROM Tipos", "Função 'Lower' indefinida na expressão."},
      // A failure SQLite finds quotes the statement the caller wrote.
      {"SELECT MID(Texto) FROM Tipos",
       "Erro de sintaxe na expressão de consulta 'SELECT MID(Texto) FROM Tipos'."},
  };
  for (const Caso& caso : casos) {
    try {
      if (QString(caso.sql).startsWith("SELECT"))
        banco_->OpenRecordset(caso.sql, dao::dbOpenSnapshot, 0);
      else
        banco_->Execute(caso.sql, dao::dbFailOnError);
      // Reached only when nothing threw; the statement's text names the case the engine now
      // accepts.
      ADD_FAILURE() << caso.sql << " passou";
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.descricao(), QString::fromUtf8(caso.mensagem)) << caso.sql;
    }
  }
}

// Each case inserts one row under a fresh Codigo, setting a single field, then reads that field
// back. Double expectations compare within 1e-9, since a currency value rounded to four places,
// such as 1.23456789 stored as 1.2346, need not be exact in binary. Every other kind compares as
// Valor equality, so a stored type that differs from the expected one fails even when the text
// matches.
TEST_F(RecusasJetTeste, AceitoGuardaOQueOJetGuarda) {
  struct Caso {
    const char* valores;  // (Codigo, field) of one INSERT
    const char* campo;
    dao::Valor esperado;
  } casos[] = {
      {"(10, 2.5)", "Longo", 2},  // whole numbers: half to even
      {"(11, 3.5)", "Longo", 4},
      {"(12, -2.5)", "Longo", -2},
      {"(13, '12')", "Inteiro", 12},
      {"(14, '2,5')", "Duplo", 2.5},  // text read with the Brazilian decimal comma
      {"(15, 1.23456789)", "Moeda", 1.2346},
      {"(16, 0.00015)", "Moeda", 0.0002},
      {"(17, 5)", "SimNao", true},
      {"(18, 'Sim')", "SimNao", true},
      {"(19, 'falso')", "SimNao", false},
      {"(20, 123)", "Texto", "123"},
      {"(21, 2.5)", "Texto", "2,5"},
      {"(22, '31/12/2023')", "Data", QDateTime(QDate(2023, 12, 31), QTime(0, 0), Qt::UTC)},
      {"(23, #12/31/2023#)", "Data", QDateTime(QDate(2023, 12, 31), QTime(0, 0), Qt::UTC)},
      {"(24, '5' * 2)", "Longo", 10},
      {"(25, \"aspas\")", "Texto", "aspas"},  // double quotes are text in Jet
  };
  for (const Caso& caso : casos) {
    // Takes the Codigo from the values text: for "(14, '2,5')", section(',', 0, 0) gives "(14" and
    // mid(1) gives "14". Only the first comma counts, so a decimal comma inside the value does no
    // harm.
    const QString codigo = QString(caso.valores).section(',', 0, 0).mid(1);
    try {
      banco_->Execute(
          QString("INSERT INTO Tipos (Codigo, %1) VALUES %2").arg(caso.campo, caso.valores),
          dao::dbFailOnError);
    } catch (const Falha& falha) {
      // A refused insert is reported with its number and skipped, because no row exists to read
      // back.
      ADD_FAILURE() << caso.valores << " " << caso.campo << ": " << falha.numero();
      continue;
    }
    const dao::Valor lido = lerCampo(caso.campo, codigo.toInt());
    if (caso.esperado.typeId() == QMetaType::Double)
      EXPECT_NEAR(lido.toDouble(), caso.esperado.toDouble(), 1e-9) << caso.valores;
    else
      EXPECT_EQ(lido, caso.esperado)
          << caso.valores << " " << caso.campo << " = " << lido.toString().toStdString();
  }
  // An INSERT from a SELECT converts each column into its field, listed or not.
  banco_->Execute("INSERT INTO Tipos (Codigo, Longo) SELECT 50, Moeda FROM Tipos WHERE Codigo = 1",
                  0);
  // This INSERT lists no fields, so values map by position. 3.5 lands in Longo, the sixth field,
  // and rounds to 4; '1/2/2024' is read day first; and 'Sim' becomes true.
  banco_->Execute(
      "INSERT INTO Tipos SELECT 51, 'x', NULL, NULL, NULL, 3.5, NULL, NULL, NULL, '1/2/2024', "
      "'Sim' "
      "FROM Tipos WHERE Codigo = 1",
      0);
  EXPECT_EQ(lerCampo("Longo", 50), dao::Valor(2));  // 2.5, half to even
  EXPECT_EQ(lerCampo("Longo", 51), dao::Valor(4));
  EXPECT_EQ(lerCampo("SimNao", 51), dao::Valor(true));
  EXPECT_EQ(lerCampo("Data", 51), dao::Valor(QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC)));
  // An UPDATE converts as an INSERT does.
  banco_->Execute("UPDATE Tipos SET Longo = 7.5, Texto = 'x' & Codigo WHERE Codigo = 2", 0);
  // 7.5 rounds to the even 8, and the number 2 from Codigo joins 'x' as text.
  EXPECT_EQ(lerCampo("Longo", 2), dao::Valor(8));
  EXPECT_EQ(lerCampo("Texto", 2), dao::Valor("x2"));
  // A double-quoted item in a select list is the text itself, not a column called texto.
  EXPECT_EQ(
      banco_->OpenRecordset("SELECT \"texto\" AS v FROM Tipos", dao::dbOpenSnapshot, 0)->valor(0),
      dao::Valor("texto"));
}

// Another program that writes the file with a stock SQLite, without the engine's
// functions or text order, meets the same refusals.
TEST_F(RecusasJetTeste, OutroProgramaNaoPassaPelasVerificacoes) {
  // Closing the engine first leaves the file to a bare sqlite3 handle, so every refusal below
  // comes from what the file itself stores and not from the engine's code.
  banco_->Close();
  sqlite3* bruto = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(caminho("Tipos.mdb")).constData(), &bruto), SQLITE_OK);
  struct Caso {
    const char* sql;
    const char* mensagem;  // the start of SQLite's message; null when accepted
  } casos[] = {
      {"INSERT INTO Tipos (Codigo, Inteiro) VALUES (30, 70000)", "3349 Estouro de campo"},
      {"INSERT INTO Tipos (Codigo, Texto) VALUES (30, 'abcdef')", "3163 O campo é pequeno"},
      {"INSERT INTO Tipos (Codigo, Longo) VALUES (30, 'abc')", "3464 Tipo de dados"},
      {"INSERT INTO Tipos (Codigo, Longo) VALUES (30, 2.5)", "3464 Tipo de dados"},
      {"INSERT INTO Tipos (Codigo, Data) VALUES (30, '2024-01-01')", "3464 Tipo de dados"},
      {"INSERT INTO Tipos (Codigo, SimNao) VALUES (30, 1)", "3464 Tipo de dados"},
      {"INSERT INTO Tipos (Codigo, Byte) VALUES (30, X'00')", "3464 Tipo de dados"},
      {"INSERT INTO Tipos (Texto) VALUES ('a')", "3058 O índice ou a chave"},
      {"INSERT INTO Exige (Codigo) VALUES (5)", "3314 O campo 'Exige.Nome'"},
      {"UPDATE Tipos SET Moeda = 1e20", "3349 Estouro de campo"},
      {"UPDATE Tipos SET SimNao = 'Sim'", "3464 Tipo de dados"},
      {"INSERT INTO Tipos (Codigo, Longo, Data, SimNao) VALUES (31, '42', 45000.5, -1)", nullptr},
      {"UPDATE Tipos SET Texto = 'fghij' WHERE Codigo = 31", nullptr},
  };
  // Raw writes get no conversion: 2.5 into Longo and 1 into SimNao are refused although the engine
  // converts both, while text '42', a day number 45000.5 and -1 for yes are stored as given.
  for (const Caso& caso : casos) {
    // A refused case must end in SQLITE_CONSTRAINT with an error text that starts with Jet's
    // number and message. An accepted case must return SQLITE_OK, and its errmsg is printed only
    // to explain a failure.
    const int resultado = sqlite3_exec(bruto, caso.sql, nullptr, nullptr, nullptr);
    if (!caso.mensagem) {
      EXPECT_EQ(resultado, SQLITE_OK) << caso.sql << ": " << sqlite3_errmsg(bruto);
      continue;
    }
    EXPECT_EQ(resultado, SQLITE_CONSTRAINT) << caso.sql;
    EXPECT_TRUE(
        QString::fromUtf8(sqlite3_errmsg(bruto)).startsWith(QString::fromUtf8(caso.mensagem)))
        << caso.sql << ": " << sqlite3_errmsg(bruto);
  }
  // Only the two seeded rows and row 31 may exist, so a count of 3 proves no refused insert left a
  // row, and the sum 10 + 20 + 42 = 72 holds only if Longo kept '42' as a number.
  sqlite3_stmt* contagem = nullptr;
  sqlite3_prepare_v2(bruto, "SELECT count(*), sum(Longo) FROM Tipos", -1, &contagem, nullptr);
  ASSERT_EQ(sqlite3_step(contagem), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(contagem, 0), 3);
  EXPECT_EQ(sqlite3_column_int(contagem, 1), 72);  // '42' stored as the number
  sqlite3_finalize(contagem);
  sqlite3_close(bruto);
}

// A structure change writes the checks again for what the table has become.
TEST_F(RecusasJetTeste, TabelaNovaTemAsVerificacoesQueOCatalogoDa) {
  // Written from the definition when the table is made, they are those written again from the
  // catalogue by a later change (a default value, which no check uses).
  const auto gatilhos = [&] {
    // Opens the file read-only beside the engine's handle and lists every trigger's name and SQL
    // sorted by name, so two listings compare as text. If the open fails, the text stays empty.
    sqlite3* bruto = nullptr;
    QString texto;
    if (sqlite3_open_v2(QFile::encodeName(caminho("Tipos.mdb")).constData(), &bruto,
                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* lista = nullptr;
      sqlite3_prepare_v2(bruto,
                         "SELECT name, sql FROM sqlite_schema WHERE type = 'trigger' ORDER BY name",
                         -1, &lista, nullptr);
      while (sqlite3_step(lista) == SQLITE_ROW)
        texto +=
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lista, 0))) + ": " +
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lista, 1))) + "\n";
      sqlite3_finalize(lista);
    }
    sqlite3_close(bruto);
    return texto;
  };
  const QString criados = gatilhos();
  // Each table must have both triggers named here, and the primary key's null check must raise
  // Jet's number through RAISE(ABORT).
  for (const char* nome : {"vavad_alteracao_Exige", "vavad_alteracao_Tipos", "vavad_inclusao_Exige",
                           "vavad_inclusao_Tipos"})
    EXPECT_TRUE(criados.contains(QString(nome) + ": CREATE TRIGGER")) << nome;
  EXPECT_TRUE(criados.contains("WHEN NEW.\"Codigo\" IS NULL THEN RAISE(ABORT, '3058 "))
      << criados.toStdString();
  // Setting a default value rewrites the triggers from the catalogue. Because no check uses
  // defaults, the rewritten triggers must match those written when the tables were made, text for
  // text.
  banco_->definirValorPadrao("Tipos", "Longo", "7");
  banco_->definirValorPadrao("Exige", "Codigo", "7");
  EXPECT_EQ(gatilhos(), criados);
}

TEST_F(RecusasJetTeste, CampoComEspacoNoNomeGuardaOIndice) {
  // A key or indexed field named with spaces (as Access names them: "Asset No") is the whole
  // name, not its first word.
  for (const char* sql : {"CREATE TABLE Bens ([Numero do bem] TEXT(5), [Valor pago] CURRENCY, "
                          "CONSTRAINT PrimaryKey PRIMARY KEY ([Numero do bem]))",
                          "CREATE INDEX PorValor ON Bens ([Valor pago] DESC)",
                          "INSERT INTO Bens ([Numero do bem], [Valor pago]) VALUES ('A1', 10)"})
    banco_->Execute(sql, dao::dbFailOnError);
  // These refusals happen only if the bracketed name is resolved whole: a null or missing value
  // for the key [Numero do bem], and dropping [Valor pago] while the PorValor index still uses it.
  const struct {
    const char* sql;
    long numero;
  } casos[] = {
      {"INSERT INTO Bens ([Valor pago]) VALUES (20)", 3058},
      {"UPDATE Bens SET [Numero do bem] = Null", 3058},
      {"ALTER TABLE Bens DROP COLUMN [Valor pago]", 3280},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(numeroDaFalha([&] { banco_->Execute(c.sql, dao::dbFailOnError); }), c.numero);
  }
  // The refusals must leave the one seeded row exactly as it was.
  auto rs = banco_->OpenRecordset("SELECT [Numero do bem], [Valor pago] FROM Bens",
                                  dao::dbOpenSnapshot, 0);
  ASSERT_FALSE(rs->Eof());
  EXPECT_EQ(rs->valor(0).toString(), "A1");
  EXPECT_DOUBLE_EQ(rs->valor(1).toDouble(), 10.0);
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());
}

// Each structure change must rebuild the file's checks. The added Curto is limited at once,
// dropping Inteiro and widening Texto must leave no stale check behind, and after the rename a
// bare SQLite handle still meets the checks on Tipos2.
TEST_F(RecusasJetTeste, MudancaDeEstruturaRenovaAsVerificacoes) {
  banco_->Execute("ALTER TABLE Tipos ADD COLUMN Curto TEXT(2)", 0);
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->Execute("INSERT INTO Tipos (Codigo, Curto) VALUES (40, 'abc')", 0);
            }),
            3163);
  banco_->Execute("ALTER TABLE Tipos DROP COLUMN Inteiro", 0);
  banco_->Execute("ALTER TABLE Tipos ALTER COLUMN Texto TEXT(10)", 0);
  banco_->Execute("INSERT INTO Tipos (Codigo, Texto) VALUES (41, 'abcdefghij')", 0);
  banco_->renomearTabela("Tipos", "Tipos2");
  banco_->Close();
  sqlite3* bruto = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(caminho("Tipos.mdb")).constData(), &bruto), SQLITE_OK);
  // Eleven characters exceed the widened ten and are refused by the file's own triggers with no
  // engine running, while a two-character Curto still goes in under the renamed table.
  EXPECT_EQ(sqlite3_exec(bruto, "INSERT INTO Tipos2 (Codigo, Texto) VALUES (42, 'abcdefghijk')",
                         nullptr, nullptr, nullptr),
            SQLITE_CONSTRAINT);
  EXPECT_EQ(sqlite3_exec(bruto, "INSERT INTO Tipos2 (Codigo, Curto) VALUES (43, 'ab')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(bruto);
}
