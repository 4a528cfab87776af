/*
 * Runs MotorOdbc against the system driver manager and the SQLite ODBC driver, each test on a
 * database file in its own temporary folder. The tests create tables, then change and read rows,
 * checking affected counts, column types and sizes, and the values returned. They also check the
 * failures thrown as dao::FalhaServidor for bad SQL, for a file that cannot be opened and for an
 * unknown driver, as well as a connection through a DSN defined in an odbc.ini named by ODBCINI.
 * The engine keeps connections open between calls, and conexoesAbertas counts them.
 */
#include "core/db/odbc/MotorOdbc.h"

#include "tests/core/db/odbc/OdbcFalso.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// The engine over the real driver manager and the SQLite ODBC driver: the plumbing a
// SQL Server connection goes through, on a database file of the test's own.
namespace {

class MotorOdbcSqliteTeste : public ::testing::Test {
 protected:
  // Every path the tests build lies in this folder, so it must exist.
  void SetUp() override { ASSERT_TRUE(pasta_.isValid()); }

  QString connect(const QString& arquivo = "Zenfa.db") const {
    // The connect text keeps the ODBC; prefix, as the server links do; the engine strips it before
    // connecting.
    return "ODBC;DRIVER=SQLite3;DATABASE=" + pasta_.filePath(arquivo);
  }

  // Returns the thrown failure, or nothing when the statement succeeds; the last argument asks for
  // rows back.
  std::optional<dao::FalhaServidor> falha(const QString& connect, const QString& sql) {
    try {
      motor_.executar(connect, sql, 30, true);
    } catch (const dao::FalhaServidor& f) {
      return f;
    }
    return std::nullopt;
  }

  QTemporaryDir pasta_;
  odbc::MotorOdbc motor_;
};

TEST_F(MotorOdbcSqliteTeste, CriaInsereELe) {
  const QString c = connect();
  // The declared types map to DAO types below: VARCHAR(20) to dbText of size 20, TEXT to dbMemo,
  // INTEGER to dbLong, DOUBLE to dbDouble, BIT to dbBoolean, TIMESTAMP to dbDate and BLOB to
  // dbLongBinary.
  motor_.executar(c,
                  "CREATE TABLE Produto (Codigo VARCHAR(20), Descricao TEXT, Quantidade INTEGER, "
                  "Preco DOUBLE, Ativo BIT, Data_Web TIMESTAMP, Foto BLOB)",
                  30, false);
  // Characters outside the BMP are left out: unixODBC converts for a driver without wide
  // functions through UCS-2, which cannot hold them.
  const QString memo = QString("Descrição longa € ").repeated(2000);
  const struct {
    QString sql;
    long afetados;
  } alteracoes[] = {
      {"INSERT INTO Produto VALUES ('P-001', 'Caneta', 10, 1.5, 1, '2024-02-29 13:45:10', "
       "X'00FF10')",
       1},
      {"INSERT INTO Produto (Codigo, Descricao) VALUES ('P-002', '" + memo + "')", 1},
      {"INSERT INTO Produto (Codigo, Descricao) VALUES ('João d''Ávila', NULL)", 1},
      {"UPDATE Produto SET Quantidade = 5 WHERE Codigo = 'nenhum'", 0},
      {"UPDATE Produto SET Ativo = 0 WHERE Ativo IS NULL", 2},
      {"DELETE FROM Produto WHERE Codigo = 'João d''Ávila'", 1},
      {"INSERT INTO Produto (Codigo, Descricao) VALUES ('João d''Ávila', NULL)", 1},
  };
  // The UPDATE on 'nenhum' matches no row, so 0. The update on NULL Ativo hits the two rows
  // inserted without it, P-002 and the name with the apostrophe, so 2.
  for (const auto& a : alteracoes)
    EXPECT_EQ(motor_.executar(c, a.sql, 30, false).registrosAfetados, a.afetados)
        << a.sql.left(80).toStdString();

  const dao::ResultadoServidor r =
      motor_.executar(c, "SELECT * FROM Produto ORDER BY Codigo", 30, true);
  const struct {
    const char* nome;
    int tipo;
    int tamanho;
  } colunas[] = {{"Codigo", dao::dbText, 20},    {"Descricao", dao::dbMemo, 0},
                 {"Quantidade", dao::dbLong, 4}, {"Preco", dao::dbDouble, 8},
                 {"Ativo", dao::dbBoolean, 1},   {"Data_Web", dao::dbDate, 8},
                 {"Foto", dao::dbLongBinary, 0}};
  ASSERT_EQ(r.colunas.size(), std::size(colunas));
  for (qsizetype i = 0; i < r.colunas.size(); ++i) {
    EXPECT_EQ(r.colunas[i].Name, colunas[i].nome);
    EXPECT_EQ(r.colunas[i].Type, colunas[i].tipo) << colunas[i].nome;
    EXPECT_EQ(r.colunas[i].Size, colunas[i].tamanho) << colunas[i].nome;
  }
  const QDateTime quando(QDate(2024, 2, 29), QTime(13, 45, 10), Qt::UTC);
  // Rows come in Codigo order, so the name starting with J sorts before P-001. The re-inserted row
  // keeps a NULL Ativo while P-002 got false from the update, and an empty QVariant stands for
  // NULL.
  const QList<QList<dao::Valor>> esperadas = {
      {QString("João d'Ávila"), {}, {}, {}, {}, {}, {}},
      {QString("P-001"), QString("Caneta"), 10, 1.5, true, quando, QByteArray("\x00\xFF\x10", 3)},
      {QString("P-002"), memo, {}, {}, false, {}, {}},
  };
  ASSERT_EQ(r.linhas.size(), esperadas.size());
  for (qsizetype l = 0; l < esperadas.size(); ++l)
    for (qsizetype i = 0; i < esperadas[l].size(); ++i) {
      EXPECT_EQ(r.linhas[l][i].isValid(), esperadas[l][i].isValid()) << l << "," << i;
      EXPECT_EQ(r.linhas[l][i], esperadas[l][i]) << l << "," << i;
    }
  // The timestamp comes back marked UTC, and INTEGER arrives as int rather than a wider type.
  EXPECT_EQ(r.linhas[1][5].toDateTime().timeSpec(), Qt::UTC);
  EXPECT_EQ(r.linhas[1][2].typeId(), QMetaType::Int);
  // Every statement on the same connect text went through one kept connection.
  EXPECT_EQ(motor_.conexoesAbertas(), 1);

  // The text reached the file as UTF-8, as other clients of it read it.
  const dao::ResultadoServidor hex =
      motor_.executar(c, "SELECT hex(Codigo) FROM Produto WHERE Codigo LIKE 'Jo%'", 30, true);
  ASSERT_EQ(hex.linhas.size(), 1);
  // hex() returns the stored bytes, which must equal the uppercase hex of the UTF-8 encoding.
  EXPECT_EQ(hex.linhas[0][0].toString(), QString("João d'Ávila").toUtf8().toHex().toUpper());
}

TEST_F(MotorOdbcSqliteTeste, ErroDeSintaxe) {
  const QString c = connect();
  const auto f = falha(c, "SELEC 1");
  ASSERT_TRUE(f.has_value());
  // The single record carries SQLite's own result code as its native number and the driver's text
  // as its description.
  ASSERT_EQ(f->erros.size(), 1);
  EXPECT_EQ(f->erros[0].numero, 1);  // SQLITE_ERROR
  EXPECT_TRUE(f->erros[0].descricao.contains("syntax error"))
      << f->erros[0].descricao.toStdString();
  // A statement error leaves the connection open, and the next statement runs on it.
  EXPECT_EQ(motor_.conexoesAbertas(), 1) << "not a connection failure";
  EXPECT_EQ(motor_.executar(c, "SELECT 41 + 1 AS N", 30, true).linhas,
            QList<QList<dao::Valor>>({{42}}));

  const auto semTabela = falha(c, "SELECT * FROM TABELA_CONFIG");
  ASSERT_TRUE(semTabela.has_value());
  ASSERT_EQ(semTabela->erros.size(), 1);
  EXPECT_TRUE(semTabela->erros[0].descricao.contains("no such table: TABELA_CONFIG"));
}

TEST_F(MotorOdbcSqliteTeste, PastaInexistenteEFalhaDeConexao) {
  // The folder does not exist, so the driver cannot create the file; the PWD is there only to show
  // that its value never reaches the error texts.
  const QString c =
      "ODBC;DRIVER=SQLite3;DATABASE=" + pasta_.filePath("nao/existe/Zenfa.db") + ";PWD=segredo";
  const auto f = falha(c, "SELECT 1");
  ASSERT_TRUE(f.has_value());
  // The driver's records come first, and the last is the engine's 3151 record, which quotes the
  // connect text with the password value emptied.
  ASSERT_GE(f->erros.size(), 2) << "the driver's records, then the connection's";
  EXPECT_NE(f->erros[0].numero, 3151);
  EXPECT_EQ(f->erros.last(),
            (dao::ErroMotor{3151, "ODBC--falha na conexão com 'ODBC;DRIVER=SQLite3;DATABASE=" +
                                      pasta_.filePath("nao/existe/Zenfa.db") + ";PWD='."}));
  for (const dao::ErroMotor& e : f->erros) EXPECT_FALSE(e.descricao.contains("segredo"));
  // A failed connection is not kept.
  EXPECT_EQ(motor_.conexoesAbertas(), 0);

  // An unknown driver fails inside the driver manager and still ends with the 3151 record.
  const auto semDriver = falha("ODBC;DRIVER=Nenhum Driver Assim;SERVER=SRV1", "SELECT 1");
  ASSERT_TRUE(semDriver.has_value());
  ASSERT_GE(semDriver->erros.size(), 2);
  EXPECT_EQ(semDriver->erros.last().numero, 3151);
}

TEST_F(MotorOdbcSqliteTeste, FonteDeDadosPorNome) {
  QFile ini(pasta_.filePath("odbc.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[ZenfaTeste]\nDriver=SQLite3\nDatabase=" + pasta_.filePath("Dsn.db").toUtf8() + "\n");
  ini.close();
  {
    // The driver manager reads the user's data sources from the file ODBCINI names.
    struct Ambiente {
      // Keeps the old ODBCINI so that the destructor restores it, or unsets it when it was not
      // set, even if the block is left by an exception.
      QByteArray anterior = qgetenv("ODBCINI");
      ~Ambiente() { anterior.isNull() ? qunsetenv("ODBCINI") : qputenv("ODBCINI", anterior); }
    } restaurar;
    qputenv("ODBCINI", ini.fileName().toLocal8Bit());
    // The DSN is resolved at connect time, inside the block where ODBCINI points at the test's
    // file.
    motor_.executar("ODBC;DSN=ZenfaTeste", "CREATE TABLE T (A INTEGER)", 30, false);
    EXPECT_EQ(motor_.executar("ODBC;DSN=ZenfaTeste", "INSERT INTO T VALUES (7)", 30, false)
                  .registrosAfetados,
              1);
  }
  EXPECT_TRUE(QFile::exists(pasta_.filePath("Dsn.db")));
  // Reading the file by path afterwards shows that the DSN led to Dsn.db in the test folder.
  EXPECT_EQ(motor_.executar(connect("Dsn.db"), "SELECT A FROM T", 30, true).linhas,
            QList<QList<dao::Valor>>({{7}}));
}

}  // namespace
