/*
 * Runs vavad-sql as a separate process, feeding it statements one per line on standard input, and
 * checks standard output, standard error and the exit code. Each test prepares files through the
 * engine fixture (motor_, criarBanco, caminho) and, where needed, reopens them with the same
 * engine afterwards to verify what the tool wrote. A row result prints as a tab-separated header
 * plus rows, a change prints as "afetados: N", and a transaction command prints "ok". An engine
 * failure writes "Erro N: description" to standard error and makes the final code 1; wrong usage
 * exits 2.
 */
#include "core/db/jet/ErrosJet.h"
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>

// vavad-sql as another program runs it: a real process, its pipes and its exit status.
namespace {

// Only a guard against a hung tool; nothing is timed.
constexpr int LimiteEspera = 60000;

struct Resultado {
  QString saida;
  QString erros;
  int codigo = -1;
};

// The message the tool writes for an engine failure.
QString erroDoMotor(long numero, const QStringList& itens = {}) {
  // The expected line is built from the engine's own error description, so the tests follow its
  // texts. itens fill that description's placeholders, such as a table or file name.
  return QString("Erro %1: %2\n").arg(numero).arg(jet::erro::falha(numero, itens).descricao());
}

}  // namespace

class VavadSqlTeste : public MotorJetTeste {
 protected:
  // Runs the tool over a whole input; `senha` unset leaves VAVAD_SENHA out of its environment.
  Resultado rodar(const QStringList& argumentos, const QString& entrada,
                  const std::optional<QString>& senha = std::nullopt) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Removing the variable first keeps an inherited VAVAD_SENHA out of the cases that mean "no
    // password".
    ambiente.remove("VAVAD_SENHA");
    if (senha) ambiente.insert("VAVAD_SENHA", *senha);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(VAVAD_SQL, argumentos);
    EXPECT_TRUE(processo.waitForStarted(LimiteEspera)) << processo.errorString().toStdString();
    processo.write(entrada.toUtf8());
    // Closing the write channel gives the tool end of input after the last line, so it can finish.
    processo.closeWriteChannel();
    EXPECT_TRUE(processo.waitForFinished(LimiteEspera)) << "vavad-sql did not finish";
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    return {QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError()), processo.exitCode()};
  }
};

// Comment lines and blank or all-space lines produce no output, a CRLF line end is accepted,
// keywords match in any case, and a semicolon inside a quoted value does not split the statement.
// CREATE reports 0 affected, the UPDATE doubles both prices (2), and the DELETE matches nothing
// (0).
TEST_F(VavadSqlTeste, CriaGravaEConsulta) {
  const Resultado r = rodar(
      {"--criar", caminho("Novo.mdb")},
      "CREATE TABLE Produtos (Codigo TEXT(20) PRIMARY KEY, Descricao TEXT(50), Preco DOUBLE)\n"
      "-- a comment, then a blank line\n"
      "   \n"
      "INSERT INTO Produtos (Codigo, Descricao, Preco) VALUES ('1', 'Caneta d''água', 12.5)\r\n"
      "insert into Produtos (Codigo, Descricao, Preco) values ('2', 'Lápis; nº 2', 3)\n"
      "  SELECT Codigo, Descricao, Preco FROM Produtos ORDER BY Codigo\n"
      "UPDATE Produtos SET Preco = Preco * 2\n"
      "DELETE FROM Produtos WHERE Codigo = 'nenhum'\n"
      "select count(*) AS Quantos from Produtos");
  EXPECT_EQ(r.saida, QString("afetados: 0\n"
                             "afetados: 1\n"
                             "afetados: 1\n"
                             "Codigo\tDescricao\tPreco\n"
                             "1\tCaneta d'água\t12.5\n"
                             "2\tLápis; nº 2\t3\n"
                             "afetados: 2\n"
                             "afetados: 0\n"
                             "Quantos\n"
                             "2\n"));
  EXPECT_EQ(r.erros, QString());
  EXPECT_EQ(r.codigo, 0);

  // What it wrote is an engine database like any other.
  auto banco =
      motor_.OpenDatabase(caminho("Novo.mdb"), dao::Compartilhado, dao::LeituraEscrita, {});
  auto rs = banco->OpenRecordset("SELECT Descricao FROM Produtos WHERE Codigo = '1'",
                                 dao::dbOpenSnapshot, 0);
  EXPECT_EQ(rs->valor(0).toString(), "Caneta d'água");
}

TEST_F(VavadSqlTeste, ValoresDoJetSaemNaFormaDocumentada) {
  {
    // banco and rs go out of scope at the end of this block, before the tool opens the file.
    auto banco = criarBanco();
    auto rs = banco->OpenRecordset("Tabela_Pro", 0, 0);
    struct Linha {
      QString codigo;
      dao::Valor descricao, situacao, preco, data;
    } linhas[] = {
        {"001", QString("Caneta\td'água"), true, 12.5,
         QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))},
        {"002", QString("C:\\fotos\\n\r\nfim"), false, 12.0,
         QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
        {"003", dao::Valor(), dao::Valor(), dao::Valor(), dao::Valor()},
    };
    for (const Linha& l : linhas) {
      rs->AddNew();
      rs->definirValor("Codigo", l.codigo);
      rs->definirValor("Descricao", l.descricao);
      rs->definirValor("Situacao", l.situacao);
      rs->definirValor("Preco", l.preco);
      rs->definirValor("Data_Web", l.data);
      rs->Update();
    }
    dao::DefinicaoConsulta ativos;
    ativos.Name = "Consulta_Ativos";
    ativos.SQL = "SELECT Codigo FROM Tabela_Pro WHERE Situacao = True";
    dao::DefinicaoConsulta desativar;
    desativar.Name = "Desativar";
    desativar.SQL = "UPDATE Tabela_Pro SET Situacao = False WHERE Situacao = True";
    desativar.ReturnsRecords = false;
    banco->criarConsulta(ativos);
    banco->criarConsulta(desativar);
  }
  // Desativar switches 001 to false, so the second run of Consulta_Ativos prints only its header.
  const Resultado r = rodar({caminho("Zenfa.mdb")},
                            "SELECT * FROM Tabela_Pro ORDER BY Codigo\n"
                            "Consulta_Ativos\n"
                            "Desativar\n"
                            "Consulta_Ativos\n");
  EXPECT_EQ(r.saida, QString("Codigo\tDescricao\tSituacao\tPreco\tData_Web\n"
                             "001\tCaneta\\td'água\t-1\t12.5\t2026-03-05 14:07:09\n"
                             "002\tC:\\\\fotos\\\\n\\r\\nfim\t0\t12\t2026-03-05\n"
                             "003\tNULL\tNULL\tNULL\tNULL\n"
                             // A stored query runs by its name, listing rows or counting changes.
                             "Codigo\n001\n"
                             "afetados: 1\n"
                             "Codigo\n"));
  EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
}

// A failing line writes its error and the next lines still run: the duplicate key, the missing
// table, and a COMMIT with no open transaction each fail, yet '2' is inserted and listed. One
// failure is enough for exit code 1.
TEST_F(VavadSqlTeste, FalhaVaiParaOErroEAsLinhasSeguintesContinuam) {
  criarBanco()->Close();
  const Resultado r = rodar({caminho("Zenfa.mdb")},
                            "INSERT INTO Tabela_Pro (Codigo) VALUES ('1')\n"
                            "INSERT INTO Tabela_Pro (Codigo) VALUES ('1')\n"
                            "SELECT * FROM Tabela_Nao_Ha\n"
                            "COMMIT\n"
                            "INSERT INTO Tabela_Pro (Codigo) VALUES ('2')\n"
                            "SELECT Codigo FROM Tabela_Pro ORDER BY Codigo\n");
  EXPECT_EQ(r.saida, QString("afetados: 1\n"
                             "afetados: 1\n"
                             "Codigo\n"
                             "1\n"
                             "2\n"));
  EXPECT_EQ(r.erros, erroDoMotor(jet::erro::Duplicado) +
                         erroDoMotor(jet::erro::TabelaNaoEncontrada, {"Tabela_Nao_Ha"}) +
                         erroDoMotor(jet::erro::OperacaoInvalida));
  EXPECT_EQ(r.codigo, 1);
}

// Transaction words are matched in any case and with surrounding spaces, and each answers "ok".
// The rolled-back row is gone, leaving only 'gravado'.
TEST_F(VavadSqlTeste, BeginCommitERollbackDirigemATransacao) {
  criarBanco()->Close();
  const Resultado r = rodar({caminho("Zenfa.mdb")},
                            "BEGIN\n"
                            "INSERT INTO Tabela_Pro (Codigo) VALUES ('desfeito')\n"
                            "rollback\n"
                            "  begin  \n"
                            "INSERT INTO Tabela_Pro (Codigo) VALUES ('gravado')\n"
                            "Commit\n"
                            "BEGIN\n"
                            "INSERT INTO Tabela_Pro (Codigo) VALUES ('aberto no fim')\n");
  EXPECT_EQ(r.saida, QString("ok\nafetados: 1\nok\nok\nafetados: 1\nok\nok\nafetados: 1\n"));
  EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
  // A transaction still open when the input ends is not kept.
  auto banco =
      motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita, {});
  auto rs = banco->OpenRecordset("SELECT Codigo FROM Tabela_Pro", dao::dbOpenSnapshot, 0);
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->valor(0).toString(), "gravado");
}

TEST_F(VavadSqlTeste, RespondeCadaLinhaAntesDeLerAProxima) {
  criarBanco()->Close();
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.remove("VAVAD_SENHA");
  QProcess processo;
  processo.setProcessEnvironment(ambiente);
  processo.start(VAVAD_SQL, {caminho("Zenfa.mdb")});
  // Each answer arrives while the input is still open: the output is flushed per statement.
  const char* passos[][2] = {
      {"INSERT INTO Tabela_Pro (Codigo) VALUES ('1')", "afetados: 1\n"},
      {"SELECT Codigo FROM Tabela_Pro", "Codigo\n1\n"},
      {"DELETE FROM Tabela_Pro", "afetados: 1\n"},
  };
  for (const auto& [comando, resposta] : passos) {
    processo.write(QByteArray(comando) + '\n');
    QByteArray lido;
    // Reads until the answer's full length has arrived. If waitForReadyRead times out, the loop
    // stops and the comparison fails instead of hanging.
    while (lido.size() < qsizetype(qstrlen(resposta)) && processo.waitForReadyRead(LimiteEspera))
      lido += processo.readAllStandardOutput();
    EXPECT_EQ(lido, resposta) << comando;
  }
  processo.closeWriteChannel();
  EXPECT_TRUE(processo.waitForFinished(LimiteEspera));
  EXPECT_EQ(processo.exitCode(), 0);
}

// The file is created with a password containing a quote, which the tool must pass through
// unchanged. Opening with no password, a wrong one, an empty one, or none in the environment all
// fail with the engine's invalid-password error.
TEST_F(VavadSqlTeste, SenhaVemSoDoAmbiente) {
  const Resultado criado =
      rodar({"--criar", caminho("Zenfa.mdb")}, "CREATE TABLE t (x INTEGER)\n", "vinte'box");
  EXPECT_EQ(criado.codigo, 0) << criado.erros.toStdString();
  EXPECT_EQ(numeroDaFalha([&] {
              motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita,
                                  {});
            }),
            jet::erro::SenhaInvalida)
      << "the file was created with the password";

  struct Caso {
    const char* nome;
    std::optional<QString> senha;
    QString saida, erros;
    int codigo;
  } casos[] = {
      {"senha certa", "vinte'box", "x\n", "", 0},
      {"senha errada", "vintebox", "", erroDoMotor(jet::erro::SenhaInvalida), 1},
      {"senha vazia", "", "", erroDoMotor(jet::erro::SenhaInvalida), 1},
      {"sem senha", std::nullopt, "", erroDoMotor(jet::erro::SenhaInvalida), 1},
  };
  for (const Caso& caso : casos) {
    const Resultado r = rodar({caminho("Zenfa.mdb")}, "SELECT x FROM t\n", caso.senha);
    EXPECT_EQ(r.saida, caso.saida) << caso.nome;
    EXPECT_EQ(r.erros, caso.erros) << caso.nome;
    EXPECT_EQ(r.codigo, caso.codigo) << caso.nome;
  }
}

TEST_F(VavadSqlTeste, ArquivoQueNaoAbrePararNaHora) {
  criarBanco()->Close();
  QFile texto(caminho("texto.mdb"));
  ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
  // 8192 bytes of 'x' give a file with a database name that the engine cannot recognise.
  texto.write(QByteArray(8192, 'x'));
  texto.close();

  struct Caso {
    QStringList argumentos;
    QString erros;
  } casos[] = {
      {{caminho("texto.mdb")},
       erroDoMotor(jet::erro::FormatoNaoReconhecido, {caminho("texto.mdb")})},
      {{caminho("nao_ha.mdb")},
       erroDoMotor(jet::erro::ArquivoNaoEncontrado, {caminho("nao_ha.mdb")})},
      {{"--criar", caminho("Zenfa.mdb")}, erroDoMotor(jet::erro::BancoJaExiste)},
  };
  // The three failures are an unrecognised format, a missing file, and --criar over an existing
  // file. Each ends at once with exit 1 and no output.
  for (const Caso& caso : casos) {
    // The statements after a failed open are never run.
    const Resultado r = rodar(caso.argumentos, "SELECT 1\nCREATE TABLE t (x INTEGER)\n");
    EXPECT_EQ(r.erros, caso.erros) << caso.argumentos.join(' ').toStdString();
    EXPECT_EQ(r.saida, QString());
    EXPECT_EQ(r.codigo, 1);
  }
  // Opening a file that does not exist does not create it.
  EXPECT_FALSE(QFile::exists(caminho("nao_ha.mdb")));
}

TEST_F(VavadSqlTeste, ParametrosETabelaPorSelecao) {
  // Each --parametro is split at its first '=', so "Quem=a=b" sets Quem to "a=b". Names may
  // contain spaces and accents, and the option may come before or after the file. Only 'a=b' has a
  // price of at least 5, so SELECT INTO reports 1. Outro has no value, so the last line fails with
  // 3061 and exit 1.
  const Resultado r = rodar(
      {"--parametro", "Preço mínimo=5", "--criar", caminho("Novo.mdb"), "--parametro", "Quem=a=b"},
      "CREATE TABLE Produtos (Codigo TEXT(20), Preco DOUBLE)\n"
      "INSERT INTO Produtos VALUES ('a=b', 12.5)\n"
      "INSERT INTO Produtos VALUES ('c', 3)\n"
      "PARAMETERS [Preço mínimo] Double; SELECT Codigo INTO Caros FROM Produtos "
      "WHERE Preco >= [Preço mínimo]\n"
      "PARAMETERS Quem Text(20); SELECT Codigo FROM Caros WHERE Codigo = Quem\n"
      "PARAMETERS Outro Long; SELECT 1\n");
  EXPECT_EQ(r.saida, QString("afetados: 0\n"
                             "afetados: 1\n"
                             "afetados: 1\n"
                             "afetados: 1\n"
                             "Codigo\n"
                             "a=b\n"));
  EXPECT_EQ(r.erros, "Erro 3061: Parâmetros insuficientes. Eram esperados 1.\n");
  EXPECT_EQ(r.codigo, 1);
}

TEST_F(VavadSqlTeste, UsoErradoSaiComDois) {
  // The rejected forms are: no file, --criar with no file, two files, a --senha option, an unknown
  // option, --criar given twice, and a parameter with no '=' or with an empty name.
  const QStringList casos[] = {
      {},
      {"--criar"},
      {"um.mdb", "outro.mdb"},
      {"--senha=x", "um.mdb"},
      {"--criar", "--exclusivo", "um.mdb"},
      {"--criar", "--criar", "um.mdb"},
      {"--parametro", "semigual", "um.mdb"},
      {"--parametro", "=1", "um.mdb"},
  };
  for (const QStringList& argumentos : casos) {
    const Resultado r = rodar(argumentos, "CREATE TABLE t (x INTEGER)\n");
    EXPECT_EQ(r.codigo, 2) << argumentos.join(' ').toStdString();
    EXPECT_TRUE(r.erros.startsWith("uso: vavad-sql")) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QString());
  }
  // None of the rejected runs created the database named on its command line.
  EXPECT_FALSE(QFile::exists(caminho("um.mdb")));
}
