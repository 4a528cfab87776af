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
    textos << sql;
    connects << connect;
    timeouts << timeout;
    if (falha) throw *falha;
    for (const auto& [trecho, resposta] : respostas)
      if (sql.contains(trecho)) return resposta;
    dao::ResultadoServidor r;
    dao::Campo coluna;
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
  std::optional<dao::FalhaServidor> falha;
  // Answers for the statements that contain the text, before the default ones.
  QList<std::pair<QString, dao::ResultadoServidor>> respostas;
};

dao::Campo coluna(const char* nome, int tipo) {
  dao::Campo campo;
  campo.Name = nome;
  campo.Type = tipo;
  return campo;
}

const char* const Link = "ODBC;DRIVER=FreeTDS;SERVER=SRV1;UID=sa;DATABASE=Zenfa;PWD=segredo";

}  // namespace

class ServidorTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    motor().definirMotorServidor(&servidor_);
    auto frente = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox");
    dao::DefinicaoTabela config;
    config.Name = "TABELA_CONFIG";
    config.Connect = Link;
    config.SourceTableName = "TABELA_CONFIG";
    frente->criarTabela(config);
  }
  void TearDown() override {
    BaseZenfa.reset();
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
  EXPECT_EQ(local, copia);
  EXPECT_TRUE(QFile::exists(copia));

  auto rs = camada.CONSULTA_Carregar("tabela_config", camada::SoLeitura, camada::CamadaTrataErro,
                                     camada::TempoLimite);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(servidor_.textos.last(),
            " SET LANGUAGE 'English' \r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\n"
            "SELECT * FROM tabela_config");
  EXPECT_EQ(servidor_.timeouts.last(), 270);
  EXPECT_EQ(servidor_.connects.last(), Link);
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
  EXPECT_EQ(sql, decorado) << "the caller's text comes back decorated";
  EXPECT_EQ(servidor_.textos.last(), decorado);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  camada.CONSULTA_Limpar();
  EXPECT_FALSE(camada.Existe_Consulta("VavadConsultaPadrao"));
}

TEST_F(ServidorTeste, FalhaDoServidorEConexaoPerdida) {
  // The server's errors are told for the Zenfa database.
  Camada_BaseDados& camada = baseZenfa();
  ASSERT_TRUE(abrirNoServidor(camada));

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
  EXPECT_EQ(camada.ErroNumero, 5701);
  EXPECT_TRUE(
      camada.ErroDescricao.contains("(Tamanho do banco de dados atingiu o limite de dados)"));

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
  linhas.linhas = {{1, QString("Joana D'Arc")}, {2, QString("Ana")}, {3, QVariant()}};
  servidor_.respostas = {{"SELECT * FROM TABELA_CLI", linhas}};
  Camada_BaseDados camada;
  ASSERT_TRUE(abrirNoServidor(camada));
  QString enviado;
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
    if (caso.respondido) servidor_.respostas = {{"INFORMATION_SCHEMA.COLUMNS", tamanho}};
    EXPECT_EQ(camada.CONSULTA_TamanhoCampo(caso.tabela, caso.campo), caso.tamanho) << caso.campo;
    EXPECT_EQ(servidor_.textos.last(), inicio + caso.sql);
  }
}
