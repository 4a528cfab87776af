/*
 * Tests the engine's stored queries, pass-through queries sent to a server, linked tables whose
 * rows come from the server, and copying and deleting a database file. ServidorDeTeste stands in
 * as the server engine: it records every call and answers with a scripted result, with the
 * primary-key columns for a key lookup, or with a scripted failure. The fixture plugs it into the
 * engine, then creates a database holding one Tabela_Pro row. Error outcomes are checked by the
 * number numeroDaFalha returns.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QFile>

namespace {

// Stands for the server: records what reaches it and answers from a script.
class ServidorDeTeste : public dao::MotorServidor {
 public:
  // One entry is kept per call, in order, so tests count the calls or read the last one.
  struct Chamada {
    QString connect, sql;
    int timeout;
    bool retorna;
  };
  // The call is recorded before a scripted failure is thrown, so failing calls show too; a key
  // lookup gets one COLUMN_NAME column with a row per entry of chavePrimaria (no rows when the
  // list is empty), and every other query gets resposta.
  dao::ResultadoServidor executar(const QString& connect, const QString& sql, int timeout,
                                  bool retorna) override {
    chamadas.append({connect, sql, timeout, retorna});
    if (falha) throw *falha;
    if (sql.contains("INFORMATION_SCHEMA.TABLE_CONSTRAINTS")) {
      dao::ResultadoServidor chaves;
      dao::Campo coluna;
      coluna.Name = "COLUMN_NAME";
      chaves.colunas = {coluna};
      for (const QString& chave : chavePrimaria) chaves.linhas.append({chave});
      return chaves;
    }
    return resposta;
  }
  QList<Chamada> chamadas;
  dao::ResultadoServidor resposta;
  // While this is set, every call throws a copy of it, until a test resets it.
  std::optional<dao::FalhaServidor> falha;
  QStringList chavePrimaria;
};

// The tests compare this connect string verbatim with what reaches the server.
const char* const Odbc = "ODBC;DRIVER=SQL Server;SERVER=SRV1;UID=sa;PWD=x;DATABASE=Zenfa";

}  // namespace

class ConsultasTeste : public MotorJetTeste {
 protected:
  // The server engine is in place before the database is created.
  void SetUp() override {
    MotorJetTeste::SetUp();
    motor_.definirMotorServidor(&servidor_);
    banco_ = criarBanco();
    banco_->Execute("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('1', 'Caneta')", 0);
  }
  ServidorDeTeste servidor_;
  std::unique_ptr<dao::BancoDados> banco_;
};

// A new stored query's name is refused when it matches an existing query or a table in any case,
// and both refusals give the same number.
TEST_F(ConsultasTeste, ConsultaGuardadaLocal) {
  banco_->criarConsulta(
      {"Caneta", "SELECT * FROM Tabela_Pro WHERE Descricao = 'caneta'", "", 60, true, {}});
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->criarConsulta({"caneta", "SELECT 1", "", 60, true, {}});
            }),
            3012);
  EXPECT_EQ(numeroDaFalha([&] {
              banco_->criarConsulta({"TABELA_PRO", "SELECT 1", "", 60, true, {}});
            }),
            3012);
  // The stored WHERE compares with 'caneta' yet finds the row stored as 'Caneta', so text equality
  // there ignores case.
  EXPECT_EQ(banco_->OpenRecordset("Caneta", 0, 0)->valor("Codigo").toString(), "1");
  dao::DefinicaoConsulta consulta = banco_->QueryDef("CANETA");
  consulta.SQL = "UPDATE Tabela_Pro SET Descricao = 'Lápis'";
  banco_->alterarConsulta(consulta);
  // Running the query by name runs its altered SQL, which changes one row.
  banco_->Execute("Caneta", dao::dbFailOnError);
  EXPECT_EQ(banco_->RecordsAffected(), 1);
  banco_->excluirConsulta("Caneta");
  EXPECT_TRUE(banco_->nomesConsultas().isEmpty());
  EXPECT_EQ(numeroDaFalha([&] { banco_->QueryDef("Caneta"); }), 3265);
  EXPECT_EQ(numeroDaFalha([&] { banco_->excluirConsulta("Caneta"); }), 3265);
}

// A query with a connect string reaches the server with its SQL, connect string and timeout
// unchanged.
TEST_F(ConsultasTeste, ConsultaDePassagemVaiAoServidor) {
  banco_->criarConsulta(
      {"VavadConsultaPadrao", "SELECT VERSAO FROM TABELA_CONFIG", Odbc, 270, true, {}});
  dao::Campo versao;
  versao.Name = "VERSAO";
  servidor_.resposta.colunas = {versao};
  servidor_.resposta.linhas = {{QString("11.1.1")}};
  auto rs = banco_->OpenRecordset("VavadConsultaPadrao", dao::dbOpenSnapshot, 0);
  // The field is read as "versao" although the server named it VERSAO.
  EXPECT_EQ(rs->valor("versao").toString(), "11.1.1");
  ASSERT_EQ(servidor_.chamadas.size(), 1);
  EXPECT_EQ(servidor_.chamadas[0].connect, Odbc);
  EXPECT_EQ(servidor_.chamadas[0].sql, "SELECT VERSAO FROM TABELA_CONFIG");
  EXPECT_EQ(servidor_.chamadas[0].timeout, 270);

  // The false flag arrives at the server as retorna, and the affected count comes from the
  // server's answer.
  banco_->criarConsulta({"VavadConsultaExecutar", "UPDATE X SET Y = 1", Odbc, 270, false, {}});
  servidor_.resposta.registrosAfetados = 7;
  banco_->Execute("VavadConsultaExecutar", dao::dbFailOnError);
  EXPECT_EQ(banco_->RecordsAffected(), 7);
  EXPECT_EQ(servidor_.chamadas.last().sql, "UPDATE X SET Y = 1");
  EXPECT_FALSE(servidor_.chamadas.last().retorna);

  // The engine's error list keeps the server's errors in order and adds its own 3146 at the end.
  servidor_.falha = dao::FalhaServidor{{{5701, "Changed database context to 'Zenfa'."},
                                        {208, "Invalid object name 'TABELA_CONFIG'."}}};
  EXPECT_EQ(
      numeroDaFalha([&] { banco_->OpenRecordset("VavadConsultaPadrao", dao::dbOpenSnapshot, 0); }),
      3146);
  const QList<dao::ErroMotor> esperados = {{5701, "Changed database context to 'Zenfa'."},
                                           {208, "Invalid object name 'TABELA_CONFIG'."},
                                           {3146, "ODBC--falha na chamada."}};
  EXPECT_EQ(motor_.Errors().itens(), esperados);

  // A lost connection is Jet's 3151, not a failed call.
  servidor_.falha = dao::FalhaServidor{
      {{10054, "Communication link failure"}, {3151, "ODBC--falha na conexão com 'x'."}}};
  // When the failure already carries 3151, that number is raised and the server's own error stays
  // first in the list.
  EXPECT_EQ(
      numeroDaFalha([&] { banco_->OpenRecordset("VavadConsultaPadrao", dao::dbOpenSnapshot, 0); }),
      3151);
  EXPECT_EQ(motor_.Errors().Item(0).numero, 10054);
}

// Lookups of the link ignore case, opening reads the whole source table, and the default recordset
// type for a link is dynaset.
TEST_F(ConsultasTeste, TabelaVinculadaLeDoServidor) {
  dao::DefinicaoTabela vinculo;
  vinculo.Name = "TABELA_CONFIG";
  vinculo.Connect = Odbc;
  vinculo.SourceTableName = "TABELA_CONFIG";
  vinculo.Attributes = dao::dbAttachSavePWD;
  banco_->criarTabela(vinculo);
  EXPECT_EQ(banco_->TableDef("tabela_config").Connect, Odbc);
  EXPECT_TRUE(banco_->nomesTabelas().contains("TABELA_CONFIG"));
  dao::Campo versao;
  versao.Name = "VERSAO";
  servidor_.resposta.colunas = {versao};
  banco_->OpenRecordset("TABELA_CONFIG", dao::dbOpenSnapshot, 0);
  EXPECT_EQ(servidor_.chamadas.last().sql, "SELECT * FROM TABELA_CONFIG");
  EXPECT_EQ(banco_->OpenRecordset("TABELA_CONFIG", 0, 0)->Type(), dao::dbOpenDynaset);

  servidor_.falha = dao::FalhaServidor{{{208, "Invalid object name 'TABELA_CONFIG'."}}};
  // A failed refresh still leaves the link deletable.
  EXPECT_EQ(numeroDaFalha([&] { banco_->RefreshLink("TABELA_CONFIG"); }), 3011);
  banco_->excluirTabela("TABELA_CONFIG");
  EXPECT_FALSE(banco_->nomesTabelas().contains("TABELA_CONFIG"));

  // Without a server engine the link can still be created, but opening it fails.
  motor_.definirMotorServidor(nullptr);
  banco_->criarTabela(vinculo);
  EXPECT_EQ(numeroDaFalha([&] { banco_->OpenRecordset("TABELA_CONFIG", 0, 0); }), 3151);
}

// Fields come from a server query with WHERE 1 = 0, which gives the columns without rows; the
// descriptions show the type and size numbers.
TEST_F(ConsultasTeste, CamposDoVinculoSaoOsQueOServidorDescreve) {
  const auto campo = [](const char* nome, int tipo, int tamanho) {
    dao::Campo c;
    c.Name = nome;
    c.Type = tipo;
    c.Size = tamanho;
    return c;
  };
  const auto campos = [&](const QString& tabela) {
    QStringList descritos;
    for (const dao::Campo& c : banco_->TableDef(tabela).Fields)
      descritos << QString("%1 %2 %3").arg(c.Name).arg(c.Type).arg(c.Size);
    return descritos;
  };
  dao::DefinicaoTabela vinculo;
  vinculo.Name = "TABELA_CLI";
  vinculo.Connect = Odbc;
  vinculo.SourceTableName = "dbo.TABELA_CLI";
  servidor_.resposta.colunas = {campo("CODIGO", dao::dbLong, 4), campo("NOME", dao::dbText, 50),
                                campo("INATIVO", dao::dbBoolean, 1)};
  banco_->criarTabela(vinculo);
  EXPECT_EQ(servidor_.chamadas.last().sql, "SELECT * FROM dbo.TABELA_CLI WHERE 1 = 0");
  EXPECT_EQ(campos("tabela_cli"), QStringList({"CODIGO 4 4", "NOME 10 50", "INATIVO 1 1"}))
      << "in the server's order";

  // A refresh takes the server's columns as they are now.
  servidor_.resposta.colunas = {campo("CODIGO", dao::dbLong, 4), campo("NOME", dao::dbText, 80)};
  // The refresh replaces the whole field list: NOME grows from 50 to 80 and INATIVO is gone.
  banco_->RefreshLink("TABELA_CLI");
  EXPECT_EQ(campos("TABELA_CLI"), QStringList({"CODIGO 4 4", "NOME 10 80"}));

  // A link to a table the server does not have yet stands without fields; a link made again
  // under a deleted one's name does not inherit its fields.
  servidor_.falha = dao::FalhaServidor{{{208, "Invalid object name 'dbo.TABELA_CLI'."}}};
  // With the server failing, creating the link still succeeds, and the new link starts with no
  // fields.
  banco_->excluirTabela("TABELA_CLI");
  banco_->criarTabela(vinculo);
  EXPECT_TRUE(campos("TABELA_CLI").isEmpty());
}

// While a copy is open, copying over it or deleting it fails; once closed, deletion also removes
// its -wal, -shm and -journal companions and the .ldb file, and a missing source leaves no copy
// behind.
TEST_F(ConsultasTeste, CopiaEExclusaoDeBanco) {
  banco_->Close();
  const QString origem = caminho("Zenfa.mdb");
  // The name carries an apostrophe and an accented letter.
  const QString copia = caminho("Copia de d'Ávila.mdb");
  motor_.copiarBanco(origem, copia);
  {
    // The scope closes this handle before the deletion that must succeed.
    auto lido = motor_.OpenDatabase(copia, dao::Compartilhado, dao::LeituraEscrita, {});
    EXPECT_EQ(lido->OpenRecordset("Tabela_Pro", 0, 0)->valor("Descricao").toString(), "Caneta");
    EXPECT_EQ(numeroDaFalha([&] { motor_.copiarBanco(origem, copia); }), 3045) << "open elsewhere";
    EXPECT_EQ(numeroDaFalha([&] { motor_.excluirBanco(copia); }), 3045);
  }
  motor_.excluirBanco(copia);
  for (const char* sufixo : {"", "-wal", "-shm", "-journal"})
    EXPECT_FALSE(QFile::exists(copia + sufixo)) << sufixo;
  EXPECT_FALSE(QFile::exists(caminho("Copia de d'Ávila.ldb")));
  EXPECT_TRUE(QFile::exists(origem));
  EXPECT_EQ(numeroDaFalha([&] { motor_.copiarBanco(caminho("nao_ha.mdb"), copia); }), 3024);
  EXPECT_FALSE(QFile::exists(copia));
}

// The server receives a plain SELECT of the whole source table, and the join, filter and sort
// happen in the engine: customers 1 and 3 have no photo row.
TEST_F(ConsultasTeste, ConsultaSobreTabelaVinculadaRodaNoMotor) {
  dao::DefinicaoTabela vinculo;
  vinculo.Name = "TABELA_CLI";
  vinculo.Connect = Odbc;
  vinculo.SourceTableName = "dbo.TABELA_CLI";
  banco_->criarTabela(vinculo);
  banco_->Execute("CREATE TABLE tabela_cli_fotos (codigo LONG, arquivo TEXT(255))", 0);
  banco_->Execute("INSERT INTO tabela_cli_fotos VALUES (2, 'CLI_2.JPG')", 0);
  dao::Campo codigo, nome;
  codigo.Name = "Codigo";
  codigo.Type = dao::dbLong;
  nome.Name = "Nome";
  nome.Type = dao::dbText;
  nome.Size = 50;
  servidor_.resposta.colunas = {codigo, nome};
  servidor_.resposta.linhas = {{1, QString("Ana")}, {2, QString("Bia")}, {3, QString("Cid")}};

  // Customers without a photo: a linked table joined with a table of this file.
  auto rs = banco_->OpenRecordset(
      "SELECT c.Nome FROM TABELA_CLI c LEFT JOIN tabela_cli_fotos f ON c.Codigo = f.codigo "
      "WHERE f.codigo IS NULL ORDER BY c.Nome",
      dao::dbOpenSnapshot, 0);
  QStringList nomes;
  for (; !rs->Eof(); rs->MoveNext()) nomes << rs->valor(0).toString();
  EXPECT_EQ(nomes, QStringList({"Ana", "Cid"}));
  EXPECT_EQ(servidor_.chamadas.last().sql, "SELECT * FROM dbo.TABELA_CLI");

  // Reading from the link into a local table works and inserts "Cid.JPG" for customer 3.
  banco_->Execute(
      "INSERT INTO tabela_cli_fotos SELECT Codigo, Nome & '.JPG' FROM TABELA_CLI WHERE Codigo = 3",
      0);
  EXPECT_EQ(banco_->RecordsAffected(), 1);
  // A change to the linked table itself would only reach a copy: refused, not lost.
  EXPECT_EQ(numeroDaFalha([&] { banco_->Execute("UPDATE TABELA_CLI SET Nome = 'x'", 0); }), 3251);
  EXPECT_EQ(numeroDaFalha([&] { banco_->Execute("DELETE FROM TABELA_CLI", 0); }), 3251);
  // Without a primary key on the server the rows cannot be edited.
  auto dynaset = banco_->OpenRecordset("SELECT * FROM TABELA_CLI", dao::dbOpenDynaset, 0);
  // chavePrimaria is empty here, so the key lookup returns no rows.
  EXPECT_FALSE(dynaset->Updatable());
  EXPECT_EQ(numeroDaFalha([&] { dynaset->Edit(); }), 3326);
  auto juncao = banco_->OpenRecordset(
      "SELECT c.Nome FROM TABELA_CLI c, tabela_cli_fotos f WHERE c.Codigo = f.codigo",
      dao::dbOpenDynaset, 0);
  EXPECT_FALSE(juncao->Updatable()) << "an edit would only reach the copies";
}

// With Codigo as the server's key, a dynaset over the link becomes updatable and each change is
// sent as SQL with bracketed names, the schema split from the table, N'' literals with doubled
// apostrophes, and the key in the WHERE.
TEST_F(ConsultasTeste, TabelaVinculadaEditadaNoServidorPelaChave) {
  dao::DefinicaoTabela vinculo;
  vinculo.Name = "TABELA_CLI";
  vinculo.Connect = Odbc;
  vinculo.SourceTableName = "dbo.TABELA_CLI";
  banco_->criarTabela(vinculo);
  dao::Campo codigo, nome;
  codigo.Name = "Codigo";
  codigo.Type = dao::dbLong;
  nome.Name = "Nome";
  nome.Type = dao::dbText;
  servidor_.resposta.colunas = {codigo, nome};
  servidor_.resposta.linhas = {{1, QString("Ana")}, {2, QString("Bia")}};
  servidor_.chavePrimaria = {"Codigo"};

  auto rs = banco_->OpenRecordset("SELECT * FROM TABELA_CLI WHERE Codigo = 1", dao::dbOpenDynaset,
                                  dao::dbSeeChanges);
  ASSERT_TRUE(rs->Updatable());
  // Only one of the server's two rows matches Codigo = 1.
  ASSERT_EQ(rs->RecordCount(), 1);
  rs->Edit();
  rs->definirValor("Nome", "Ana d'Ávila");
  rs->Update();
  EXPECT_EQ(servidor_.chamadas.last().sql,
            "UPDATE [dbo].[TABELA_CLI] SET [Nome] = N'Ana d''Ávila' WHERE [Codigo] = 1");
  EXPECT_EQ(rs->valor("Nome").toString(), "Ana d'Ávila");

  rs->AddNew();
  rs->definirValor("Codigo", 9);
  rs->definirValor("Nome", "Zé");
  rs->Update();
  EXPECT_EQ(servidor_.chamadas.last().sql,
            "INSERT INTO [dbo].[TABELA_CLI] ([Codigo], [Nome]) VALUES (9, N'Zé')");
  // The added row joins the recordset, so two rows are counted.
  EXPECT_EQ(rs->RecordCount(), 2);

  servidor_.falha =
      dao::FalhaServidor{{{547, "The DELETE statement conflicted with the REFERENCE constraint."}}};
  // MoveFirst puts the cursor on Codigo 1, the row that the successful delete later removes.
  rs->MoveFirst();
  EXPECT_EQ(numeroDaFalha([&] { rs->Delete(); }), 3146);
  EXPECT_EQ(rs->RecordCount(), 2) << "a refused change leaves the rows as they were";
  servidor_.falha.reset();
  rs->Delete();
  EXPECT_EQ(servidor_.chamadas.last().sql, "DELETE FROM [dbo].[TABELA_CLI] WHERE [Codigo] = 1");
  EXPECT_EQ(rs->RecordCount(), 1);
}
