/*
 * Runs the vavad-lote executable as a child process inside a freshly built demo installation, then
 * checks its exit status, standard output, standard error and the files and rows it leaves behind.
 * SetUp builds a new installation before every test, so tests share no state. The rodar helper
 * launches the tool with a controlled environment. The sql helper and its two wrappers send one
 * statement through vavad-sql, to alter the databases before a run or inspect them after. Across
 * the cases, status 2 means wrong usage or a refused login, 1 a failure while working, and 0
 * success; the last test calls the progress-line formatter directly.
 */
#include "tests/support/LeitorPdf.h"
#include "tests/support/PlataformaRoteirizada.h"
#include "tools/demo/InstalacaoDemo.h"
#include "tools/lote/AcompanhamentoLote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

// vavad-lote run as a scheduled job runs it: in a demo installation's folder, the employee
// and password in the environment, results on standard output and the exit status.
namespace {

// Only a guard against a hung tool; nothing is timed.
constexpr int LimiteEspera = 120000;

}  // namespace

class VavadLoteTeste : public TesteComPlataforma {
 protected:
  // The four counts size the demo's data; the tests below rely on nine products, coded 000001 to
  // 000009, and on five employees.
  void SetUp() override {
    TesteComPlataforma::SetUp();
    programa = caminho("prog");
    demo::criarInstalacao(programa, {9, 6, 5, 4});
  }

  struct Resultado {
    int codigo = -1;
    QString saida, erros;
  };
  // Every inherited VAVAD_ variable is stripped first, so the tool sees only the employee and
  // password given here. A null senha (QString()) leaves VAVAD_SENHA_USUARIO unset, which produces
  // the "no password" case; an empty string would set it empty instead. Standard input is closed,
  // so the tool reads end of input rather than waiting for a typed password.
  Resultado rodar(const QStringList& argumentos, const QString& usuario = "1",
                  const QString& senha = "ana123") {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& nome : ambiente.keys())
      if (nome.startsWith("VAVAD_")) ambiente.remove(nome);
    ambiente.insert("VAVAD_USUARIO", usuario);
    // The installation's Windows directory and the user's profile lie in the test's folder.
    ambiente.insert("WINDIR", programa + "/Windows");
    ambiente.insert("USERPROFILE", programa + "/perfil");
    if (!senha.isNull()) ambiente.insert("VAVAD_SENHA_USUARIO", senha);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(programa);
    processo.start(VAVAD_LOTE, argumentos);
    processo.closeWriteChannel();
    // A failed wait is only an expectation, so the result is still returned with whatever output
    // was gathered, and the test goes on to report the mismatch.
    EXPECT_TRUE(processo.waitForFinished(LimiteEspera)) << "vavad-lote did not finish";
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
  }
  // Runs vavad-sql on one database file in the installation folder, sending a single statement and
  // a newline, and returns standard output followed by standard error, so a failure message can be
  // compared like a result. Unlike rodar, it keeps inherited VAVAD_ variables but always sets
  // VAVAD_SENHA, which is empty when no senha is given.
  QString sql(const QString& banco, const QString& comando, const QString& senha = {}) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VAVAD_SENHA", senha);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(programa);
    processo.start(VAVAD_SQL, {banco});
    processo.write((comando + "\n").toUtf8());
    processo.closeWriteChannel();
    EXPECT_TRUE(processo.waitForFinished(LimiteEspera));
    return QString::fromUtf8(processo.readAllStandardOutput() + processo.readAllStandardError());
  }
  QString vavad(const QString& comando) { return sql("Vavad.mdb", comando); }
  // Zenfa.mdb is opened with its database password; Vavad.mdb is opened with an empty one.
  QString zenfa(const QString& comando) { return sql("Zenfa.mdb", comando, "vintebox"); }
  bool existe(const QString& relativo) { return QFileInfo::exists(programa + "/" + relativo); }

  QString programa;
};

// Every case must exit 2, start standard error with its own message and print nothing on standard
// output. The employee 3 case names a valid command, so its refusal comes from the permission
// check and not from usage.
TEST_F(VavadLoteTeste, UsoErradoELoginRecusado) {
  const QString Uso = "uso: vavad-lote [--previa] sincronizar|limpar\n";
  const struct {
    const char* caso;
    QStringList argumentos;
    QString usuario;
    QString senha;
    QString erro;
  } casos[] = {
      {"no command", {}, "1", "ana123", Uso},
      {"an unknown command", {"apagar"}, "1", "ana123", Uso},
      {"two commands", {"sincronizar", "limpar"}, "1", "ana123", Uso},
      {"no employee",
       {"sincronizar"},
       "",
       "ana123",
       "Informe em VAVAD_USUARIO o código do funcionário.\n"},
      {"no password and no terminal", {"sincronizar"}, "1", QString(), "Informe a Senha!\n"},
      {"a wrong password", {"sincronizar"}, "1", "ana12", "Senha Inválida\n"},
      {"without the right",
       {"limpar"},
       "3",
       "bia321",
       "Você não tem permissão para acessar esta customização.\n"},
  };
  for (const auto& caso : casos) {
    const Resultado r = rodar(caso.argumentos, caso.usuario, caso.senha);
    EXPECT_EQ(r.codigo, 2) << caso.caso;
    EXPECT_TRUE(r.erros.startsWith(caso.erro)) << caso.caso << ": " << r.erros.toStdString();
    EXPECT_EQ(r.saida, "") << caso.caso;
  }
  // A real limpar creates Fotos/Arquivados, as the next test shows, so its absence confirms that
  // no case, including the employee 3 one, got as far as cleaning.
  EXPECT_FALSE(existe("Fotos/Arquivados")) << "nothing ran";
}

// Worked counts: deleting 000001 leaves 8 products to check. The odd products 1, 3, 5, 7 and 9
// have photos, and 1, 5 and 9 are already linked, so 3 and 7 are the 2 links to insert. A preview
// prints one tab-separated line per planned action (action, kind, code, file) before the same
// summary a real run gives.
TEST_F(VavadLoteTeste, PreviaSincronizarELimpar) {
  // Of the products 1 to 9 the odd ones have photos, 1, 5 and 9 linked. Product 000001
  // leaves the database; a photo nobody uses lies in the folder.
  zenfa("DELETE * FROM Tabela_Pro WHERE Codigo = '000001'");
  // A copy under a name that matches no product code becomes a photo linked to nothing, which
  // limpar must move.
  QFile::copy(programa + "/Fotos/000003.JPG", programa + "/Fotos/solta.jpg");

  const Resultado previa = rodar({"--previa", "sincronizar"});
  EXPECT_EQ(previa.codigo, 0) << previa.erros.toStdString();
  const QStringList linhas = previa.saida.split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_EQ(linhas.first(), "inserir\tproduto\t000003\t000003.JPG");
  EXPECT_EQ(linhas.last(),
            "Sincronização efetuada com sucesso. 8 produtos verificados, 2 vínculos inseridos, 0 "
            "atualizados.");
  // vavad-sql prints a header line, then the count; zero shows the preview inserted no link for
  // 000003.
  EXPECT_EQ(vavad("SELECT COUNT(*) FROM tabela_pro_fotos WHERE codigo = '000003'"), "Expr1000\n0\n")
      << "a preview changes nothing";

  const Resultado sincronizar = rodar({"sincronizar"});
  EXPECT_EQ(sincronizar.codigo, 0) << sincronizar.erros.toStdString();
  EXPECT_EQ(sincronizar.saida,
            "Sincronização efetuada com sucesso. 8 produtos verificados, 2 vínculos inseridos, 0 "
            "atualizados.\n");
  EXPECT_EQ(vavad("SELECT arquivo FROM tabela_pro_fotos WHERE codigo = '000003'"),
            "arquivo\n000003.JPG\n");

  const Resultado previaLimpar = rodar({"--previa", "limpar"});
  // Move lines leave the code column empty. The orphan's photo is moved and its link deleted, then
  // the loose file is moved: 1 link and 2 files.
  EXPECT_EQ(previaLimpar.saida,
            "mover\tproduto\t\t000001.JPG\n"
            "excluir\tproduto\t000001\t000001.JPG\n"
            "mover\tproduto\t\tsolta.jpg\n"
            "Limpeza efetuada com sucesso. 13 arquivos verificados, 1 vínculos "
            "excluídos, 2 arquivos movidos.\n");
  // The preview of limpar moved nothing, so the archive folder does not exist yet.
  EXPECT_FALSE(existe("Fotos/Arquivados"));

  const Resultado limpar = rodar({"limpar"});
  EXPECT_EQ(limpar.codigo, 0) << limpar.erros.toStdString();
  // The orphan's photo went before the folder was read: one file fewer to check.
  EXPECT_EQ(limpar.saida,
            "Limpeza efetuada com sucesso. 12 arquivos verificados, 1 vínculos "
            "excluídos, 2 arquivos movidos.\n");
  EXPECT_TRUE(existe("Fotos/Arquivados/000001.JPG"));
  EXPECT_TRUE(existe("Fotos/Arquivados/solta.jpg"));
  EXPECT_FALSE(existe("Fotos/solta.jpg"));
  EXPECT_EQ(vavad("SELECT COUNT(*) FROM tabela_pro_fotos WHERE codigo = '000001'"),
            "Expr1000\n0\n");
}

// The photo path in tabela_caminho is pointed at a folder that does not exist, so limpar fails. It
// must exit 1, print nothing on standard output, write the program's error text and a closing
// sentence to standard error, and name the failing routine in LOGs/Log_Err.txt.
TEST_F(VavadLoteTeste, FalhaDizOTextoDoProgramaERegistra) {
  vavad("UPDATE tabela_caminho SET diretorio = '" + caminho("nao_ha") + "'");
  const Resultado r = rodar({"limpar"});
  EXPECT_EQ(r.codigo, 1);
  EXPECT_EQ(r.saida, "");
  EXPECT_EQ(r.erros, "Ocorreu o erro 76 - Path not found\nA limpeza não pôde ser concluída.\n");
  QFile log(programa + "/LOGs/Log_Err.txt");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Principal.botLimpar_Click"));

  // Without its own database the tool ends as the program does, with a failure status.
  QFile::remove(programa + "/Vavad.mdb");
  const Resultado semBanco = rodar({"sincronizar"});
  EXPECT_EQ(semBanco.codigo, 1);
  // The expected text is the program's own message, compared exactly as written.
  EXPECT_EQ(semBanco.erros, "Não foi possivel localizar o arquivos 'FOTOS.MDB'\n");
}

// Employee 1 is given a link, so 4 of the 5 employees lack photos: a header plus 4 names makes the
// 5 lines asserted.
TEST_F(VavadLoteTeste, ListasComoAJanelaAsMostra) {
  vavad("DELETE * FROM tabela_fun_fotos");
  vavad("INSERT INTO tabela_fun_fotos (codigo, arquivo) VALUES (1, 'f.jpg')");
  // section('\n', 1, 1) takes the second output line, because vavad-sql prints the column header
  // first.
  const QString primeiro =
      zenfa("SELECT Nome FROM Tabela_Fun WHERE Codigo = 1").section('\n', 1, 1);
  const Resultado semFotos = rodar({"sem-fotos", "--tipo", "funcionarios"});
  EXPECT_EQ(semFotos.codigo, 0) << semFotos.erros.toStdString();
  const QStringList linhas = semFotos.saida.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 5);
  EXPECT_EQ(linhas[0], "Nome") << "the code column is hidden for employees";
  EXPECT_FALSE(linhas.contains(primeiro));
  QStringList nomes = linhas.mid(1);
  std::sort(nomes.begin(), nomes.end());
  // Sorting a copy and comparing it with the original checks the tool's order without knowing the
  // generated names.
  EXPECT_EQ(nomes, linhas.mid(1)) << "ordered by name";

  // The demo links product 000002 to a photo it lacks; product 000005's photo leaves the
  // folder.
  QFile::remove(programa + "/Fotos/000005.JPG");
  const QString descricao =
      zenfa("SELECT Descricao FROM Tabela_Pro WHERE Codigo = '000005'").section('\n', 1, 1);
  const Resultado ausentes = rodar({"ausentes", "--tipo", "produtos"});
  EXPECT_EQ(ausentes.codigo, 0) << ausentes.erros.toStdString();
  const QStringList faltam = ausentes.saida.split('\n', Qt::SkipEmptyParts);
  // Two rows are expected, plus the header: 000002, whose linked photo never existed, and 000005,
  // whose photo was just removed.
  ASSERT_EQ(faltam.size(), 3) << ausentes.saida.toStdString();
  EXPECT_EQ(faltam[0], "Código\tDescrição\tCategoria\tArquivo");
  QStringList codigos;
  for (const QString& linha : faltam.mid(1)) codigos << linha.section('\t', 0, 0);
  EXPECT_EQ(codigos.count("000002"), 1);
  // value(0) yields an empty string when no row starts with 000005, so the checks below fail
  // rather than crash.
  const QString linha5 = faltam.mid(1).filter(QRegularExpression("^000005\t")).value(0);
  EXPECT_TRUE(linha5.startsWith("000005\t" + descricao + "\t")) << linha5.toStdString();
  EXPECT_TRUE(linha5.endsWith("\t000005.JPG"));
}

// A second run with the same --saida is refused with exit 1 until --substituir is given, and the
// replacement may use a different format.
TEST_F(VavadLoteTeste, ListaEmArquivoSoSubstituiComPedido) {
  const QString planilha = programa + "/lista.xls";
  const QStringList pedido = {"sem-fotos", "--tipo",  "clientes", "--formato",
                              "xls",       "--saida", planilha};
  EXPECT_EQ(rodar(pedido).codigo, 0);
  QFile arquivo(planilha);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QByteArray antes = arquivo.readAll();
  arquivo.close();
  // The xls output is recognised only by its opening bytes.
  EXPECT_TRUE(antes.startsWith("\xD0\xCF\x11\xE0"));

  const Resultado recusa = rodar(pedido);
  EXPECT_EQ(recusa.codigo, 1);
  EXPECT_EQ(recusa.erros, planilha + " já existe.\nDeseja substituí-lo? Use --substituir.\n");

  const Resultado pagina = rodar({"sem-fotos", "--tipo", "clientes", "--formato", "html", "--saida",
                                  planilha, "--substituir"});
  EXPECT_EQ(pagina.codigo, 0) << pagina.erros.toStdString();
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QByteArray depois = arquivo.readAll();
  EXPECT_TRUE(depois.startsWith("\xEF\xBB\xBF<HTML>\n<BODY>\n"));
  EXPECT_TRUE(depois.contains("Clientes sem fotos []<BR>"));
  EXPECT_TRUE(depois.contains("Clientes na seleção: "));

  // Each of these exits 2: --tipo is missing, "produto" is not an accepted type, xls and csv are
  // refused for ausentes, and --saida has no value.
  const QList<QStringList> erradas = {{"sem-fotos"},
                                      {"sem-fotos", "--tipo", "produto"},
                                      {"ausentes", "--tipo", "produtos", "--formato", "xls"},
                                      {"ausentes", "--tipo", "produtos", "--formato", "csv"},
                                      {"sem-fotos", "--tipo", "produtos", "--saida"}};
  for (const QStringList& argumentos : erradas) {
    const Resultado r = rodar(argumentos);
    EXPECT_EQ(r.codigo, 2) << argumentos.join(' ').toStdString();
    EXPECT_TRUE(r.erros.startsWith("uso: vavad-lote")) << argumentos.join(' ').toStdString();
  }
}

TEST_F(VavadLoteTeste, RelatorioEmPdfPeloComponente) {
  const QString pdf = programa + "/lista.pdf";
  const QStringList pedido = {"sem-fotos", "--tipo",  "clientes", "--formato",
                              "pdf",       "--saida", pdf};
  // Without the installation's PDF component: said, nothing written.
  const Resultado semComponente = rodar(pedido);
  EXPECT_EQ(semComponente.codigo, 1);
  EXPECT_TRUE(semComponente.erros.contains(
      "O Componente DaRidurire, necessário a operação não foi encontrado na pasta DLLs."))
      << semComponente.erros.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pdf));

  // rodar points WINDIR and USERPROFILE into the installation, so the bridge library is copied
  // into its Windows folder and the PDF component into Dlls.
  QDir().mkpath(programa + "/Windows");
  QDir().mkpath(programa + "/Dlls");
  QDir().mkpath(programa + "/perfil");
  ASSERT_TRUE(QFile::copy(VAVAD_PONTE, programa + "/Windows/DaRidurire.dll"));
  ASSERT_TRUE(QFile::copy(VAVAD_COMPONENTE_PDF, programa + "/Dlls/ZenfaPDF.dll"));
  const Resultado r = rodar(pedido);
  EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
  QStringList linhas = linhasDoPdf(pdf);
  // simplified() collapses runs of whitespace in each extracted line, so only the words and their
  // order are compared.
  for (QString& linha : linhas) linha = linha.simplified();
  ASSERT_GE(linhas.size(), 5) << linhas.join('\n').toStdString();
  EXPECT_TRUE(linhas[0].contains(" Zenfa - Gestão Comercial Versão 11.1.1 - "))
      << linhas[0].toStdString();
  EXPECT_TRUE(linhas[0].endsWith(" - Pág. 1"));
  EXPECT_EQ(linhas[1], "Clientes sem fotos");
  EXPECT_EQ(linhas[2], "Nome Categoria");
  // The closing line after the rows.
  EXPECT_TRUE(linhas.at(linhas.size() - 2).startsWith("Clientes na seleção: "))
      << linhas.join('\n').toStdString();
  EXPECT_TRUE(infoDoPdf(pdf).contains("595 x 842"));

  // A PDF output is refused on rerun just like the xls one; appending --substituir to a copy of
  // the request lets it overwrite.
  EXPECT_EQ(rodar(pedido).codigo, 1);
  EXPECT_EQ(rodar(QStringList(pedido) << "--substituir").codigo, 0);
}

// The arguments are items done, total, noun and elapsed seconds. With 0 seconds only the count is
// shown. For 25.000 items in 10 s the rate is 2.500/s and the remaining 75.000 take 30 s, shown as
// "0:30". For 1.000 items in 10 s the rate is 100/s and the remaining 99.000 take 990 s, shown as
// "16:30". Thousands are grouped with dots.
TEST(LinhaDeProgresso, ContagemRitmoEResto) {
  EXPECT_EQ(ferramentas::fLinhaDeProgresso(0, 100000, "produtos", 0), "0 de 100.000 produtos");
  EXPECT_EQ(ferramentas::fLinhaDeProgresso(25000, 100000, "produtos", 10),
            "25.000 de 100.000 produtos, 2.500/s, faltam 0:30");
  EXPECT_EQ(ferramentas::fLinhaDeProgresso(1000, 100000, "arquivos", 10),
            "1.000 de 100.000 arquivos, 100/s, faltam 16:30");
}
