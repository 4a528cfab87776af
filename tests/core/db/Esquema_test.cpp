/*
 * The Est_* calls queue table, field and index changes on Camada_BaseDados, ESTRUTURA_Executar
 * runs the queue, and Estrutura_Pendentes counts what it still holds. The fixture creates a file
 * opened with a password in its connect string, holding two tables, the second with one row whose
 * Descricao is NULL, and binds the layer to it. The helpers read back through the layer's own
 * BancoDados connection: rows, field definitions, index definitions, the number of a refused
 * statement and SQLite's integrity check. Two tests also open the same file directly with the
 * sqlite3 library, once to hold a write lock and once to rewrite the catalogue.
 */
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/MotorJet.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QFile>

#include <sqlite3.h>

using plataforma::Icone;
using plataforma::Resposta;

// Schema changes queued on the layer and run on a real file of the embedded engine; after
// each run the file's data, its catalogue (as the table definitions tell it) and its checks
// are looked at.
class EsquemaTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    DBEngine().SetOption(jet::MotorJet::dbLockDelay, 5);
    // The same connect string is given to BASE_Definir below and again when
    // IndiceQueNaoAceitaNulos reopens the file.
    auto banco = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox");
    banco->Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN INTEGER, VERSAO TEXT(20))", 0);
    banco->Execute("INSERT INTO TABELA_CONFIG VALUES (1, '11.1.1')", 0);
    banco->Execute(
        "CREATE TABLE Tabela_Pro (Codigo TEXT(20) CONSTRAINT PrimaryKey PRIMARY KEY, "
        "Descricao TEXT(50), Estoque TEXT(10))",
        0);
    banco->Execute("INSERT INTO Tabela_Pro VALUES ('1', 'Caneta', '12')", 0);
    // This row's NULL Descricao is what later takes the new default and blocks a primary key and a
    // DISALLOW NULL index on Descricao.
    banco->Execute("INSERT INTO Tabela_Pro VALUES ('2', NULL, '300')", 0);
    // The engine's own handle is released before the layer opens the same path.
    banco.reset();
    QString local = caminho("Zenfa.mdb");
    camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                        abertura::SemDadosOriginais, abertura::ManterSenha,
                        abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    // Every test relies on the layer being bound; stop here if opening failed.
    ASSERT_EQ(camada.ErroNumero, 0);
  }
  void TearDown() override {
    // The layer's connection is dropped before the base fixture's own teardown runs.
    camada.BancoDados.reset();
    TesteComPlataforma::TearDown();
  }

  // Rows as "a|b|c", read through the engine.
  QStringList linhas(const QString& sql) {
    QStringList r;
    auto rs = camada.BancoDados->OpenRecordset(sql, dao::dbOpenSnapshot, 0);
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList colunas;
      for (int c = 0; c < rs->FieldCount(); ++c) {
        const dao::Valor v = rs->valor(c);
        // NULL is written out so a null stays distinct from an empty text in the expected lists.
        colunas << (v.isNull() ? "NULL" : v.toString());
      }
      r << colunas.join('|');
    }
    return r;
  }
  // Fields as "NAME type size default".
  QStringList campos(const QString& tabela) {
    QStringList r;
    for (const dao::Campo& c : camada.BancoDados->TableDef(tabela).Fields)
      r << QString("%1 %2 %3 %4").arg(c.Name).arg(c.Type).arg(c.Size).arg(c.DefaultValue);
    return r;
  }
  // Indexes as "NAME(fields) P U I".
  QStringList indices(const QString& tabela) {
    QStringList r;
    for (const dao::Indice& i : camada.BancoDados->TableDef(tabela).Indexes)
      r << QString("%1(%2)%3%4%5")
               .arg(i.Name, i.Fields.join(','), i.Primary ? " P" : "", i.Unique ? " U" : "",
                    i.IgnoreNulls ? " I" : "");
    // Sorted, so the expectations do not depend on the order in which the catalogue lists indexes.
    r.sort();
    return r;
  }
  // dbFailOnError makes a refused statement throw Falha; its number is returned, or 0 when the
  // statement ran.
  long falhaDe(const QString& sql) {
    try {
      camada.BancoDados->Execute(sql, dao::dbFailOnError);
    } catch (const Falha& f) {
      return f.numero();
    }
    return 0;
  }
  // First cell of SQLite's integrity check, which reads "ok" when the file is consistent.
  QString integridade() {
    return camada.BancoDados->OpenRecordset("PRAGMA integrity_check", dao::dbOpenSnapshot, 0)
        ->valor(0)
        .toString();
  }

  Camada_BaseDados camada;
};

// One queue with every kind of change, run once; it must end with no message, an empty queue, the
// new definitions in the catalogue, the rows intact and the constraints enforced by the file.
TEST_F(EsquemaTeste, CadaOperacaoMudaOArquivoEMantemOsDados) {
  camada.Est_Tabela_Criar("Tabela_Lote", "Codigo LONG, Nome TEXT(30)", false);
  camada.Est_Campo_Criar("Tabela_Pro", "Preco CURRENCY", false);
  camada.Est_Campo_AlterarValorPadrao("Tabela_Pro", "Descricao", "Sem nome", true, false);
  camada.Est_Campo_AlterarTamanho("Tabela_Pro", "Descricao", 80, false);
  camada.Est_Indice_Criar("Tabela_Pro", "Descricao", "IX_Descricao", true, false, false);
  camada.Est_Indice_AlterarNome("Tabela_Pro", "IX_Descricao", "IX_Nome", false);
  // Tables change first, then fields, then indexes: the field is already in the renamed table.
  camada.Est_Campo_AlterarNome("Tabela_Lotes", "Nome", "Apelido", false);
  camada.Est_Tabela_AlterarNome("Tabela_Lote", "Tabela_Lotes", false);
  // Eight calls give eight pending items, including the field rename queued before its table's
  // rename.
  EXPECT_EQ(camada.Estrutura_Pendentes(), 8);
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);

  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(camada.Estrutura_Pendentes(), 0);
  EXPECT_EQ(campos("Tabela_Lotes"), (QStringList{"Codigo 4 4 ", "Apelido 10 30 "}));
  EXPECT_EQ(campos("Tabela_Pro"), (QStringList{"Codigo 10 20 ", "Descricao 10 80 Sem nome",
                                               "Estoque 10 10 ", "Preco 5 8 "}));
  EXPECT_EQ(indices("Tabela_Pro"), (QStringList{"IX_Nome(Descricao) U", "PrimaryKey(Codigo) P U"}));
  // The rows are all there; the one without a description took the new default.
  EXPECT_EQ(linhas("SELECT Codigo, Descricao, Estoque, Preco FROM Tabela_Pro ORDER BY Codigo"),
            (QStringList{"1|Caneta|12|NULL", "2|Sem nome|300|NULL"}));
  // The checks follow the changed table: the new size and the unique index refuse.
  EXPECT_EQ(falhaDe("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('3', '" + QString(81, 'x') +
                    "')"),
            3163);
  EXPECT_EQ(falhaDe("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('3', 'Caneta')"), 3022);
  EXPECT_EQ(falhaDe("INSERT INTO Tabela_Pro (Codigo, Preco) VALUES ('3', 'abc')"), 3464);
  EXPECT_EQ(falhaDe("INSERT INTO Tabela_Lotes (Codigo, Apelido) VALUES (1, 'a')"), 0);
  EXPECT_EQ(integridade(), "ok");
}

// The same queue twice: the second run finds the table, field and index already made and the
// objects to delete already absent, and must skip them all without a message.
TEST_F(EsquemaTeste, RodarDeNovoPulaOQueJaFoiFeito) {
  const auto enfileirar = [&] {
    camada.Est_Tabela_Criar("Tabela_Lote", "Codigo LONG", false);
    camada.Est_Campo_Criar("Tabela_Pro", "Preco CURRENCY", false);
    camada.Est_Indice_Criar("Tabela_Pro", "Descricao", "IX_Descricao", false, false, false);
    camada.Est_Indice_Deletar("Tabela_Pro", "IX_Nenhum", false);
    camada.Est_Campo_Deletar("Tabela_Pro", "Nenhum", false);
    camada.Est_Tabela_Deletar("Tabela_Nenhuma", false);
  };
  for (int vez = 1; vez <= 2; ++vez) {
    enfileirar();
    camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
    EXPECT_TRUE(plataforma_->mensagens.isEmpty()) << vez;
    EXPECT_EQ(camada.Estrutura_Pendentes(), 0) << vez;
  }
  EXPECT_EQ(indices("Tabela_Pro"),
            (QStringList{"IX_Descricao(Descricao)", "PrimaryKey(Codigo) P U"}));
  EXPECT_EQ(integridade(), "ok");
}

// A rename already made finds its source gone, or its new name taken: both are skipped and
// nothing changes.
TEST_F(EsquemaTeste, RenomearDeNovoPulaSemMudarNada) {
  // These existing indexes make IX_Estoque a taken name for the index rename below.
  QString sql = "CREATE INDEX IX_Descricao ON Tabela_Pro (Descricao)";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::SemIdioma,
                          camada::TempoLimite);
  sql = "CREATE INDEX IX_Estoque ON Tabela_Pro (Estoque)";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::SemIdioma,
                          camada::TempoLimite);
  camada.Est_Tabela_AlterarNome("Tabela_Nenhuma", "Tabela_Outra", false);
  // Renaming onto a name already in use, here another table and below a field and an index, is
  // skipped just like a rename whose source is missing.
  camada.Est_Tabela_AlterarNome("Tabela_Pro", "TABELA_CONFIG", false);
  camada.Est_Campo_AlterarNome("Tabela_Pro", "Nenhum", "Outro", false);
  camada.Est_Campo_AlterarNome("Tabela_Pro", "Estoque", "Descricao", false);
  camada.Est_Indice_AlterarNome("Tabela_Pro", "IX_Nenhum", "IX_Outro", false);
  camada.Est_Indice_AlterarNome("Tabela_Pro", "IX_Descricao", "IX_Estoque", false);
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(camada.Estrutura_Pendentes(), 0);
  EXPECT_EQ(campos("Tabela_Pro"),
            (QStringList{"Codigo 10 20 ", "Descricao 10 50 ", "Estoque 10 10 "}));
  EXPECT_EQ(indices("Tabela_Pro"), (QStringList{"IX_Descricao(Descricao)", "IX_Estoque(Estoque)",
                                                "PrimaryKey(Codigo) P U"}));
  EXPECT_EQ(linhas("SELECT count(*) FROM Tabela_Pro"), QStringList{"2"});
  EXPECT_EQ(integridade(), "ok");
}

// The second item has an unknown type and fails: Preco was already added, the rest was never
// tried, one message names the failing step, and the whole queue of four is kept.
TEST_F(EsquemaTeste, UmaFalhaNoMeioParaAFilaEDizOQueFalhou) {
  camada.Est_Campo_Criar("Tabela_Pro", "Preco CURRENCY", false);
  camada.Est_Campo_Criar("Tabela_Pro", "Peso TIPO_ERRADO", false);
  camada.Est_Campo_Criar("Tabela_Pro", "Marca TEXT(20)", false);
  camada.Est_Indice_Criar("Tabela_Pro", "Marca", "IX_Marca", false, false, false);
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);

  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  const QString& texto = plataforma_->mensagens[0].texto;
  EXPECT_TRUE(texto.startsWith("Ocorreu o erro 3292 na ATUALIZAÇÃO da base de dados (Access). "))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains("Criando Campo\r\n\tTabela: Tabela_Pro\r\n\tCampo: Peso TIPO_ERRADO"))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains("(Camada_BaseDados.ESTRUTURA_Executar)"));
  EXPECT_EQ(camada.ErroNumero, 3292);
  // What ran stays; what did not stays queued, told apart by Est_Campo_Criado.
  EXPECT_TRUE(camada.Est_Campo_Criado(0, "Tabela_Pro", "Preco CURRENCY"));
  EXPECT_FALSE(camada.Est_Campo_Criado(0, "Tabela_Pro", "Peso TIPO_ERRADO"));
  EXPECT_FALSE(camada.Est_Campo_Criado(0, "Tabela_Pro", "Marca TEXT(20)"));
  EXPECT_FALSE(camada.Est_Indice_Criado(0, "Tabela_Pro", "IX_Marca"));
  EXPECT_EQ(camada.Estrutura_Pendentes(), 4);
  // The three original fields plus Preco.
  EXPECT_EQ(campos("Tabela_Pro").size(), 4);
  EXPECT_EQ(integridade(), "ok");
}

// A unique primary index on Descricao replaces PrimaryKey. The first run fails on the NULL row and
// leaves the old key; once that row has a value, the kept queue runs again and succeeds.
TEST_F(EsquemaTeste, UmaChavePrimariaNovaTomaOLugarDaAnterior) {
  camada.Est_Indice_Criar("Tabela_Pro", "Descricao", "PK_Descricao", true, true, false);
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  // The row without a description cannot be in a primary key.
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(camada.ErroNumero, 3058);
  EXPECT_EQ(indices("Tabela_Pro"), QStringList{"PrimaryKey(Codigo) P U"});

  plataforma_->mensagens.clear();
  QString sql = "UPDATE Tabela_Pro SET Descricao = 'Lápis' WHERE Codigo = '2'";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::SemIdioma,
                          camada::TempoLimite);
  // No Est_ call is made again: the failed run left the index request queued.
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(indices("Tabela_Pro"), QStringList{"PK_Descricao(Descricao) P U"});
  // Now a row without Descricao is refused by the new primary key.
  EXPECT_EQ(falhaDe("INSERT INTO Tabela_Pro (Codigo) VALUES ('3')"), 3058);
  EXPECT_EQ(integridade(), "ok");
}

// The cases run in order against the same column, each starting from how the previous one left it:
// two refusals leave TEXT(10) and both values; TEXT to LONG keeps 12 and 300; LONG back to TEXT(5)
// keeps them as text.
TEST_F(EsquemaTeste, TrocarOTipoConverteComoJetOuRecusaSemPerderNada) {
  const struct {
    const char* caso;
    const char* alteracao;
    long falha;
    QStringList estoque;
    const char* campo;  // how the field stands afterwards
  } casos[] = {
      {"um número pequeno demais",
       "ALTER TABLE Tabela_Pro ALTER COLUMN Estoque BYTE",
       3349,
       {"12", "300"},
       "Estoque 10 10 "},
      {"um texto curto demais",
       "ALTER TABLE Tabela_Pro ALTER COLUMN Estoque TEXT(2)",
       3163,
       {"12", "300"},
       "Estoque 10 10 "},
      {"textos que são números",
       "ALTER TABLE Tabela_Pro ALTER COLUMN Estoque LONG",
       0,
       {"12", "300"},
       "Estoque 4 4 "},
      {"números que viram texto",
       "ALTER TABLE Tabela_Pro ALTER COLUMN Estoque TEXT(5)",
       0,
       {"12", "300"},
       "Estoque 10 5 "},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(falhaDe(c.alteracao), c.falha) << c.caso;
    EXPECT_EQ(linhas("SELECT Estoque FROM Tabela_Pro ORDER BY Codigo"), c.estoque) << c.caso;
    EXPECT_EQ(campos("Tabela_Pro").last(), c.campo) << c.caso;
  }
  EXPECT_EQ(campos("Tabela_Pro").last(), "Estoque 10 5 ");
  EXPECT_EQ(falhaDe("UPDATE Tabela_Pro SET Descricao = 'x' WHERE Codigo = '1'"), 0);
  // A text that is not a date cannot become DATE; the refusal leaves both values, including the
  // NULL, as they were.
  EXPECT_EQ(falhaDe("ALTER TABLE Tabela_Pro ALTER COLUMN Descricao DATE"), 3421);
  EXPECT_EQ(linhas("SELECT Descricao FROM Tabela_Pro ORDER BY Codigo"), (QStringList{"x", "NULL"}));
  EXPECT_EQ(integridade(), "ok");
}

// A second connection holds a write lock; the layer must ask once whether to retry, the scripted
// answer is Repetir, and the message callback releases the lock so the retry runs the whole queue.
TEST_F(EsquemaTeste, BaseOcupadaPerguntaERepeteAFila) {
  camada.Est_Campo_Criar("Tabela_Pro", "Preco CURRENCY", false);
  camada.Est_Campo_Criar("Tabela_Pro", "Peso DOUBLE", false);
  // Another program writes to the file until the question is answered.
  sqlite3* outro = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(caminho("Zenfa.mdb")).constData(), &outro), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's reserved lock at once, so the layer's writes meet a busy file.
  ASSERT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Runs when the layer shows its question, freeing the file for the retry that the answer asks
  // for.
  plataforma_->aoMostrarMensagem = [&](const plataforma::Mensagem&) {
    sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
  };
  plataforma_->respostas = {Resposta::Repetir};
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  sqlite3_close(outro);

  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "As modificações na base de dados não puderam ser efetuadas pois a base de dados está "
            "ocupada!\r\n\r\nGostaria de tentar fazer a operação novamente?");
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);
  EXPECT_EQ(plataforma_->mensagens[0].botoes, plataforma::Botoes::RepetirCancelar);
  EXPECT_EQ(camada.Estrutura_Pendentes(), 0);
  // The three original fields plus Preco and Peso: both items ran after the retry.
  EXPECT_EQ(campos("Tabela_Pro").size(), 5);
}

// IX_Descricao already exists without being unique, while the queue wants it unique. The check
// drops the nonconforming index at once and explains why in texto; ESTRUTURA_Executar then creates
// it anew with the wanted settings, alongside IX_Estoque.
TEST_F(EsquemaTeste, IndiceDiferenteDoQueSeQuerECriadoDeNovo) {
  QString sql = "CREATE INDEX IX_Descricao ON Tabela_Pro (Descricao)";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::SemIdioma,
                          camada::TempoLimite);
  camada.Est_Indice_Criar("Tabela_Pro", "Estoque", "IX_Estoque", false, false, false);
  camada.Est_Indice_Criar("Tabela_Pro", "Descricao", "IX_Descricao", true, false, false);
  QString texto;
  camada.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(texto);
  EXPECT_EQ(texto,
            "Deletar Índice não conforme. (Tabela_Pro.IX_Descricao) - {Unique: Verdadeiro; "
            "Primario: Falso; IgnoreNulls: Falso} => Unique: Falso <> Verdadeiro");
  EXPECT_EQ(indices("Tabela_Pro"), QStringList{"PrimaryKey(Codigo) P U"});
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  EXPECT_EQ(indices("Tabela_Pro"), (QStringList{"IX_Descricao(Descricao) U", "IX_Estoque(Estoque)",
                                                "PrimaryKey(Codigo) P U"}));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

// A static mapping, needing no fixture or file: lowercase "byte" is mapped too, a TEXT without
// size becomes 255 characters, and a definition without a field name keeps only the mapped type.
TEST(Est_TrocarTipoCampo, TiposDoJetParaOSqlServer) {
  const struct {
    const char* jet;
    const char* servidor;
  } casos[] = {
      {"NOME TEXT(50)", "NOME NVARCHAR(50)"},
      {"OBS MEMO", "OBS NVARCHAR(MAX)"},
      {"B byte", "B TINYINT"},
      {"I INTEGER", "I SMALLINT"},
      {"L LONG", "L INT"},
      {"S SINGLE", "S REAL"},
      {"D DOUBLE", "D FLOAT"},
      {"DT DATE", "DT DATETIME"},
      {"DH DATETIME", "DH DATETIME"},
      {"V CURRENCY", "V MONEY"},
      {"CODIGO COUNTER", "CODIGO INT IDENTITY(1,1) NOT NULL"},
      {"ATIVO YESNO", "ATIVO BIT"},
      {"CODIGO LONG NOT NULL", "CODIGO BIT"},
      {"TEXT(10)", "NVARCHAR(10)"},
      {"NOME TEXT", "NOME NVARCHAR(255)"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Camada_BaseDados::Est_TrocarTipoCampo(c.jet), c.servidor) << c.jet;
}

TEST_F(EsquemaTeste, IndiceQueNaoAceitaNulos) {
  // A file written before indexes could refuse nulls: its catalogue gains the flag when an
  // index first needs it.
  camada.BancoDados.reset();
  {
    // The layer's connection was closed above, so this raw handle changes the catalogue table
    // alone.
    sqlite3* bruto = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(caminho("Zenfa.mdb")).constData(), &bruto), SQLITE_OK);
    // Only for the schema to parse while the column goes: no text is compared here.
    sqlite3_create_collation(bruto, "VAVAD_JET", SQLITE_UTF8, nullptr,
                             [](void*, int, const void*, int, const void*) { return 0; });
    // The error text is printed if SQLite refuses the change.
    ASSERT_EQ(sqlite3_exec(bruto, "ALTER TABLE vavad_indices DROP COLUMN requerido", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(bruto);
    sqlite3_close(bruto);
  }
  QString local = caminho("Zenfa.mdb");
  // The layer reopens the changed file; the existing primary key must still read back.
  camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                      abertura::SemDadosOriginais, abertura::ManterSenha,
                      abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  EXPECT_EQ(indices("Tabela_Pro"), QStringList{"PrimaryKey(Codigo) P U"});

  // The row without a description stops the index on it.
  EXPECT_EQ(falhaDe("CREATE INDEX IX_Descricao ON Tabela_Pro (Descricao) WITH DISALLOW NULL"),
            3058);
  // Estoque has a value on both rows, so this index is created and reads back as Required.
  EXPECT_EQ(falhaDe("CREATE INDEX IX_Estoque ON Tabela_Pro (Estoque) WITH DISALLOW NULL"), 0);
  bool requerido = false;
  for (const dao::Indice& i : camada.BancoDados->TableDef("Tabela_Pro").Indexes)
    if (i.Name == "IX_Estoque") requerido = i.Required;
  EXPECT_TRUE(requerido);
  // From here IX_Estoque refuses any row without Estoque, on insert and on update, while a row
  // with it goes in.
  EXPECT_EQ(falhaDe("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('3', 'Lápis')"), 3058);
  EXPECT_EQ(falhaDe("INSERT INTO Tabela_Pro (Codigo, Estoque) VALUES ('3', '1')"), 0);
  EXPECT_EQ(falhaDe("UPDATE Tabela_Pro SET Estoque = NULL WHERE Codigo = '1'"), 3058);
  EXPECT_EQ(integridade(), "ok");
}
