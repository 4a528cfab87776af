/*
 * Builds a demonstration installation in a folder, either from generated data (with counts of each
 * kind of record and an optional SQL Server for the Zenfa data) or, with --de, from a Zenfa file
 * imported earlier. main parses the command line before any Qt object exists. On any error in it,
 * main prints the usage and returns 2. It then switches Qt to the offscreen platform, installs a
 * windowless platform and calls demo::criarInstalacao or demo::criarInstalacaoDe. The summary
 * built from their result goes to standard output, and a Falha thrown by them becomes one line on
 * standard error with exit code 1.
 */
#include "core/db/odbc/ConnectOdbc.h"
#include "core/platform/Falha.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tools/demo/DadosDemo.h"
#include "tools/demo/InstalacaoDemo.h"
#include "tools/demo/InstalacaoImportada.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

// Creates a demo installation folder for trying the program: databases, settings, photos.
namespace {

// Printed on standard output for --help and on standard error for any command line lerArgumentos
// refuses.
constexpr char Uso[] =
    "uso: vavad-demo PASTA [--produtos N] [--clientes N] [--funcionarios N] [--fornecedores N]\n"
    "                      [--servidor CONNECT]\n"
    "       vavad-demo --de ZENFA.mdb PASTA\n"
    "  Cria em PASTA uma instalação de demonstração do Vavad: Zenfa.mdb, Vavad.mdb, Vavad.ini\n"
    "  e fotos em PASTA/Fotos. Recusa uma PASTA que já tenha Zenfa.mdb ou Vavad.mdb.\n"
    "  Padrão: 300 produtos, 200 clientes, 20 funcionários (ao menos 3), 40 fornecedores.\n"
    "  --servidor: os dados do Zenfa vão para o SQL Server de CONNECT\n"
    "  (\"ODBC;DRIVER=FreeTDS;SERVER=...;UID=...;DATABASE=...\", sem PWD=; a senha vem de\n"
    "  VAVAD_SENHA_SERVIDOR) e Zenfa.mdb passa a ser a frente com as tabelas vinculadas.\n"
    "  --de: a instalação usa os dados de um Zenfa.mdb trazido do Access com vavad-importar\n"
    "  (com a senha do Zenfa das configurações) e o Vavad.mdb importado ao lado dele, se houver.\n";

// Converts to UTF-8 and flushes on every call, so each message is fully out before the next step
// or before main returns.
void escrever(std::FILE* destino, const QString& texto) {
  const QByteArray bytes = texto.toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), destino);
  std::fflush(destino);
}

// When origem is set, main takes the --de path and opcoes stays at its defaults.
struct Pedido {
  QString pasta;
  demo::Opcoes opcoes;
  QString origem;  // --de: an imported Zenfa file
};

// Nothing when the command line is wrong.
std::optional<Pedido> lerArgumentos(const QStringList& argumentos) {
  QString pasta;
  demo::Opcoes opcoes;
  // Counts and a server make demo data; --de takes none of them.
  if (argumentos.value(0) == QLatin1String("--de")) {
    if (argumentos.size() != 3 || argumentos[1].isEmpty() || argumentos[2].isEmpty() ||
        argumentos[2].startsWith("--"))
      return std::nullopt;
    return Pedido{argumentos[2], {}, argumentos[1]};
  }
  // Each option except a bare folder consumes the following word through ++i. Running out of words
  // refuses the whole line.
  for (qsizetype i = 0; i < argumentos.size(); ++i) {
    const QString& argumento = argumentos[i];
    if (argumento == QLatin1String("--servidor")) {
      // The password comes from the environment, never from the command line.
      if (++i == argumentos.size() || !argumentos[i].startsWith("ODBC;", Qt::CaseInsensitive) ||
          odbc::semSenha(argumentos[i]) != argumentos[i] ||
          argumentos[i].contains("PWD=", Qt::CaseInsensitive))
        return std::nullopt;
      opcoes.servidor = argumentos[i];
      // When VAVAD_SENHA_SERVIDOR is unset or empty, the connect text is kept without any
      // password.
      if (const QString senha = qEnvironmentVariable("VAVAD_SENHA_SERVIDOR"); !senha.isEmpty())
        opcoes.servidor += ";PWD=" + senha;
      continue;
    }
    // Any word not starting with "--" is the folder. A second folder or an empty word refuses the
    // line.
    if (!argumento.startsWith("--")) {
      if (!pasta.isEmpty() || argumento.isEmpty()) return std::nullopt;
      pasta = argumento;
      continue;
    }
    // Count options are looked up by their text in demo::Quantidades. The matching entry supplies
    // the minimum and the Opcoes member it sets, so an unknown option is refused here.
    const demo::Quantidade* quantidade = nullptr;
    for (const demo::Quantidade& q : demo::Quantidades)
      if (argumento == QLatin1String(q.opcao)) quantidade = &q;
    if (!quantidade || ++i == argumentos.size()) return std::nullopt;
    bool numero = false;
    const int valor = argumentos[i].toInt(&numero);
    // A value that is not a number, that is below the entry's minimum or that is above
    // demo::QuantidadeMaxima refuses the line.
    if (!numero || valor < quantidade->minimo || valor > demo::QuantidadeMaxima)
      return std::nullopt;
    // Assigns through the entry's pointer to member. When an option is repeated, its last value
    // wins.
    opcoes.*quantidade->campo = valor;
  }
  // A line made only of options, with no folder, is refused.
  if (pasta.isEmpty()) return std::nullopt;
  return Pedido{pasta, opcoes, {}};
}

QString resumir(const demo::Resumo& r, const QString& servidor) {
  QString texto = QString(
                      "Instalação de demonstração criada.\n"
                      "  %1 produtos (%2 inativos), %3 clientes, %4 funcionários, %5 fornecedores, "
                      "%6 categorias\n"
                      "  %7 fotos em %8: %9 ligadas a registros, %10 de produtos por sincronizar;\n"
                      "  a ligação a %11 aponta para um arquivo que falta, de propósito.\n")
                      .arg(r.produtos)
                      .arg(r.produtosInativos)
                      .arg(r.clientes)
                      .arg(r.funcionarios)
                      .arg(r.fornecedores)
                      .arg(r.categorias)
                      .arg(r.fotos)
                      .arg(r.pastaFotos)
                      .arg(r.ligacoes)
                      .arg(r.fotosSemLigacao)
                      .arg(r.arquivoFaltando);
  // The server text passes through odbc::semSenha, so a password taken from the environment never
  // reaches the printed summary.
  if (!servidor.isEmpty())
    texto += "Os dados do Zenfa estão no servidor " + odbc::semSenha(servidor) +
             "; Zenfa.mdb é a frente com as tabelas vinculadas.\n";
  texto += "Acessos de demonstração (não são padrões do programa):\n";
  // One line per entry of demo::Logins, showing its code, name, password, role and whether it has
  // the Vavad right.
  for (const demo::Login& login : demo::Logins)
    texto += QString("  %1 %2, senha \"%3\": %4, %5 direito ao Vavad\n")
                 .arg(login.codigo)
                 .arg(QString::fromUtf8(login.nome), QString::fromUtf8(login.senha),
                      login.gerente ? "gerente" : "administrativo", login.direito ? "com" : "sem");
  texto += QString("  senha mestre: \"%1\"\n").arg(demo::SenhaMestre);
  return texto;
}

QString resumirImportada(const demo::ResumoImportada& r, const QString& origem) {
  QString texto = QString(
                      "Instalação criada com os dados de %1.\n"
                      "  %2 produtos, %3 clientes, %4 funcionários, %5 fornecedores\n")
                      .arg(origem)
                      .arg(r.produtos)
                      .arg(r.clientes)
                      .arg(r.funcionarios)
                      .arg(r.fornecedores);
  texto +=
      r.vavadOrigem.isEmpty()
          ? "  Vavad.mdb novo, sem fotos ligadas.\n"
          : QString("  Vavad.mdb de %1: %2 fotos ligadas.\n").arg(r.vavadOrigem).arg(r.ligacoes);
  texto += "  Pasta das fotos: " + r.pastaFotos + "\n";
  if (r.pastaDoWindows)
    texto +=
        "  Essa pasta é um caminho do Windows e não existe aqui: ao abrir o programa, "
        "escolha a pasta das fotos na aba Origem das fotos e clique em Gravar.\n";
  if (!r.camposAusentes.isEmpty())
    texto +=
        "  Campos que o programa lê e o arquivo não tem: " + r.camposAusentes.join(", ") + "\n";
  texto += "Acessos: os funcionários do Zenfa importado, com as senhas deles.\n";
  return texto;
}

}  // namespace

int main(int argc, char** argv) {
  // Read before the application starts, so that a wrong command line prints the usage only.
  QStringList argumentos;
  // Arguments are decoded with the local 8-bit encoding, the same one the command line arrived in.
  for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
  // --help anywhere on the line wins, even next to otherwise invalid words, and exits with 0.
  if (argumentos.contains("--help")) {
    escrever(stdout, Uso);
    return 0;
  }
  const auto lidos = lerArgumentos(argumentos);
  if (!lidos) {
    escrever(stderr, Uso);
    // Exit codes: 2 for a wrong command line, 1 for a failure while creating, 0 for success.
    return 2;
  }
  // No window is shown; the platform plugin is only needed for the fonts of the photos.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Constructed only after QT_QPA_PLATFORM is set, because the platform is chosen when the
  // application object is created.
  QGuiApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  try {
    // A non-empty origem selects the imported-file installation. The counts and the server apply
    // only to the generated one.
    if (!lidos->origem.isEmpty())
      escrever(stdout, resumirImportada(demo::criarInstalacaoDe(lidos->origem, lidos->pasta),
                                        lidos->origem));
    else
      escrever(stdout,
               resumir(demo::criarInstalacao(lidos->pasta, lidos->opcoes), lidos->opcoes.servidor));
  } catch (const Falha& falha) {
    // Only Falha is caught here. Its description becomes the single error line, prefixed with the
    // tool's name.
    escrever(stderr, QString("vavad-demo: %1\n").arg(falha.descricao()));
    return 1;
  }
  return 0;
}
