/*
 * Drives Camada_BaseDados over a MotorOdbc whose ODBC calls go to OdbcFalso, so each test scripts
 * the diagnostic records the server returns for the decorated insert text. SetUp builds a Jet
 * front-end file with a linked TABELA_CONFIG pointing at the server, opens it as the program's
 * base so the layer takes it as SQL Server, and clears the messages; TearDown drops the base and
 * unhooks the server engine. The tests check which native number ErroNumero takes when
 * informational records come before the error, what text the user sees, and what code Erro_Tratar
 * returns when the caller traps.
 */
#include "core/db/BasesDoPrograma.h"
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/MotorJet.h"
#include "core/db/odbc/MotorOdbc.h"
#include "core/platform/Falha.h"
#include "tests/core/db/odbc/OdbcFalso.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <gtest/gtest.h>

// The layer over the server engine and a scripted driver: the number a failure carries
// when the server sent informational messages before its error in the same batch.
namespace {

const char* const Link = "ODBC;DRIVER=FreeTDS;SERVER=SRV1;UID=sa;DATABASE=Zenfa;PWD=segredo";
const QString Insercao = "INSERT INTO TABELA_PRO_FOTOS (Codigo) VALUES ('1')";
// The layer wraps the statement in this text when asked for DefinirIdioma on the server, so the
// scripted reply must be keyed by exactly this text; OdbcFalso looks replies up by the whole
// statement.
const QString Decorado = " SET LANGUAGE 'English' \r\n SET NOCOUNT ON \r\n" + Insercao +
                         "\r\n SELECT @@RowCount AS RegistroAfetados ";

const DiagFalso Idioma{"01000", 5703,
                       "[FreeTDS][SQL Server]Changed language setting to us_english."};
const DiagFalso Duplicada{"23000", 2601,
                          "[FreeTDS][SQL Server]Cannot insert duplicate key row in object "
                          "'dbo.TABELA_PRO_FOTOS' with unique index 'PrimaryKey'."};
const DiagFalso Encerrada{"01000", 3621, "[FreeTDS][SQL Server]The statement has been terminated."};
const DiagFalso Deadlock{"40001", 1205,
                         "[FreeTDS][SQL Server]Transaction (Process ID 53) was deadlocked on lock "
                         "resources with another process and has been chosen as the deadlock "
                         "victim. Rerun the transaction."};

// Builds one failing result whose records keep the given order, as the driver would list them.
ResultadoFalso erro(QList<DiagFalso> diagnosticos) {
  ResultadoFalso r;
  r.retorno = SQL_ERROR;
  r.diagnosticos = std::move(diagnosticos);
  return r;
}

class ErrosEmOrdemTeste : public TesteComPlataforma {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // Server calls made through the Jet engine go to servidor_, which in turn calls the scripted
    // driver; TearDown sets this back to null.
    motor().definirMotorServidor(&servidor_);
    auto frente = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox");
    dao::DefinicaoTabela config;
    config.Name = "TABELA_CONFIG";
    config.Connect = Link;
    config.SourceTableName = "TABELA_CONFIG";
    frente->criarTabela(config);
    frente->Close();
    QString local = caminho("Zenfa.mdb");
    // Opens with the layer trapping errors; the assertion after it shows that the linked table's
    // ODBC connect text makes the layer treat the base as SQL Server.
    camada_.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro,
                         abertura::SemCopiarParaTemp, abertura::SemDadosOriginais,
                         abertura::ManterSenha, abertura::ExcluirTemporario,
                         abertura::SemForcarCopiaLocal);
    ASSERT_EQ(camada_.TipoBancoDados, camada::BaseSqlServer);
    // Clearing what opening may have shown lets each test count only its own messages.
    plataforma_->mensagens.clear();
  }
  void TearDown() override {
    BaseZenfa.reset();
    motor().definirMotorServidor(nullptr);
    TesteComPlataforma::TearDown();
  }
  static jet::MotorJet& motor() { return dynamic_cast<jet::MotorJet&>(DBEngine()); }

  // Runs the insertion with the caller trapping; the code Erro_Tratar gives after it.
  int comandoTratadoPeloChamador() {
    QString sql = Insercao;
    try {
      camada_.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                               camada::DefinirIdioma, camada::TempoLimite);
    } catch (const Falha& falha) {
      // Loads the caught failure into the layer's error fields, ErroNumero among them, before
      // Erro_Tratar decides the code to return.
      camada_.Erro_Carregar(falha);
      return camada_.Erro_Tratar(tratar_erro::MostrarErro, "Teste", {},
                                 tratar_erro::ForaDaAtualizacao, tratar_erro::LinkDuplicado,
                                 tratar_erro::MsgMovimentacao, {});
    }
    // -1 means the command did not throw.
    return -1;
  }

  OdbcFalso falso_;
  // falso_ is declared first, so it is built before and destroyed after the engine that calls its
  // functions.
  odbc::MotorOdbc servidor_{OdbcFalso::funcoes()};
  // BaseZenfa: the server's error list is shown only for it.
  Camada_BaseDados& camada_ = baseZenfa();
};

TEST_F(ErrosEmOrdemTeste, AvisoDeIdiomaNaoTomaONumeroDaChaveDuplicada) {
  // The language notice 5703 comes before the duplicate key 2601 and the terminated notice 3621;
  // the layer must still take 2601 as the error.
  falso_.respostas[Decorado] = {erro({Idioma, Duplicada, Encerrada})};
  QString sql = Insercao;
  camada_.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                           camada::TempoLimite);
  ASSERT_EQ(falso_.textos.last(), Decorado);
  EXPECT_EQ(camada_.ErroNumero, 2601);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  const QString& texto = plataforma_->mensagens.last().texto;
  // The text starts with the chosen number and its message, then lists every record in
  // parentheses: the chosen one first, the others in the driver's order, and a closing 3146
  // record.
  EXPECT_TRUE(
      texto.startsWith("Ocorreu o erro 2601 na base de dados (SQL Server). "
                       "[FreeTDS][SQL Server]Cannot insert duplicate key row in object "
                       "'dbo.TABELA_PRO_FOTOS' with unique index 'PrimaryKey'.\n\n\n"
                       "(2601-[FreeTDS][SQL Server]Cannot insert duplicate key row"))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(
      "'PrimaryKey'.)(5703-[FreeTDS][SQL Server]Changed language setting to us_english.)"
      "(3621-[FreeTDS][SQL Server]The statement has been terminated.)"
      "(3146-ODBC--falha na chamada.)"))
      << texto.toStdString();
  // The size-limit note appears only when no record carries a real error, as the last test shows.
  EXPECT_FALSE(texto.contains("Tamanho do banco de dados"));

  // A caller that links records takes the duplicate as already linked, silently.
  plataforma_->mensagens.clear();
  // With the caller trapping, the duplicate yields 4 and shows nothing.
  EXPECT_EQ(comandoTratadoPeloChamador(), 4);
  EXPECT_EQ(camada_.ErroNumero, 2601);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ErrosEmOrdemTeste, VitimaDeDeadlockDepoisDoAvisoPedeNovaTentativa) {
  // A deadlock behind the language notice also yields 4, with 1205 as the number and no message
  // shown.
  falso_.respostas[Decorado] = {erro({Idioma, Deadlock, Encerrada})};
  EXPECT_EQ(comandoTratadoPeloChamador(), 4);
  EXPECT_EQ(camada_.ErroNumero, 1205);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(ErrosEmOrdemTeste, FalhaSoComAvisosContaComoLimiteDeTamanho) {
  // A failure whose only records are informational still reads as the size limit.
  falso_.respostas[Decorado] = {erro({Idioma})};
  QString sql = Insercao;
  camada_.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                           camada::TempoLimite);
  // With only the 5703 notice, that number becomes ErroNumero and the message carries the
  // size-limit note.
  EXPECT_EQ(camada_.ErroNumero, 5703);
  EXPECT_TRUE(plataforma_->mensagens.last().texto.startsWith(
      "Ocorreu o erro 5703 na base de dados (SQL Server). "
      "(Tamanho do banco de dados atingiu o limite de dados)"));
}

}  // namespace
