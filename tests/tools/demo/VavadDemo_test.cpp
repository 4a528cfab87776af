/*
 * Builds demo and imported installations and checks them the way the program will read them.
 * Creation goes through `demo::criarInstalacao` or `demo::criarInstalacaoDe` into the fixture's
 * folder. The results are read back through `Camada_BaseDados` with the helpers below, and logins
 * are checked with `mod_Cust_Modulo`. Refusal cases must throw `Falha` and leave the folder either
 * unchanged or not counted as installed. `InstalacaoImportadaTeste` first builds source databases
 * with the `fabrica` builders. `VavadDemoExecutavel` runs the `vavad-demo` binary with every
 * `VAVAD_` variable removed and checks its exit codes and output.
 */
#include "core/access/mod_Cust_Modulo.h"
#include "core/db/BasesDoPrograma.h"
#include "core/db/Camada_BaseDados.h"
#include "core/photos/ArmazemFotos.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/platform/PerfilPrivado.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tools/builders/EsquemaZenfa.h"
#include "tools/builders/FabricaBancos.h"
#include "tools/demo/DadosDemo.h"
#include "tools/demo/InstalacaoDemo.h"
#include "tools/demo/InstalacaoImportada.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSet>

// The demo installation as the program will find it: databases opened through the layer,
// logins checked by the login's own routine, photos read back by Qt's JPEG reader.
namespace {

// Small, but above every minimum, so that each demo case is present.
const demo::Opcoes Pequena{9, 6, 5, 4};

// Only a guard against a hung tool; nothing is timed.
constexpr int LimiteEspera = 120000;

using Linhas = QList<QVariantList>;

// Runs the query read-only with a time limit, leaving errors to the caller, and copies every field
// of each record by index until `Eof`. A query with no match gives an empty list, which the tests
// compare with `Linhas{}` to mean "no row at all".
Linhas ler(Camada_BaseDados& base, const QString& sql) {
  Linhas linhas;
  auto rs = base.CONSULTA_Carregar(sql, camada::SoLeitura, camada::ChamadorTrataErro,
                                   camada::TempoLimite);
  for (; !rs->Eof(); rs->MoveNext()) {
    QVariantList linha;
    for (int i = 0; i < rs->FieldCount(); ++i) linha << rs->valor(i);
    linhas << linha;
  }
  return linhas;
}

// Takes the first column of the first row. With no rows it returns an invalid `QVariant`, so a
// comparison fails instead of reading out of range. `COUNT(*)` queries always give one row.
QVariant lerUm(Camada_BaseDados& base, const QString& sql) {
  const Linhas linhas = ler(base, sql);
  return linhas.isEmpty() ? QVariant() : linhas.first().value(0);
}

// Opens a temporary copy of the file that is deleted afterwards, with errors left to the caller. A
// wrong password therefore reaches the test as a thrown `Falha`, which `EXPECT_THROW` relies on.
std::unique_ptr<Camada_BaseDados> abrir(const QString& arquivo, const QString& senha) {
  auto base = std::make_unique<Camada_BaseDados>();
  QString local = arquivo;
  base->BASE_Definir(local, senha, camada::ChamadorTrataErro, abertura::CopiarParaTemp,
                     abertura::SemDadosOriginais, abertura::ManterSenha,
                     abertura::ExcluirTemporario, abertura::SemForcarCopiaLocal);
  return base;
}

// Every file of a folder with its contents, to tell that nothing was touched.
QMap<QString, QByteArray> conteudo(const QString& pasta) {
  QMap<QString, QByteArray> arquivos;
  // Only the top level is listed. A subfolder is recorded by a marker rather than read, and a file
  // that cannot be opened gets its own marker, so the map can still be compared. Example: a folder
  // holding one `Zenfa.mdb` gives one entry, the name mapped to its bytes.
  for (const QFileInfo& info : QDir(pasta).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    QFile arquivo(info.filePath());
    arquivos[info.fileName()] = info.isDir()                        ? QByteArray("<pasta>")
                                : arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll()
                                                                    : QByteArray("<ilegível>");
  }
  return arquivos;
}

}  // namespace

class VavadDemoTeste : public TesteComPlataforma {
 protected:
  // Nothing is created here, so each test can prepare the folder or pick options before calling
  // `criar`.
  void SetUp() override {
    TesteComPlataforma::SetUp();
    pasta = caminho("demo");
  }
  // `BaseZenfa` is set by `LoginsDeDemonstracao`; it is released while the platform is still up,
  // and so is not carried into the next test.
  void TearDown() override {
    BaseZenfa.reset();
    TesteComPlataforma::TearDown();
  }

  // Throws `Falha` whenever creation is refused, so refusal tests wrap it in `try`.
  demo::Resumo criar(const demo::Opcoes& opcoes = Pequena) {
    return demo::criarInstalacao(pasta, opcoes);
  }
  // The default is the password the demo writes unless a `Vavad.ini` already in the folder sets
  // another.
  std::unique_ptr<Camada_BaseDados> abrirZenfa(const QString& senha = ";pwd=vintebox") {
    return abrir(pasta + "/Zenfa.mdb", senha);
  }

  QString pasta;
};

TEST_F(VavadDemoTeste, ZenfaAbreComASenhaEVersaoDoPrograma) {
  const demo::Resumo resumo = criar();
  // The wrong password must fail before the right one is tried, so the file cannot be opened
  // without a password.
  EXPECT_THROW(abrirZenfa(";pwd=outra"), Falha);
  auto zenfa = abrirZenfa();
  EXPECT_EQ(ler(*zenfa, "SELECT Versao, MINHA_UN, Legenda_Gerente FROM TABELA_CONFIG"),
            (Linhas{{"11.1.1", 1, "Gerente"}}));
  EXPECT_EQ(ler(*zenfa, "SELECT CODIGO FROM TABELA_UNIDADE_NEGOCIO"), (Linhas{{1}}));

  // Expected counts come from the options, except categories, whose count is fixed by the demo
  // data whatever the options.
  const struct {
    const char* tabela;
    int quantidade;
  } tabelas[] = {{"Tabela_Pro", Pequena.produtos},
                 {"Tabela_Cli", Pequena.clientes},
                 {"Tabela_Fun", Pequena.funcionarios},
                 {"Tabela_For", Pequena.fornecedores},
                 {"Tabela_Categ", demo::quantidadeCategorias()}};
  // The table name is streamed so that a failing count says which table it was.
  for (const auto& t : tabelas)
    EXPECT_EQ(lerUm(*zenfa, QString("SELECT COUNT(*) FROM ") + t.tabela).toInt(), t.quantidade)
        << t.tabela;

  // Codes are text of six digits; some products are inactive; every record has a category
  // that exists.
  EXPECT_EQ(lerUm(*zenfa, "SELECT Descricao FROM Tabela_Pro WHERE Codigo = '000001'"),
            demo::produto(1).descricao);
  // The count must equal the summary and be above zero, so the inactive case is really present.
  EXPECT_EQ(lerUm(*zenfa, "SELECT COUNT(*) FROM Tabela_Pro WHERE Situacao = 0").toInt(),
            resumo.produtosInativos);
  EXPECT_GT(resumo.produtosInativos, 0);
  // The subquery counts products whose category is absent from `Tabela_Categ`; zero means every
  // reference resolves.
  EXPECT_EQ(lerUm(*zenfa,
                  "SELECT COUNT(*) FROM Tabela_Pro WHERE Categoria NOT IN "
                  "(SELECT Codigo FROM Tabela_Categ)")
                .toInt(),
            0);
  // This name contains an apostrophe, so matching it checks that quoting survived the insert.
  EXPECT_EQ(lerUm(*zenfa, "SELECT Nome FROM Tabela_Cli WHERE Codigo = 2"), "Joana D'Arc Ribeiro");
}

TEST_F(VavadDemoTeste, SenhaDoZenfaVemDaPastaDaInstalacao) {
  // A Vavad.ini already in the folder sets the password the program will open with.
  ASSERT_TRUE(QDir().mkpath(pasta));
  // The ini is written before creation; creation must read it and not overwrite it, as the last
  // check of this test confirms.
  ASSERT_TRUE(perfil::gravarTexto("Vavad", "SENHA_ZENFA", "outra", pasta + "/Vavad.ini"));
  criar();
  // With the folder's password in force, the default one must now be rejected.
  EXPECT_THROW(abrirZenfa(), Falha);
  EXPECT_EQ(lerUm(*abrirZenfa(";pwd=outra"), "SELECT Versao FROM TABELA_CONFIG"), "11.1.1");
  EXPECT_EQ(perfil::lerValor("Vavad", "SENHA_ZENFA", pasta + "/Vavad.ini"), "outra");
}

TEST_F(VavadDemoTeste, LoginsDeDemonstracao) {
  criar();
  // The database is stored in `BaseZenfa` before the logins are checked, since `fVerificarSenha`
  // is given no database.
  BaseZenfa = abrirZenfa();
  Camada_BaseDados& zenfa = *BaseZenfa;
  for (const demo::Login& login : demo::Logins) {
    SCOPED_TRACE(login.nome);
    QString senha = login.senha;
    const Resultado_Senha r = mod_Cust_Modulo::fVerificarSenha(login.codigo, senha);
    EXPECT_TRUE(r.Encontrado);
    EXPECT_EQ(r.Codigo, login.codigo);
    EXPECT_EQ(r.Nome, QString::fromUtf8(login.nome));
    // One extra character must make the check fail, so the whole password is compared and not a
    // prefix.
    senha = QString(login.senha) + "x";
    EXPECT_FALSE(mod_Cust_Modulo::fVerificarSenha(login.codigo, senha).Encontrado);

    // Each login's right is read for `CodigoModulo`. A login with the right expects exactly one
    // row holding true; one without expects no row at all, not a false row.
    const QString direito = QString(
                                "SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = %1 "
                                "AND FUNCIONARIO = %2")
                                .arg(CodigoModulo)
                                .arg(login.codigo);
    EXPECT_EQ(ler(zenfa, direito), login.direito ? Linhas{{true}} : Linhas{});
    EXPECT_EQ(
        lerUm(zenfa, QString("SELECT GERENTE FROM Tabela_Fun WHERE Codigo = %1").arg(login.codigo))
            .toBool(),
        login.gerente);
  }
  // Nobody else may log in, nor holds a right.
  EXPECT_EQ(lerUm(zenfa,
                  "SELECT COUNT(*) FROM Tabela_Fun WHERE Codigo > 3 AND "
                  "(GERENTE <> 0 OR ADMINISTRATIVO <> 0)")
                .toInt(),
            0);
  // Exactly two right rows exist in the whole table, matching the logins that hold one.
  EXPECT_EQ(lerUm(zenfa, "SELECT COUNT(*) FROM TABELA_HABILITA").toInt(), 2);

  // The master password is stored encoded and written into the folder's Vavad.ini.
  QString mestre = demo::SenhaMestre;
  EXPECT_TRUE(mod_Cust_Modulo::fSenhaMestre(mestre));
  EXPECT_EQ(perfil::lerValor("Vavad", "SENHA_MESTRE", pasta + "/Vavad.ini"), "mestre");
  // `caminho("Vavad.ini")` is in the platform's working directory; the ini must have gone only to
  // the installation folder.
  EXPECT_FALSE(QFile::exists(caminho("Vavad.ini")));  // not in the current directory
  EXPECT_TRUE(CaminhoAplicativo.isEmpty());
  // The checks above must run without the platform showing any message.
  EXPECT_TRUE(plataforma_->mensagens.isEmpty());
}

TEST_F(VavadDemoTeste, FotosEPastaDasFotos) {
  const demo::Resumo resumo = criar();
  // Absolute path with a trailing slash; the database must store exactly this string.
  const QString fotos = QDir(pasta).absoluteFilePath("Fotos") + "/";
  EXPECT_EQ(resumo.pastaFotos, fotos);
  // `Vavad.mdb` is opened with an empty password.
  auto vavad = abrir(pasta + "/Vavad.mdb", {});
  EXPECT_EQ(ler(*vavad, "SELECT diretorio FROM tabela_caminho"), (Linhas{{fotos}}));

  // Every file is a JPEG that Qt reads back, in more than one shape, one of them large.
  const QStringList arquivos = QDir(fotos).entryList(QDir::Files);
  EXPECT_EQ(arquivos.size(), resumo.fotos);
  QSet<QString> formatos;
  for (const QString& arquivo : arquivos) {
    QImageReader leitor(fotos + arquivo);
    EXPECT_EQ(leitor.format(), "jpeg") << arquivo.toStdString();
    const QImage imagem = leitor.read();
    ASSERT_FALSE(imagem.isNull()) << arquivo.toStdString();
    // Each photo adds its shape, and a wide one also adds `grande`, so one image can add two
    // entries. The set must equal all four, so at least one photo of each kind exists.
    formatos << (imagem.width() > imagem.height()   ? "paisagem"
                 : imagem.width() < imagem.height() ? "retrato"
                                                    : "quadrada");
    if (imagem.width() >= 3000) formatos << "grande";
  }
  EXPECT_EQ(formatos, (QSet<QString>{"paisagem", "retrato", "quadrada", "grande"}));

  // Each link points to a record that exists and to a file that is there, but one.
  auto zenfa = abrirZenfa();
  const struct {
    const char* links;
    const char* registros;
  } tabelas[] = {{"tabela_pro_fotos", "Tabela_Pro"},
                 {"tabela_cli_fotos", "Tabela_Cli"},
                 {"tabela_fun_fotos", "Tabela_Fun"},
                 {"tabela_for_fotos", "Tabela_For"}};
  // `ligados` collects every linked file name across all four tables; `faltando` collects those
  // not found in the folder.
  QStringList faltando, ligados;
  for (const auto& t : tabelas) {
    const Linhas links = ler(*vavad, QString("SELECT codigo, arquivo FROM ") + t.links);
    EXPECT_FALSE(links.isEmpty()) << t.links;
    for (const QVariantList& link : links) {
      const QString arquivo = link[1].toString();
      ligados << arquivo;
      if (!QFile::exists(fotos + arquivo)) faltando << arquivo;
      // Codes stored as text are quoted with `Con_Texto` so the `WHERE` compares text, and numeric
      // codes are used as they are. Example: "000001" becomes a quoted literal, while 1 stays 1.
      const QString codigo = link[0].typeId() == QMetaType::QString
                                 ? zenfa->Con_Texto(link[0].toString())
                                 : link[0].toString();
      EXPECT_EQ(lerUm(*zenfa,
                      QString("SELECT COUNT(*) FROM %1 WHERE Codigo = %2").arg(t.registros, codigo))
                    .toInt(),
                1)
          << t.links << " " << codigo.toStdString();
    }
  }
  EXPECT_EQ(ligados.size(), resumo.ligacoes);
  // Exactly one linked file must be missing, and it must be the one the summary names.
  EXPECT_EQ(faltando, QStringList{resumo.arquivoFaltando});

  // Photos left for the synchronisation bear a product's code as name and no link uses them.
  int porSincronizar = 0;
  // Files no link uses are left for synchronisation. `chopped(4)` drops ".JPG", so "000003.JPG" is
  // looked up as product "000003".
  for (const QString& arquivo : arquivos) {
    if (ligados.contains(arquivo)) continue;
    ++porSincronizar;
    ASSERT_TRUE(arquivo.endsWith(".JPG")) << arquivo.toStdString();
    EXPECT_EQ(lerUm(*zenfa, "SELECT COUNT(*) FROM Tabela_Pro WHERE Codigo = " +
                                zenfa->Con_Texto(arquivo.chopped(4)))
                  .toInt(),
              1)
        << arquivo.toStdString();
  }
  // The unlinked count must match the summary and be above zero, so the synchronisation case
  // exists.
  EXPECT_EQ(porSincronizar, resumo.fotosSemLigacao);
  EXPECT_GT(porSincronizar, 0);
}

TEST_F(VavadDemoTeste, PastaJaInstaladaFicaIntacta) {
  // Either database alone marks the folder as installed, whatever the case of the name; each round
  // starts from a fresh folder holding only that file.
  for (const char* banco : {"Zenfa.mdb", "vavad.MDB"}) {
    SCOPED_TRACE(banco);
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile arquivo(pasta + "/" + banco);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("de outra instalação");
    arquivo.close();
    const auto antes = conteudo(pasta);

    EXPECT_TRUE(demo::jaInstalada(pasta));
    // `try`/`catch` is used instead of `EXPECT_THROW` so the error number can be checked as well.
    try {
      criar();
      ADD_FAILURE() << "an installed folder was accepted";
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.numero(), 58);
    }
    // The refused folder must be byte-for-byte what it was before the attempt.
    EXPECT_EQ(conteudo(pasta), antes);
  }
}

TEST_F(VavadDemoTeste, FalhaRemoveOsBancosParaNovaTentativa) {
  // A folder where the first photo should go makes its writing fail.
  const QString obstaculo = pasta + "/Fotos/" + demo::codigoProduto(1) + ".JPG";
  ASSERT_TRUE(QDir().mkpath(obstaculo));
  try {
    criar();
    ADD_FAILURE() << "the photo was written over a folder";
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.numero(), 75);
    // The description must name the obstructed path.
    EXPECT_TRUE(falha.descricao().contains(obstaculo)) << falha.descricao().toStdString();
  }
  // After the failure the databases are gone, so the folder does not count as installed and can be
  // retried.
  EXPECT_FALSE(demo::jaInstalada(pasta));

  // Only the obstacle is removed; the existing `Fotos` folder stays, and creation must accept it.
  ASSERT_TRUE(QDir(obstaculo).removeRecursively());
  criar();
  EXPECT_EQ(lerUm(*abrirZenfa(), "SELECT Versao FROM TABELA_CONFIG"), "11.1.1");
}

TEST_F(VavadDemoTeste, QuantidadeForaDosLimitesNaoCriaNada) {
  // Each quantity is set through its member pointer to one below its minimum and then to one above
  // the shared maximum, with the other options left valid.
  for (const demo::Quantidade& q : demo::Quantidades) {
    for (int valor : {q.minimo - 1, demo::QuantidadeMaxima + 1}) {
      demo::Opcoes opcoes = Pequena;
      opcoes.*q.campo = valor;
      try {
        criar(opcoes);
        ADD_FAILURE() << q.opcao << " " << valor << " was accepted";
      } catch (const Falha& falha) {
        EXPECT_EQ(falha.numero(), 5);
      }
    }
  }
  // No refusal may create even the folder, so the counts are checked before anything is written.
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

// Names must fit their fields (TEXT(50)) at any count the tool accepts.
TEST(DadosDemo, NomesCabemNosCampos) {
  // Covers every count the tool accepts: generated names must fit 50 characters and product codes
  // must be exactly 6 characters.
  for (int i = 1; i <= demo::QuantidadeMaxima; ++i) {
    const QString textos[] = {demo::produto(i).descricao, demo::nomeCliente(i),
                              demo::nomeFuncionario(i), demo::nomeFornecedor(i),
                              demo::fantasiaFornecedor(i)};
    for (const QString& texto : textos) ASSERT_LE(texto.size(), 50) << texto.toStdString();
    ASSERT_EQ(demo::codigoProduto(i).size(), 6);
  }
}

// An installation around an imported Zenfa file: here the engine's files made by the
// builders, as vavad-importar leaves them.
class InstalacaoImportadaTeste : public VavadDemoTeste {
 protected:
  void SetUp() override {
    VavadDemoTeste::SetUp();
    // The source files go in `origem`, apart from the installation folder, so a test can tell what
    // was copied from what was created.
    ASSERT_TRUE(QDir().mkpath(caminho("origem")));
    zenfa = caminho("origem/Zenfa.mdb");
  }
  void TearDown() override {
    // `LocalFotos` is set by `ZenfaEVavadDoWindows` and is cleared so later tests do not read that
    // path.
    LocalFotos.clear();
    VavadDemoTeste::TearDown();
  }
  // These counts are the ones `ZenfaEVavadDoWindows` expects in its summary.
  void criarZenfa(const QString& senha = ";pwd=vintebox") {
    fabrica::OpcoesFabrica opcoes;
    opcoes.produtos = 7;
    opcoes.clientes = 4;
    opcoes.funcionarios = 3;
    opcoes.fornecedores = 2;
    opcoes.senha = senha;
    fabrica::criarZenfa(zenfa, opcoes);
  }
  // The Vavad.mdb of a shop on Windows: its photo folder, three links.
  void criarVavad(const QString& nome, const QStringList& semTabelas = {}) {
    // Tables named in `semTabelas` are left out of the schema. Their inserts are skipped only for
    // `tabela_cli_fotos`; product links are always written. With nothing left out this gives three
    // links.
    esquema::Esquema vavad;
    for (const esquema::Tabela& tabela : esquema::esquemaVavad())
      if (!semTabelas.contains(tabela.nome)) vavad << tabela;
    fabrica::criarBanco(caminho("origem/" + nome), {}, vavad, [&](Camada_BaseDados& base) {
      const auto texto = [&base](const char* v) { return base.Con_Texto(v); };
      fabrica::inserir(base, "tabela_caminho", {{"diretorio", texto("C:\\Zenfa\\Fotos\\")}});
      fabrica::inserir(base, "tabela_pro_fotos",
                       {{"codigo", texto("000001")}, {"arquivo", texto("000001.JPG")}});
      fabrica::inserir(base, "tabela_pro_fotos",
                       {{"codigo", texto("000002")}, {"arquivo", texto("000002.JPG")}});
      if (!semTabelas.contains("tabela_cli_fotos"))
        fabrica::inserir(base, "tabela_cli_fotos",
                         {{"codigo", "1"}, {"arquivo", texto("CLI_1.JPG")}});
    });
  }
  void executarNoZenfa(const QString& sql) {
    // Opens the source directly through the engine with the builder's default password.
    auto banco = DBEngine().OpenDatabase(zenfa, false, false, ";pwd=vintebox");
    // `dbFailOnError` makes a failing statement raise an error instead of passing silently.
    banco->Execute(sql, dao::dbFailOnError);
    banco->Close();
  }

  QString zenfa;
};

TEST_F(InstalacaoImportadaTeste, ZenfaEVavadDoWindows) {
  criarZenfa();
  criarVavad("VAVAD.MDB");
  const demo::ResumoImportada resumo = demo::criarInstalacaoDe(zenfa, pasta);
  EXPECT_EQ((QList<long>{resumo.produtos, resumo.clientes, resumo.funcionarios, resumo.fornecedores,
                         resumo.ligacoes}),
            (QList<long>{7, 4, 3, 2, 3}));
  EXPECT_EQ(resumo.vavadOrigem, caminho("origem/VAVAD.MDB"));
  // A Windows folder is kept exactly as saved and flagged, not replaced by a local one.
  EXPECT_EQ(resumo.pastaFotos, "C:\\Zenfa\\Fotos\\");
  EXPECT_TRUE(resumo.pastaDoWindows);
  EXPECT_EQ(resumo.camposAusentes, QStringList());

  // The program, started in the folder, reads the shop's records and its folder as saved.
  EXPECT_EQ(lerUm(*abrirZenfa(), "SELECT Descricao FROM Tabela_Pro WHERE Codigo = '00000007'"),
            "Produto 7");
  // Points `LocalFotos` at the new `Vavad.mdb` so that `fPastaDasFotos` reads the copied folder
  // path.
  LocalFotos = pasta + "/Vavad.mdb";
  EXPECT_EQ(armazem::fPastaDasFotos(), "C:\\Zenfa\\Fotos\\");
  EXPECT_EQ(ler(*abrir(pasta + "/Vavad.mdb", {}), "SELECT codigo FROM tabela_pro_fotos"),
            (Linhas{{"000001"}, {"000002"}}));
  // No local photo folder is created when the saved one is a Windows path.
  EXPECT_FALSE(QFileInfo::exists(pasta + "/Fotos"));
}

// With no `Vavad.mdb` beside the source, a new one is made pointing at a local `Fotos` folder that
// exists, with no links.
TEST_F(InstalacaoImportadaTeste, SemVavadAoLadoUmNovoComAPastaFotos) {
  criarZenfa();
  const demo::ResumoImportada resumo = demo::criarInstalacaoDe(zenfa, pasta);
  const QString fotos = QDir(pasta).absoluteFilePath("Fotos") + "/";
  EXPECT_EQ(resumo.vavadOrigem, "");
  EXPECT_EQ(resumo.pastaFotos, fotos);
  EXPECT_FALSE(resumo.pastaDoWindows);
  EXPECT_EQ(resumo.ligacoes, 0);
  EXPECT_TRUE(QFileInfo(fotos).isDir());
  EXPECT_EQ(ler(*abrir(pasta + "/Vavad.mdb", {}), "SELECT diretorio FROM tabela_caminho"),
            (Linhas{{fotos}}));
}

TEST_F(InstalacaoImportadaTeste, CampoQueFaltaEListado) {
  criarZenfa();
  executarNoZenfa("ALTER TABLE Tabela_Fun DROP COLUMN TemaZenfa");
  // A missing column does not refuse the import; it is reported as "Table.Column".
  EXPECT_EQ(demo::criarInstalacaoDe(zenfa, pasta).camposAusentes,
            QStringList{"Tabela_Fun.TemaZenfa"});
}

TEST_F(InstalacaoImportadaTeste, RecusasNaoDeixamBancoNaPasta) {
  const QString access = QString(VAVAD_FIXTURES_MDB) + "/DateTestDatabase.mdb";
  const struct {
    const char* caso;
    std::function<void()> preparar;
    QString origem;
    long numero;
    QString texto;
  } casos[] = {
      {"sem o arquivo", [] {}, "", 3024, "Não foi possível encontrar o arquivo %1."},
      {"banco do Access", [] {}, access, 3343,
       "O arquivo %1 é um banco do Access: importe-o antes com vavad-importar "
       "(vavad-importar ORIGEM.mdb DESTINO.mdb)."},
      {"Vavad do Access ao lado",
       [this, access] {
         criarZenfa();
         QFile::copy(access, caminho("origem/Vavad.mdb"));
       },
       "", 3343, ""},
      {"outra senha", [this] { criarZenfa(";pwd=outra"); }, "", 3031,
       "Senha inválida. %1 deve ter a senha do Zenfa das configurações (VAVAD_SENHA ao "
       "importá-lo)."},
      {"tabelas faltando",
       [this] {
         criarZenfa();
         executarNoZenfa("DROP TABLE Tabela_For");
         executarNoZenfa("DROP TABLE TABELA_DIGITALFUN");
       },
       "", 3078,
       "O arquivo %1 não tem as tabelas de que o programa precisa: Tabela_For, "
       "TABELA_DIGITALFUN."},
      {"Vavad sem uma tabela de ligações",
       [this] {
         criarZenfa();
         criarVavad("Vavad.mdb", {"tabela_cli_fotos"});
       },
       "", 3078, ""},
  };
  // Each case starts from an empty `origem`. An empty `origem` field means the fixture's Zenfa
  // path, so the first case names a file that was never created.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QDir(caminho("origem")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(caminho("origem")));
    c.preparar();
    const QString origem = c.origem.isEmpty() ? zenfa : c.origem;
    try {
      demo::criarInstalacaoDe(origem, pasta);
      ADD_FAILURE() << "accepted";
    } catch (const Falha& falha) {
      EXPECT_EQ(falha.numero(), c.numero);
      // When a case has no text, only the number is checked; otherwise `%1` is replaced by the
      // source path and the whole description must match.
      if (!c.texto.isEmpty()) EXPECT_EQ(falha.descricao(), c.texto.arg(origem));
    }
    // Every refusal must leave the folder not installed.
    EXPECT_FALSE(demo::jaInstalada(pasta));
  }
  // The Vavad.mdb beside is named in its refusal.
  try {
    demo::criarInstalacaoDe(zenfa, pasta);
  } catch (const Falha& falha) {
    EXPECT_EQ(falha.descricao(), "O arquivo " + caminho("origem/Vavad.mdb") +
                                     " não tem as tabelas de que o programa precisa: "
                                     "tabela_cli_fotos.");
  }
}

// A drive letter followed by a separator, or a share path, is Windows. A bare "C:", two letters
// before the colon, relative paths and empty input are not.
TEST(CaminhoDoWindows, LetraDeUnidadeOuCompartilhamento) {
  const struct {
    const char* caminho;
    bool windows;
  } casos[] = {{"C:\\Zenfa\\Fotos\\", true},
               {"d:/fotos", true},
               {"\\\\servidor\\fotos", true},
               {"/home/loja/Fotos/", false},
               {"Fotos\\", false},
               {"C:", false},
               {"", false},
               {"CC:\\x", false}};
  for (const auto& c : casos) EXPECT_EQ(demo::caminhoDoWindows(c.caminho), c.windows) << c.caminho;
}

class VavadDemoExecutavel : public TesteComPlataforma {
 protected:
  struct Resultado {
    int codigo = -1;
    QString saida, erros;
  };
  // Every `VAVAD_` variable is removed so that settings on the host cannot change the outcome.
  Resultado rodar(const QStringList& argumentos) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& nome : ambiente.keys())
      if (nome.startsWith("VAVAD_")) ambiente.remove(nome);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(VAVAD_DEMO, argumentos);
    EXPECT_TRUE(processo.waitForFinished(LimiteEspera)) << "vavad-demo did not finish";
    // A normal exit is required so that a crash is not read as an exit code.
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
  }
};

// Each wrong usage must exit with 2 and usage text on standard error, and none may create the
// folder. For example, two employees is refused while three is accepted below.
TEST_F(VavadDemoExecutavel, CodigosDeSaida) {
  const QString nova = caminho("nova");
  const struct {
    QStringList argumentos;
    int codigo;
  } erradas[] = {
      {{}, 2},
      {{nova, "outra"}, 2},
      {{nova, "--produtos"}, 2},
      {{nova, "--produtos", "muitos"}, 2},
      {{nova, "--funcionarios", "2"}, 2},
      {{nova, "--categorias", "3"}, 2},
      {{nova, "--servidor"}, 2},
      {{nova, "--servidor", "DRIVER=FreeTDS;SERVER=SRV1"}, 2},
      // The server's password comes from the environment only.
      {{nova, "--servidor", "ODBC;DRIVER=FreeTDS;SERVER=SRV1;PWD=segredo"}, 2},
      // --de takes a file and a folder, nothing else.
      {{"--de"}, 2},
      {{"--de", "Zenfa.mdb"}, 2},
      {{"--de", "Zenfa.mdb", nova, "--produtos", "5"}, 2},
      {{"--de", "Zenfa.mdb", "--produtos"}, 2},
      {{nova, "--de", "Zenfa.mdb"}, 2},
  };
  for (const auto& c : erradas) {
    const Resultado r = rodar(c.argumentos);
    EXPECT_EQ(r.codigo, c.codigo) << c.argumentos.join(' ').toStdString();
    EXPECT_TRUE(r.erros.startsWith("uso: vavad-demo PASTA")) << r.erros.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(nova));

  const QStringList pequena = {"--produtos",     "5", "--clientes",     "3",
                               "--funcionarios", "3", "--fornecedores", "2"};
  // A valid small run exits with 0, lists a demo login on standard output and writes the requested
  // five products.
  Resultado r = rodar(QStringList{nova} + pequena);
  EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
  EXPECT_TRUE(r.saida.contains("Ana Paula Souza, senha \"ana123\"")) << r.saida.toStdString();
  EXPECT_EQ(lerUm(*abrir(nova + "/Zenfa.mdb", ";pwd=vintebox"), "SELECT COUNT(*) FROM Tabela_Pro")
                .toInt(),
            5);

  // A second run refuses the folder, with a message and without usage text.
  r = rodar(QStringList{nova} + pequena);
  // The second run exits with 1, with only an error message, so standard output stays empty.
  EXPECT_EQ(r.codigo, 1);
  EXPECT_TRUE(r.erros.contains("já contém uma instalação")) << r.erros.toStdString();
  EXPECT_EQ(r.saida, "");
}

TEST_F(VavadDemoExecutavel, DeUmZenfaImportado) {
  // A Zenfa file as the builders make it, with a Windows photo folder beside it.
  ASSERT_TRUE(QDir().mkpath(caminho("origem")));
  // Built with the builder's default counts, which the expected output lists. The `Vavad.mdb`
  // beside it has a folder but no link rows, hence 0 linked photos.
  fabrica::criarZenfa(caminho("origem/Zenfa.mdb"));
  fabrica::criarBanco(caminho("origem/Vavad.mdb"), {}, esquema::esquemaVavad(),
                      [](Camada_BaseDados& base) {
                        fabrica::inserir(base, "tabela_caminho",
                                         {{"diretorio", base.Con_Texto("C:\\Zenfa\\Fotos\\")}});
                      });
  const QString nova = caminho("nova");
  Resultado r = rodar({"--de", caminho("origem/Zenfa.mdb"), nova});
  EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
  // A Windows photo folder adds the line telling the user to choose a local folder in the program.
  EXPECT_EQ(r.saida, "Instalação criada com os dados de " + caminho("origem/Zenfa.mdb") +
                         ".\n"
                         "  10 produtos, 10 clientes, 5 funcionários, 5 fornecedores\n"
                         "  Vavad.mdb de " +
                         caminho("origem/Vavad.mdb") +
                         ": 0 fotos ligadas.\n"
                         "  Pasta das fotos: C:\\Zenfa\\Fotos\\\n"
                         "  Essa pasta é um caminho do Windows e não existe aqui: ao abrir o "
                         "programa, escolha a pasta das fotos na aba Origem das fotos e clique "
                         "em Gravar.\n"
                         "Acessos: os funcionários do Zenfa importado, com as senhas deles.\n");

  // What vavad-importar makes of an Access file opens with the settings' password; one that
  // is not a Zenfa database is refused by its tables.
  const QString importado = caminho("DateTest.mdb");
  QProcess importar;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  // `VAVAD_SENHA` is set so the converted file gets the password the settings use, letting
  // `vavad-demo` open it and reach the table check.
  ambiente.insert("VAVAD_SENHA", "vintebox");
  importar.setProcessEnvironment(ambiente);
  importar.start(VAVAD_IMPORTAR,
                 {QString(VAVAD_FIXTURES_MDB) + "/DateTestDatabase.mdb", importado});
  ASSERT_TRUE(importar.waitForFinished(LimiteEspera));
  ASSERT_EQ(importar.exitCode(), 0) << importar.readAllStandardError().toStdString();
  r = rodar({"--de", importado, caminho("outra")});
  EXPECT_EQ(r.codigo, 1);
  // Every table the program needs is listed in the refusal, and no installation may be left
  // behind.
  EXPECT_TRUE(r.erros.contains("vavad-demo: O arquivo " + importado +
                               " não tem as tabelas de que o programa precisa: Tabela_Pro, "
                               "Tabela_Cli, Tabela_Fun, Tabela_For, Tabela_Categ, TABELA_CONFIG, "
                               "TABELA_HABILITA, TABELA_DIGITALFUN, TABELA_UNIDADE_NEGOCIO.\n"))
      << r.erros.toStdString();
  EXPECT_FALSE(demo::jaInstalada(caminho("outra")));
}
