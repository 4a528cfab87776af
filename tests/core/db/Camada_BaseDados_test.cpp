/*
 * Exercises Camada_BaseDados over a real Jet database built in SetUp. The tests cover opening with
 * BASE_Definir, reading installation data, running commands and queries, seeking, schema checks
 * and the two error modes. With CamadaTrataErro the layer shows the message itself and records
 * ErroNumero and ErroDescricao; with ChamadorTrataErro it throws Falha and shows nothing. The
 * scripted platform records every message box and supplies the answers, so tests check exact
 * texts, icons and buttons. A failed opening ends the program by throwing ProgramaEncerrado.
 */
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/MotorJet.h"
#include "tests/support/PlataformaRoteirizada.h"

#include <QFile>

using plataforma::Icone;
using plataforma::Resposta;

class CamadaTeste : public TesteComPlataforma {
 protected:
  // Creates the password-protected database with one configuration row (unit 3, version "11.1.1").
  // It also creates a product table whose primary key index is named PrimaryKey, which the Seek
  // and index checks use.
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // Short lock waits: a test that meets a lock should not wait two seconds.
    DBEngine().SetOption(jet::MotorJet::dbLockDelay, 5);
    auto banco = DBEngine().CreateDatabase(caminho("Zenfa.mdb"), ";pwd=vintebox");
    banco->Execute("CREATE TABLE TABELA_CONFIG (MINHA_UN INTEGER, VERSAO TEXT(20))", 0);
    banco->Execute("INSERT INTO TABELA_CONFIG VALUES (3, '11.1.1')", 0);
    banco->Execute(
        "CREATE TABLE Tabela_Pro (Codigo TEXT(20) CONSTRAINT PrimaryKey PRIMARY KEY, "
        "Descricao TEXT(50))",
        0);
    banco->Execute("INSERT INTO Tabela_Pro VALUES ('1', 'Caneta')", 0);
  }

  // Opens through a temporary copy with the same options in every test. Name and password can be
  // changed, as for the file that has no configuration.
  void abrir(Camada_BaseDados& camada, const QString& nome = "Zenfa.mdb",
             const QString& senha = ";pwd=vintebox") {
    QString local = caminho(nome);
    camada.BASE_Definir(local, senha, camada::CamadaTrataErro, abertura::CopiarParaTemp,
                        abertura::SemDadosOriginais, abertura::ManterSenha,
                        abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  }

  // Returns empty when nothing has been shown, so text checks fail instead of reading past the
  // list.
  QString ultimaMensagem() const {
    return plataforma_->mensagens.isEmpty() ? QString() : plataforma_->mensagens.last().texto;
  }
};

// A layer that was never opened returns null or false from each call. It leaves ErroNumero at 77
// and shows no message.
TEST_F(CamadaTeste, InstanciaFechadaVoltaSemTocarNoErro) {
  Camada_BaseDados camada;
  camada.ErroNumero = 77;
  QString sql = "DELETE FROM Tabela_Pro";
  EXPECT_EQ(camada.CONSULTA_Carregar("Tabela_Pro", camada::SoLeitura, camada::CamadaTrataErro,
                                     camada::TempoLimite),
            nullptr);
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  std::unique_ptr<dao::Recordset> rs;
  camada.CONSULTA_Seek(rs, "Tabela_Pro", "PrimaryKey", "Codigo", "1", "1", camada::CamadaTrataErro);
  EXPECT_FALSE(camada.Existe_Tabela("Tabela_Pro"));
  EXPECT_EQ(camada.ErroNumero, 77);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

// Opening reads MinhaUN and the version from TABELA_CONFIG. VersaoBase keeps only the part before
// the first dot: "11" of "11.1.1".
TEST_F(CamadaTeste, AbreLeDadosDaInstalacaoEExecuta) {
  Camada_BaseDados camada;
  abrir(camada);
  EXPECT_EQ(camada.ErroNumero, 0);
  EXPECT_EQ(camada.TipoBancoDados, 0);
  EXPECT_EQ(camada.MinhaUN, 3);
  EXPECT_EQ(camada.VersaoBase, "11");
  EXPECT_EQ(camada.VersaoCompletaBase, "11.1.1");
  EXPECT_EQ(camada.MinhaMaquina, "99");

  QString sql = "UPDATE Tabela_Pro SET Descricao = 'Lápis' WHERE Codigo = '1'";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  // RegistrosAfetados holds the row count of the last command.
  EXPECT_EQ(camada.RegistrosAfetados, 1);
  auto rs = camada.CONSULTA_Carregar("SELECT * FROM Tabela_Pro", camada::SoLeitura,
                                     camada::CamadaTrataErro, camada::TempoLimite);
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->valor("Descricao").toString(), "Lápis");
  // A read-only SQL query opens as a snapshot, while a table name opened for editing, below, gives
  // a table-type recordset.
  EXPECT_EQ(rs->Type(), dao::dbOpenSnapshot);
  // A date built by an expression reaches the reader as a date.
  auto dia =
      camada.CONSULTA_Carregar("SELECT DATEADD('d', 1, #12/31/2023#) AS Dia FROM Tabela_Pro",
                               camada::SoLeitura, camada::CamadaTrataErro, camada::TempoLimite);
  ASSERT_NE(dia, nullptr);
  EXPECT_EQ(dia->valor("Dia").toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
  auto tabela = camada.CONSULTA_Carregar("Tabela_Pro", camada::ParaEdicao, camada::CamadaTrataErro,
                                         camada::TempoLimite);
  EXPECT_EQ(tabela->Type(), dao::dbOpenTable);
  // CONSULTA_Seek returns true when no row matches, as with "9" here, and false when the key is
  // found.
  EXPECT_TRUE(camada.CONSULTA_Seek(tabela, "Tabela_Pro", "PrimaryKey", "Codigo", "9", "1",
                                   camada::CamadaTrataErro));
  EXPECT_FALSE(camada.CONSULTA_Seek(tabela, "Tabela_Pro", "PrimaryKey", "Codigo", "1", "1",
                                    camada::CamadaTrataErro));

  // Schema checks match table and field names whatever their case.
  EXPECT_TRUE(camada.Existe_Tabela("tabela_pro"));
  EXPECT_TRUE(camada.Existe_Campo("TABELA_PRO", "descricao"));
  EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo("Tabela_Pro", "PrimaryKey"));
  EXPECT_EQ(camada.Tipo_Campo_Tabela("Tabela_Pro", "Descricao"), dao::dbText);
  EXPECT_EQ(camada.Tamanho_Campo("Tabela_Pro", "Descricao"), 50);
  EXPECT_EQ(camada.CONSULTA_TamanhoCampo("Tabela_Pro", "Codigo"), 20);
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(CamadaTeste, FalhaRelatadaPelaCamadaOuEntregueAoChamador) {
  Camada_BaseDados camada;
  abrir(camada);
  QString sql = "INSERT INTO Tabela_Pro (Codigo) VALUES ('1')";
  camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  // The duplicate key gives 3022, shown once with the critical icon. The text ends with the
  // routine name, and ErroDescricao holds the same text.
  EXPECT_EQ(camada.ErroNumero, 3022);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);
  EXPECT_TRUE(ultimaMensagem().startsWith(
      "Ocorreu o erro 3022 na base de dados (Access). As alterações solicitadas"));
  EXPECT_TRUE(ultimaMensagem().endsWith(
      "\n\nA movimentação não foi efetuada. Você deve refazer a operação.\n"
      "(Camada_BaseDados.COMANDO_Executar)"));
  EXPECT_EQ(camada.ErroDescricao, ultimaMensagem());

  // The same failure under ChamadorTrataErro throws Falha and adds no message.
  EXPECT_THROW(camada.COMANDO_Executar(sql, camada::ChamadorTrataErro, camada::NoServidor,
                                       camada::DefinirIdioma, camada::TempoLimite),
               Falha);
  EXPECT_EQ(plataforma_->mensagens.size(), 1) << "the caller handles it";

  // An INSERT that inserts nothing counts as a duplicate.
  QString nada = "INSERT INTO Tabela_Pro (Codigo) SELECT Codigo FROM Tabela_Pro WHERE 1 = 0";
  camada.COMANDO_Executar(nada, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                          camada::TempoLimite);
  EXPECT_EQ(camada.ErroNumero, 3022);
  EXPECT_TRUE(ultimaMensagem().contains("RecordsAffected = 0\nComando: " + nada));

  // A query on a missing table returns null and records 3078.
  EXPECT_EQ(camada.CONSULTA_Carregar("SELECT * FROM Nao_Ha", camada::SoLeitura,
                                     camada::CamadaTrataErro, camada::TempoLimite),
            nullptr);
  EXPECT_EQ(camada.ErroNumero, 3078);
  EXPECT_TRUE(ultimaMensagem().endsWith("(Camada_BaseDados.CONSULTA_Carregar)"));
}

// Another engine holds an open transaction after inserting into the same table, so this insert
// meets a lock. The loop runs once answering Repetir and once Cancelar.
TEST_F(CamadaTeste, BloqueioPerguntaERepetirNaoRepeteSozinho) {
  Camada_BaseDados camada;
  abrir(camada);
  jet::MotorJet outroPrograma;
  auto outro = outroPrograma.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado,
                                          dao::LeituraEscrita, ";pwd=vintebox");
  outroPrograma.BeginTrans();
  outro->Execute("INSERT INTO Tabela_Pro (Codigo) VALUES ('2')", 0);

  for (Resposta resposta : {Resposta::Repetir, Resposta::Cancelar}) {
    plataforma_->respostas = {resposta};
    QString sql = "INSERT INTO Tabela_Pro (Codigo) VALUES ('3')";
    camada.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                            camada::TempoLimite);
    EXPECT_EQ(camada.ErroNumero, 3218);
    const plataforma::Mensagem& pergunta = plataforma_->mensagens.last();
    EXPECT_EQ(pergunta.botoes, plataforma::Botoes::RepetirCancelar);
    EXPECT_EQ(pergunta.icone, Icone::Exclamacao);
    EXPECT_TRUE(pergunta.texto.endsWith(
        "A movimentação não pode ser efetuada pois a base de dados está ocupada!"));
  }
  // One message per call shows that answering Repetir does not make the layer run the command
  // again by itself.
  EXPECT_EQ(plataforma_->mensagens.size(), 2) << "asked once per failure, never retried alone";
  // Rolling back releases the other engine's lock.
  outroPrograma.Rollback();
}

// Covers three ways for opening to fail: no file, a file of 4096 'x' bytes that is no database,
// and a wrong password. Each one throws ProgramaEncerrado after exactly one message.
TEST_F(CamadaTeste, AberturaQueFalhaMostraOTextoDaLinhaEEncerra) {
  QFile texto(caminho("texto.mdb"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  texto.write(QByteArray(4096, 'x'));
  texto.close();
  struct Caso {
    const char* arquivo;
    const char* senha;
    const char* texto;
    bool sozinho;  // shown alone, not through the layer's message
  } casos[] = {
      {"nao_ha.mdb", ";pwd=vintebox",
       "O programa não encontrou a base de dados. Para instalá-la use o CD original do Zenfa. "
       "Erro na linha: 310",
       false},
      {"texto.mdb", ";pwd=vintebox", "A Base de dados precisa ser reparada. Erro na linha: 310",
       false},
      {"Zenfa.mdb", ";pwd=errada",
       "A base de dados do Zenfa não se encontra na versão 9! Erro na linha: 310", true},
  };
  for (const Caso& caso : casos) {
    plataforma_->mensagens.clear();
    Camada_BaseDados camada;
    QString local = caminho(caso.arquivo);
    EXPECT_THROW(
        camada.BASE_Definir(local, caso.senha, camada::CamadaTrataErro, abertura::CopiarParaTemp,
                            abertura::SemDadosOriginais, abertura::ManterSenha,
                            abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal),
        ProgramaEncerrado)
        << caso.arquivo;
    ASSERT_EQ(plataforma_->mensagens.size(), 1) << caso.arquivo;
    const QString visto = plataforma_->mensagens[0].texto;
    // The wrong-password text is shown alone. The others go through the layer's message, which
    // adds the database path and the routine name.
    if (caso.sozinho) {
      EXPECT_EQ(visto, caso.texto);
    } else {
      EXPECT_TRUE(visto.contains(QString(caso.texto) + "\n(Base de dados = " + local + ")"))
          << visto.toStdString();
      EXPECT_TRUE(visto.endsWith("(Camada_BaseDados.BASE_Definir)"));
    }
    // The password passed to BASE_Definir must never appear in what is shown.
    EXPECT_FALSE(visto.contains("vintebox"));
  }
}

// A file with no TABELA_CONFIG opens as Access with MinhaUN 1 and an empty version, and leaves
// SQL_Servidor as it was.
TEST_F(CamadaTeste, ArquivoSemConfiguracaoEAccess) {
  DBEngine()
      .CreateDatabase(caminho("Vavad.mdb"), {})
      ->Execute("CREATE TABLE tabela_caminho (diretorio TEXT(255))", 0);
  Camada_BaseDados camada;
  camada.SQL_Servidor = "antes";
  abrir(camada, "Vavad.mdb", "");
  EXPECT_EQ(camada.TipoBancoDados, 0);
  EXPECT_EQ(camada.SQL_Servidor, "antes");
  EXPECT_EQ(camada.VersaoBase, "");
  EXPECT_EQ(camada.MinhaUN, 1);
  // Opening again closes the first database before the second.
  abrir(camada);
  EXPECT_TRUE(camada.Existe_Tabela("TABELA_CONFIG"));
  EXPECT_FALSE(camada.Existe_Tabela("tabela_caminho"));
}

// Buscar_Parametro_Conexao matches the key with its case and returns the value whether the key is
// in the middle or at the end. A missing or differently cased key gives empty.
// Outros_Arquivos_RetornaBanco keeps the name after a backslash or slash path.
TEST(Camada_BaseDados_Textos, ParametroDeConexaoENomeDoBanco) {
  const QString link = "ODBC;DRIVER=SQL Server;SERVER=SRV1;UID=sa;DATABASE=Z";
  struct Caso {
    const char* chave;
    const char* valor;
  } casos[] = {
      {"SERVER=", "SRV1"}, {"UID=", "sa"}, {"DATABASE=", "Z"}, {"PWD=", ""}, {"server=", ""}};
  for (const Caso& caso : casos)
    EXPECT_EQ(Camada_BaseDados::Buscar_Parametro_Conexao(link, caso.chave), caso.valor)
        << caso.chave;
  EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("C:\\Dados\\Zenfa.mdb"), "Zenfa.mdb");
  EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("Zenfa.mdb"), "Zenfa.mdb");
  EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("/srv/zenfa/Zenfa.mdb"), "Zenfa.mdb");
}

TEST_F(CamadaTeste, VersaoDaBase) {
  struct Caso {
    const char* versao;
    const char* base;
  } casos[] = {{"'9.1.3'", "9"}, {"'11.0'", "11"}, {"'9.'", "9"}, {"NULL", ""}};
  // "9." and "11.0" keep the number before the dot, and a NULL version gives an empty VersaoBase.
  for (const Caso& caso : casos) {
    {
      auto banco = DBEngine().OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado,
                                           dao::LeituraEscrita, ";pwd=vintebox");
      banco->Execute(QString("UPDATE TABELA_CONFIG SET VERSAO = %1").arg(caso.versao), 0);
    }
    Camada_BaseDados camada;
    abrir(camada);
    EXPECT_EQ(camada.VersaoBase, caso.base) << caso.versao;
  }
}

// A null recordset makes Seek report error 91 and still return true, as it does for a missing key.
TEST_F(CamadaTeste, SeekSemRecordsetEFalhaRelatadaNaoQueda) {
  Camada_BaseDados camada;
  abrir(camada);
  std::unique_ptr<dao::Recordset> nenhum;
  EXPECT_TRUE(camada.CONSULTA_Seek(nenhum, "Tabela_Pro", "PrimaryKey", "Codigo", "1", "1",
                                   camada::CamadaTrataErro));
  EXPECT_EQ(camada.ErroNumero, 91);
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(ultimaMensagem(),
            "Ocorreu o erro 91 na base de dados (Access). A variável do objeto ou a variável do "
            "bloco With não foi definida\n\nA movimentação não foi efetuada. Você deve refazer a "
            "operação.\n(Camada_BaseDados.CONSULTA_Seek)");
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Critico);

  // Under ChamadorTrataErro the same error arrives as a Falha carrying 91 and the bare
  // description, without the layer's wording.
  try {
    camada.CONSULTA_Seek(nenhum, "Tabela_Pro", "PrimaryKey", "Codigo", "1", "1",
                         camada::ChamadorTrataErro);
    ADD_FAILURE() << "the caller handles it";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 91);
    EXPECT_EQ(falha.descricao(),
              "A variável do objeto ou a variável do bloco With não foi definida");
  }
  EXPECT_EQ(plataforma_->mensagens.size(), 1);
}

// CONSULTA_TamanhoCampo returns -1 for a missing table, a missing field or an empty name, and 2
// for an INTEGER field. None of these cases reports an error.
TEST_F(CamadaTeste, TamanhoDoCampoNoAccess) {
  Camada_BaseDados camada;
  abrir(camada);
  struct Caso {
    const char* tabela;
    const char* campo;
    long tamanho;
  } casos[] = {
      {"Tabela_Pro", "Codigo", 20}, {"TABELA_PRO", "descricao", 50},  {"Tabela_Pro", "Nao_Ha", -1},
      {"Nao_Ha", "Codigo", -1},     {"TABELA_CONFIG", "MINHA_UN", 2}, {"Tabela_Pro", "", -1},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(camada.CONSULTA_TamanhoCampo(caso.tabela, caso.campo), caso.tamanho)
        << caso.tabela << "." << caso.campo;
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(camada.ErroNumero, 0);
}
