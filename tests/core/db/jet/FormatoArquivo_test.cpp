/*
 * Builds a file without the engine's checks. The engine creates Antigo.mdb with one row; sqlite3,
 * opened directly, then drops both check triggers, deletes the 'formato' property and stores rows
 * the checks refuse: a Nome too long for TEXT(5), a Qtde of 70000 and a Qtde of 'abc'. A read-only
 * open must leave the file's SHA-256 unchanged, with no triggers and no log. A read-write open
 * must restore the triggers and format 2, keep every row, and write each refused value once to
 * LOGs/Log_Err.txt, and a later open must write nothing more.
 */
#include "tests/core/db/jet/MotorJetTeste.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

// A file written before the engine kept checks in it: reading leaves it alone, opening it
// for writing brings it up to date and keeps every row it holds.
class FormatoArquivoTeste : public MotorJetTeste {
 protected:
  void SetUp() override {
    MotorJetTeste::SetUp();
    arquivo_ = caminho("Antigo.mdb");
    auto banco = motor_.CreateDatabase(arquivo_, {});
    banco->Execute(
        "CREATE TABLE Itens (Codigo LONG NOT NULL, Nome TEXT(5), Qtde INTEGER, "
        "CONSTRAINT PrimaryKey PRIMARY KEY (Codigo))",
        0);
    banco->Execute("INSERT INTO Itens (Codigo, Nome, Qtde) VALUES (1, 'ok', 3)", 0);
    // The engine closes the file before sqlite3 opens it directly.
    banco->Close();
    // As an earlier version left it: no checks, no format, rows it let through.
    executarBruto(
        "DROP TRIGGER vavad_inclusao_Itens; DROP TRIGGER vavad_alteracao_Itens;"
        "DELETE FROM vavad_propriedades WHERE chave = 'formato';"
        "INSERT INTO Itens (Codigo, Nome, Qtde) VALUES (2, 'comprido', 70000);"
        "INSERT INTO Itens (Codigo, Nome, Qtde) VALUES (3, 'o''k', 'abc');"
        "PRAGMA journal_mode = DELETE");
  }

  // Goes straight to the file with sqlite3, past the engine's checks; a failed open ends only this
  // helper, through ASSERT_EQ.
  void executarBruto(const char* sql) {
    sqlite3* bruto = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(arquivo_).constData(), &bruto), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(bruto, sql, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(bruto);
    sqlite3_close(bruto);
  }

  // Rows are joined by newlines and columns by '|'; a statement that does not prepare gives an
  // empty string.
  QString consultarBruto(const char* sql) {
    sqlite3* bruto = nullptr;
    sqlite3_open(QFile::encodeName(arquivo_).constData(), &bruto);
    sqlite3_stmt* s = nullptr;
    QStringList linhas;
    if (sqlite3_prepare_v2(bruto, sql, -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList colunas;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
          colunas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
        linhas << colunas.join('|');
      }
    sqlite3_finalize(s);
    sqlite3_close(bruto);
    return linhas.join('\n');
  }

  // SHA-256 of the whole file, compared before and after a read-only open.
  QByteArray resumo() {
    QFile f(arquivo_);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }

  // Empty when the log file was never written.
  QString log() {
    QFile f(caminho("LOGs/Log_Err.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QString arquivo_;
};

TEST_F(FormatoArquivoTeste, LerNaoEscreveOArquivo) {
  const QByteArray antes = resumo();
  {
    // The inner block closes the database before the hash is taken again.
    auto banco = motor_.OpenDatabase(arquivo_, dao::Compartilhado, dao::SomenteLeitura, {});
    EXPECT_EQ(
        banco->OpenRecordset("SELECT Codigo FROM Itens", dao::dbOpenSnapshot, 0)->RecordCount(), 3);
  }
  EXPECT_EQ(resumo(), antes);
  EXPECT_EQ(consultarBruto("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'"), "0");
  EXPECT_TRUE(log().isEmpty());
}

TEST_F(FormatoArquivoTeste, AbrirParaGravarAtualizaEListaOQueJaEstavaRecusado) {
  {
    auto banco = motor_.OpenDatabase(arquivo_, dao::Compartilhado, dao::LeituraEscrita, {});
    // With the triggers back, a new Qtde of 70000 is refused with 3349.
    EXPECT_EQ(numeroDaFalha(
                  [&] { banco->Execute("INSERT INTO Itens (Codigo, Qtde) VALUES (4, 70000)", 0); }),
              3349);
    // A row refused now still changes in its other fields.
    banco->Execute("UPDATE Itens SET Qtde = 5 WHERE Codigo = 2", 0);
  }
  EXPECT_EQ(consultarBruto("SELECT valor FROM vavad_propriedades WHERE chave = 'formato'"), "2");
  EXPECT_EQ(consultarBruto("SELECT name FROM sqlite_schema WHERE type = 'trigger' ORDER BY name"),
            "vavad_alteracao_Itens\nvavad_inclusao_Itens");
  EXPECT_EQ(consultarBruto("SELECT Codigo, Nome, Qtde FROM Itens ORDER BY Codigo"),
            "1|ok|3\n2|comprido|5\n3|o'k|abc");
  EXPECT_EQ(consultarBruto("PRAGMA integrity_check"), "ok");
  const QString registro = log();
  // Row 2 appears twice, once for each refused field, and row 3 once; each entry carries its key,
  // field and value and the failure's number and text.
  for (const char* linha : {
           "Itens, chave Codigo = 2, campo Nome, valor 'comprido': 3163 O campo é pequeno demais "
           "para aceitar a quantidade de dados que você tentou adicionar.",
           "Itens, chave Codigo = 2, campo Qtde, valor 70000: 3349 Estouro de campo numérico.",
           "Itens, chave Codigo = 3, campo Qtde, valor 'abc': 3464 Tipo de dados incompatível "
           "na expressão de critério.",
       })
    EXPECT_TRUE(registro.contains(QString::fromUtf8(linha))) << linha << "\n"
                                                             << registro.toStdString();
  // 'abc' is not a number, and is listed as that only (not also as out of range).
  EXPECT_FALSE(registro.contains("Codigo = 3, campo Qtde, valor 'abc': 3349"));
  // Up to date now: the next open writes nothing more to the log.
  const qsizetype tamanho = registro.size();
  // Opened and closed again; an unchanged log size means the second open found nothing to list.
  motor_.OpenDatabase(arquivo_, dao::Compartilhado, dao::LeituraEscrita, {})->Close();
  EXPECT_EQ(log().size(), tamanho);
}
