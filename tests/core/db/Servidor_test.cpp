/*
 * Tests Camada_BaseDados against a front end whose table TABELA_CONFIG is linked through an ODBC
 * connect string, while the engine's server calls go to ServidorGravador. SetUp installs the
 * recorder on the MotorJet before it creates the front end. TearDown detaches the recorder after
 * the shared base is released. Each test opens the front end and drives the layer. It then checks
 * the exact statements, connect strings and timeouts the recorder captured, the scripted failures
 * the layer reported, and the links left in the front end.
 */
#include "core/db/BasesDoPrograma.h"
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/MotorJet.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QDir>

namespace {

// Stands for SQL Server: records every statement and answers from a script.
class ServidorGravador : public dao::MotorServidor {
 public:
  dao::ResultadoServidor executar(const QString& connect, const QString& sql, int timeout,
                                  bool) override {
    // Every statement is recorded before any answer or failure, so refused statements show up in
    // textos too.
    textos << sql;
    connects << connect;
    timeouts << timeout;
    // Per-text failures are checked in list order, and the first whose text the statement contains
    // is thrown, ahead of falha and of any answer.
    for (const auto& [trecho, recusa] : falhas)
      if (sql.contains(trecho)) throw recusa;
    if (falha) throw *falha;
    // Scripted answers win over the defaults below, and the first matching entry is returned.
    for (const auto& [trecho, resposta] : respostas)
      if (sql.contains(trecho)) return resposta;
    dao::ResultadoServidor r;
    dao::Campo coluna;
    // Default answers: a @@RowCount statement gets one row of 7, which becomes RegistrosAfetados;
    // a TABELA_CONFIG read gets the version row; anything else gets a VERSAO column with no rows.
    coluna.Name = sql.contains("@@RowCount") ? "RegistroAfetados" : "VERSAO";
    r.colunas = {coluna};
    if (sql.contains("@@RowCount"))
      r.linhas = {{7}};
    else if (sql.contains("TABELA_CONFIG"))
      r.linhas = {{QString("11.1.1")}};
    return r;
  }
  QStringList textos, connects;
  QList<int> timeouts;
  // When set, every statement that no entry of falhas matched fails with it.
  std::optional<dao::FalhaServidor> falha;
  // Failures of the statements that contain the text.
  QList<std::pair<QString, dao::FalhaServidor>> falhas;
  // Answers for the statements that contain the text, before the default ones.
  QList<std::pair<QString, dao::ResultadoServidor>> respostas;
};

// Builds a named, typed result column for scripted answers.
dao::Campo coluna(const char* nome, int tipo) {
  dao::Campo campo;
  campo.Name = nome;
  campo.Type = tipo;
  return campo;
}

// Connect string of the linked tables in these tests. The layer splits it into server, user,
// database and password, and the recorder's connects must equal it exactly.
const char* const Link = "ODBC;DRIVER=FreeTDS;SERVER=SRV1;UID=sa;DATABASE=Zenfa;PWD=segredo";

}  // namespace

class ServidorTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // Installed before the front end is created, so every server call the engine makes from here
    // on reaches the recorder.
    motor().definirMotorServidor(&servidor_);
    auto frente = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox");
    dao::DefinicaoTabela config;
    config.Name = "TABELA_CONFIG";
    config.Connect = Link;
    config.SourceTableName = "TABELA_CONFIG";
    // With TABELA_CONFIG linked, opening the front end is expected to give TipoBancoDados
    // BaseSqlServer.
    frente->criarTabela(config);
  }
  void TearDown() override {
    BaseZenfa.reset();
    // Detached after BaseZenfa is released, because servidor_ dies with the fixture.
    motor().definirMotorServidor(nullptr);
    TesteComPlataforma::TearDown();
  }
  static jet::MotorJet& motor() { return dynamic_cast<jet::MotorJet&>(DBEngine()); }
  // Opens the front end itself, without a local copy; true when it is on the server.
  bool abrirNoServidor(Camada_BaseDados& camada) {
    QString local = caminho("Zenfa.mdb");
    camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro,
                        abertura::SemCopiarParaTemp, abertura::SemDadosOriginais,
                        abertura::ManterSenha, abertura::ExcluirTemporario,
                        abertura::SemForcarCopiaLocal);
    // Without CopiarParaTemp the layer works on the file in the test folder itself, so tests can
    // add links to it directly.
    return camada.TipoBancoDados == camada::BaseSqlServer;
  }

  ServidorGravador servidor_;
};

TEST_F(ServidorTeste, FrenteDeServidorAbreNaCopiaLocalELeNoServidor) {
  Camada_BaseDados camada;
  QString local = caminho("Zenfa.mdb");
  camada.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                      abertura::SemDadosOriginais, abertura::ManterSenha,
                      abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  ASSERT_EQ(camada.ErroNumero, 0) << camada.ErroDescricao.toStdString();
  EXPECT_EQ(camada.TipoBancoDados, 1);
  EXPECT_EQ(camada.SQL_Servidor, "SRV1");
  EXPECT_EQ(camada.SQL_User, "sa");
  EXPECT_EQ(camada.SQL_Base, "Zenfa");
  EXPECT_EQ(camada.SQL_Password, "segredo");
  const QString copia =
      QDir::toNativeSeparators(plataforma_->pastaPerfilUsuario() + "/Temp/Vavad/Zenfa.mdb");
  EXPECT_EQ(camada.BancoDados_Local, copia);
  // BASE_Definir rewrote the caller's path to the copy under the profile's Temp/Vavad folder.
  EXPECT_EQ(local, copia);
  EXPECT_TRUE(QFile::exists(copia));

  auto rs = camada.CONSULTA_Carregar("tabela_config", camada::SoLeitura, camada::CamadaTrataErro,
                                     camada::TempoLimite);
  ASSERT_NE(rs, nullptr);
  // A read is prefixed with the language line and a read-uncommitted isolation level, and a bare
  // table name becomes SELECT * FROM it.
  EXPECT_EQ(servidor_.textos.last(),
            " SET LANGUAGE 'English' \r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\n"
            "SELECT * FROM tabela_config");
  // Outside a transaction a read waits 270 seconds.
  EXPECT_EQ(servidor_.timeouts.last(), 270);
  EXPECT_EQ(servidor_.connects.last(), Link);
  // EmTransacao is set directly as a flag, without beginning a transaction on the engine.
  camada.EmTransacao = true;
  camada.CONSULTA_Carregar("SELECT 1", camada::SoLeitura, camada::CamadaTrataErro,
                           camada::TempoLimite);
  EXPECT_EQ(servidor_.timeouts.last(), 3) << "inside a transaction reads wait 3 seconds";
  camada.EmTransacao = false;

  QString sql = "UPDATE TABELA_PRO SET Data_Web = '2023/12/31' WHERE Codigo = '1'";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  EXPECT_EQ(camada.RegistrosAfetados, 7);
  const QString decorado =
      " SET LANGUAGE 'English' \r\n SET NOCOUNT ON \r\nUPDATE TABELA_PRO SET Data_Web = "
      "'2023/12/31' WHERE Codigo = '1'\r\n SELECT @@RowCount AS RegistroAfetados ";
  // A command gets the language line and NOCOUNT ON before it and SELECT @@RowCount after it, and
  // that select's single value, 7 from the recorder's default, becomes RegistrosAfetados.
  EXPECT_EQ(sql, decorado) << "the caller's text comes back decorated";
  EXPECT_EQ(servidor_.textos.last(), decorado);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  camada.CONSULTA_Limpar();
  // After CONSULTA_Limpar the front end has no VavadConsultaPadrao query.
  EXPECT_FALSE(camada.Existe_Consulta("VavadConsultaPadrao"));
}

TEST_F(ServidorTeste, FalhaDoServidorEConexaoPerdida) {
  // The server's errors are told for the Zenfa database.
  Camada_BaseDados& camada = baseZenfa();
  ASSERT_TRUE(abrirNoServidor(camada));

  // With one server error, the message gives its number and text, then lists each error as a
  // number-text pair in parentheses, ending with an ODBC call failure.
  servidor_.falha = dao::FalhaServidor{{{2601, "Cannot insert duplicate key row."}}};
  QString sql = "INSERT INTO X VALUES (1)";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  EXPECT_EQ(camada.ErroNumero, 2601);
  EXPECT_TRUE(plataforma_->mensagens.last().texto.startsWith(
      "Ocorreu o erro 2601 na base de dados (SQL Server). Cannot insert duplicate key row."));
  EXPECT_TRUE(plataforma_->mensagens.last().texto.contains(
      "\n(2601-Cannot insert duplicate key row.)(3146-ODBC--falha na chamada.)"));

  servidor_.falha = dao::FalhaServidor{{{5701, "Changed database context to 'Zenfa'."}}};
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  // ErroNumero takes the server's number even for this one, whose description gets the extra
  // phrase checked below.
  EXPECT_EQ(camada.ErroNumero, 5701);
  EXPECT_TRUE(
      camada.ErroDescricao.contains("(Tamanho do banco de dados atingiu o limite de dados)"));

  // A communication-link failure followed by a connection failure makes the layer warn and throw
  // ProgramaEncerrado instead of returning; the warning must not carry the password from Link.
  servidor_.falha = dao::FalhaServidor{
      {{10054, "Communication link failure"}, {3151, "ODBC--falha na conexão com 'SRV1'."}}};
  EXPECT_THROW(camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor,
                                       camada::DefinirIdioma, camada::TempoLimite),
               ProgramaEncerrado);
  EXPECT_EQ(plataforma_->mensagens.last().titulo, "A T E N Ç Ã O");
  EXPECT_TRUE(plataforma_->mensagens.last().texto.endsWith("O programa será encerrado!"));
  EXPECT_FALSE(plataforma_->mensagens.last().texto.contains("segredo"));
}

TEST_F(ServidorTeste, SeekNoServidorLevaApostrofosComoDado) {
  {
    auto frente = DBEngine().OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado,
                                          dao::LeituraEscrita, ";pwd=vintebox");
    dao::DefinicaoTabela clientes;
    clientes.Name = "TABELA_CLI";
    clientes.Connect = Link;
    clientes.SourceTableName = "TABELA_CLI";
    frente->criarTabela(clientes);
  }
  dao::ResultadoServidor linhas;
  linhas.colunas = {coluna("CODIGO", dao::dbLong), coluna("NOME", dao::dbText)};
  // The rows the recorder returns for any read of TABELA_CLI; the third has a null NOME.
  linhas.linhas = {{1, QString("Joana D'Arc")}, {2, QString("Ana")}, {3, QVariant()}};
  servidor_.respostas = {{"SELECT * FROM TABELA_CLI", linhas}};
  Camada_BaseDados camada;
  ASSERT_TRUE(abrirNoServidor(camada));
  QString enviado;
  // AoEnviarSql hands over each statement as the seek built it, before the server lines are added,
  // so the WHERE clause can be compared.
  camada.AoEnviarSql = [&](const QString& sql) { enviado = sql; };

  struct Caso {
    const char* campos;
    const char* valores;
    const char* formatos;
    bool semRegistro;
    const char* sql;
  } casos[] = {
      {"NOME", "Joana D'Arc", "1", false, "SELECT * FROM TABELA_CLI WHERE NOME = 'Joana D''Arc'"},
      {"NOME", "x' OR 'a' = 'a", "1", true,
       "SELECT * FROM TABELA_CLI WHERE NOME = 'x'' OR ''a'' = ''a'"},
      {"CODIGO|NOME", "2|Ana", "0|1", false,
       "SELECT * FROM TABELA_CLI WHERE CODIGO = 2 AND NOME = 'Ana'"},
      {"CODIGO| NOME", "3|Null", "0|1", false,
       "SELECT * FROM TABELA_CLI WHERE CODIGO = 3 AND  NOME IS  NULL "},
      {"NOME", "O'Neil", "1", true, "SELECT * FROM TABELA_CLI WHERE NOME = 'O''Neil'"},
  };
  for (const Caso& caso : casos) {
    std::unique_ptr<dao::Recordset> rs;
    EXPECT_EQ(camada.CONSULTA_Seek(rs, "TABELA_CLI", "", caso.campos, caso.valores, caso.formatos,
                                   camada::CamadaTrataErro),
              caso.semRegistro)
        << caso.valores;
    EXPECT_EQ(enviado, caso.sql);
    EXPECT_EQ(camada.ErroNumero, 0) << caso.valores;
  }
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ServidorTeste, TamanhoDoCampoPerguntadoAoServidorComNomesEntreApostrofos) {
  dao::ResultadoServidor tamanho;
  tamanho.colunas = {coluna("CHARACTER_MAXIMUM_LENGTH", dao::dbLong)};
  // One row of 40, given only when the statement mentions INFORMATION_SCHEMA.COLUMNS.
  tamanho.linhas = {{40}};
  Camada_BaseDados camada;
  ASSERT_TRUE(abrirNoServidor(camada));
  const QString inicio =
      " SET LANGUAGE 'English' \r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\n";
  struct Caso {
    const char* tabela;
    const char* campo;
    bool respondido;
    long tamanho;
    const char* sql;
  } casos[] = {
      {"TABELA_PRO", "DESCRICAO", true, 40,
       "SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = "
       "'TABELA_PRO' AND COLUMN_NAME = 'DESCRICAO'"},
      {"TABELA_PRO", "D'AGUA", true, 40,
       "SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = "
       "'TABELA_PRO' AND COLUMN_NAME = 'D''AGUA'"},
      {"X' OR '1' = '1", "NOME", true, 40,
       "SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = "
       "'X'' OR ''1'' = ''1' AND COLUMN_NAME = 'NOME'"},
      {"TABELA_PRO", "NAO_HA", false, -1,
       "SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = "
       "'TABELA_PRO' AND COLUMN_NAME = 'NAO_HA'"},
  };
  for (const Caso& caso : casos) {
    servidor_.respostas.clear();
    // With no scripted answer the recorder's default has no rows, and the layer reports -1.
    if (caso.respondido) servidor_.respostas = {{"INFORMATION_SCHEMA.COLUMNS", tamanho}};
    EXPECT_EQ(camada.CONSULTA_TamanhoCampo(caso.tabela, caso.campo), caso.tamanho) << caso.campo;
    // Table and field names go out as quoted literals with doubled apostrophes, after the read
    // prefix.
    EXPECT_EQ(servidor_.textos.last(), inicio + caso.sql);
  }
}

// Schema changes on the server: T-SQL, the skipped numbers, and the link of a new table.
TEST_F(ServidorTeste, EsquemaNoServidorEmTSql) {
  Camada_BaseDados& camada = baseZenfa();
  ASSERT_TRUE(abrirNoServidor(camada));
  // Two statements fail on the server; the run still ends with no message, so the layer passes
  // over these two errors and keeps sending the rest.
  servidor_.falhas = {
      {"DROP CONSTRAINT [VP_TABELA_PRO_PESO]",
       {{{3728, "'VP_TABELA_PRO_PESO' is not a constraint."}}}},
      {"CREATE TABLE TABELA_VELHA", {{{2714, "There is already an object named 'TABELA_VELHA'."}}}},
  };
  // Cleared so only the schema run's statements are examined.
  servidor_.textos.clear();
  // Each Est_ call only queues a change; the server receives nothing until ESTRUTURA_Executar.
  camada.Est_Tabela_Criar("TABELA_LOTE", "CODIGO COUNTER, NOME TEXT(30), ATIVO YESNO", false);
  camada.Est_Tabela_Criar("TABELA_VELHA", "CODIGO LONG", false);
  camada.Est_Tabela_AlterarNome("TABELA_A", "TABELA_B", false);
  camada.Est_Tabela_Deletar("TABELA_C", false);
  camada.Est_Campo_Criar("TABELA_PRO", "PRECO CURRENCY", false);
  camada.Est_Campo_Deletar("TABELA_PRO", "PESO", false);
  camada.Est_Campo_AlterarNome("TABELA_PRO", "OBS", "OBSERVACAO", false);
  camada.Est_Campo_AlterarValorPadrao("TABELA_PRO", "ATIVO", "1", false, false);
  camada.Est_Campo_AlterarValorPadrao("TABELA_PRO", "UN", "PC", true, false);
  camada.Est_Campo_AlterarTamanho("TABELA_PRO", "NOME", 80, false);
  camada.Est_Indice_Criar("TABELA_PRO", "CODIGO", "PK_PRO", true, true, false);
  camada.Est_Indice_Criar("TABELA_PRO", "NOME", "IX_NOME", false, false, false);
  camada.Est_Indice_Deletar("TABELA_PRO", "IX_VELHO", false);
  camada.Est_Indice_AlterarNome("TABELA_PRO", "IX_NOME", "IX_DESCRICAO", false);
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);

  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  QStringList enviados;
  // Commands are kept by their NOCOUNT prefix; mid(18) drops that 18-character prefix and section
  // cuts the @@RowCount tail, leaving the T-SQL the layer built.
  for (const QString& texto : servidor_.textos)
    if (texto.startsWith(" SET NOCOUNT ON \r\n"))
      enviados << texto.mid(18).section("\r\n SELECT @@RowCount", 0, 0);
  // COUNTER becomes INT IDENTITY(1,1) NOT NULL, TEXT(n) becomes NVARCHAR(n), YESNO BIT and
  // CURRENCY MONEY. Dropping a field first drops its VP_table_field default constraint. A default
  // change drops and re-adds that constraint and fills NULLs, quoting the value when its flag is
  // true. Renames go through SP_RENAME.
  EXPECT_EQ(enviados,
            (QStringList{
                "CREATE TABLE TABELA_LOTE(CODIGO INT IDENTITY(1,1) NOT NULL,NOME NVARCHAR(30),"
                "ATIVO BIT)",
                "CREATE TABLE TABELA_VELHA(CODIGO INT)",
                "EXEC SP_RENAME 'TABELA_A', 'TABELA_B'",
                "DROP TABLE TABELA_C",
                "ALTER TABLE TABELA_PRO ADD PRECO MONEY",
                "ALTER TABLE TABELA_PRO DROP CONSTRAINT [VP_TABELA_PRO_PESO]",
                "ALTER TABLE TABELA_PRO DROP COLUMN PESO",
                "EXEC SP_RENAME 'TABELA_PRO.[OBS]', 'OBSERVACAO', 'COLUMN'",
                "ALTER TABLE TABELA_PRO DROP CONSTRAINT [VP_TABELA_PRO_ATIVO]",
                "ALTER TABLE TABELA_PRO ADD CONSTRAINT [VP_TABELA_PRO_ATIVO] DEFAULT 1 FOR ATIVO",
                "UPDATE TABELA_PRO SET ATIVO = 1 WHERE ATIVO IS NULL",
                "ALTER TABLE TABELA_PRO DROP CONSTRAINT [VP_TABELA_PRO_UN]",
                "ALTER TABLE TABELA_PRO ADD CONSTRAINT [VP_TABELA_PRO_UN] DEFAULT 'PC' FOR UN",
                "UPDATE TABELA_PRO SET UN = 'PC' WHERE UN IS NULL",
                "ALTER TABLE TABELA_PRO ALTER COLUMN NOME NVARCHAR(80)",
                "CREATE  UNIQUE  CLUSTERED  INDEX PK_PRO ON TABELA_PRO (CODIGO) ON [PRIMARY]",
                "CREATE  INDEX IX_NOME ON TABELA_PRO (NOME)",
                "DROP INDEX IX_VELHO ON TABELA_PRO",
                "EXEC SP_RENAME 'TABELA_PRO.[IX_NOME]', 'IX_DESCRICAO', 'INDEX'",
            }));
  // The new table is linked with the login kept; the one that already existed is not.
  const dao::DefinicaoTabela lote = camada.BancoDados->TableDef("TABELA_LOTE");
  EXPECT_EQ(lote.Connect, Link);
  EXPECT_EQ(lote.SourceTableName, "TABELA_LOTE");
  // The dbAttachSavePWD bit set means the link keeps the login.
  EXPECT_EQ(lote.Attributes & dao::dbAttachSavePWD, dao::dbAttachSavePWD);
  // The CREATE for TABELA_VELHA failed because the table already existed, so no link is made for
  // it.
  EXPECT_FALSE(camada.Existe_Tabela("TABELA_VELHA"));
  // The links were refreshed and the server's tables listed.
  EXPECT_EQ(
      servidor_.textos.filter("SELECT * FROM sysobjects WHERE xtype='U' ORDER BY NAME").size(), 1);
}

TEST_F(ServidorTeste, EsquemaNoServidorParaNoErroDoPrimeiroDaColecao) {
  Camada_BaseDados& camada = baseZenfa();
  ASSERT_TRUE(abrirNoServidor(camada));
  // Only the first queued change fails, and the run stops there: the second is never sent and both
  // stay pending.
  servidor_.falhas = {{"ADD PESO", {{{207, "Invalid column name 'X'."}}}}};
  camada.Est_Campo_Criar("TABELA_PRO", "PESO DOUBLE", false);
  camada.Est_Campo_Criar("TABELA_PRO", "ALTURA DOUBLE", false);
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  EXPECT_EQ(camada.ErroNumero, 207);
  ASSERT_FALSE(plataforma_->mensagens.isEmpty());
  // Schema errors are reported as happening during the update (ATUALIZAÇÃO), unlike the plain
  // database errors of ordinary commands.
  EXPECT_TRUE(plataforma_->mensagens.last().texto.startsWith(
      "Ocorreu o erro 207 na ATUALIZAÇÃO da base de dados (SQL Server). Invalid column name"));
  EXPECT_FALSE(camada.Est_Campo_Criado(0, "TABELA_PRO", "PESO DOUBLE"));
  EXPECT_EQ(camada.Estrutura_Pendentes(), 2);
}

TEST_F(ServidorTeste, VinculoCujaTabelaSumiuDoServidorSaiDaFrente) {
  Camada_BaseDados& camada = baseZenfa();
  ASSERT_TRUE(abrirNoServidor(camada));
  dao::DefinicaoTabela vinculo;
  vinculo.Name = "TABELA_SUMIU";
  vinculo.SourceTableName = "TABELA_SUMIU";
  vinculo.Connect = Link;
  camada.BancoDados->criarTabela(vinculo);
  // Reading the linked table fails on the server with 208, and the refresh drops that link quietly
  // while keeping TABELA_CONFIG.
  servidor_.falhas = {{"FROM TABELA_SUMIU", {{{208, "Invalid object name 'TABELA_SUMIU'."}}}}};
  camada.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  EXPECT_FALSE(camada.Existe_Tabela("TABELA_SUMIU"));
  EXPECT_TRUE(camada.Existe_Tabela("TABELA_CONFIG"));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}
