/*
 * Checks that every quoted #include in the source tree follows the layer table. inclusoesDaArvore
 * scans the tree under VAVAD_RAIZ, and recusa judges each file and include pair, returning the
 * reason for a refusal. The first test reports each refusal as file:line. The second keeps Qt
 * Widgets headers out of core. The third holds recusa to fixed cases, so a change to the table or
 * the rule shows up there.
 */
#include "tests/support/ImpressaoQt.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

// Which folder of the tree may include which. Inside core, a folder uses itself and the
// folders before it in NucleoDeBaixoParaCima, and inside gui likewise by
// JanelasDeBaixoParaCima; gui stands on all of core; tools and the tests
// of core and tools stand beside gui, never on it; so do the components shipped beside the
// program, which never use the tools either.
namespace {

// The index is the level: a core folder may include its own level and lower ones. For example, db
// (5) may use global (4), but errors (3) may not.
const QStringList NucleoDeBaixoParaCima = {
    "platform", "vb",     "files",   "errors", "global", "db",     "permissions", "config",
    "access",   "photos", "look",    "updates", "bridge", "output", "controls",
};

// The windows' folders, each standing on those before it; folders of one level use each
// other.
const QList<QStringList> JanelasDeBaixoParaCima = {
    {"platform"}, {"controls", "look"}, {"errors"}, {"access"}, {"updates"}, {"output"}, {"main"},
};

// The level of a windows folder, or -1 when the table does not list it.
qsizetype nivelDaJanela(const QString& pasta) {
  for (qsizetype nivel = 0; nivel < JanelasDeBaixoParaCima.size(); ++nivel)
    if (JanelasDeBaixoParaCima[nivel].contains(pasta)) return nivel;
  return -1;
}

// Empty when `arquivo` may include `incluido`; otherwise why not.
QString recusa(const QString& arquivo, const QString& incluido) {
  // For "core/db/jet/MotorJet.cpp", raiz is "core" and pasta is "core/db"; subfolders take the
  // level of their second segment, so jet counts as db.
  const QString raiz = arquivo.section('/', 0, 0);
  const QString pasta = arquivo.section('/', 0, 1);
  const QString alvo = incluido.section('/', 0, 0);
  const QString pastaAlvo = incluido.section('/', 0, 1);

  if (raiz == "core") {
    const qsizetype nivel = NucleoDeBaixoParaCima.indexOf(arquivo.section('/', 1, 1));
    if (nivel < 0) return pasta + " não está na tabela de camadas";
    // Core may include only core; a folder missing from the table is refused on either side.
    if (alvo != "core") return "core não pode usar " + alvo;
    const qsizetype nivelAlvo = NucleoDeBaixoParaCima.indexOf(incluido.section('/', 1, 1));
    if (nivelAlvo < 0) return pastaAlvo + " não está na tabela de camadas";
    if (nivelAlvo > nivel) return pasta + " está abaixo de " + pastaAlvo;
    return {};
  }
  // Only gui-to-gui is ranked here; gui including core falls through to the checks below, none of
  // which refuse it.
  if (raiz == "gui" && alvo == "gui") {
    const qsizetype nivel = nivelDaJanela(arquivo.section('/', 1, 1));
    const qsizetype nivelAlvo = nivelDaJanela(incluido.section('/', 1, 1));
    if (nivel < 0) return pasta + " não está na tabela de camadas";
    if (nivelAlvo < 0) return pastaAlvo + " não está na tabela de camadas";
    if (nivelAlvo > nivel) return pasta + " está abaixo de " + pastaAlvo;
    return {};
  }
  // Only the windows' own tests and the benchmarks stand on gui.
  const bool comJanelas = raiz == "gui" || raiz == "bench" || pasta == "tests/gui";
  if (!comJanelas && (alvo == "gui" || pastaAlvo == "tests/gui"))
    return pasta + " não pode usar " + pastaAlvo;
  if ((raiz == "gui" || raiz == "components") && alvo == "tools")
    return raiz + " não pode usar tools";
  // Only files under tests may include test headers.
  if (raiz != "tests" && alvo == "tests") return raiz + " não pode usar os testes";
  return {};
}

struct Inclusao {
  QString arquivo;
  int linha;
  QString incluido;
};

QList<Inclusao> inclusoesDaArvore() {
  // Matches only quoted includes, so angle-bracket library headers are never judged.
  static const QRegularExpression diretiva(R"re(^\s*#\s*include\s*"([^"]+)")re");
  QList<Inclusao> todas;
  const QString raiz = VAVAD_RAIZ;
  for (const QString pasta : {"core", "gui", "tools", "components", "tests", "bench"}) {
    QDirIterator it(raiz + "/" + pasta, {"*.h", "*.cpp", "*.inc"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile arquivo(it.next());
      // Unreadable files are skipped here, unlike in the Widgets test.
      if (!arquivo.open(QIODevice::ReadOnly)) continue;
      // A path relative to the root, such as "core/db/Dao.h", the form recusa compares.
      const QString relativo = arquivo.fileName().mid(raiz.size() + 1);
      int numero = 0;
      // Lines are counted from 1; a trailing '\r' stays on the line, but the pattern does not
      // anchor the line's end.
      for (const QByteArray& linha : arquivo.readAll().split('\n')) {
        ++numero;
        const auto achado = diretiva.match(QString::fromUtf8(linha));
        if (achado.hasMatch()) todas.append({relativo, numero, achado.captured(1)});
      }
    }
  }
  return todas;
}

TEST(Camadas, CadaInclusaoDaArvoreRespeitaATabela) {
  const QList<Inclusao> inclusoes = inclusoesDaArvore();
  // A wrong root would scan nothing, and the rule would pass without judging anything.
  ASSERT_GT(inclusoes.size(), 100) << "os fontes não foram encontrados em " << VAVAD_RAIZ;
  QStringList contrarias;
  for (const Inclusao& i : inclusoes) {
    const QString porque = recusa(i.arquivo, i.incluido);
    if (!porque.isEmpty())
      contrarias << QString("%1:%2: #include \"%3\": %4")
                        .arg(i.arquivo)
                        .arg(i.linha)
                        .arg(i.incluido, porque);
  }
  EXPECT_TRUE(contrarias.isEmpty()) << contrarias.join('\n').toStdString();
}

TEST(Camadas, NucleoNaoUsaQtWidgets) {
  QStringList contrarias;
  const QString raiz = VAVAD_RAIZ;
  static const QRegularExpression janelas(
      R"(^\s*#\s*include\s*<(QtWidgets/|QApplication|QWidget|QDialog|QMessageBox|QMainWindow))");
  QDirIterator it(raiz + "/core", {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile arquivo(it.next());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    int numero = 0;
    for (const QByteArray& linha : arquivo.readAll().split('\n')) {
      ++numero;
      if (janelas.match(QString::fromUtf8(linha)).hasMatch())
        contrarias << arquivo.fileName().mid(raiz.size() + 1) + ":" + QString::number(numero);
    }
  }
  EXPECT_TRUE(contrarias.isEmpty()) << contrarias.join('\n').toStdString();
}

// The rule itself, on cases that must pass and cases that must be refused.
TEST(Camadas, RegraDaTabela) {
  struct Caso {
    const char* arquivo;
    const char* incluido;
    bool permitido;
  };
  // "gui/platform/PlataformaQt.cpp" on "gui/errors/..." is refused because errors is level 2 and
  // platform is level 0; "core/novapasta/X.cpp" is refused because novapasta is not in the table.
  const Caso casos[] = {
      {"core/db/Camada_BaseDados.cpp", "core/db/jet/MotorJet.h", true},
      {"core/db/jet/MotorJet.cpp", "core/db/Dao.h", true},
      {"core/config/configBASE.cpp", "core/permissions/mod_Cust_Modulo_Permissoes.h", true},
      {"core/config/configBASE.cpp", "core/access/mod_Cust_Modulo.h", false},
      {"core/db/Camada_BaseDados.cpp", "core/global/mod_Global.h", true},
      {"core/errors/mod_TratamentoErro.cpp", "core/global/mod_Global.h", false},
      {"core/platform/Plataforma.cpp", "core/vb/DatasJet.h", false},
      {"core/photos/ArmazemFotos.cpp", "gui/main/Principal.h", false},
      {"core/db/Camada_BaseDados.cpp", "tools/builders/FabricaBancos.h", false},
      {"core/novapasta/X.cpp", "core/platform/Falha.h", false},
      {"gui/main/Principal.cpp", "core/look/LayoutPrincipal.h", true},
      {"gui/main/Principal_Listas.cpp", "gui/output/frm_Con_SemRegistros.h", true},
      {"gui/updates/frm_Atualizacoes.cpp", "gui/main/Principal.h", false},
      {"gui/output/frm_Ope_Impressao.cpp", "gui/updates/frm_Atualizacoes.h", true},
      {"gui/look/Objetos_Controle.cpp", "gui/controls/ComboCheckUN.h", true},
      {"gui/controls/ComboCheckUN.cpp", "gui/look/CorFundo.h", true},
      {"gui/platform/PlataformaQt.cpp", "gui/errors/frm_Mensagem.h", false},
      {"gui/novapasta/X.cpp", "gui/platform/PlataformaQt.h", false},
      {"gui/main/Principal.cpp", "tools/demo/DadosDemo.h", false},
      {"tools/demo/InstalacaoDemo.cpp", "core/access/mod_Cust_Modulo.h", true},
      {"tools/demo/InstalacaoDemo.cpp", "gui/look/Aparencia.h", false},
      {"tests/core/db/Edicao_test.cpp", "tools/builders/FabricaBancos.h", true},
      {"tests/core/db/Edicao_test.cpp", "tests/support/PlataformaRoteirizada.h", true},
      {"tests/core/db/Edicao_test.cpp", "gui/controls/ComboDuasColunas.h", false},
      {"tests/tools/sql/VavadSql_test.cpp", "tests/core/db/jet/MotorJetTeste.h", true},
      {"tests/support/BaseZenfaDeTeste.cpp", "gui/main/Principal.h", false},
      {"tests/gui/main/Principal_test.cpp", "gui/main/Principal.h", true},
      {"components/sqlite/ExtensaoVavadJet.cpp", "core/db/jet/ColacaoJet.h", true},
      {"components/sqlite/ExtensaoVavadJet.cpp", "tools/sql/FormatoSaida.h", false},
      {"components/sqlite/ExtensaoVavadJet.cpp", "gui/look/Aparencia.h", false},
      {"core/db/jet/MotorJet.cpp", "components/sqlite/VersaoDoArquivo.h", false},
  };
  // recusa runs again only to print the reason when a case fails.
  for (const Caso& c : casos)
    EXPECT_EQ(recusa(c.arquivo, c.incluido).isEmpty(), c.permitido)
        << c.arquivo << " → " << c.incluido << ": " << recusa(c.arquivo, c.incluido).toStdString();
}

}  // namespace
