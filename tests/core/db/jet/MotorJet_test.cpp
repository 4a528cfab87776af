/*
 * Checks the embedded engine against its own database files in the fixture's temporary folder.
 * Each test drives the engine through the data-access objects and compares the error numbers that
 * `numeroDaFalha` returns. Many tests then close the database and read the file again with
 * `bruto`, a separate plain SQLite connection, to confirm what is actually stored on disk. That
 * covers stored values, the lock file, the journal mode and the collation version. The
 * fault-injecting VFS is installed before `criarBanco` and removed with `definirVfs({})` before
 * the file is reopened, so the reopen checks the file and not the injected faults.
 */
#include "core/db/jet/TiposJet.h"
#include "tests/core/db/jet/MotorJetTeste.h"
#include "tests/support/VfsComFalha.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// A raw look at the file, as another SQLite client sees it.
QString bruto(const QString& arquivo, const char* sql) {
  // Opens the file read-only, so these checks never change the file they inspect.
  sqlite3* db = nullptr;
  sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  QString resultado;
  // Returns only the first column of the first row. A failed prepare or step, including a query
  // that returns no rows, gives "ERRO: " plus SQLite's message, and tests check for that with
  // `startsWith("ERRO")`.
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  else
    resultado = "ERRO: " + QString::fromUtf8(sqlite3_errmsg(db));
  // `sqlite3_finalize` and `sqlite3_close` both accept null handles, so every path, including a
  // failed open or prepare, reaches this cleanup.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return resultado;
}

}  // namespace

TEST_F(MotorJetTeste, AberturaRecusaOQueNaoEBancoComONumeroDoJet) {
  {
    // The inner block destroys this handle before the open cases run, so none of the cases below
    // meets a database that this test still holds open.
    auto banco = criarBanco("Zenfa.mdb", ";pwd=vintebox");
    banco->Execute("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('1', 'Caneta')", 0);
  }
  QFile texto(caminho("texto.mdb"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  texto.write(QByteArray(8192, 'x'));
  texto.close();
  // The copy is cut to 100 bytes, so the file starts like a database but is missing its pages;
  // even the right password must give 3049 for it.
  QFile::copy(caminho("Zenfa.mdb"), caminho("cortado.mdb"));
  QFile cortado(caminho("cortado.mdb"));
  ASSERT_TRUE(cortado.open(QIODevice::ReadWrite));
  cortado.resize(100);
  cortado.close();

  // The cases show that a missing file, a non-database file, a truncated file and a wrong or
  // absent password each get their own number. They also show that the password key is matched
  // regardless of case and that a type prefix before the first ';' is ignored.
  struct Caso {
    const char* arquivo;
    const char* connect;
    long numero;
  } casos[] = {
      {"nao_ha.mdb", "", 3024},
      {"texto.mdb", "", 3343},
      {"cortado.mdb", ";pwd=vintebox", 3049},
      {"Zenfa.mdb", ";pwd=errada", 3031},
      {"Zenfa.mdb", "", 3031},
      {"Zenfa.mdb", ";PWD=vintebox", 0},
      {"Zenfa.mdb", "MS Access;pwd=vintebox", 0},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(numeroDaFalha([&] {
                motor_.OpenDatabase(caminho(caso.arquivo), dao::Compartilhado, dao::LeituraEscrita,
                                    caso.connect);
              }),
              caso.numero)
        << caso.arquivo << " " << caso.connect;
  // Creating over an existing file is refused with 3204, so the engine does not overwrite an
  // existing database.
  EXPECT_EQ(numeroDaFalha([&] { motor_.CreateDatabase(caminho("Zenfa.mdb"), {}); }), 3204);
  auto banco = motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita,
                                   ";pwd=vintebox");
  EXPECT_EQ(
      banco->OpenRecordset("PRAGMA integrity_check", dao::dbOpenSnapshot, 0)->valor(0).toString(),
      "ok");
  banco->Close();
  // Another SQLite client still opens and reads it.
  EXPECT_EQ(bruto(caminho("Zenfa.mdb"), "SELECT Descricao FROM Tabela_Pro"), "Caneta");
}

// RecordsAffected reflects the last Execute: one insert gives 1, the update with no WHERE touches
// both rows and gives 2, and DDL gives 0.
TEST_F(MotorJetTeste, ExecuteContaLinhasEFalhaSemMudarNada) {
  auto banco = criarBanco();
  banco->Execute("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('1', 'Caneta d''água')", 0);
  EXPECT_EQ(banco->RecordsAffected(), 1);
  banco->Execute("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('2', 'Lápis')", 0);
  banco->Execute("UPDATE Tabela_Pro SET Situacao = -1", 0);
  EXPECT_EQ(banco->RecordsAffected(), 2);
  banco->Execute("CREATE TABLE t (x INTEGER)", 0);
  EXPECT_EQ(banco->RecordsAffected(), 0);

  // Each case runs with dbFailOnError. The third case holds two statements and gets 3075, and the
  // count below shows that its DELETE never ran. A bare SELECT passed to Execute gets 3065.
  struct Caso {
    const char* sql;
    long numero;
  } casos[] = {
      {"INSERT INTO Tabela_Pro (Codigo) VALUES ('1')", 3022},  // the key exists
      {"INSERT INTO Tabela_Pro (Codigo) VALUES ('1'", 3134},
      {"UPDATE Tabela_Pro SET Descricao = 'x' WHERE Codigo = '1'; DELETE FROM Tabela_Pro", 3075},
      {"SELECT * FROM Tabela_Pro", 3065},
      {"DELETE FROM Tabela_Nao_Ha", 3078},
      {"UPDATE Tabela_Pro SET Nao_Ha = 1", 3061},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(numeroDaFalha([&] { banco->Execute(caso.sql, dao::dbFailOnError); }), caso.numero)
        << caso.sql;
  // After six refused statements the table still holds exactly the two rows inserted before, and
  // the doubled quote in 'd''água' was stored as a single apostrophe.
  auto rs = banco->OpenRecordset("SELECT Descricao FROM Tabela_Pro ORDER BY Codigo",
                                 dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->RecordCount(), 2);
  // The field name is looked up regardless of case: "descricao" finds Descricao.
  EXPECT_EQ(rs->valor("descricao").toString(), "Caneta d'água");
}

TEST_F(MotorJetTeste, TiposDoJetNoArquivoENaLeitura) {
  auto banco = criarBanco();
  // Opening a plain table name with type 0 gives a table-type recordset.
  auto rs = banco->OpenRecordset("Tabela_Pro", 0, 0);
  EXPECT_EQ(rs->Type(), dao::dbOpenTable);
  rs->AddNew();
  rs->definirValor("Codigo", "007");
  rs->definirValor("Situacao", true);
  rs->definirValor("Preco", 12.5);
  rs->definirValor("Data_Web", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
  rs->Update();
  rs->MoveFirst();
  EXPECT_EQ(rs->valor("Codigo").toString(), "007");
  EXPECT_EQ(rs->valor("Situacao"), dao::Valor(true));
  EXPECT_DOUBLE_EQ(rs->valor("Preco").toDouble(), 12.5);
  // The date reads back as UTC, with the same wall-clock fields that were written.
  EXPECT_EQ(rs->valor("Data_Web").toDateTime(),
            QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC));
  EXPECT_TRUE(rs->valor("Descricao").isNull());
  rs->Close();
  banco->Close();

  // Yes/no is -1, a date the OLE serial number, a code keeps its zeros.
  const QString arquivo = caminho("Zenfa.mdb");
  // The checks below read the raw column values through a plain connection rather than the engine.
  // The date column holds a real number: its whole part counts days, and its fraction is the time
  // of day, 14:07:09 = 50829 s, and 50829 / 86400 = 0.588299 after rounding to six places.
  EXPECT_EQ(bruto(arquivo, "SELECT Situacao FROM Tabela_Pro"), "-1");
  EXPECT_EQ(bruto(arquivo, "SELECT round(Data_Web, 6) FROM Tabela_Pro"), "46086.588299");
  EXPECT_EQ(bruto(arquivo, "SELECT typeof(Codigo) || Codigo FROM Tabela_Pro"), "text007");
  // Comparing Codigo needs the engine's text collation, which a plain connection lacks, so the
  // query must fail instead of silently comparing some other way.
  EXPECT_TRUE(
      bruto(arquivo, "SELECT Codigo FROM Tabela_Pro WHERE Codigo = '007'").startsWith("ERRO"))
      << "a stock client must fail loudly on the engine's text order";
}

TEST_F(MotorJetTeste, DefinicaoDaTabelaResponde) {
  auto banco = criarBanco();
  banco->definirDescricao("Tabela_Pro", "Descricao", "Nome do produto");
  // The lookup "TABELA_PRO" ignores case, and the definition keeps the name as it was created.
  const dao::DefinicaoTabela t = banco->TableDef("TABELA_PRO");
  EXPECT_EQ(t.Name, "Tabela_Pro");
  // Types are compared as raw numbers in creation order. The fields created without a size
  // (yes/no, currency, date) report fixed sizes of 1, 8 and 8.
  struct Esperado {
    const char* nome;
    int tipo, tamanho;
  } esperados[] = {{"Codigo", 10, 20},
                   {"Descricao", 10, 50},
                   {"Situacao", 1, 1},
                   {"Preco", 5, 8},
                   {"Data_Web", 8, 8}};
  ASSERT_EQ(t.Fields.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.Fields[i].Name, esperados[i].nome);
    EXPECT_EQ(t.Fields[i].Type, esperados[i].tipo) << esperados[i].nome;
    EXPECT_EQ(t.Fields[i].Size, esperados[i].tamanho) << esperados[i].nome;
  }
  EXPECT_EQ(t.Fields[1].Description, "Nome do produto");
  ASSERT_EQ(t.Indexes.size(), 1);
  EXPECT_TRUE(t.Indexes[0].Primary);
  // A primary index also reports Unique even though the fixture only set Primary.
  EXPECT_TRUE(t.Indexes[0].Unique);
  EXPECT_EQ(t.Indexes[0].Fields, QStringList{"Codigo"});
  EXPECT_TRUE(banco->nomesTabelas().contains("Tabela_Pro"));
  // The engine's own vavad_ tables are kept out of the table list.
  EXPECT_FALSE(banco->nomesTabelas().join(',').contains("vavad_"));
  EXPECT_EQ(numeroDaFalha([&] { banco->TableDef("Nao_Ha"); }), 3265);
  EXPECT_EQ(banco->Version(), "4.0");
}

TEST_F(MotorJetTeste, MudancasDeEstruturaComSeusNumeros) {
  auto banco = criarBanco();
  banco->Execute("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('1', 'Caneta')", 0);
  dao::Indice porDescricao;
  porDescricao.Name = "Descricao";
  porDescricao.Fields = {"Descricao"};
  dao::Indice outraPrimaria;
  outraPrimaria.Name = "Outra";
  outraPrimaria.Primary = true;
  outraPrimaria.Fields = {"Descricao"};
  dao::DefinicaoTabela repetida;
  repetida.Name = "tabela_pro";
  repetida.Fields = {campo("x", dao::dbLong)};

  // The index is created once here so that the "índice repetido" case below meets an existing
  // name.
  banco->criarIndice("Tabela_Pro", porDescricao);
  struct Caso {
    const char* nome;
    std::function<void()> operacao;
    long numero;
  } casos[] = {
      {"tabela repetida", [&] { banco->criarTabela(repetida); }, 3010},
      {"campo repetido", [&] { banco->criarCampo("Tabela_Pro", campo("CODIGO", dao::dbLong)); },
       3380},
      {"índice repetido", [&] { banco->criarIndice("Tabela_Pro", porDescricao); }, 3375},
      {"segunda chave primária", [&] { banco->criarIndice("Tabela_Pro", outraPrimaria); }, 3283},
      {"excluir tabela que não há", [&] { banco->excluirTabela("Nao_Ha"); }, 3265},
      {"excluir índice que não há", [&] { banco->excluirIndice("Tabela_Pro", "Nao_Ha"); }, 3265},
      {"renomear campo que não há", [&] { banco->renomearCampo("Tabela_Pro", "Nao_Ha", "X"); },
       3265},
  };
  for (const Caso& caso : casos) EXPECT_EQ(numeroDaFalha(caso.operacao), caso.numero) << caso.nome;

  // Changes keep the rows.
  banco->criarCampo("Tabela_Pro", campo("Estoque", dao::dbLong));
  // The default is set after the column exists, so it only fills rows inserted later; the existing
  // row '1' keeps Estoque null.
  banco->definirValorPadrao("Tabela_Pro", "Estoque", "5");
  banco->renomearCampo("Tabela_Pro", "Descricao", "Nome");
  banco->renomearTabela("Tabela_Pro", "Produtos");
  banco->Execute("INSERT INTO Produtos (Codigo, Nome) VALUES ('2', 'Lápis')", 0);
  // Ordered by Codigo: row '1' existed before the changes, and row '2' was inserted after them.
  auto rs = banco->OpenRecordset("SELECT Codigo, Nome, Estoque FROM Produtos ORDER BY Codigo",
                                 dao::dbOpenSnapshot, 0);
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->valor("Nome").toString(), "Caneta");
  EXPECT_TRUE(rs->valor("Estoque").isNull());
  rs->MoveNext();
  EXPECT_EQ(rs->valor("Estoque").toInt(), 5) << "the new default applies to new rows";
  const dao::DefinicaoTabela t = banco->TableDef("Produtos");
  EXPECT_EQ(t.Fields[1].Name, "Nome");
  // The renamed field keeps its original size of 50.
  EXPECT_EQ(t.Fields[1].Size, 50);
  // Two indexes remain: the primary key and the Descricao index, which survived its field being
  // renamed to Nome.
  EXPECT_EQ(t.Indexes.size(), 2);
  EXPECT_EQ(numeroDaFalha([&] { banco->Execute("INSERT INTO Produtos (Codigo) VALUES ('1')", 0); }),
            3022)
      << "the primary index survives the changes";
  banco->excluirTabela("Produtos");
  EXPECT_FALSE(banco->nomesTabelas().contains("Produtos"));
}

TEST_F(MotorJetTeste, ContadorNumeraAsLinhas) {
  auto banco = criarBanco();
  // dbAutoIncrField makes the engine number the rows itself; the inserts give no Codigo and read
  // back 1 and 2, and TableDef still reports the attribute.
  dao::Campo codigo = campo("Codigo", dao::dbLong);
  codigo.Attributes = dao::dbAutoIncrField;
  dao::DefinicaoTabela fluxo;
  fluxo.Name = "TABELA_FLUXO";
  fluxo.Fields = {codigo, campo("CODIGO_FLUXO", dao::dbText, 20)};
  banco->criarTabela(fluxo);
  banco->Execute("INSERT INTO TABELA_FLUXO (CODIGO_FLUXO) VALUES ('-50912399')", 0);
  banco->Execute("INSERT INTO TABELA_FLUXO (CODIGO_FLUXO) VALUES ('-50912499')", 0);
  auto rs = banco->OpenRecordset("SELECT Codigo FROM TABELA_FLUXO ORDER BY Codigo",
                                 dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->valor(0).toInt(), 1);
  rs->MoveNext();
  EXPECT_EQ(rs->valor(0).toInt(), 2);
  EXPECT_EQ(banco->TableDef("TABELA_FLUXO").Fields[0].Attributes & dao::dbAutoIncrField,
            dao::dbAutoIncrField);
}

TEST_F(MotorJetTeste, SenhaNovaSoComASenhaAntiga) {
  auto banco = criarBanco("Zenfa.mdb", ";pwd=sivadung");
  // A wrong old password is refused with 3031 and leaves the current password in place; after the
  // change, only the new password opens the file.
  EXPECT_EQ(numeroDaFalha([&] { banco->NewPassword("errada", "vintebox"); }), 3031);
  banco->NewPassword("sivadung", "vintebox");
  banco->Close();
  EXPECT_EQ(numeroDaFalha([&] {
              motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita,
                                  ";pwd=sivadung");
            }),
            3031);
  EXPECT_NO_THROW(motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita,
                                      ";pwd=vintebox"));
}

TEST_F(MotorJetTeste, TransacoesAbrangemOsBancosAbertos) {
  auto zenfa = criarBanco();
  auto fotos = motor_.CreateDatabase(caminho("Vavad.mdb"), {});
  fotos->Execute("CREATE TABLE tabela_caminho (diretorio TEXT)", 0);

  // A single transaction spans both open databases. The nested BeginTrans/Rollback discards only
  // row '2', and the outer commit keeps row '1' in one file and '/fotos' in the other.
  motor_.BeginTrans();
  zenfa->Execute("INSERT INTO Tabela_Pro (Codigo) VALUES ('1')", 0);
  fotos->Execute("INSERT INTO tabela_caminho VALUES ('/fotos')", 0);
  motor_.BeginTrans();
  zenfa->Execute("INSERT INTO Tabela_Pro (Codigo) VALUES ('2')", 0);
  motor_.Rollback();
  motor_.CommitTrans();
  EXPECT_EQ(zenfa->OpenRecordset("Tabela_Pro", 0, 0)->RecordCount(), 1);
  EXPECT_EQ(fotos->OpenRecordset("tabela_caminho", 0, 0)->RecordCount(), 1);

  // The rollback of a transaction with no nesting undoes the deletes in both files, and a commit
  // with no transaction open then fails with 3219.
  motor_.BeginTrans();
  zenfa->Execute("DELETE FROM Tabela_Pro", 0);
  fotos->Execute("DELETE FROM tabela_caminho", 0);
  motor_.Rollback();
  EXPECT_EQ(zenfa->OpenRecordset("Tabela_Pro", 0, 0)->RecordCount(), 1);
  EXPECT_EQ(fotos->OpenRecordset("tabela_caminho", 0, 0)->RecordCount(), 1);
  EXPECT_EQ(numeroDaFalha([&] { motor_.CommitTrans(); }), 3219);
}

TEST_F(MotorJetTeste, SomenteLeituraRecusaGravar) {
  criarBanco()->Close();
  auto banco =
      motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::SomenteLeitura, {});
  // A read-only open refuses the insert with 3027, and the count confirms that nothing was
  // written.
  EXPECT_EQ(
      numeroDaFalha([&] { banco->Execute("INSERT INTO Tabela_Pro (Codigo) VALUES ('1')", 0); }),
      3027);
  EXPECT_EQ(banco->OpenRecordset("Tabela_Pro", 0, 0)->RecordCount(), 0);
}

TEST_F(MotorJetTeste, FalhaDeDiscoDaONumeroEPreservaOArquivo) {
  // The VFS must be installed before the database is created, so that the file's writes go through
  // it.
  motor_.definirVfs(VfsComFalha::registrar());
  auto banco = criarBanco();
  banco->Execute("INSERT INTO Tabela_Pro (Codigo) VALUES ('1')", 0);
  banco->Execute("CREATE TABLE Notas (Codigo TEXT(10), Texto MEMO)", 0);
  struct Caso {
    int codigo;
    long numero;
  } casos[] = {{VfsComFalha::ErroEscrita, 3043}, {VfsComFalha::DiscoCheio, 3026}};
  // Each case turns on a different write error and expects a different number. A disk error gives
  // 3043 and a full disk gives 3026. Injection is switched off after each case.
  for (const Caso& caso : casos) {
    VfsComFalha::falharEscritas(true, caso.codigo);
    const int antes = VfsComFalha::falhasProvocadas();
    EXPECT_EQ(numeroDaFalha([&] {
                // 200 inserts of 2000 characters each push roughly 400 KB through the VFS, so some
                // write reaches the failing layer. The first failure ends the lambda.
                for (int i = 0; i < 200; ++i)
                  banco->Execute(QString("INSERT INTO Notas (Codigo, Texto) VALUES "
                                         "('x%1', '%2')")
                                     .arg(i)
                                     .arg(QString(2000, 'a')),
                                 0);
              }),
              caso.numero);
    // The failure counter must grow, which proves that the error came from an injected fault and
    // not from something else.
    EXPECT_GT(VfsComFalha::falhasProvocadas(), antes);
    VfsComFalha::falharEscritas(false);
  }
  banco->Close();
  // The file is reopened without the VFS; it must pass the integrity check and still hold row '1'
  // from before the faults.
  motor_.definirVfs({});
  auto reaberto =
      motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita, {});
  auto verificacao = reaberto->OpenRecordset("PRAGMA integrity_check", dao::dbOpenSnapshot, 0);
  EXPECT_EQ(verificacao->valor(0).toString(), "ok");
  auto um = reaberto->OpenRecordset("SELECT Codigo FROM Tabela_Pro WHERE Codigo = '1'",
                                    dao::dbOpenSnapshot, 0);
  EXPECT_EQ(um->RecordCount(), 1);
}

TEST_F(MotorJetTeste, MudancaDeEstruturaQueNaoSeGravaEDesfeita) {
  motor_.definirVfs(VfsComFalha::registrar());
  auto banco = criarBanco();
  dao::DefinicaoTabela notas;
  notas.Name = "Notas";
  notas.Fields = {campo("Codigo", dao::dbText, 10), campo("Nota", dao::dbLong)};
  // The change is written when it ends: that is where a full disk meets it.
  for (const auto& [codigo, numero] :
       {std::pair{VfsComFalha::DiscoCheio, 3026L}, std::pair{VfsComFalha::ErroEscrita, 3043L}}) {
    VfsComFalha::falharEscritas(true, codigo);
    EXPECT_EQ(numeroDaFalha([&] { banco->criarTabela(notas); }), numero);
    VfsComFalha::falharEscritas(false);
    // Nothing of it stays, and the file takes the next change.
    EXPECT_EQ(numeroDaFalha([&] { banco->TableDef("Notas"); }), 3265);
  }
  banco->criarTabela(notas);
  banco->Execute("INSERT INTO Notas (Codigo, Nota) VALUES ('a', 1)", 0);
  EXPECT_EQ(banco->TableDef("Notas").Fields.size(), 2);
}

TEST_F(MotorJetTeste, AbertoGuardaTravaEDiarioDeEscrita) {
  const QString arquivo = caminho("Vavad.mdb");
  auto banco = motor_.CreateDatabase(arquivo, {});
  // An open database has a .ldb file beside it and uses WAL journaling; closing the last handle
  // removes the .ldb file.
  EXPECT_TRUE(QFile::exists(caminho("Vavad.ldb")));
  EXPECT_EQ(bruto(arquivo, "PRAGMA journal_mode"), "wal");
  banco->Close();
  EXPECT_FALSE(QFile::exists(caminho("Vavad.ldb"))) << "the last one out removes the lock file";
}

TEST_F(MotorJetTeste, OrdemDeTextoNovaRefazOsIndices) {
  criarBanco()->Close();
  sqlite3* db = nullptr;
  // The stored collation version is set to '0' through a plain connection, behind the engine's
  // back. Opening the file through the engine must then write the version back as "2".
  sqlite3_open(caminho("Zenfa.mdb").toUtf8().constData(), &db);
  sqlite3_exec(db, "UPDATE vavad_propriedades SET valor = '0' WHERE chave = 'colacao_versao'",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita, {})->Close();
  EXPECT_EQ(bruto(caminho("Zenfa.mdb"),
                  "SELECT valor FROM vavad_propriedades WHERE chave = 'colacao_versao'"),
            "2");
}
