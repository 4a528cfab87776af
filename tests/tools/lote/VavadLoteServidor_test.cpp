#include "core/db/odbc/ConnectOdbc.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tests/support/servidor/ServidorDeTeste.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

// A demo installation whose Zenfa data live on a server, made by vavad-demo and worked on
// by vavad-lote as a scheduled job would: the stand-in always, a real SQL Server when given.
namespace {

using Tipo = ServidorDeTeste::Tipo;

// Only a guard against a hung tool; nothing is timed.
constexpr int LimiteEspera = 120000;

class VavadLoteNoServidor : public TesteComPlataforma, public ::testing::WithParamInterface<Tipo> {
 protected:
  void SetUp() override {
    TesteComPlataforma::SetUp();
    if (GetParam() == Tipo::SqlServer && !ServidorDeTeste::connectReal())
      GTEST_SKIP() << ServidorDeTeste::SemServidorReal;
    servidor_.emplace(GetParam(), caminho(""));
    programa_ = caminho("prog");
    // The password goes in the environment, the rest on the command line.
    static const QRegularExpression senha("(^|;)PWD=([^;]*)",
                                          QRegularExpression::CaseInsensitiveOption);
    const QString connect = servidor_->connect();
    const auto achada = senha.match(connect);
    QString semSenha = connect;
    semSenha.remove(senha);
    const Resultado demo = rodar(VAVAD_DEMO,
                                 {programa_, "--produtos", "9", "--clientes", "6", "--funcionarios",
                                  "5", "--fornecedores", "4", "--servidor", semSenha},
                                 {{"VAVAD_SENHA_SERVIDOR", achada.captured(2)}});
    ASSERT_EQ(demo.codigo, 0) << demo.erros.toStdString();
    ASSERT_TRUE(
        demo.saida.contains("Os dados do Zenfa estão no servidor " + odbc::semSenha(semSenha)))
        << demo.saida.toStdString();
  }
  void TearDown() override {
    servidor_.reset();
    TesteComPlataforma::TearDown();
  }

  struct Resultado {
    int codigo = -1;
    QString saida, erros;
  };
  Resultado rodar(const QString& ferramenta, const QStringList& argumentos,
                  const QList<std::pair<QString, QString>>& variaveis = {}) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& nome : ambiente.keys())
      if (nome.startsWith("VAVAD_")) ambiente.remove(nome);
    ambiente.insert("VAVAD_USUARIO", "1");
    ambiente.insert("VAVAD_SENHA_USUARIO", "ana123");
    // The installation's Windows directory and the user's profile lie in the test's folder.
    ambiente.insert("WINDIR", caminho("Windows"));
    ambiente.insert("USERPROFILE", caminho("perfil"));
    for (const auto& [nome, valor] : variaveis) ambiente.insert(nome, valor);
    servidor_->prepararAmbiente(ambiente);
    QDir().mkpath(programa_);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(programa_);
    processo.start(ferramenta, argumentos);
    processo.closeWriteChannel();
    EXPECT_TRUE(processo.waitForFinished(LimiteEspera)) << "the tool did not finish";
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
  }

  std::optional<ServidorDeTeste> servidor_;
  QString programa_;
};

TEST_P(VavadLoteNoServidor, SincronizaListaELimpa) {
  // Of the products 1 to 9 the odd ones have photos, 1, 5 and 9 linked; 2 is linked to a
  // photo that is not there; 4 is inactive.
  const Resultado semFotos = rodar(VAVAD_LOTE, {"sem-fotos", "--tipo", "produtos"});
  EXPECT_EQ(semFotos.codigo, 0) << semFotos.erros.toStdString();
  QStringList linhas = semFotos.saida.split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(linhas.isEmpty()) << semFotos.erros.toStdString();
  EXPECT_EQ(linhas.takeFirst(), "Código\tDescrição\tCategoria");
  QStringList codigos;
  for (const QString& linha : linhas) codigos << linha.section('\t', 0, 0);
  codigos.sort();
  EXPECT_EQ(codigos, QStringList({"000003", "000006", "000007", "000008"}));

  const Resultado sincronizar = rodar(VAVAD_LOTE, {"sincronizar"});
  EXPECT_EQ(sincronizar.codigo, 0) << sincronizar.erros.toStdString();
  EXPECT_EQ(sincronizar.saida,
            "Sincronização efetuada com sucesso. 9 produtos verificados, 2 vínculos inseridos, 0 "
            "atualizados.\n");
  // The web date of a newly linked product is written on the server.
  const QStringList datas =
      servidor_->ler("SELECT Data_Web FROM Tabela_Pro WHERE Codigo = '000003'");
  ASSERT_EQ(datas.size(), 1);
  EXPECT_FALSE(datas[0].isEmpty()) << "the web date was set";

  const Resultado depois = rodar(VAVAD_LOTE, {"sem-fotos", "--tipo", "produtos"});
  linhas = depois.saida.split('\n', Qt::SkipEmptyParts);
  codigos.clear();
  for (const QString& linha : linhas.mid(1)) codigos << linha.section('\t', 0, 0);
  codigos.sort();
  EXPECT_EQ(codigos, QStringList({"000006", "000008"}));

  // Product 000001 leaves the server: the clean-up drops its link and archives its photo.
  servidor_->executar("DELETE FROM Tabela_Pro WHERE Codigo = '000001'");
  const Resultado limpar = rodar(VAVAD_LOTE, {"limpar"});
  EXPECT_EQ(limpar.codigo, 0) << limpar.erros.toStdString();
  EXPECT_TRUE(limpar.saida.startsWith("Limpeza efetuada com sucesso."))
      << limpar.saida.toStdString();
  EXPECT_TRUE(limpar.saida.contains(", 1 vínculos excluídos, 1 arquivos movidos."))
      << limpar.saida.toStdString();
  EXPECT_TRUE(QFileInfo::exists(programa_ + "/Fotos/Arquivados/000001.JPG"));
}

INSTANTIATE_TEST_SUITE_P(Servidores, VavadLoteNoServidor,
                         ::testing::Values(Tipo::Substituto, Tipo::SqlServer),
                         [](const auto& info) { return nomeDoTipo(info.param); });

}  // namespace
