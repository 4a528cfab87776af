/*
 * Runs recordset behavior against a four-row product table that every test starts from. SetUp
 * creates the database and inserts the rows 10 Caneta, 20 Lápis, 30 Borracha and 40 Ábaco;
 * Situacao is -1 for all of them except 20, and the price of row 30 is null. Tests use navigation,
 * editing, Seek, filters and errors on the recordsets, and `codigos` reads the table back through
 * a fresh snapshot to confirm what actually reached it.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

class RecordsetTeste : public MotorJetTeste {
 protected:
  void SetUp() override {
    MotorJetTeste::SetUp();
    banco_ = criarBanco();
    for (const char* valores : {"('10', 'Caneta', -1, 2.5)", "('20', 'Lápis', 0, 1)",
                                "('30', 'Borracha', -1, NULL)", "('40', 'Ábaco', -1, 30)"})
      banco_->Execute(QString("INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Preco) "
                              "VALUES %1")
                          .arg(valores),
                      0);
  }
  // The SQL passed in must return a column named Codigo, because each row is read by that name
  // until Eof.
  QStringList codigos(const QString& sql) {
    auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
    QStringList lidos;
    for (; !rs->Eof(); rs->MoveNext()) lidos << rs->valor("Codigo").toString();
    return lidos;
  }
  std::unique_ptr<dao::BancoDados> banco_;
};

TEST_F(RecordsetTeste, NavegacaoEPosicao) {
  auto rs =
      banco_->OpenRecordset("SELECT * FROM Tabela_Pro ORDER BY Descricao", dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->RecordCount(), 4);
  EXPECT_FALSE(rs->Bof());
  // Sorted by Descricao, the accented "Ábaco" sorts among the A words and comes first, ahead of
  // Borracha.
  EXPECT_EQ(rs->valor("DESCRICAO").toString(), "Ábaco") << "accents after the letters";
  rs->MoveLast();
  EXPECT_EQ(rs->valor(1).toString(), "Lápis");
  // AbsolutePosition counts from zero, so the last of four rows is at 3.
  EXPECT_EQ(rs->AbsolutePosition(), 3);
  const QByteArray marca = rs->Bookmark();
  rs->MoveNext();
  EXPECT_TRUE(rs->Eof());
  // Past the last row, both reading a value and moving further give 3021.
  EXPECT_EQ(numeroDaFalha([&] { rs->valor("Codigo"); }), 3021);
  EXPECT_EQ(numeroDaFalha([&] { rs->MoveNext(); }), 3021);
  rs->setBookmark(marca);
  EXPECT_EQ(rs->valor("Codigo").toString(), "20");
  rs->MoveFirst();
  // MovePrevious from the first row sets Bof and raises no failure.
  rs->MovePrevious();
  EXPECT_TRUE(rs->Bof());
  EXPECT_EQ(numeroDaFalha([&] { rs->valor("Nao_Ha"); }), 3265);
  EXPECT_EQ(rs->Field(1).Type, dao::dbText);
  EXPECT_EQ(rs->Field(1).Size, 50);

  auto vazio =
      banco_->OpenRecordset("SELECT * FROM Tabela_Pro WHERE Codigo = 'x'", dao::dbOpenSnapshot, 0);
  // An empty result sets both Bof and Eof, and MoveFirst on it fails with 3021.
  EXPECT_TRUE(vazio->Eof());
  EXPECT_TRUE(vazio->Bof());
  EXPECT_EQ(vazio->RecordCount(), 0);
  EXPECT_EQ(numeroDaFalha([&] { vazio->MoveFirst(); }), 3021);
}

TEST_F(RecordsetTeste, TextoComparaSemCaixaEComAcentos) {
  // Text equality ignores case ('CANETA' matches Caneta) but not accents ('Abaco' misses Ábaco,
  // while 'ábaco' finds it).
  EXPECT_EQ(codigos("SELECT Codigo FROM Tabela_Pro WHERE Descricao = 'CANETA'"), QStringList{"10"});
  EXPECT_EQ(codigos("SELECT Codigo FROM Tabela_Pro WHERE Descricao = 'Abaco'"), QStringList{});
  EXPECT_EQ(codigos("SELECT Codigo FROM Tabela_Pro WHERE Descricao = 'ábaco'"), QStringList{"40"});
}

TEST_F(RecordsetTeste, DynasetEditaIncluiEExcluiNaTabela) {
  // With type 0, an SQL text gives an updatable dynaset. Its rows are 10, 30 and 40, the ones
  // where Situacao is -1.
  auto rs =
      banco_->OpenRecordset("SELECT * FROM Tabela_Pro WHERE Situacao = -1 ORDER BY Codigo", 0, 0);
  ASSERT_EQ(rs->Type(), dao::dbOpenDynaset);
  ASSERT_TRUE(rs->Updatable());
  rs->Edit();
  rs->definirValor("Descricao", "Caneta azul");
  EXPECT_EQ(rs->valor("Descricao").toString(), "Caneta azul") << "the edit buffer";
  rs->Update();
  rs->MoveNext();
  rs->Delete();
  // After Delete the cursor stays on the deleted row, and reading from it gives 3167.
  EXPECT_EQ(numeroDaFalha([&] { rs->valor("Codigo"); }), 3167);
  rs->MoveNext();
  EXPECT_EQ(rs->valor("Codigo").toString(), "40") << "after a delete the next row follows";
  rs->AddNew();
  rs->definirValor("Codigo", "50");
  rs->definirValor("Descricao", "Régua");
  rs->Update();
  // 3 = 10, 40 and the new 50: the deleted 30 is gone, and the added row joins the dynaset.
  EXPECT_EQ(rs->RecordCount(), 3);
  rs->MoveLast();
  EXPECT_EQ(rs->valor("Descricao").toString(), "Régua");

  EXPECT_EQ(codigos("SELECT Codigo FROM Tabela_Pro ORDER BY Codigo"),
            QStringList({"10", "20", "40", "50"}));
  EXPECT_EQ(codigos("SELECT Codigo FROM Tabela_Pro WHERE Descricao = 'caneta azul'"),
            QStringList{"10"});
}

TEST_F(RecordsetTeste, AtualizacaoRecusadaDeixaTudoComoEstava) {
  auto rs = banco_->OpenRecordset("Tabela_Pro", 0, 0);
  // The cases share one recordset and run in order; each starts with CancelUpdate, which drops the
  // buffer that the failed case before it left.
  struct Caso {
    const char* nome;
    std::function<void()> operacao;
    long numero;
  } casos[] = {
      {"código repetido",
       [&] {
         rs->AddNew();
         rs->definirValor("Codigo", "10");
         rs->Update();
       },
       3022},
      {"texto maior que o campo",
       [&] {
         rs->CancelUpdate();
         rs->Edit();
         // Codigo holds 20 characters, so 21 are refused.
         rs->definirValor("Codigo", QString(21, 'x'));
         rs->Update();
       },
       3163},
      {"data que não é data",
       [&] {
         rs->CancelUpdate();
         rs->Edit();
         rs->definirValor("Data_Web", "31/02/2026");
         rs->Update();
       },
       3421},
      {"texto que não é número",
       [&] {
         rs->CancelUpdate();
         rs->Edit();
         rs->definirValor("Preco", "abc");
         rs->Update();
       },
       3421},
      {"valor além da moeda",
       [&] {
         rs->CancelUpdate();
         rs->Edit();
         rs->definirValor("Preco", 1e20);
         rs->Update();
       },
       3349},
      {"Update sem Edit",
       [&] {
         rs->CancelUpdate();
         // After CancelUpdate no edit is pending, so Update alone gives 3020.
         rs->Update();
       },
       3020},
  };
  for (const Caso& caso : casos) EXPECT_EQ(numeroDaFalha(caso.operacao), caso.numero) << caso.nome;
  // None of the refused updates reached the table.
  EXPECT_EQ(codigos("SELECT Codigo FROM Tabela_Pro ORDER BY Codigo"),
            QStringList({"10", "20", "30", "40"}));
  // The value is refused where it is assigned, and the record keeps what it had.
  rs->MoveFirst();
  rs->Edit();
  // An invalid value is refused at definirValor itself, and the buffer keeps row 10's price of
  // 2.5.
  EXPECT_EQ(numeroDaFalha([&] { rs->definirValor("Preco", "abc"); }), 3421);
  EXPECT_EQ(rs->valor("Preco").toDouble(), 2.5);
  rs->definirValor("Preco", "1,255");  // Brazilian decimal comma; currency keeps 4 decimals
  rs->Update();
  EXPECT_EQ(rs->valor("Preco").toDouble(), 1.255);

  auto instantaneo = banco_->OpenRecordset("Tabela_Pro", dao::dbOpenSnapshot, 0);
  // A snapshot cannot be edited, a join is not updatable, and a computed column refuses assignment
  // with 3164; its type comes back as double.
  EXPECT_EQ(numeroDaFalha([&] { instantaneo->Edit(); }), 3326);
  auto juncao = banco_->OpenRecordset(
      "SELECT a.Codigo, b.Descricao FROM Tabela_Pro a JOIN Tabela_Pro b ON a.Codigo = b.Codigo", 0,
      0);
  EXPECT_FALSE(juncao->Updatable());
  EXPECT_EQ(juncao->RecordCount(), 4);
  auto calculado = banco_->OpenRecordset("SELECT Codigo, Preco * 2 AS Dobro FROM Tabela_Pro", 0, 0);
  calculado->Edit();
  EXPECT_EQ(numeroDaFalha([&] { calculado->definirValor("Dobro", 1); }), 3164);
  EXPECT_EQ(calculado->Field(1).Type, dao::dbDouble);
}

TEST_F(RecordsetTeste, SeekNaTabelaPorIndice) {
  dao::Indice porSituacao;
  porSituacao.Name = "SituacaoDescricao";
  porSituacao.Fields = {"Situacao", "Descricao"};
  banco_->criarIndice("Tabela_Pro", porSituacao);
  auto rs = banco_->OpenRecordset("Tabela_Pro", 0, 0);
  // Seek before any index has been chosen fails with 3019, and an unknown index name fails with
  // 3800.
  EXPECT_EQ(numeroDaFalha([&] { rs->Seek("=", {"10"}); }), 3019);
  EXPECT_EQ(numeroDaFalha([&] { rs->setIndex("Nao_Ha"); }), 3800);
  rs->setIndex("PrimaryKey");

  struct Caso {
    QList<dao::Valor> valores;
    bool achado;
    const char* codigo;
  } casos[] = {
      {{"30"}, true, "30"},
      {{"99"}, false, ""},
  };
  for (const Caso& caso : casos) {
    rs->Seek("=", caso.valores);
    EXPECT_EQ(rs->NoMatch(), !caso.achado);
    if (caso.achado) {
      EXPECT_EQ(rs->valor("Codigo").toString(), caso.codigo);
    }
  }
  rs->Seek("=", {"30"});
  // After a Seek, moves follow the chosen index: from 30 the next row is 40.
  rs->MoveNext();
  EXPECT_EQ(rs->valor("Codigo").toString(), "40") << "moves go on in index order";

  rs->setIndex("SituacaoDescricao");
  // Lápis has Situacao 0, so the first key misses; the second matches although "LÁPIS" differs in
  // case.
  rs->Seek("=", {true, "LÁPIS"});
  EXPECT_TRUE(rs->NoMatch());
  rs->Seek("=", {false, "LÁPIS"});
  ASSERT_FALSE(rs->NoMatch());
  EXPECT_EQ(rs->valor("Codigo").toString(), "20");
  rs->Seek("=", {-1, "null"});
  // No row has Situacao -1 with a null Descricao, so this seek finds nothing.
  EXPECT_TRUE(rs->NoMatch()) << "a \"null\" value seeks a null";

  auto dynaset = banco_->OpenRecordset("SELECT * FROM Tabela_Pro", dao::dbOpenDynaset, 0);
  // Only table-type recordsets take an index; and an SQL text cannot be opened as a table, giving
  // 3219.
  EXPECT_EQ(numeroDaFalha([&] { dynaset->setIndex("PrimaryKey"); }), 3251);
  EXPECT_EQ(numeroDaFalha(
                [&] { banco_->OpenRecordset("SELECT * FROM Tabela_Pro", dao::dbOpenTable, 0); }),
            3219);
}

TEST_F(RecordsetTeste, FiltroEOrdemFazemUmNovoRecordset) {
  auto rs = banco_->OpenRecordset("SELECT * FROM Tabela_Pro", dao::dbOpenDynaset, 0);
  rs->setFilter("Situacao = -1");
  rs->setSort("Descricao DESC");
  // The filter and sort apply only to the recordset opened from `rs`. The Situacao -1 rows come
  // back in descending order: Caneta, Borracha, Ábaco.
  auto filtrado = rs->OpenRecordset(0);
  QStringList lidos;
  for (; !filtrado->Eof(); filtrado->MoveNext()) lidos << filtrado->valor("Descricao").toString();
  EXPECT_EQ(lidos, QStringList({"Caneta", "Borracha", "Ábaco"}));
  EXPECT_EQ(rs->RecordCount(), 4) << "the original keeps its rows";
}

TEST_F(RecordsetTeste, RecordsetDeBancoFechadoFalhaSemQuebrar) {
  auto rs = banco_->OpenRecordset("Tabela_Pro", 0, 0);
  banco_->Close();
  // Once the database is closed, every use of it or of its recordsets fails with 3420, including
  // use after the recordset itself is closed.
  EXPECT_EQ(numeroDaFalha([&] { rs->Edit(); }), 3420);
  EXPECT_EQ(numeroDaFalha([&] { rs->MoveNext(); }), 3420);
  EXPECT_EQ(numeroDaFalha([&] { banco_->Execute("DELETE FROM Tabela_Pro", 0); }), 3420);
  rs->Close();
  EXPECT_EQ(numeroDaFalha([&] { rs->MoveFirst(); }), 3420);
}

TEST_F(RecordsetTeste, MesmaConsultaDepoisDeMudarAEstruturaVeAsColunasNovas) {
  const char* sql = "SELECT * FROM Tabela_Pro WHERE Codigo = '10'";
  EXPECT_EQ(banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0)->FieldCount(), 5);
  banco_->Execute("ALTER TABLE Tabela_Pro ADD COLUMN Estoque LONG", 0);
  banco_->definirDescricao("Tabela_Pro", "Estoque", "Unidades");
  // Opening the same SQL again after ALTER TABLE shows the new sixth column, with its description,
  // and later the size changed to 80.
  auto rs = banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
  ASSERT_EQ(rs->FieldCount(), 6);
  EXPECT_EQ(rs->Field(5).Name, "Estoque");
  EXPECT_EQ(rs->Field(5).Type, dao::dbLong);
  EXPECT_EQ(rs->Field(5).Description, "Unidades");
  banco_->Execute("ALTER TABLE Tabela_Pro ALTER COLUMN Descricao TEXT(80)", 0);
  EXPECT_EQ(banco_->OpenRecordset(sql, dao::dbOpenSnapshot, 0)->Field(1).Size, 80);
}
