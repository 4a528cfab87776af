#include "tests/core/db/jet/MotorJetTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// Two programs on one file. The other program is vavad-sql, a real process that uses the
// engine as this one does, driven line by line through its pipes: each answer it writes is
// the sign that the statement before it is done.
namespace {

// Only a guard against a hung peer; nothing is timed.
constexpr int LimiteEspera = 60000;

class OutroPrograma {
 public:
  explicit OutroPrograma(const QStringList& argumentos) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove("VAVAD_SENHA");
    processo_.setProcessEnvironment(ambiente);
    processo_.start(VAVAD_SQL, argumentos);
    if (!processo_.waitForStarted(LimiteEspera))
      ADD_FAILURE() << "vavad-sql: " << processo_.errorString().toStdString();
  }
  ~OutroPrograma() {
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.closeWriteChannel();
    if (!processo_.waitForFinished(LimiteEspera)) processo_.kill();
    processo_.waitForFinished(LimiteEspera);
  }

  void enviar(const QString& comando) { processo_.write((comando + '\n').toUtf8()); }

  // The next line the other program writes on the channel, waiting for it.
  QString linha(QProcess::ProcessChannel canal = QProcess::StandardOutput) {
    processo_.setReadChannel(canal);
    while (!processo_.canReadLine()) {
      if (!processo_.waitForReadyRead(LimiteEspera)) {
        ADD_FAILURE() << "no answer from vavad-sql; its errors: "
                      << processo_.readAllStandardError().toStdString();
        return {};
      }
    }
    return QString::fromUtf8(processo_.readLine()).chopped(1);
  }

  // A statement and its answer of `linhas` lines.
  QStringList pedir(const QString& comando, int linhas = 1) {
    enviar(comando);
    QStringList resposta;
    for (int i = 0; i < linhas; ++i) resposta << linha();
    return resposta;
  }

  // Ends the input and waits for the exit status.
  int terminar() {
    processo_.closeWriteChannel();
    if (!processo_.waitForFinished(LimiteEspera)) ADD_FAILURE() << "vavad-sql did not end";
    return processo_.exitStatus() == QProcess::NormalExit ? processo_.exitCode() : -1;
  }

  QProcess& processo() { return processo_; }

 private:
  QProcess processo_;
};

QString insercao(const QString& codigo, const QString& descricao = "Caneta") {
  return QString("INSERT INTO Tabela_Pro (Codigo, Descricao) VALUES ('%1', '%2')")
      .arg(codigo, descricao);
}

}  // namespace

class ProcessosTeste : public MotorJetTeste {
 protected:
  QStringList codigos(dao::BancoDados& banco) {
    QStringList lidos;
    auto rs = banco.OpenRecordset("SELECT Codigo FROM Tabela_Pro ORDER BY Codigo",
                                  dao::dbOpenSnapshot, 0);
    for (; !rs->Eof(); rs->MoveNext()) lidos << rs->valor(0).toString();
    return lidos;
  }
};

TEST_F(ProcessosTeste, DoisProgramasLeemEGravamOMesmoArquivo) {
  auto banco = criarBanco();
  banco->Execute(insercao("1"), 0);

  OutroPrograma outro({caminho("Zenfa.mdb")});
  EXPECT_EQ(outro.pedir("SELECT Codigo, Descricao FROM Tabela_Pro", 2),
            QStringList({"Codigo\tDescricao", "1\tCaneta"}));
  EXPECT_EQ(codigos(*banco), QStringList{"1"});

  // What one commits, the other reads at its next statement.
  banco->Execute(insercao("2"), 0);
  EXPECT_EQ(outro.pedir("SELECT Codigo FROM Tabela_Pro ORDER BY Codigo", 3),
            QStringList({"Codigo", "1", "2"}));
  EXPECT_EQ(outro.pedir(insercao("3")), QStringList{"afetados: 1"});
  EXPECT_EQ(codigos(*banco), QStringList({"1", "2", "3"}));
  EXPECT_EQ(outro.terminar(), 0);
}

TEST_F(ProcessosTeste, TransacaoDoOutroBloqueiaAGravacaoAteTerminar) {
  motor_.SetOption(jet::MotorJet::dbLockRetry, 4);
  auto banco = criarBanco();
  OutroPrograma outro({caminho("Zenfa.mdb")});
  EXPECT_EQ(outro.pedir("BEGIN"), QStringList{"ok"});
  EXPECT_EQ(outro.pedir(insercao("do outro")), QStringList{"afetados: 1"});

  // The other holds the write lock: this write waits its short while and gives up; reading
  // goes on and does not see the other's uncommitted row.
  EXPECT_EQ(numeroDaFalha([&] { banco->Execute(insercao("deste"), 0); }), 3218);
  EXPECT_EQ(codigos(*banco), QStringList());

  EXPECT_EQ(outro.pedir("COMMIT"), QStringList{"ok"});
  EXPECT_NO_THROW(banco->Execute(insercao("deste"), 0));
  EXPECT_EQ(codigos(*banco), QStringList({"deste", "do outro"}));
  EXPECT_EQ(outro.terminar(), 0);
}

TEST_F(ProcessosTeste, AberturaExclusivaBarraOsOutros) {
  criarBanco()->Close();
  {
    OutroPrograma exclusivo({"--exclusivo", caminho("Zenfa.mdb")});
    EXPECT_EQ(exclusivo.pedir("SELECT count(*) AS n FROM Tabela_Pro", 2), QStringList({"n", "0"}));
    EXPECT_EQ(numeroDaFalha([&] {
                motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita,
                                    {});
              }),
              3356);
    EXPECT_EQ(numeroDaFalha([&] {
                motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::SomenteLeitura,
                                    {});
              }),
              3356)
        << "not even to read";
    EXPECT_EQ(exclusivo.terminar(), 0);
  }
  // Once it has closed the file, anyone opens it; and one who has it open keeps an
  // exclusive opener out.
  auto banco =
      motor_.OpenDatabase(caminho("Zenfa.mdb"), dao::Compartilhado, dao::LeituraEscrita, {});
  OutroPrograma exclusivo({"--exclusivo", caminho("Zenfa.mdb")});
  EXPECT_TRUE(exclusivo.linha(QProcess::StandardError).startsWith("Erro 3045: "));
  EXPECT_EQ(exclusivo.terminar(), 1);
}

TEST_F(ProcessosTeste, ProgramaMortoNoMeioDaTransacaoDeixaOArquivoInteiro) {
  criarBanco()->Close();
  const QString arquivo = caminho("Zenfa.mdb");
  OutroPrograma outro({arquivo});
  QStringList gravados;
  for (int i = 0; i < 100; ++i) {
    gravados << QString("C%1").arg(i, 3, 10, QChar('0'));
    outro.enviar(insercao(gravados.last(), QString("Gravado antes número %1").arg(i)));
  }
  for (int i = 0; i < 100; ++i) ASSERT_EQ(outro.linha(), "afetados: 1");
  const qint64 walAntes = QFileInfo(arquivo + "-wal").size();

  // Far more rows than the page cache holds, all queued at once, so that the transaction's
  // pages are being written to the file when the process dies.
  constexpr int Linhas = 60000;
  outro.enviar("BEGIN");
  for (int i = 0; i < Linhas; ++i)
    outro.enviar(insercao(QString("T%1").arg(i, 5, 10, QChar('0')),
                          QString("Da transação que não termina, linha %1").arg(i)));
  ASSERT_EQ(outro.linha(), "ok");
  int respostas = 0;
  qint64 walDurante = walAntes;
  while (respostas < Linhas && walDurante < walAntes + (1 << 20)) {
    ASSERT_EQ(outro.linha(), "afetados: 1");
    if (++respostas % 1000 == 0) walDurante = QFileInfo(arquivo + "-wal").size();
  }
  ASSERT_GT(walDurante, walAntes) << "the transaction's pages never reached the file";
  ASSERT_EQ(outro.processo().state(), QProcess::Running);
  outro.processo().kill();  // SIGKILL
  ASSERT_TRUE(outro.processo().waitForFinished(LimiteEspera));
  EXPECT_EQ(outro.processo().exitStatus(), QProcess::CrashExit);

  // The file as the kill left it, copied for the stock client, which takes its own look.
  for (const char* sufixo : {"", "-wal"})
    ASSERT_TRUE(QFile::copy(arquivo + sufixo, caminho("Copia.mdb") + sufixo));

  auto banco = motor_.OpenDatabase(arquivo, dao::Compartilhado, dao::LeituraEscrita, {});
  EXPECT_EQ(
      banco->OpenRecordset("PRAGMA integrity_check", dao::dbOpenSnapshot, 0)->valor(0).toString(),
      "ok");
  EXPECT_EQ(codigos(*banco), gravados);
  banco->Close();

  // A stock SQLite client reads the table in the order rows were stored, which needs no
  // text order of the engine, and refuses a text comparison it cannot make right.
  const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
  ASSERT_FALSE(sqlite3.isEmpty()) << "the sqlite3 client (Debian package sqlite3) is missing";
  QString linhasGravadas;
  for (int i = 0; i < gravados.size(); ++i)
    linhasGravadas += QString("%1|Gravado antes número %2\n").arg(gravados[i]).arg(i);
  struct Caso {
    const char* sql;
    int codigo;
    QString saida;
  } casos[] = {
      {"SELECT Codigo, Descricao FROM Tabela_Pro ORDER BY rowid", 0, linhasGravadas},
      {"SELECT Codigo FROM Tabela_Pro WHERE Descricao = 'Gravado antes número 0'", 1, ""},
  };
  for (const Caso& caso : casos) {
    QProcess cliente;
    cliente.start(sqlite3, {caminho("Copia.mdb"), caso.sql});
    ASSERT_TRUE(cliente.waitForFinished(LimiteEspera));
    EXPECT_EQ(cliente.exitCode(), caso.codigo) << caso.sql;
    EXPECT_EQ(QString::fromUtf8(cliente.readAllStandardOutput()), caso.saida) << caso.sql;
    if (caso.codigo) {
      EXPECT_TRUE(cliente.readAllStandardError().contains("no such collation sequence"));
    }
  }
}
