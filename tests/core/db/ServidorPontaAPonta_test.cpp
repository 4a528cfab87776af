/*
 * Builds a Zenfa front end and a Vavad database in the test folder, then opens Zenfa through
 * Camada_BaseDados with the same options the main window uses. The Zenfa tables are made with the
 * connect string of a ServidorDeTeste. Each test runs once per ServidorDeTeste::Tipo, and the
 * SqlServer run is skipped in SetUp when connectReal() fails. The tests check reads, commands,
 * seeks, error messages, the SemFotos join and schema changes. They also check the links in the
 * shared file, read by opening it directly through DBEngine, against the server's connect string.
 */
#include "core/db/BasesDoPrograma.h"
#include "core/db/Camada_BaseDados.h"
#include "core/output/SemFotos.h"
#include "core/platform/EstadoPrograma.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/servidor/ServidorDeTeste.h"
#include "tools/builders/EsquemaZenfa.h"
#include "tools/builders/FabricaBancos.h"

#include <QDateTime>
#include <QDir>

#include <optional>

// A Zenfa front end whose tables are linked to a server, run through the layer as the
// program runs it: against the stand-in always, against a real SQL Server when one is given.
namespace {

using Tipo = ServidorDeTeste::Tipo;

class ServidorPontaAPonta : public TesteComPlataforma, public ::testing::WithParamInterface<Tipo> {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    // GTEST_SKIP returns from SetUp, so servidor_ stays empty and no databases are built; TearDown
    // still runs, and resetting the empty optional does nothing.
    if (GetParam() == Tipo::SqlServer && !ServidorDeTeste::connectReal())
      GTEST_SKIP() << ServidorDeTeste::SemServidorReal;
    // The server is made before the factory so that opcoes.servidor can carry its connect string
    // to the tables criarZenfa creates.
    servidor_.emplace(GetParam(), caminho(""));
    // Pointed at the test folder for the code under test; TearDown clears it again.
    CaminhoAplicativo = caminho("");
    fabrica::OpcoesFabrica opcoes;
    // The expected listings below hold eleven of these twelve codes: 00000010 is the one the
    // Situacao filter leaves out.
    opcoes.produtos = 12;
    opcoes.clientes = 4;
    opcoes.funcionarios = 3;
    opcoes.fornecedores = 3;
    opcoes.categorias = 2;
    opcoes.servidor = servidor_->connect();
    fabrica::criarZenfa(caminho("Zenfa.mdb"), opcoes);
    fabrica::criarVavad(caminho("Vavad.mdb"));
  }
  void TearDown() override {
    // The shared Zenfa layer is released first, and only then the server it reads from.
    BaseZenfa.reset();
    servidor_.reset();
    CaminhoAplicativo.clear();
    TesteComPlataforma::TearDown();
  }

  // As the main window opens it: on a local copy in the user's profile.
  Camada_BaseDados& abrirComoOPrograma() {
    Camada_BaseDados& base = baseZenfa();
    QString local = caminho("Zenfa.mdb");
    // local is passed as a variable because BASE_Definir rewrites it with the path of the copy, as
    // FrenteDeServidorAbreNaCopiaLocalELeNoServidor checks; the file in the test folder stays the
    // shared front end.
    base.BASE_Definir(local, ";pwd=vintebox", camada::CamadaTrataErro, abertura::CopiarParaTemp,
                      abertura::SemDadosOriginais, abertura::ManterSenha,
                      abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    return base;
  }
  // Collects one column as text over every row; a null recordset, as a failed query under
  // CamadaTrataErro can give, yields an empty list.
  QStringList ler(Camada_BaseDados& base, const QString& sql, const QString& campo) {
    QStringList valores;
    auto rs = base.CONSULTA_Carregar(sql, camada::SoLeitura, camada::CamadaTrataErro,
                                     camada::TempoLimite);
    for (; rs && !rs->Eof(); rs->MoveNext()) valores << rs->valor(campo).toString();
    return valores;
  }
  // The links of the shared front end, read past the layer.
  QString connectNaFrente(const QString& tabela) {
    // Opened apart from the layer so the test sees the shared file and not the local copy the
    // layer works on.
    auto frente = DBEngine().OpenDatabase(caminho("Zenfa.mdb"), false, true, ";pwd=vintebox");
    QString connect;
    // Anything TableDef throws is swallowed and leaves connect empty, so the caller's EXPECT_EQ
    // fails with the table name and the file is still closed below.
    try {
      connect = frente->TableDef(tabela).Connect;
    } catch (...) {
    }
    frente->Close();
    return connect;
  }

  // Optional so it is built only after the skip check and destroyed in TearDown after BaseZenfa.
  std::optional<ServidorDeTeste> servidor_;
};

TEST_P(ServidorPontaAPonta, FrenteVinculadaLeEEscreveNoServidor) {
  Camada_BaseDados& base = abrirComoOPrograma();
  ASSERT_EQ(base.ErroNumero, 0) << base.ErroDescricao.toStdString();
  EXPECT_EQ(base.TipoBancoDados, camada::BaseSqlServer);
  EXPECT_EQ(base.VersaoCompletaBase, "11.1.1") << "read from the server's TABELA_CONFIG";
  EXPECT_EQ(base.MinhaUN, 1);
  EXPECT_NE(base.BancoDados_Local, caminho("Zenfa.mdb")) << "a local copy is in use";
  for (const esquema::Tabela& tabela : esquema::esquemaZenfa())
    EXPECT_EQ(connectNaFrente(tabela.nome), servidor_->connect()) << tabela.nome.toStdString();

  // A pass-through read, in the server's order.
  EXPECT_EQ(ler(base,
                "SELECT Codigo FROM Tabela_Pro WHERE Situacao = " + base.Con_Boolean(true) +
                    " ORDER BY Descricao",
                "Codigo"),
            QStringList({"00000001", "00000011", "00000012", "00000002", "00000003", "00000004",
                         "00000005", "00000006", "00000007", "00000008", "00000009"}));
  EXPECT_EQ(base.CONSULTA_TamanhoCampo("Tabela_Pro", "Descricao"), 50);
  // A field the table lacks gives -1 instead of a size.
  EXPECT_EQ(base.CONSULTA_TamanhoCampo("Tabela_Pro", "Nada"), -1);

  // A command counts its rows on the server, in the same exchange.
  QString sql = "UPDATE Tabela_Pro SET Data_Web = " +
                base.Con_DataHora(QDate(2023, 12, 31), false, true, true, false) +
                " WHERE Codigo IN ('00000003', '00000004')";
  // Run on the server; RegistrosAfetados comes back as 2, one for each code in the IN list.
  base.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                        camada::TempoLimite);
  ASSERT_EQ(base.ErroNumero, 0) << base.ErroDescricao.toStdString();
  EXPECT_EQ(base.RegistrosAfetados, 2);
  auto rs = base.CONSULTA_Carregar("SELECT Data_Web FROM Tabela_Pro WHERE Codigo = '00000003'",
                                   camada::SoLeitura, camada::CamadaTrataErro, camada::TempoLimite);
  ASSERT_TRUE(rs && !rs->Eof());
  EXPECT_EQ(rs->valor("Data_Web").toDateTime().date(), QDate(2023, 12, 31));

  // An apostrophe in a value reaches the server as data.
  std::unique_ptr<dao::Recordset> achado;
  // CONSULTA_Seek returns true when nothing was found, so false means the value with its
  // apostrophe matched a row without raising an error message.
  EXPECT_FALSE(base.CONSULTA_Seek(achado, "Tabela_Cli", "Nome", "Nome", "D'Ávila", "1",
                                  camada::CamadaTrataErro));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());

  // The server refuses a duplicate key, and the layer reports it.
  QString duplicada = "INSERT INTO Tabela_Categ (Codigo, Nome) VALUES (1, 'Outra')";
  // Code 1 is already taken among the categories the factory made, so the server refuses the
  // insert.
  base.COMANDO_Executar(duplicada, camada::CamadaTrataErro, camada::NoServidor,
                        camada::DefinirIdioma, camada::TempoLimite);
  EXPECT_NE(base.ErroNumero, 0);
  // CamadaTrataErro makes the layer show the error itself: exactly one message, starting with the
  // server's error number.
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_TRUE(plataforma_->mensagens.last().texto.startsWith(
      QString("Ocorreu o erro %1 na base de dados (SQL Server). ").arg(base.ErroNumero)));
}

TEST_P(ServidorPontaAPonta, SemFotosJuntaAsTabelasVinculadasAoVavadLocal) {
  Camada_BaseDados& base = abrirComoOPrograma();
  ASSERT_EQ(base.TipoBancoDados, camada::BaseSqlServer);
  {
    Camada_BaseDados vavad;
    QString local = caminho("Vavad.mdb");
    // Opened without a temp copy and with ChamadorTrataErro, so the photo rows land in the
    // Vavad.mdb of the test folder.
    vavad.BASE_Definir(local, {}, camada::ChamadorTrataErro, abertura::SemCopiarParaTemp,
                       abertura::SemDadosOriginais, abertura::ManterSenha,
                       abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
    // Products 1, 2 and 12 get a photo, so the expected list is the eleven active codes minus
    // those three, still in description order.
    for (const char* codigo : {"00000001", "00000002", "00000012"})
      fabrica::inserir(vavad, "tabela_pro_fotos",
                       {{"codigo", vavad.Con_Texto(codigo)}, {"arquivo", "'x.jpg'"}});
  }
  QStringList codigos;
  for (auto rs = sem_fotos::fConsultarSemFotos(0); !rs->Eof(); rs->MoveNext())
    codigos << rs->valor("Codigo").toString();
  EXPECT_EQ(codigos, QStringList({"00000011", "00000003", "00000004", "00000005", "00000006",
                                  "00000007", "00000008", "00000009"}))
      << "active products without a link, by description";
}

TEST_P(ServidorPontaAPonta, TabelasNovasChegamAFrenteCompartilhada) {
  Camada_BaseDados& base = abrirComoOPrograma();
  ASSERT_EQ(base.TipoBancoDados, camada::BaseSqlServer);
  servidor_->excluirNoFim("TABELA_LOTE");
  servidor_->excluirNoFim("TABELA_NOVA");

  // A table the schema changes make is linked in the local copy, and the shared front end
  // receives the link.
  base.Est_Tabela_Criar("TABELA_LOTE", "CODIGO LONG,NOME TEXT(30)", false);
  base.Est_Indice_Criar("TABELA_LOTE", "CODIGO", "PrimaryKey", true, true, false);
  // The queued Est_ changes run here: the table is created on the server and linked both in the
  // copy and in the shared file.
  base.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  ASSERT_EQ(base.ErroNumero, 0) << base.ErroDescricao.toStdString();
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
  EXPECT_EQ(base.BancoDados->TableDef("TABELA_LOTE").Connect, servidor_->connect());
  EXPECT_EQ(connectNaFrente("TABELA_LOTE"), servidor_->connect());
  QString sql = "INSERT INTO TABELA_LOTE (CODIGO, NOME) VALUES (1, 'Lote 1')";
  base.COMANDO_Executar(sql, camada::CamadaTrataErro, camada::NoServidor, camada::DefinirIdioma,
                        camada::TempoLimite);
  EXPECT_EQ(base.RegistrosAfetados, 1);
  EXPECT_EQ(ler(base, "SELECT NOME FROM TABELA_LOTE", "NOME"), QStringList{"Lote 1"});

  // A table made on the server by someone else is linked at the next run.
  servidor_->executar("CREATE TABLE TABELA_NOVA (X INT)");
  // A run with nothing queued still refreshes the links against the server's table list, and that
  // is how TABELA_NOVA gets linked.
  base.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  EXPECT_EQ(connectNaFrente("TABELA_NOVA"), servidor_->connect());
  EXPECT_TRUE(base.Existe_Tabela("TABELA_NOVA"));

  // A link whose server table is gone leaves the front end in use.
  servidor_->executar("DROP TABLE TABELA_NOVA");
  // The next run drops the link whose server table is gone and keeps TABELA_LOTE, with no message
  // shown.
  base.ESTRUTURA_Executar(tratar_erro::MostrarErro);
  EXPECT_FALSE(base.Existe_Tabela("TABELA_NOVA"));
  EXPECT_TRUE(base.Existe_Tabela("TABELA_LOTE"));
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

// Each test runs twice, and nomeDoTipo of the parameter names each run.
INSTANTIATE_TEST_SUITE_P(Servidores, ServidorPontaAPonta,
                         ::testing::Values(Tipo::Substituto, Tipo::SqlServer),
                         [](const auto& info) { return nomeDoTipo(info.param); });

}  // namespace
