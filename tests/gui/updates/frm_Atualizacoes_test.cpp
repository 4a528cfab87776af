/*
 * Tests the updates window frm_Atualizacoes and the download progress window against
 * ServidorHttpTeste on 127.0.0.1. The server publishes each file with a minisign signature made by
 * a key that lives for the whole suite. Components are PE files built by arquivo_pe with a version
 * resource naming VAVAD and a given version. SetUp points the program at that server and key
 * through the platform's environment, sets CaminhoAplicativo to the test folder and registers the
 * basic components. The tests then drive the window through Botao_Atualizar_Click or clicks, and
 * compare the list rows, the files on disk, the requests the server received and the messages the
 * scripted platform recorded.
 */
#include "gui/updates/frm_Atualizacoes.h"
#include "gui/errors/frm_Mensagem.h"
#include "gui/updates/JanelaProgressoDownload.h"

#include "core/platform/EstadoPrograma.h"
#include "core/updates/AtualizarModulos.h"
#include "core/updates/ClassAtualizacoes.h"
#include "tests/support/ArquivoPe.h"
#include "tests/support/AssinadorMinisign.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/ServidorHttpTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>


using plataforma::Icone;
using plataforma::Resposta;

namespace {

// Where publicar places ZenfaPDF.dll; the request hooks below act only on this path.
const QString NoServidor = "/download/zenfa11/customizacoes/ZenfaPDF.dll";

QByteArray componente(const QString& versao) {
  return arquivo_pe::arquivoPe(arquivo_pe::recursoDeVersao("VAVAD", versao));
}

}  // namespace

// The window over the registry's two basic components, with the maker's server on 127.0.0.1.
class AtualizacoesJanelaTeste : public TesteComPlataforma {
 protected:
  // One signer is created for the whole suite and shared by every test, so all of them use the
  // same key pair.
  static void SetUpTestSuite() { assinador_ = new AssinadorMinisign; }
  static void TearDownTestSuite() { delete assinador_; }

  void SetUp() override {
    TesteComPlataforma::SetUp();
    plataforma_->ambiente.insert("VAVAD_SERVIDOR_ATUALIZACOES", servidor.base());
    plataforma_->ambiente.insert("VAVAD_CHAVE_ATUALIZACOES", assinador_->chavePublica());
    // CaminhoAplicativo is global, so TearDown clears it again.
    CaminhoAplicativo = caminho("");
    QDir().mkpath(caminho("Dlls"));
    QDir().mkpath(plataforma_->pastaWindows());
    Atualizacoes().Registrar_Basicos();
  }
  void TearDown() override {
    CaminhoAplicativo.clear();
    TesteComPlataforma::TearDown();
  }
  // Each file is served together with a .minisig signature of the same name, signed under the
  // file's own name.
  void publicar(const QString& nome, const QByteArray& bytes) {
    const QString caminho = "/download/zenfa11/customizacoes/" + nome;
    servidor.servir(caminho, bytes);
    servidor.servir(caminho + ".minisig", assinador_->assinarBytes(nome, bytes));
  }
  void gravar(const QString& relativo, const QByteArray& bytes) {
    QFile arquivo(caminho(relativo));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(bytes);
  }
  // Each row reads "title [x] situation", where x means checked, so a whole list compares in a
  // single line.
  static QStringList linhas(const frm_Atualizacoes& janela) {
    QStringList r;
    for (int i = 0; i < janela.ListView->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = janela.ListView->topLevelItem(i);
      r << QString("%1 [%2] %3")
               .arg(item->text(0), item->checkState(0) == Qt::Checked ? "x" : " ", item->text(1));
    }
    return r;
  }

  // Returns an empty array when the file is missing or cannot be opened.
  QByteArray ler(const QString& relativo) const {
    QFile arquivo(caminho(relativo));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
  }
  QStringList textos() const {
    QStringList r;
    for (const auto& m : plataforma_->mensagens) r << m.texto;
    return r;
  }

  static inline AssinadorMinisign* assinador_ = nullptr;
  ServidorHttpTeste servidor;
};

TEST_F(AtualizacoesJanelaTeste, ListaOsControladosMarcandoOsObrigatorios) {
  gravar("Dlls/ZenfaPDF.dll", componente("10.1.1.0"));
  frm_Atualizacoes janela;
  EXPECT_EQ(janela.windowTitle(), "Atualizações");
  EXPECT_EQ(janela.ListView->headerItem()->text(0), "Título");
  EXPECT_EQ(janela.ListView->headerItem()->text(1), "Situação");
  EXPECT_EQ(linhas(janela), (QStringList{"EX Controls [x] ", "EX Zenfa PDF [x] "}));
  EXPECT_EQ(janela.Botao_Atualizar->text(), "Atualizar");
  // Both columns share the list's width, a third and two thirds.
  const int largura = janela.ListView->width();
  // The widths follow the list's width: with 400 pixels the columns would be int(136.0) and
  // int(260.0).
  EXPECT_EQ(janela.ListView->columnWidth(0), int(largura * 0.34));
  EXPECT_EQ(janela.ListView->columnWidth(1), int(largura * 0.65));
}

TEST_F(AtualizacoesJanelaTeste, AtualizaOsMarcadosEMostraCadaSituacao) {
  const QByteArray novo = componente("11.1.1.0");
  gravar("Dlls/ZenfaPDF.dll", componente("10.1.1.0"));
  publicar("ZenfaPDF.dll", novo);
  frm_Atualizacoes janela;
  // With EX Controls unchecked, only Zenfa PDF is updated, and DaRidurire.exe must never be
  // requested.
  janela.ListView->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  janela.Botao_Atualizar_Click();
  EXPECT_EQ(linhas(janela),
            (QStringList{"EX Controls [ ] ",
                         "EX Zenfa PDF [x] EX Zenfa PDF foi atualizado para versão (11.01.001)."}));
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "Processo concluído!");
  EXPECT_EQ(plataforma_->mensagens[0].icone, Icone::Informacao);
  EXPECT_EQ(servidor.pedidos("/download/zenfa11/customizacoes/DaRidurire.exe"), 0);
  QFile instalado(caminho("Dlls/ZenfaPDF.dll"));
  ASSERT_TRUE(instalado.open(QIODevice::ReadOnly));
  EXPECT_EQ(instalado.readAll(), novo);
  EXPECT_FALSE(Atualizacoes().Pendente("ZenfaPDF.dll"));
  // The last pointer shape recorded must be Normal, so the busy pointer does not outlast the
  // update.
  EXPECT_EQ(plataforma_->ponteiros.last(), plataforma::Ponteiro::Normal);
}

TEST_F(AtualizacoesJanelaTeste, SemConexaoCadaComponenteAvisaEFicaSemSituacao) {
  const QString base = servidor.base();
  // The base address is saved before closing the server, because the failure message must quote
  // it.
  servidor.fechar();
  frm_Atualizacoes janela;
  janela.ListView->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  janela.Botao_Atualizar_Click();
  EXPECT_EQ(linhas(janela), (QStringList{"EX Controls [ ] ", "EX Zenfa PDF [x] "}));
  ASSERT_EQ(plataforma_->mensagens.size(), 2);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "Não foi possível conectar-se: " + base);
  EXPECT_EQ(plataforma_->mensagens[1].texto, "Processo concluído!");
}

TEST_F(AtualizacoesJanelaTeste, SemComponentesControladosFechaAoConcluir) {
  gravar("Dlls/ZenfaPDF.dll", componente("11.1.1.0"));
  // Every component is taken out of control, so the window starts with an empty list.
  for (const Componente& c : Atualizacoes().componentes())
    Atualizacoes().Controlar(c.Arquivo, false, false, false, false);
  // The window controls the bridge again unless its file has exactly the minimum version.
  QFile ponte(QDir(plataforma_->pastaWindows()).filePath("DaRidurire.dll"));
  ASSERT_TRUE(ponte.open(QIODevice::WriteOnly));
  ponte.write(componente("10.1.3.0"));
  ponte.close();
  frm_Atualizacoes janela;
  janela.show();
  EXPECT_EQ(janela.ListView->topLevelItemCount(), 0);
  janela.Botao_Atualizar_Click();
  // With nothing to update, the click reports completion and then hides the window.
  EXPECT_FALSE(janela.isVisible());
  ASSERT_EQ(plataforma_->mensagens.size(), 1);
  EXPECT_EQ(plataforma_->mensagens[0].texto, "Processo concluído!");
}

// While a download waits for the server the window lets events through: the user may click
// "Atualizar" again or close the window.
TEST_F(AtualizacoesJanelaTeste, AtualizarDeNovoDuranteODownloadNaoFazNada) {
  const QByteArray antigo = componente("10.1.1.0"), novo = componente("11.1.1.0");
  gravar("Dlls/ZenfaPDF.dll", antigo);
  publicar("ZenfaPDF.dll", novo);
  frm_Atualizacoes janela;
  janela.show();
  janela.ListView->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  QList<bool> habilitadoDurante;
  // The hook runs while the server handles the download. It records whether the button was enabled
  // and clicks it again, so one entry of false and a single request show that the second click did
  // nothing.
  servidor.aoPedir = [&](const QString& caminho) {
    if (caminho != NoServidor) return;
    habilitadoDurante << janela.Botao_Atualizar->isEnabled();
    QTest::mouseClick(janela.Botao_Atualizar, Qt::LeftButton);
  };
  QTest::mouseClick(janela.Botao_Atualizar, Qt::LeftButton);
  EXPECT_EQ(habilitadoDurante, QList<bool>{false});
  EXPECT_TRUE(janela.Botao_Atualizar->isEnabled()) << "back once it has ended";
  EXPECT_EQ(linhas(janela),
            (QStringList{"EX Controls [ ] ",
                         "EX Zenfa PDF [x] EX Zenfa PDF foi atualizado para versão (11.01.001)."}));
  EXPECT_EQ(textos(), QStringList{"Processo concluído!"});
  EXPECT_EQ(servidor.pedidos(NoServidor), 1);
  EXPECT_EQ(ler("Dlls/ZenfaPDF.dll"), novo);
  // The backup copy made during the update must be gone once the update has succeeded.
  EXPECT_FALSE(QFile::exists(caminho("Dlls/ZenfaPDF_BKP.DLL")));
}

TEST_F(AtualizacoesJanelaTeste, FecharDuranteODownloadPerguntaECancela) {
  const QByteArray antigo = componente("10.1.1.0"), novo = componente("11.1.1.0");
  publicar("ZenfaPDF.dll", novo);
  frm_Atualizacoes janela;
  janela.ListView->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  const QString pergunta =
      "A atualização ainda está em andamento.\r\nDeseja cancelar e fechar a janela?";
  const struct {
    Resposta resposta;
    QStringList mensagens;
    QString situacao;
    QByteArray arquivo;
    bool aberta;
  } casos[] = {
      // "Não": the download goes on and ends as usual.
      {Resposta::Nao, {pergunta, "Processo concluído!"},
       "EX Zenfa PDF foi atualizado para versão (11.01.001).", novo, true},
      // "Sim": stopped at once, the earlier file back in its place, and the window goes.
      {Resposta::Sim, {pergunta}, "Não foi possível atualizar a(o) EX Zenfa PDF.", antigo, false},
  };
  // The window is closed while its download is still being served, which must raise the question.
  servidor.aoPedir = [&](const QString& caminho) {
    if (caminho == NoServidor) janela.close();
  };
  for (const auto& caso : casos) {
    plataforma_->mensagens.clear();
    // The installed file is written again on each pass, because the "Não" case replaces it with
    // the new one.
    gravar("Dlls/ZenfaPDF.dll", antigo);
    janela.show();
    // The scripted answer given to the question about closing the window.
    plataforma_->respostas = {caso.resposta};
    janela.Botao_Atualizar_Click();
    // Pending events are processed before the checks.
    QApplication::processEvents();
    EXPECT_EQ(textos(), caso.mensagens);
    EXPECT_EQ(janela.ListView->topLevelItem(1)->text(1), caso.situacao);
    EXPECT_EQ(ler("Dlls/ZenfaPDF.dll"), caso.arquivo);
    EXPECT_FALSE(QFile::exists(caminho("Dlls/ZenfaPDF_BKP.DLL")));
    EXPECT_EQ(janela.isVisible(), caso.aberta);
  }
}

TEST_F(AtualizacoesJanelaTeste, InstaladorRecusadoFicaMarcado) {
  gravar("Dlls/ZenfaPDF.dll", componente("11.1.1.0"));
  // The installer is a small shell script whose comment lines name the company and version.
  const QByteArray instalador =
      "#!/bin/sh\n# CompanyName=VAVAD\n# ProductVersion=11.1.1.0\nexit 0\n";
  publicar("DaRidurire.exe", instalador);
  QStringList lancados;
  // Installer launches are only recorded here, never run. The earlier launcher is put back before
  // any ASSERT could return early.
  const auto anterior = Rotinas_Fotos::definirLancadorInstalador([&](const QString& arquivo) {
    lancados << arquivo;
    return true;
  });
  // Only the profile folder is made here; its Temp subfolder must be created by the code under
  // test.
  QDir().mkpath(plataforma_->pastaPerfilUsuario());
  frm_Atualizacoes janela;
  ASSERT_EQ(linhas(janela), (QStringList{"EX Controls [x] ", "EX Zenfa PDF [ ] "}));
  plataforma_->respostas = {Resposta::Nao};
  janela.Botao_Atualizar_Click();
  Rotinas_Fotos::definirLancadorInstalador(anterior);
  EXPECT_EQ(linhas(janela),
            (QStringList{"EX Controls [x] Atualização cancelada!", "EX Zenfa PDF [ ] "}));
  EXPECT_EQ(textos(),
            (QStringList{"A atualização do componente [EX Controls] necessita que o Zenfa seja "
                         "fechado.\r\nDeseja encerrar o Zenfa e fazer a instalação agora?",
                         "Processo concluído!"}));
  EXPECT_TRUE(lancados.isEmpty());
  bool marcada = false;
  // Declining the installation must leave the bridge among the controlled components.
  for (const Componente& c : Atualizacoes().FiltraItensControlados())
    marcada = marcada || c.Arquivo == "DARIDURIRE.DLL";
  EXPECT_TRUE(marcada) << "offered again at the next attempt";
  // Into the user's own temporary folder, made for it.
  QFile baixado(QDir(plataforma_->pastaPerfilUsuario()).filePath("Temp/DaRidurire.exe"));
  ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
  EXPECT_EQ(baixado.readAll(), instalador);
}

TEST(JanelaProgressoDownload, MostraOArquivoEOAndamentoECancela) {
  JanelaProgressoDownload progresso("ZenfaPDF.dll");
  frm_Mensagem& janela = progresso.janela();
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.Serie->text(), "Baixando ZenfaPDF.dll");
  // 512 of 2048 bytes gives 25%. A total of 0 sets the maximum to 0, which leaves the bar moving
  // without a percentage.
  progresso.atualizar(512, 2048);
  EXPECT_EQ(janela.Percent->value(), 25);
  progresso.atualizar(10, 0);
  EXPECT_EQ(janela.Percent->maximum(), 0) << "a length not known: the bar only moves";
  EXPECT_FALSE(progresso.cancelado());
  janela.Botao_Cancelar->click();
  EXPECT_TRUE(progresso.cancelado());
}
