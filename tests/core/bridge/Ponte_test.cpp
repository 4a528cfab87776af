/*
 * Tests of the bridge library the program loads from the Windows folder. They cover whether the
 * bridge is reported available and how often it is checked, and which refused files are deleted.
 * They also cover which window hosts the availability check, and how HostContainer loads a
 * component, forwards calls, properties, registrations, theme and events to it, and turns its
 * errors into Falha numbers. The recording component logs each call it receives, so the tests
 * compare that log with the expected sequence.
 */
#include "core/bridge/BibliotecaPonte.h"
#include "core/bridge/DisponibilidadePonte.h"
#include "core/bridge/HostContainer.h"

#include "core/platform/EstadoPrograma.h"
#include "core/platform/Falha.h"
#include "core/updates/ClassAtualizacoes.h"
#include "tests/core/bridge/PonteDeTeste.h"

#include <QFile>
#include <QVariant>

// The bridge as the program loads it, from the Windows folder of each test.
class PonteTeste : public TesteComPonte {};

TEST_F(PonteTeste, DisponivelComAPonteDoProjetoEUmaVezPorExecucao) {
  instalarPonte(VAVAD_PONTE);
  QObject janela;
  // The true second argument forces a fresh check; its answer is then kept for the run, as the
  // calls after the file is removed show.
  EXPECT_TRUE(ponte::DaRidurireDisponivel(&janela, true));
  EXPECT_TRUE(ponte::PonteTestada());
  EXPECT_TRUE(ponte::PonteDisponivel());
  // The trial control is gone again.
  EXPECT_EQ(janela.findChild<QObject*>("Control_Teste_Ex"), nullptr);

  // Without Refazer the first answer stands; with it, the bridge is tested again.
  QFile::remove(caminhoPonte());
  EXPECT_TRUE(ponte::DaRidurireDisponivel(&janela));
  EXPECT_FALSE(ponte::DaRidurireDisponivel(&janela, true));
}

// One parameter set: nome names the test instance, and apagada is whether the bridge file is
// expected to be gone after the refused check.
struct CasoPonte {
  const char* nome;
  const char* descricao;
  const char* origem;  // nullptr: no file; "texto": a text file
  bool apagada;        // removed so that the next update fetches it again
};

class PonteIndisponivel : public PonteTeste, public ::testing::WithParamInterface<CasoPonte> {};

TEST_P(PonteIndisponivel, NaoDisponivelSemQuebrarEApagaSoAPonteDoProjeto) {
  const CasoPonte& caso = GetParam();
  // Compared by content through std::string; "texto" means write a file that is not a library
  // instead of copying one.
  if (caso.origem && caso.origem == std::string("texto")) {
    QFile f(caminhoPonte());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
  } else if (caso.origem) {
    instalarPonte(caso.origem);
  }
  Atualizacoes().Registrar_Basicos();
  QObject janela;
  EXPECT_FALSE(ponte::DaRidurireDisponivel(&janela, true)) << caso.descricao;
  EXPECT_TRUE(ponte::PonteTestada());
  // Checked only when a file was placed: the text file stays, while libraries of this project
  // refused as a bridge are deleted.
  if (caso.origem) EXPECT_EQ(!QFile::exists(caminhoPonte()), caso.apagada) << caso.descricao;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PonteIndisponivel,
    ::testing::Values(
        CasoPonte{"Ausente", "ausente", nullptr, false},
        CasoPonte{"Texto", "arquivo de texto, sem registro de versão", "texto", false},
        // A library of ours without the bridge's entry point.
        CasoPonte{"SemEntrada", "sem ponto de entrada", VAVAD_COMPONENTE_DE_TESTE, true},
        CasoPonte{"OutraVersao", "outra versão da interface", VAVAD_PONTE_OUTRA_VERSAO, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PonteTeste, SemJanelaUsaAPrimeiraCarregadaOuCarregaUmaDaLista) {
  instalarPonte(VAVAD_PONTE);
  QObject mensagem;
  QStringList pedidas;
  // The first provider returns the first loaded window and the second loads one by name; here
  // nothing is loaded, so names are tried in order.
  ponte::definirJanelas({[] { return nullptr; },
                         [&](const QString& nome) -> QObject* {
                           pedidas << nome;
                           return nome == "frm_Mensagem" ? &mensagem : nullptr;
                         }});
  EXPECT_TRUE(ponte::DaRidurireDisponivel(nullptr, true));
  // Loading stops at the first name that returns a window, so later names are never asked for.
  EXPECT_EQ(pedidas, QStringList({"frm_Deposito", "frm_Deposito_Menu", "frm_Mensagem"}));
  // A window loaded only for the check is tagged DESTRUIR; an already loaded window at 159 is left
  // untagged.
  EXPECT_EQ(mensagem.property("Tag").toString(), "DESTRUIR");

  QObject primeira;
  pedidas.clear();
  ponte::definirJanelas({[&] { return &primeira; },
                         [&](const QString& nome) -> QObject* {
                           pedidas << nome;
                           return nullptr;
                         }});
  EXPECT_TRUE(ponte::DaRidurireDisponivel(nullptr, true));
  EXPECT_TRUE(pedidas.isEmpty());
  EXPECT_FALSE(primeira.property("Tag").isValid());

  // No window at all: nothing to host the test on.
  ponte::definirJanelas({});
  EXPECT_FALSE(ponte::DaRidurireDisponivel(nullptr, true));
}

TEST_F(PonteTeste, HostCarregaOComponenteEPassaChamadasEventosETema) {
  instalarPonte(VAVAD_PONTE);
  const QString componente = instalarComponente(VAVAD_GRAVADOR, "Dlls/Gravador.dll");
  QObject janela;
  QList<ExEventInfo> eventos;
  {
    HostContainer host(janela, "Host");
    EXPECT_EQ(janela.findChild<HostContainer*>("Host"), &host);
    host.aoEvento = [&](const ExEventInfo& e) { eventos << e; };
    host.SetTemaAtual(2892);  // before the component: handed on when it loads

    // A missing file and a wrong class name both return false rather than throwing.
    EXPECT_FALSE(host.LoadControl("PdfPrinter", caminho("Dlls/Ausente.dll")));
    EXPECT_FALSE(host.LoadControl("OutraClasse", componente));
    // Any call before a component is loaded throws Falha 91.
    try {
      host.Executar("NewPage:");
      ADD_FAILURE() << "sem componente";
    } catch (const Falha& f) {
      EXPECT_EQ(f.numero(), 91);
    }

    ASSERT_TRUE(host.LoadControl("PdfPrinter", componente));
    host.Inicializar();
    // Setting a property returns an empty string, and the Get call returns what was set.
    EXPECT_EQ(host.Executar("FontName:=Times New Roman"), "");
    EXPECT_EQ(host.Executar("FontName.Get"), "Times New Roman");
    host.definirPropriedade("Empresa", "Loja d'Água");
    host.Registrar("logo", "1");
    host.Deletar("logo");
    host.SetTemaAtual(2899);
    try {
      // A failure inside the component comes back as a Falha carrying its number and description.
      host.Executar("Falhar:");
      ADD_FAILURE() << "o componente falhou";
    } catch (const Falha& f) {
      EXPECT_EQ(f.numero(), 13);
      EXPECT_EQ(f.descricao(), "Tipos incompatíveis");
    }
    // Saving makes the component raise the Salvo event, which aoEvento collects; it is the only
    // event expected.
    host.Executar("Salvar:" + caminho("a.pdf"));
  }
  // Removing the host control unloaded the component.
  EXPECT_EQ(registro(), QStringList({"[tema] 2892", "[inicializar]", "FontName:=Times New Roman",
                                     "FontName.Get", "[propriedade] Empresa=Loja d'Água",
                                     "[registrar] logo=1", "[deletar] logo", "[tema] 2899",
                                     "Falhar:", "Salvar:" + caminho("a.pdf"), "[destruir]"}));
  ASSERT_EQ(eventos.size(), 1);
  EXPECT_EQ(eventos[0].Name, "Salvo");
  // EventParameters is indexed from 1.
  ASSERT_EQ(eventos[0].EventParameters.Count(), 1);
  EXPECT_EQ(eventos[0].EventParameters.Item(1).Name, "Arquivo");
  EXPECT_EQ(eventos[0].EventParameters.Item(1).value, caminho("a.pdf"));
}

TEST_F(PonteTeste, ComponenteSemRegistroOuQueNaoCarrega) {
  instalarPonte(VAVAD_PONTE);
  QObject janela;
  HostContainer host(janela, "Host");
  // Loading succeeds even though the component lacks the registration operations; only calling
  // them fails, with 438.
  ASSERT_TRUE(host.LoadControl("PdfPrinter",
                               instalarComponente(VAVAD_GRAVADOR_SEM_REGISTRO, "Dlls/Sem.dll")));
  for (const auto& chamada : std::initializer_list<std::function<void()>>{
           [&] { host.Registrar("logo", "1"); }, [&] { host.Deletar("logo"); }}) {
    try {
      chamada();
      ADD_FAILURE() << "sem a operação";
    } catch (const Falha& f) {
      EXPECT_EQ(f.numero(), 438);
      EXPECT_EQ(f.descricao(), "Object doesn't support this property or method");
    }
  }

  // A file that is no component: a failure, never a crash.
  QFile texto(caminho("Dlls/Texto.dll"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  texto.write("not a library");
  texto.close();
  // A text file fails with 48; a library without the component entry point and the bridge library
  // itself both fail with 453.
  const QList<std::pair<QString, long>> casos = {
      {caminho("Dlls/Texto.dll"), 48},
      {instalarComponente(VAVAD_COMPONENTE_DE_TESTE, "Dlls/SemEntrada.dll"), 453},
      {instalarComponente(VAVAD_PONTE, "Dlls/Ponte.dll"), 453},
  };
  for (const auto& [arquivo, numero] : casos) {
    try {
      // These failures throw, unlike the missing file and wrong class, which return false.
      host.LoadControl("PdfPrinter", arquivo);
      ADD_FAILURE() << arquivo.toStdString();
    } catch (const Falha& f) {
      EXPECT_EQ(f.numero(), numero) << arquivo.toStdString();
    }
  }
}
