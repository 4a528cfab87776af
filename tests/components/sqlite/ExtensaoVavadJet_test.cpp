/*
 * Checks the SQLite extension that lets the stock sqlite3 shell and Python read and write the
 * engine's files. For each test the fixture builds a small database through the engine. The tests
 * run the shell or Python as separate processes on it and compare their output with the rows the
 * engine itself returns. They cover the VAVAD_JET collation's order and equality, writes checked
 * against field sizes and types, refusal of schema changes, and refusal of files indexed with
 * another collation version, including through ATTACH.
 */
#include "core/db/jet/ColacaoJet.h"
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#include <random>

// The engine's files in the stock sqlite3 shell and in Debian's Python, each a process of its
// own that loads the extension as the README says.
namespace {

// Only a guard against a hung program; nothing is timed.
constexpr int LimiteEspera = 60000;

// As the README writes it: without the ".so", which SQLite adds.
QString extensao() { return QString(VAVAD_EXTENSAO_JET).chopped(3); }

struct Resultado {
  QString saida;
  QString erros;
  int codigo = -1;
};

// Closing the write channel gives the child an end of input, so a program reading stdin does not
// wait. A timeout is reported as a failure, but whatever output exists is still returned.
Resultado rodar(const QString& programa, const QStringList& argumentos) {
  QProcess processo;
  processo.start(programa, argumentos);
  EXPECT_TRUE(processo.waitForStarted(LimiteEspera)) << processo.errorString().toStdString();
  processo.closeWriteChannel();
  EXPECT_TRUE(processo.waitForFinished(LimiteEspera)) << programa.toStdString();
  return {QString::fromUtf8(processo.readAllStandardOutput()),
          QString::fromUtf8(processo.readAllStandardError()), processo.exitCode()};
}

enum class Extensao { Carregada, Ausente };

// -bail stops at the first failing statement with a nonzero exit code, and -cmd runs .load before
// the SQL. Without the extension the shell does not know the VAVAD_JET collation.
Resultado sqlite3(const QString& arquivo, const QString& sql,
                  Extensao comExtensao = Extensao::Carregada) {
  QStringList argumentos = {"-batch", "-bail"};
  if (comExtensao == Extensao::Carregada)
    argumentos << "-cmd"
               << ".load " + extensao();
  return rodar("/usr/bin/sqlite3", argumentos << arquivo << sql);
}

// SHA-256 of the whole file, used to prove that a refused run changed no byte.
QByteArray resumo(const QString& arquivo) {
  QFile f(arquivo);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

const QString NaoAutorizado = "not authorized";

}  // namespace

class ExtensaoVavadJet : public MotorJetTeste {
 protected:
  // Seven names that differ in case and accents go into a 12-character Nome field with an index on
  // it. The database is closed before any shell opens the file.
  void SetUp() override {
    MotorJetTeste::SetUp();
    arquivo_ = caminho("Zenfa.mdb");
    auto banco = motor_.CreateDatabase(arquivo_, ";pwd=segredo");
    dao::DefinicaoTabela nomes;
    nomes.Name = "Nomes";
    nomes.Fields = {campo("Codigo", dao::dbLong), campo("Nome", dao::dbText, 12)};
    dao::Indice primaria, porNome;
    primaria.Name = "PrimaryKey";
    primaria.Primary = true;
    primaria.Fields = {"Codigo"};
    porNome.Name = "Nome";
    porNome.Fields = {"Nome"};
    nomes.Indexes = {primaria, porNome};
    banco->criarTabela(nomes);
    int codigo = 0;
    for (const char* nome : {"zebra", "Joaquim", "João", "Abelha", "Ábaco", "JOAO", "açúcar"})
      banco->Execute(QString("INSERT INTO Nomes (Codigo, Nome) VALUES (%1, '%2')")
                         .arg(++codigo)
                         .arg(QString::fromUtf8(nome)));
    banco->Close();
  }

  // The names in the order the engine itself gives.
  QStringList ordemDoMotor(const QString& sql) {
    // Reads the rows through the engine's own recordset; this is the reference order the shell's
    // output must match.
    auto banco = motor_.OpenDatabase(arquivo_, false, false, ";pwd=segredo");
    QStringList nomes;
    for (auto r = banco->OpenRecordset(sql, dao::dbOpenSnapshot); !r->Eof(); r->MoveNext())
      nomes << r->valor(0).toString();
    return nomes;
  }

  QString arquivo_;
};

TEST_F(ExtensaoVavadJet, SemElaOShellNaoComparaTexto) {
  const Resultado r = sqlite3(arquivo_, "SELECT Nome FROM Nomes ORDER BY Nome", Extensao::Ausente);
  EXPECT_NE(r.codigo, 0);
  EXPECT_TRUE(r.erros.contains("no such collation sequence: VAVAD_JET")) << r.erros.toStdString();
}

// Order ignores case and accents first, then puts the unaccented form first, so Ábaco precedes
// Abelha and JOAO precedes João. Equality ignores case but not accents, so 'JOÃO' matches only
// João (code 3). BETWEEN 'a' AND 'ACUCAR' counts Ábaco and Abelha but not açúcar.
TEST_F(ExtensaoVavadJet, ContaEOrdenaComoOMotor) {
  const Resultado r = sqlite3(arquivo_,
                              "SELECT count(*) FROM Nomes;"
                              "SELECT Nome FROM Nomes ORDER BY Nome, Codigo;"
                              "SELECT Codigo FROM Nomes WHERE Nome = 'JOÃO';"
                              "SELECT count(*) FROM Nomes WHERE Nome BETWEEN 'a' AND 'ACUCAR'");
  EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
  EXPECT_EQ(r.saida, QString::fromUtf8("7\n"
                                       "Ábaco\nAbelha\naçúcar\nJOAO\nJoão\nJoaquim\nzebra\n"
                                       "3\n"
                                       "2\n"));
  EXPECT_EQ(r.saida.split('\n').mid(1, 7),
            ordemDoMotor("SELECT Nome FROM Nomes ORDER BY Nome, Codigo"));
}

// Many names over letters that differ only in case and accents: the shell's order through the
// extension is the engine's, row for row.
TEST_F(ExtensaoVavadJet, OrdemDeMuitosNomesIgualADoMotor) {
  {
    // A fixed seed adds the same 1000 names of 1 to 6 letters on every run, with codes 100 to
    // 1099. The handle goes out of scope before the shell runs.
    auto banco = motor_.OpenDatabase(arquivo_, false, false, ";pwd=segredo");
    const QString letras = QString::fromUtf8("aAáÁàâãÃcCçÇeEéÉêoOóõôÔuUúüiIí ñß中");
    std::mt19937 gerador(16);
    std::uniform_int_distribution<int> tamanho(1, 6);
    std::uniform_int_distribution<qsizetype> letra(0, letras.size() - 1);
    for (int codigo = 100; codigo < 1100; ++codigo) {
      QString nome;
      for (int n = tamanho(gerador); n > 0; --n) nome += letras[letra(gerador)];
      banco->Execute(
          QString("INSERT INTO Nomes (Codigo, Nome) VALUES (%1, '%2')").arg(codigo).arg(nome));
    }
  }
  const QString sql = "SELECT Nome FROM Nomes ORDER BY Nome, Codigo";
  const Resultado r = sqlite3(arquivo_, sql);
  ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
  QStringList linhas = r.saida.split('\n');
  // The output ends with a newline, so the last split piece is empty.
  ASSERT_EQ(linhas.takeLast(), "");
  EXPECT_EQ(linhas, ordemDoMotor(sql));
  EXPECT_EQ(sqlite3(arquivo_, "PRAGMA integrity_check").saida, "ok\n");
}

// Writes go through the file's own checks; afterwards the file is sound and the engine reads
// what the shell wrote, in its order.
TEST_F(ExtensaoVavadJet, EscritasPassamPelasVerificacoesDoArquivo) {
  // "um nome comprido" is 16 characters against the field's 12, and 'x' is not a Long. Both are
  // refused with the engine's own error numbers and texts.
  const Resultado longo =
      sqlite3(arquivo_, "INSERT INTO Nomes (Codigo, Nome) VALUES (20, 'um nome comprido')");
  EXPECT_NE(longo.codigo, 0);
  EXPECT_TRUE(longo.erros.contains(QString::fromUtf8(
      "3163 O campo é pequeno demais para aceitar a quantidade de dados que você tentou "
      "adicionar.")))
      << longo.erros.toStdString();
  const Resultado tipo = sqlite3(arquivo_, "UPDATE Nomes SET Codigo = 'x' WHERE Codigo = 1");
  EXPECT_TRUE(tipo.erros.contains(
      QString::fromUtf8("3464 Tipo de dados incompatível na expressão de critério.")))
      << tipo.erros.toStdString();

  const Resultado escrita = sqlite3(arquivo_,
                                    "INSERT INTO Nomes (Codigo, Nome) VALUES (8, 'Ana');"
                                    "UPDATE Nomes SET Nome = 'Zuleica' WHERE Codigo = 1;"
                                    "DELETE FROM Nomes WHERE Nome = 'joao';"
                                    "PRAGMA integrity_check");
  // 'joao' deletes only JOAO, since equality ignores case but not accents, and code 1's zebra
  // becomes Zuleica.
  EXPECT_EQ(escrita.codigo, 0) << escrita.erros.toStdString();
  EXPECT_EQ(escrita.saida, "ok\n");
  EXPECT_EQ(ordemDoMotor("SELECT Nome FROM Nomes ORDER BY Nome"),
            QStringList({"Ábaco", "Abelha", "açúcar", "Ana", "João", "Joaquim", "Zuleica"}));
}

// Every schema change and every write to the vavad_ tables is refused as "not authorized", and the
// schema listing stays exactly as before. ANALYZE, VACUUM and temporary objects are still allowed.
TEST_F(ExtensaoVavadJet, MudancasDeEstruturaSaoRecusadas) {
  const QString esquema = "SELECT type, name, sql FROM sqlite_schema ORDER BY name";
  const QString antes = sqlite3(arquivo_, esquema).saida;
  ASSERT_TRUE(antes.contains("vavad_ix_Nomes_Nome"));
  for (const char* sql : {
           "CREATE TABLE Nova (a)", "CREATE INDEX ix ON Nomes (Codigo)",
           "CREATE VIEW v AS SELECT 1",
           "CREATE TRIGGER t AFTER INSERT ON Nomes BEGIN SELECT 1; END",
           "DROP INDEX vavad_ix_Nomes_Nome", "DROP TABLE Nomes",
           "DROP TRIGGER vavad_inclusao_Nomes", "ALTER TABLE Nomes ADD COLUMN Outra TEXT",
           "ALTER TABLE Nomes RENAME TO Pessoas", "UPDATE vavad_campos SET tamanho = 255",
           "DELETE FROM vavad_propriedades",
           "INSERT INTO vavad_consultas VALUES ('q', 'SELECT 1', '', 60, -1)",
           "PRAGMA writable_schema = ON",
           "ATTACH 'Outro' || '.mdb' AS outro",  // a name the file check cannot read
       }) {
    const Resultado r = sqlite3(arquivo_, sql);
    EXPECT_NE(r.codigo, 0) << sql;
    EXPECT_TRUE(r.erros.contains(NaoAutorizado)) << sql << ": " << r.erros.toStdString();
  }
  EXPECT_EQ(sqlite3(arquivo_, esquema).saida, antes);
  EXPECT_EQ(ordemDoMotor("SELECT count(*) FROM vavad_consultas"), QStringList({"0"}));

  // Upkeep keeps the structure: statistics, compaction.
  const Resultado manutencao =
      sqlite3(arquivo_, "ANALYZE; VACUUM; PRAGMA integrity_check; SELECT count(*) FROM Nomes");
  EXPECT_EQ(manutencao.codigo, 0) << manutencao.erros.toStdString();
  EXPECT_EQ(manutencao.saida, "ok\n7\n");

  // Temporary objects leave the file alone.
  const Resultado temporaria = sqlite3(arquivo_,
                                       "CREATE TEMP TABLE t (a); INSERT INTO t VALUES (1);"
                                       "CREATE TEMP VIEW v AS SELECT a FROM t; SELECT * FROM v");
  EXPECT_EQ(temporaria.codigo, 0) << temporaria.erros.toStdString();
  EXPECT_EQ(temporaria.saida, "1\n");
}

// The version is changed without the extension loaded, so nothing blocks that write. With it
// loaded, any read fails with the rebuild message, and the unchanged hash shows the file was not
// written.
TEST_F(ExtensaoVavadJet, ArquivoDeOutraVersaoDaOrdemERecusado) {
  const Resultado mudanca =
      sqlite3(arquivo_, "UPDATE vavad_propriedades SET valor = '1' WHERE chave = 'colacao_versao'",
              Extensao::Ausente);
  ASSERT_EQ(mudanca.codigo, 0) << mudanca.erros.toStdString();
  const QByteArray antes = resumo(arquivo_);

  const Resultado r = sqlite3(arquivo_, "SELECT Nome FROM Nomes ORDER BY Nome");
  EXPECT_NE(r.codigo, 0);
  EXPECT_TRUE(r.erros.contains(QString::fromUtf8(
      "tem os índices na ordem de texto versão 1, e esta extensão usa a versão 2. Abra-o antes "
      "com o vavad-sql desta mesma versão, que reconstrói os índices.")))
      << r.erros.toStdString();
  EXPECT_EQ(r.saida, "");
  EXPECT_EQ(resumo(arquivo_), antes);

  // Nor may it come in attached to a file the extension serves.
  const QString outro = caminho("Outro.mdb");
  motor_.CreateDatabase(outro, {})->Close();
  // Attaching the old file to another database is refused too, while attaching a current file
  // (here the same one) works.
  const Resultado anexo = sqlite3(outro, "ATTACH '" + arquivo_ + "' AS velho");
  EXPECT_NE(anexo.codigo, 0);
  EXPECT_TRUE(anexo.erros.contains(NaoAutorizado)) << anexo.erros.toStdString();
  EXPECT_EQ(sqlite3(outro, "ATTACH '" + caminho("Outro.mdb") + "' AS mesmo; SELECT 1").saida,
            "1\n");
}

// Python's sqlite3 module must enable extension loading before load_extension. The refused DROP
// surfaces as a DatabaseError with the same "not authorized" text.
TEST_F(ExtensaoVavadJet, PythonCarregaAExtensao) {
  const QString programa =
      "import sqlite3, sys\n"
      "con = sqlite3.connect(sys.argv[1])\n"
      "con.enable_load_extension(True)\n"
      "con.load_extension(sys.argv[2])\n"
      "print(con.execute('SELECT count(*) FROM Nomes').fetchone()[0])\n"
      "print(','.join(n for (n,) in con.execute('SELECT Nome FROM Nomes ORDER BY Nome, Codigo')))\n"
      "try:\n"
      "    con.execute('DROP TABLE Nomes')\n"
      "except sqlite3.DatabaseError as e:\n"
      "    print(e)\n";
  const Resultado r = rodar("/usr/bin/python3", {"-c", programa, arquivo_, extensao()});
  EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
  EXPECT_EQ(r.saida,
            QString::fromUtf8("7\nÁbaco,Abelha,açúcar,JOAO,João,Joaquim,zebra\nnot authorized\n"));
}
