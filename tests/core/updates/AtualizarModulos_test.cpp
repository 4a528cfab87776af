/*
 * Tests updating program components from the maker's server, which runs here as a local HTTP
 * server. Func_Atualizar_Modulos downloads a file and its ".minisig" signature and checks it
 * against the key in the environment. It then compares the version records, installs the new file
 * and moves the previous one into "Backup/". It hands a message back or shows it in a box.
 * fInstalarComponente downloads a signed installer, asks before closing the program, then hands
 * the installer to a launcher that runs once the program's process ends. The fixture points the
 * environment at the server and key and sets CaminhoAplicativo to a scratch folder; each test then
 * publishes files and checks what remains on disk.
 */
#include "core/updates/AtualizarModulos.h"
#include "core/updates/BaixarArquivo.h"

#include "core/platform/EstadoPrograma.h"
#include "tests/support/ArquivoPe.h"
#include "tests/support/AssinadorMinisign.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/ServidorHttpTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using plataforma::Icone;

namespace {

// Builds a minimal PE file whose version resource carries the given company and version, so the
// code under test can read its version as from a real library.
QByteArray componente(const QString& versao, const QString& empresa = "VAVAD") {
  return arquivo_pe::arquivoPe(arquivo_pe::recursoDeVersao(empresa, versao));
}

// A missing file reads as a marker text, so an expectation on its contents fails visibly instead
// of matching an empty array.
QByteArray ler(const QString& caminho) {
  QFile arquivo(caminho);
  return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(não existe)");
}

}  // namespace

// A program folder with "Dlls/", and the maker's server on 127.0.0.1 serving the signed files.
class AtualizarModulosTeste : public TesteComPlataforma {
 protected:
  // One signer serves the whole suite, so its key pair is made once; SetUp publishes its public
  // key through the environment for every test.
  static void SetUpTestSuite() { assinador_ = new AssinadorMinisign; }
  static void TearDownTestSuite() { delete assinador_; }

  void SetUp() override {
    TesteComPlataforma::SetUp();
    // The server address and the key are read from the scripted platform's environment, so
    // removing either entry in a test simulates a machine without it.
    plataforma_->ambiente.insert("VAVAD_SERVIDOR_ATUALIZACOES", servidor.base());
    plataforma_->ambiente.insert("VAVAD_CHAVE_ATUALIZACOES", assinador_->chavePublica());
    // CaminhoAplicativo is global program state; TearDown clears it so no later test sees this
    // test's folder.
    CaminhoAplicativo = caminho("");
    QDir().mkpath(caminho("Dlls"));
    QDir().mkpath(plataforma_->pastaTemporaria());
  }
  void TearDown() override {
    CaminhoAplicativo.clear();
    TesteComPlataforma::TearDown();
  }

  static QString noServidor(const QString& nome) {
    return "/download/zenfa11/customizacoes/" + nome;
  }
  // The server's base already ends with a slash, so the leading slash of the server path is
  // dropped before joining.
  QString endereco(const QString& nome) const { return servidor.base() + noServidor(nome).mid(1); }
  // The file and its signature, as the maintainer publishes them.
  void publicar(const QString& nome, const QByteArray& bytes) {
    servidor.servir(noServidor(nome), bytes);
    // The signature is made over the bytes under the file's name, which becomes part of the
    // trusted comment that confere checks.
    servidor.servir(noServidor(nome) + ".minisig", assinador_->assinarBytes(nome, bytes));
  }
  void gravar(const QString& relativo, const QByteArray& bytes) {
    QFile arquivo(caminho(relativo));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(bytes);
  }
  // The updates window's call: quiet, the message handed back.
  bool atualizarPdf(QString& mensagem, const QString& dependencias = {}) {
    return Rotinas_Fotos::Func_Atualizar_Modulos("EX Zenfa PDF", "Dlls/ZenfaPDF.dll",
                                                 endereco("ZenfaPDF.dll"), mensagem, false, false,
                                                 true, dependencias);
  }
  // Returns only plain file names, sorted by name, so the checks can assert that nothing extra
  // such as a _BKP copy or a partial download was left behind.
  QStringList arquivosEm(const QString& relativo) const {
    return QDir(caminho(relativo)).entryList(QDir::Files, QDir::Name);
  }

  static inline AssinadorMinisign* assinador_ = nullptr;
  ServidorHttpTeste servidor;
};

TEST_F(AtualizarModulosTeste, UmaVersaoNovaFicaEAAnteriorVaiParaBackup) {
  const QByteArray antigo = componente("10.1.2.0"), novo = componente("11.1.1.0");
  gravar("Dlls/ZenfaPDF.dll", antigo);
  publicar("ZenfaPDF.dll", novo);
  QString mensagem;
  EXPECT_TRUE(atualizarPdf(mensagem));
  EXPECT_EQ(mensagem, "EX Zenfa PDF foi atualizado para versão (11.01.001).");
  EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), novo);
  EXPECT_EQ(ler(caminho("Backup/ZenfaPDF.dll")), antigo);
  EXPECT_EQ(arquivosEm("Dlls"), QStringList{"ZenfaPDF.dll"}) << "no _BKP, no partial download";
  EXPECT_TRUE(plataforma_->mensagens.isEmpty()) << "quiet: the message is handed back";
}

TEST_F(AtualizarModulosTeste, VersoesDoServidorIgualOuAnterior) {
  const struct {
    const char* caso;
    const char* local;
    const char* servidor;
    bool resultado;
    const char* mensagem;
    bool ficaODoServidor;
    bool copiaEmBackup;
  } casos[] = {
      {"a mesma versão", "10.1.2.0", "10.1.2.0", false,
       "EX Zenfa PDF já atualizado (versão 10.01.002).", true, false},
      {"o servidor tem uma anterior", "11.1.1.0", "10.1.2.0", true,
       "EX Zenfa PDF já estava atualizado versão (11.01.001).\r\n"
       "Versão do servidor (10.01.002) é menor do que a versão da máquina (11.01.001).",
       false, true},
  };
  // The cases share one folder, so the backup from a previous case is removed first.
  for (const auto& c : casos) {
    QDir(caminho("Backup")).removeRecursively();
    // The server's copy differs in its bytes even with the same version.
    const QByteArray local = componente(c.local), doServidor = componente(c.servidor, "Vavad");
    gravar("Dlls/ZenfaPDF.dll", local);
    publicar("ZenfaPDF.dll", doServidor);
    QString mensagem;
    // With the same version the result is false and the server's file replaces the local one
    // without a backup. With an older version on the server the result is true, the local file
    // stays, and a copy goes to Backup.
    EXPECT_EQ(atualizarPdf(mensagem), c.resultado) << c.caso;
    EXPECT_EQ(mensagem, c.mensagem) << c.caso;
    EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), c.ficaODoServidor ? doServidor : local) << c.caso;
    EXPECT_EQ(QFile::exists(caminho("Backup/ZenfaPDF.dll")), c.copiaEmBackup) << c.caso;
    EXPECT_EQ(arquivosEm("Dlls"), QStringList{"ZenfaPDF.dll"}) << c.caso;
  }
}

TEST_F(AtualizarModulosTeste, UmDownloadRuimDeixaOArquivoAnterior) {
  const QByteArray antigo = componente("10.1.2.0"), novo = componente("11.1.1.0");
  const QString naoAutentico =
      "O arquivo baixado não é autêntico: a assinatura não confere.\r\nZenfaPDF.dll";
  const QString naoAtualizou = "Não foi possível atualizar a(o) EX Zenfa PDF.";
  const QString arquivo = noServidor("ZenfaPDF.dll");
  const struct {
    const char* caso;
    std::function<void()> publicar;
    QString mensagem;
  } casos[] = {
      {"página não encontrada",
       [&] {
         // A 404 page's text ends up in the message after the component's title, as the expected
         // string shows.
         servidor.servir(arquivo, {404, "<html><h1>Página não encontrada</h1></html>"});
       },
       "EX Zenfa PDF Página não encontrada"},
      {"erro do servidor",
       [&] {
         servidor.servir(arquivo, {500, "falhou"});
       },
       naoAtualizou},
      {"conexão cortada no meio",
       [&] {
         // The fourth field tells the test server to cut the connection while sending the body;
         // the valid signature shows that the failure comes from the broken transfer.
         servidor.servir(arquivo, {200, novo, {}, true});
         servidor.servir(arquivo + ".minisig", assinador_->assinarBytes("ZenfaPDF.dll", novo));
       },
       naoAtualizou},
      {"sem assinatura", [&] { servidor.servir(arquivo, novo); }, naoAutentico},
      {"assinatura de outro conteúdo",
       [&] {
         servidor.servir(arquivo, novo);
         servidor.servir(arquivo + ".minisig", assinador_->assinarBytes("ZenfaPDF.dll", antigo));
       },
       naoAutentico},
      {"assinatura de outro arquivo",
       [&] {
         servidor.servir(arquivo, novo);
         servidor.servir(
             arquivo + ".minisig",
             assinador_->assinarBytes("ZenfaPDF.dll", novo, "timestamp:1\tfile:DaRidurire.exe"));
       },
       naoAutentico},
      {"a página de erro servida como assinatura",
       [&] {
         servidor.servir(arquivo, novo);
         servidor.servir(arquivo + ".minisig", {200, "<html>Página não encontrada</html>"});
       },
       naoAutentico},
  };
  // Both server paths are cleared and the old local file is rewritten before each case, so every
  // case starts from the same state.
  for (const auto& c : casos) {
    servidor.retirar(arquivo);
    servidor.retirar(arquivo + ".minisig");
    gravar("Dlls/ZenfaPDF.dll", antigo);
    c.publicar();
    QString mensagem;
    EXPECT_FALSE(atualizarPdf(mensagem)) << c.caso;
    EXPECT_EQ(mensagem, c.mensagem) << c.caso;
    EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), antigo) << c.caso;
    EXPECT_EQ(arquivosEm("Dlls"), QStringList{"ZenfaPDF.dll"}) << c.caso;
    // A failed download must not create a backup, since the local file was never replaced.
    EXPECT_FALSE(QFile::exists(caminho("Backup/ZenfaPDF.dll"))) << c.caso;
  }
}

TEST_F(AtualizarModulosTeste, SemAChaveDoFornecedorNadaBaixadoEAceito) {
  // Without the supplier's key, even a correctly signed file is refused with the same message as a
  // bad signature.
  plataforma_->ambiente.remove("VAVAD_CHAVE_ATUALIZACOES");
  const QByteArray antigo = componente("10.1.2.0");
  gravar("Dlls/ZenfaPDF.dll", antigo);
  publicar("ZenfaPDF.dll", componente("11.1.1.0"));
  QString mensagem;
  EXPECT_FALSE(atualizarPdf(mensagem));
  EXPECT_EQ(mensagem,
            "O arquivo baixado não é autêntico: a assinatura não confere.\r\nZenfaPDF.dll");
  EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), antigo);
}

// A _BKP file with no current library counts as an interrupted update: it is renamed back and
// reported as restored, and the server is never asked for the file.
TEST_F(AtualizarModulosTeste, UmaAtualizacaoInterrompidaERestauradaNaProximaTentativa) {
  const QByteArray antigo = componente("10.1.2.0");
  gravar("Dlls/ZenfaPDF_BKP.DLL", antigo);
  publicar("ZenfaPDF.dll", componente("11.1.1.0"));
  QString mensagem;
  EXPECT_TRUE(atualizarPdf(mensagem));
  EXPECT_EQ(mensagem, "A(O) EX Zenfa PDF anterior foi restaurada(o) com sucesso.");
  EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), antigo);
  EXPECT_EQ(arquivosEm("Dlls"), QStringList{"ZenfaPDF.dll"});
  EXPECT_EQ(servidor.pedidos(noServidor("ZenfaPDF.dll")), 0);

  // The next attempt updates it; a stale _BKP beside the file is dropped first.
  gravar("Dlls/ZenfaPDF_BKP.DLL", "restos");
  EXPECT_TRUE(atualizarPdf(mensagem));
  EXPECT_EQ(mensagem, "EX Zenfa PDF foi atualizado para versão (11.01.001).");
  EXPECT_EQ(arquivosEm("Dlls"), QStringList{"ZenfaPDF.dll"});
  EXPECT_EQ(ler(caminho("Backup/ZenfaPDF.dll")), antigo);
}

TEST_F(AtualizarModulosTeste, RedirecionamentoESeguido) {
  const QByteArray novo = componente("11.1.1.0");
  gravar("Dlls/ZenfaPDF.dll", componente("10.1.2.0"));
  publicar("ZenfaPDF.dll", novo);
  servidor.servir("/atual/ZenfaPDF.dll", novo);
  servidor.servir("/atual/ZenfaPDF.dll.minisig", assinador_->assinarBytes("ZenfaPDF.dll", novo));
  // The third field is the redirect target, so the client must follow the 302 to the other path
  // and fetch the file there exactly once.
  servidor.servir(noServidor("ZenfaPDF.dll"),
                  {302, {}, (servidor.base() + "atual/ZenfaPDF.dll").toUtf8(), false});
  QString mensagem;
  EXPECT_TRUE(atualizarPdf(mensagem)) << mensagem.toStdString();
  EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), novo);
  EXPECT_EQ(servidor.pedidos("/atual/ZenfaPDF.dll"), 1);
}

// Connection failures show a box even in quiet mode, and mensagem stays empty.
TEST_F(AtualizarModulosTeste, SemConexaoOAvisoApareceSempre) {
  const QByteArray antigo = componente("10.1.2.0");
  gravar("Dlls/ZenfaPDF.dll", antigo);
  const QString base = servidor.base();
  servidor.fechar();
  QString mensagem;
  EXPECT_FALSE(atualizarPdf(mensagem));
  EXPECT_TRUE(mensagem.isEmpty());
  // With the server address undefined, the box names the missing setting instead of an address.
  plataforma_->ambiente.remove("VAVAD_SERVIDOR_ATUALIZACOES");
  EXPECT_FALSE(atualizarPdf(mensagem));
  ASSERT_EQ(plataforma_->mensagens.size(), 2);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "Não foi possível conectar-se: " + base);
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Informacao);
  EXPECT_EQ(plataforma_->mensagens[1].texto,
            "Não foi possível conectar-se: o endereço do servidor de atualizações não está "
            "definido (SERVIDOR_ATUALIZACOES).");
  EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), antigo);
}

TEST_F(AtualizarModulosTeste, ForaDaJanelaAsMensagensVemEmCaixas) {
  gravar("Dlls/ZenfaPDF.dll", componente("10.1.2.0"));
  servidor.servir(noServidor("ZenfaPDF.dll"), componente("11.1.1.0"));
  QString mensagem;
  // The final false turns quiet mode off, so the authenticity failure appears as an exclamation
  // box rather than in mensagem.
  EXPECT_FALSE(Rotinas_Fotos::Func_Atualizar_Modulos("EX Zenfa PDF", "Dlls/ZenfaPDF.dll",
                                                     endereco("ZenfaPDF.dll"), mensagem, false,
                                                     false, false, {}));
  EXPECT_TRUE(mensagem.isEmpty());
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "O arquivo baixado não é autêntico: a assinatura não confere.\r\nZenfaPDF.dll");
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Exclamacao);
  // The mouse pointer must end as Normal even when the update fails.
  EXPECT_EQ(plataforma_->ponteiros.last(), plataforma::Ponteiro::Normal);
}

TEST_F(AtualizarModulosTeste, AsDependenciasVemDaMesmaPastaDoServidor) {
  gravar("Dlls/ZenfaPDF.dll", componente("10.1.2.0"));
  publicar("ZenfaPDF.dll", componente("11.1.1.0"));
  publicar("Fontes.dat", "fontes");
  publicar("Cores.dat", "cores");
  QString mensagem;
  // The dependency list is split on commas and each name is trimmed. Each name is fetched from the
  // same server folder as the main file and saved beside it in Dlls.
  EXPECT_TRUE(atualizarPdf(mensagem, " Fontes.dat , Cores.dat"));
  EXPECT_EQ(ler(caminho("Dlls/Fontes.dat")), "fontes");
  EXPECT_EQ(ler(caminho("Dlls/Cores.dat")), "cores");
}

// The installer of a component: a signed script that carries its version record.
class InstalarComponenteTeste : public AtualizarModulosTeste {
 protected:
  void SetUp() override {
    AtualizarModulosTeste::SetUp();
    // The launcher is replaced by one that only records the installer path; TearDown puts the
    // previous launcher back so no other test is affected.
    anterior_ = Rotinas_Fotos::definirLancadorInstalador([this](const QString& instalador) {
      lancados.append(instalador);
      return true;
    });
  }
  void TearDown() override {
    Rotinas_Fotos::definirLancadorInstalador(anterior_);
    AtualizarModulosTeste::TearDown();
  }
  static QByteArray instalador(const QString& versao) {
    // A shell script stands in for the installer; its comment lines carry the company and version
    // that the installer check reads.
    return "#!/bin/sh\n# CompanyName=VAVAD\n# ProductVersion=" + versao.toUtf8() + "\nexit 0\n";
  }
  bool instalar(QString& mensagem) {
    return Rotinas_Fotos::fInstalarComponente("EX Controls", "/windows/DaRidurire.dll",
                                              endereco("DaRidurire.exe"), mensagem, "10.1.3.0",
                                              true);
  }

  QStringList lancados;
  Rotinas_Fotos::LancadorInstalador anterior_;
};

TEST_F(InstalarComponenteTeste, ComOProgramaFechadoOInstaladorRodaDepois) {
  publicar("DaRidurire.exe", instalador("11.1.1.0"));
  // The user's own temporary folder, made when missing; never the one all users share.
  const QString baixado = plataforma_->pastaPerfilUsuario() + "/Temp/DaRidurire.exe";
  QDir().mkpath(plataforma_->pastaPerfilUsuario());
  QString mensagem;
  // Answering No keeps the downloaded installer in the user's Temp folder but launches nothing and
  // reports the update as cancelled.
  plataforma_->respostas = {plataforma::Resposta::Nao};
  EXPECT_FALSE(instalar(mensagem)) << "declined: not installed";
  EXPECT_EQ(mensagem, "Atualização cancelada!");
  EXPECT_TRUE(lancados.isEmpty());
  EXPECT_EQ(ler(baixado), instalador("11.1.1.0"));
  EXPECT_FALSE(QFile::exists(plataforma_->pastaTemporaria() + "/DaRidurire.exe"));
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto,
            "A atualização do componente [EX Controls] necessita que o Zenfa seja fechado.\r\n"
            "Deseja encerrar o Zenfa e fazer a instalação agora?");
  // The question offers Yes and No with the second button, No, as the default.
  EXPECT_EQ(plataforma_->mensagens[0].botoes, plataforma::Botoes::SimNao);
  EXPECT_EQ(plataforma_->mensagens[0].padrao, plataforma::BotaoPadrao::Segundo);

  plataforma_->respostas = {plataforma::Resposta::Sim};
  // Answering Yes hands the cleaned installer path to the launcher and then ends the program by
  // throwing ProgramaEncerrado.
  EXPECT_THROW(instalar(mensagem), ProgramaEncerrado);
  EXPECT_EQ(lancados, QStringList{QDir::cleanPath(baixado)});
  EXPECT_EQ(ler(baixado), instalador("11.1.1.0"));
}

TEST_F(InstalarComponenteTeste, NenhumInstaladorRodaSemAssinaturaOuAbaixoDaMinima) {
  const struct {
    const char* caso;
    bool assinado;
    const char* versao;
    const char* mensagem;
  } casos[] = {
      {"sem assinatura", false, "11.1.1.0",
       "O arquivo baixado não é autêntico: a assinatura não confere.\r\nDaRidurire.exe"},
      {"abaixo da mínima", true, "10.1.2.0",
       "A versão do servidor (10.01.002) é anterior a versão mínima do requerida pelo Zenfa "
       "(10.1.3.0), entre em contador com o suporte."},
  };
  for (const auto& c : casos) {
    // The signature is removed first, so the unsigned case cannot reuse one published by a
    // previous case.
    servidor.retirar(noServidor("DaRidurire.exe.minisig"));
    if (c.assinado)
      publicar("DaRidurire.exe", instalador(c.versao));
    else
      servidor.servir(noServidor("DaRidurire.exe"), instalador(c.versao));
    QString mensagem;
    EXPECT_FALSE(instalar(mensagem)) << c.caso;
    EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.caso;
    EXPECT_TRUE(lancados.isEmpty()) << c.caso;
    EXPECT_TRUE(plataforma_->mensagens.isEmpty()) << c.caso;
  }
  // With the installer itself gone, the download fails before any signature or version check.
  servidor.retirar(noServidor("DaRidurire.exe"));
  QString mensagem;
  EXPECT_FALSE(instalar(mensagem));
  EXPECT_EQ(mensagem, "Não foi possível fazer o download do arquivo!");
}

// The real launcher: the installer waits for the program's process to end, then replaces the
// library by rename and gets "/SILENT".
TEST(IniciarInstalador, RodaQuandoOProcessoTermina) {
  QTemporaryDir pasta;
  const QString script = pasta.filePath("DaRidurire.exe");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script renames novo.dll over the library and writes its first argument to "argumento";
    // that file appearing proves the installer ran and with which argument.
    f.write(
        "#!/bin/sh\ncd \"$(dirname \"$0\")\" && mv novo.dll DaRidurire.dll && "
        "printf '%s' \"$1\" > argumento\n");
    QFile n(pasta.filePath("novo.dll"));
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.write("nova");
  }
  QProcess programa;
  // cat keeps running until its input is closed, which gives the test a process whose end it
  // controls.
  programa.start("cat", {});
  ASSERT_TRUE(programa.waitForStarted());
  ASSERT_TRUE(Rotinas_Fotos::iniciarInstaladorAoTerminar(script, programa.processId()));
  // The installer must not have run yet, because the watched process is still alive.
  EXPECT_FALSE(QFile::exists(pasta.filePath("argumento"))) << "not while the program runs";
  programa.closeWriteChannel();
  ASSERT_TRUE(programa.waitForFinished());
  QElapsedTimer espera;
  espera.start();
  // The installer starts asynchronously, so the test polls for up to 20 seconds before checking
  // its effects.
  while (!QFile::exists(pasta.filePath("argumento")) && espera.elapsed() < 20000)
    QThread::msleep(20);
  EXPECT_EQ(ler(pasta.filePath("argumento")), "/SILENT");
  EXPECT_EQ(ler(pasta.filePath("DaRidurire.dll")), "nova");
}

// A download the user cancels from its progress window leaves the place as it was.
TEST_F(AtualizarModulosTeste, DownloadCanceladoNaoDeixaNada) {
  // This progress window reports cancellation as soon as the first progress update arrives.
  struct Cancela : atualizacao::ProgressoDownload {
    void atualizar(qint64, qint64) override { ++vezes; }
    bool cancelado() const override { return vezes > 0; }
    int vezes = 0;
  };
  QStringList abertos;
  atualizacao::definirProgressoDownload([&](const QString& arquivo) {
    abertos << arquivo;
    return std::make_unique<Cancela>();
  });
  const QByteArray antigo = componente("10.1.2.0");
  gravar("Dlls/ZenfaPDF.dll", antigo);
  // The 4 MiB of padding makes the body large, so progress is reported while it is still arriving.
  publicar("ZenfaPDF.dll", componente("11.1.1.0") + QByteArray(4 << 20, 'x'));
  const auto r =
      atualizacao::fBaixarArquivo(endereco("ZenfaPDF.dll"), caminho("Dlls/ZenfaPDF.dll"));
  // The default progress factory is restored so later tests do not get this cancelling window.
  atualizacao::definirProgressoDownload(nullptr);
  EXPECT_EQ(r.situacao, atualizacao::Download::Cancelado);
  // The factory is called once, with the bare file name, to open the window.
  EXPECT_EQ(abertos, QStringList{"ZenfaPDF.dll"});
  EXPECT_EQ(ler(caminho("Dlls/ZenfaPDF.dll")), antigo);
  EXPECT_EQ(arquivosEm("Dlls"), QStringList{"ZenfaPDF.dll"});
}

// A data file has no backup name: it stays in place until a good download replaces it.
TEST_F(AtualizarModulosTeste, ArquivoSemNomeDeBackupFicaSeODownloadFalha) {
  gravar("Dlls/Tabelas.dat", "anterior");
  // The file is served without a signature, so the download is refused.
  servidor.servir(noServidor("Tabelas.dat"), "sem assinatura");
  QString mensagem;
  EXPECT_FALSE(Rotinas_Fotos::Func_Atualizar_Modulos(
      "Tabelas", "Dlls/Tabelas.dat", endereco("Tabelas.dat"), mensagem, false, false, true, {}));
  EXPECT_EQ(mensagem,
            "O arquivo baixado não é autêntico: a assinatura não confere.\r\nTabelas.dat");
  // A data file has no backup name, so it must stay in place when the download is refused.
  EXPECT_EQ(ler(caminho("Dlls/Tabelas.dat")), "anterior");
}
