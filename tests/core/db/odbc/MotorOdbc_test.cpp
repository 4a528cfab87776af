/*
 * Tests MotorOdbc on OdbcFalso, whose function table stands in for the driver manager and records
 * what the engine sends: statement texts, connection strings, time-outs, disconnections and any
 * misuse of handles. Each test scripts replies keyed by statement text or connection string. It
 * then checks the dao::ResultadoServidor returned or the erros list of the dao::FalhaServidor
 * thrown. TearDown destroys the engine first and then requires every handle freed and no
 * call-order rule broken, so each test also checks cleanup.
 */
#include "core/db/odbc/MotorOdbc.h"

#include "tests/core/db/odbc/OdbcFalso.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Connect = "ODBC;DRIVER=FreeTDS;SERVER=SRV1;UID=sa;PWD=segredo;DATABASE=Zenfa";
// This is Connect without its ODBC; prefix: the text the engine hands to DriverConnectW, and the
// key for scripted connection replies.
const QString Cadeia = "DRIVER=FreeTDS;SERVER=SRV1;UID=sa;PWD=segredo;DATABASE=Zenfa";
// The engine's closing record for a failed connection quotes the connect text with the password
// value emptied.
const QString FalhaNaConexao =
    "ODBC--falha na conexão com 'ODBC;DRIVER=FreeTDS;SERVER=SRV1;UID=sa;PWD=;DATABASE=Zenfa'.";

class MotorOdbcTeste : public ::testing::Test {
 protected:
  void TearDown() override {
    // Destroying the engine must disconnect and free everything; alcasAbertas counts the handles
    // the fake still holds.
    motor_.reset();
    EXPECT_EQ(falso_.alcasAbertas(), 0);
    EXPECT_TRUE(falso_.violacoes.isEmpty()) << falso_.violacoes.join("\n").toStdString();
  }

  // Returns the thrown failure, or nothing on success, asking for rows as most calls here do.
  std::optional<dao::FalhaServidor> falha(const QString& sql, const QString& connect = Connect) {
    try {
      motor_->executar(connect, sql, 60, true);
    } catch (const dao::FalhaServidor& f) {
      return f;
    }
    return std::nullopt;
  }

  OdbcFalso falso_;
  // Kept in an optional so TearDown can destroy the engine while falso_ is still alive.
  std::optional<odbc::MotorOdbc> motor_{std::in_place, OdbcFalso::funcoes()};
};

TEST_F(MotorOdbcTeste, TextosChegamSemMudanca) {
  const QString textos[] = {
      " SET LANGUAGE 'English' \r\nSET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED\r\nSELECT 1",
      "UPDATE TABELA_CONFIG SET VERSAO = 'João d''Ávila' WHERE [Código] = N'ção'",
      "SET NOCOUNT ON\r\nDELETE FROM TABELA_LOG\r\nSELECT @@RowCount AS Registros",
      "SELECT '" + QString("x").repeated(20000) + "'",
      "",
  };
  // Unscripted texts get one default result, so each text, the empty one included, runs and is
  // recorded as sent.
  for (const QString& texto : textos) motor_->executar(Connect, texto, 60, false);
  EXPECT_EQ(falso_.textos, QStringList(std::begin(textos), std::end(textos)));
  motor_->executar("ODBC;DSN=Zenfa;UID=sa;PWD=x", "SELECT 2", 60, true);
  EXPECT_EQ(falso_.cadeias, QStringList({Cadeia, "DSN=Zenfa;UID=sa;PWD=x"}))
      << "one connection per connect text, kept between calls";
  EXPECT_EQ(motor_->conexoesAbertas(), 2);
  // Two connection handles plus the environment make 3. After fecharConexoes both connections are
  // disconnected and freed, leaving only the environment.
  EXPECT_EQ(falso_.alcasAbertas(), 3) << "statements are freed after each call";
  motor_->fecharConexoes();
  EXPECT_EQ(falso_.desconexoes, 2);
  EXPECT_EQ(falso_.alcasAbertas(), 1);
}

TEST_F(MotorOdbcTeste, TempoLimiteDoComando) {
  const struct {
    int segundos;
    SQLULEN esperado;
  } casos[] = {{60, 60}, {270, 270}, {0, 0}, {-1, 0}};
  // A negative time-out is sent as 0, the same as 0 itself.
  for (const auto& c : casos) motor_->executar(Connect, "SELECT 1", c.segundos, true);
  EXPECT_EQ(falso_.tempos, QList<SQLULEN>({60, 270, 0, 0}));

  // A driver without time-outs still runs the statement.
  falso_.semTempoLimite = true;
  // The fake refuses SQL_ATTR_QUERY_TIMEOUT with HYC00; the engine goes on and executes anyway.
  motor_->executar(Connect, "SELECT 3", 60, true);
  EXPECT_EQ(falso_.textos.last(), "SELECT 3");
}

TEST_F(MotorOdbcTeste, PrimeiroResultadoComColunas) {
  const QString sql = "SET NOCOUNT ON\r\nUPDATE X SET Y = 1\r\nSELECT @@RowCount AS N";
  ResultadoFalso set;  // no columns, no count
  ResultadoFalso update;
  update.registros = 7;
  update.retorno = SQL_SUCCESS_WITH_INFO;
  update.diagnosticos = {{"01000", 0, "Warning: Null value is eliminated"}};
  ResultadoFalso contagem;
  contagem.colunas = {{"N", SQL_INTEGER, 10}};
  contagem.linhas = {{7}};
  contagem.registros = 1;
  ResultadoFalso outro;
  outro.colunas = {{"M", SQL_VARCHAR, 10}};
  outro.linhas = {{"não"}};
  ResultadoFalso depois;
  depois.registros = 2;
  // Five results in order: the SET with nothing, the UPDATE with a warning and count 7, the
  // SELECT's rows, a second result set, and a trailing count of 2.
  falso_.respostas[sql] = {set, update, contagem, outro, depois};

  // The warning on the UPDATE does not become a failure, and only the first result with columns is
  // returned; the second set is dropped.
  dao::ResultadoServidor r = motor_->executar(Connect, sql, 60, true);
  ASSERT_EQ(r.colunas.size(), 1);
  EXPECT_EQ(r.colunas[0].Name, "N");
  EXPECT_EQ(r.colunas[0].Type, dao::dbLong);
  EXPECT_EQ(r.linhas, QList<QList<dao::Valor>>({{7}}));
  EXPECT_EQ(r.registrosAfetados, 2) << "the count of the last statement that gave one";
  EXPECT_EQ(falso_.resultadosPercorridos, 5) << "the whole batch runs";

  // Without rows asked for, the batch still runs to its end to get the count.
  r = motor_->executar(Connect, sql, 60, false);
  EXPECT_TRUE(r.colunas.isEmpty());
  EXPECT_TRUE(r.linhas.isEmpty());
  EXPECT_EQ(r.registrosAfetados, 2);

  ResultadoFalso nenhum;
  nenhum.retorno = SQL_NO_DATA;  // a searched change that met no row
  falso_.respostas["DELETE FROM X WHERE 1 = 0"] = {nenhum};
  r = motor_->executar(Connect, "DELETE FROM X WHERE 1 = 0", 60, false);
  // SQL_NO_DATA from execution counts as 0 affected rows, not as a failure.
  EXPECT_EQ(r.registrosAfetados, 0);
}

TEST_F(MotorOdbcTeste, ValoresDeCadaTipo) {
  // The 250 ms part checks the fraction conversion.
  const QDateTime quando(QDate(2024, 2, 29), QTime(13, 45, 10, 250), Qt::UTC);
  // Has accented, euro and outside-BMP characters, the last one taking a surrogate pair in UTF-16,
  // repeated until the value needs several GetData pieces.
  const QString longo = QString("Fotografia ção €𝄞 ").repeated(1000);
  QByteArray binario(20000, '\0');
  // Multiplying by 7, which is coprime to 256, cycles through every byte value.
  for (int i = 0; i < binario.size(); ++i) binario[i] = static_cast<char>(i * 7);
  // A 280-character name, which must come back whole.
  const QString nomeLongo = QString("Coluna_").repeated(40);

  // Expected mapping: narrow and wide VARCHAR to dbText with the declared size, long text to
  // dbMemo of size 0, DECIMAL with 4 decimals to dbCurrency while NUMERIC with 2 goes to dbDouble,
  // TIME to dbDate on 1899-12-30 in UTC, VARBINARY to dbLongBinary of size 0, and BIGINT to dbLong
  // when its values fit.
  const struct Caso {
    ColunaFalsa coluna;
    QVariant noServidor;
    int tipo;
    int tamanho;
    dao::Valor esperado;
  } casos[] = {
      {{"Codigo", SQL_VARCHAR, 20}, "P-001", dao::dbText, 20, QString("P-001")},
      {{"Nome", SQL_WVARCHAR, 50}, "João", dao::dbText, 50, QString("João")},
      {{"Obs", SQL_WLONGVARCHAR, 1073741823}, longo, dao::dbMemo, 0, longo},
      {{"Vazio", SQL_VARCHAR, 10}, "", dao::dbText, 10, QString("")},
      {{"Ativo", SQL_BIT, 1}, true, dao::dbBoolean, 1, true},
      {{"Inativo", SQL_BIT, 1}, false, dao::dbBoolean, 1, false},
      {{"Nivel", SQL_TINYINT, 3}, 200, dao::dbByte, 1, 200},
      {{"Ordem", SQL_SMALLINT, 5}, -3, dao::dbInteger, 2, -3},
      {{"Quantidade", SQL_INTEGER, 10}, 123456, dao::dbLong, 4, 123456},
      {{"Peso", SQL_REAL, 24}, 2.5, dao::dbSingle, 4, 2.5},
      {{"Fator", SQL_FLOAT, 53}, 0.1, dao::dbDouble, 8, 0.1},
      {{"Preco", SQL_DECIMAL, 19, 4}, 12.3456, dao::dbCurrency, 8, 12.3456},
      {{"Taxa", SQL_NUMERIC, 18, 2}, 1.25, dao::dbDouble, 8, 1.25},
      {{"Data_Web", SQL_TYPE_TIMESTAMP, 23, 3}, quando, dao::dbDate, 8, quando},
      {{"Hora", SQL_TYPE_TIME, 8},
       QTime(8, 30, 5),
       dao::dbDate,
       8,
       QDateTime(QDate(1899, 12, 30), QTime(8, 30, 5), Qt::UTC)},
      {{"Foto", SQL_VARBINARY, 0}, binario, dao::dbLongBinary, 0, binario},
      {{nomeLongo, SQL_INTEGER, 10}, 1, dao::dbLong, 4, 1},
      {{"Contagem", SQL_BIGINT, 19}, qlonglong(42), dao::dbLong, 4, 42},
  };
  ResultadoFalso resultado;
  QList<QVariant> valores, nulos;
  for (const Caso& c : casos) {
    resultado.colunas << c.coluna;
    valores << c.noServidor;
    nulos << QVariant();
  }
  // The second row is all NULL, which checks the null path of every type.
  resultado.linhas = {valores, nulos};
  falso_.respostas["SELECT * FROM Tudo"] = {resultado};

  const dao::ResultadoServidor r = motor_->executar(Connect, "SELECT * FROM Tudo", 60, true);
  ASSERT_EQ(r.colunas.size(), std::size(casos));
  ASSERT_EQ(r.linhas.size(), 2);
  for (qsizetype i = 0; i < r.colunas.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.coluna.nome.toStdString());
    EXPECT_EQ(r.colunas[i].Name, c.coluna.nome);
    EXPECT_EQ(r.colunas[i].Type, c.tipo);
    EXPECT_EQ(r.colunas[i].Size, c.tamanho);
    EXPECT_EQ(r.linhas[0][i], c.esperado);
    // The type id must match too, so for example 200 from TINYINT arrives as an int.
    EXPECT_EQ(r.linhas[0][i].typeId(), c.esperado.typeId());
    EXPECT_FALSE(r.linhas[1][i].isValid()) << "NULL";
  }
  EXPECT_EQ(r.linhas[0][0].toString(), "P-001");
  EXPECT_EQ(r.linhas[0][13].toDateTime().timeSpec(), Qt::UTC);
}

TEST_F(MotorOdbcTeste, BigintQueNaoCabeVemComoDouble) {
  ResultadoFalso resultado;
  resultado.colunas = {{"Total", SQL_BIGINT, 19}};
  // 9999999999 is beyond the 32-bit range, so the whole column turns into dbDouble of size 8, and
  // even 5 comes back as a double.
  resultado.linhas = {{qlonglong(5)}, {qlonglong(9999999999)}, {QVariant()}};
  falso_.respostas["SELECT COUNT_BIG(*) AS Total"] = {resultado};
  const dao::ResultadoServidor r =
      motor_->executar(Connect, "SELECT COUNT_BIG(*) AS Total", 60, true);
  EXPECT_EQ(r.colunas[0].Type, dao::dbDouble);
  EXPECT_EQ(r.colunas[0].Size, 8);
  EXPECT_EQ(r.linhas[0][0].typeId(), QMetaType::Double);
  EXPECT_EQ(r.linhas[1][0].toDouble(), 9999999999.0);
  EXPECT_FALSE(r.linhas[2][0].isValid());
}

TEST_F(MotorOdbcTeste, FalhasGuardamCadaRegistroEmOrdem) {
  const DiagFalso contexto{"01000", 5701,
                           "[FreeTDS][SQL Server]Changed database context to 'Zenfa'."};
  const DiagFalso deadlock{
      "40001", 1205,
      "[FreeTDS][SQL Server]Transaction (Process ID 53) was deadlocked on lock "
      "resources with another process and has been chosen as the deadlock "
      "victim. Rerun the transaction."};
  const DiagFalso encerrada{"01000", 3621,
                            "[FreeTDS][SQL Server]The statement has been terminated."};
  const DiagFalso duplicada{"23000", 2601,
                            "[FreeTDS][SQL Server]Cannot insert duplicate key row in object "
                            "'dbo.TABELA_PRO' with unique index 'PrimaryKey'."};
  const DiagFalso idioma{"01000", 5703,
                         "[FreeTDS][SQL Server]Changed language setting to us_english."};
  const DiagFalso enlace{"08S01", 20004, "[FreeTDS][SQL Server]Communication link failure"};
  const DiagFalso longo{"42000", 102, QString("Incorrect syntax near 'x'. ").repeated(60)};

  auto sucessoComAviso = [](DiagFalso d) {
    ResultadoFalso r;
    r.retorno = SQL_SUCCESS_WITH_INFO;
    r.diagnosticos = {d};
    return r;
  };
  auto erro = [](QList<DiagFalso> d) {
    ResultadoFalso r;
    r.retorno = SQL_ERROR;
    r.diagnosticos = d;
    return r;
  };
  ResultadoFalso buscaPerdida;
  buscaPerdida.colunas = {{"A", SQL_INTEGER, 10}};
  buscaPerdida.linhas = {{1}, {2}, {3}};
  // Rows count from 0, so the second Fetch fails with the link record.
  buscaPerdida.falhaNaLinha = 1;
  buscaPerdida.diagnosticosDaBusca = {enlace};

  // In each case the record carrying the error moves ahead of the informational 01000 records,
  // which follow in the driver's order, including those from earlier results of the same batch. A
  // lost link (08S01) also appends 3151 and drops the connection. A failure with no records at all
  // still throws, with an empty list. A long message is kept whole.
  const struct Caso {
    const char* nome;
    QList<ResultadoFalso> resposta;
    QList<dao::ErroMotor> esperados;
    bool conexaoPerdida;
  } casos[] = {
      {"deadlock after a message",
       {sucessoComAviso(contexto), erro({deadlock, encerrada})},
       {{1205, deadlock.mensagem}, {5701, contexto.mensagem}, {3621, encerrada.mensagem}},
       false},
      {"duplicate key after the language message of the same call",
       {erro({idioma, duplicada, encerrada})},
       {{2601, duplicada.mensagem}, {5703, idioma.mensagem}, {3621, encerrada.mensagem}},
       false},
      {"duplicate key",
       {erro({duplicada, encerrada})},
       {{2601, duplicada.mensagem}, {3621, encerrada.mensagem}},
       false},
      {"long message", {erro({longo})}, {{102, longo.mensagem}}, false},
      {"no record at all", {erro({})}, {}, false},
      {"link lost",
       {sucessoComAviso(contexto), erro({enlace})},
       {{20004, enlace.mensagem}, {5701, contexto.mensagem}, {3151, FalhaNaConexao}},
       true},
      {"link lost while fetching",
       {buscaPerdida},
       {{20004, enlace.mensagem}, {3151, FalhaNaConexao}},
       true},
  };
  int conexoesFeitas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    falso_.respostas["EXEC p"] = c.resposta;
    // Opens the connection first, so that each case shows whether the failure closes it.
    motor_->executar(Connect, "SELECT 1", 60, true);  // a connection is open
    conexoesFeitas = static_cast<int>(falso_.cadeias.size());
    const auto f = falha("EXEC p");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->erros, c.esperados);
    EXPECT_EQ(motor_->conexoesAbertas(), c.conexaoPerdida ? 0 : 1);
    EXPECT_EQ(falso_.conectadas(), c.conexaoPerdida ? 0 : 1);
    motor_->executar(Connect, "SELECT 1", 60, true);
    EXPECT_EQ(falso_.cadeias.size(), conexoesFeitas + (c.conexaoPerdida ? 1 : 0))
        << "a lost connection is made again, a kept one is used";
  }
}

TEST_F(MotorOdbcTeste, ConexaoRecusada) {
  // A refused login with two records: both are kept in order, 3151 follows, and no statement text
  // is sent.
  falso_.conexoes[Cadeia] = {
      SQL_ERROR,
      {{"28000", 18456, "[FreeTDS][SQL Server]Login failed for user 'sa'."},
       {"08001", 0, "[FreeTDS][SQL Server]Unable to connect to data source"}}};
  auto f = falha("SELECT 1");
  ASSERT_TRUE(f.has_value());
  const QList<dao::ErroMotor> esperados = {
      {18456, "[FreeTDS][SQL Server]Login failed for user 'sa'."},
      {0, "[FreeTDS][SQL Server]Unable to connect to data source"},
      {3151, FalhaNaConexao}};
  EXPECT_EQ(f->erros, esperados);
  EXPECT_TRUE(falso_.textos.isEmpty());
  EXPECT_EQ(motor_->conexoesAbertas(), 0);

  // Any refused login counts as a failed connection, whatever its state.
  falso_.conexoes[Cadeia] = {SQL_ERROR, {{"HY000", 14, "[SQLite]connect failed"}}};
  f = falha("SELECT 1");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->erros,
            QList<dao::ErroMotor>({{14, "[SQLite]connect failed"}, {3151, FalhaNaConexao}}));

  // With the scripted refusal gone, the default reply connects. No refused connection was kept, so
  // this is the third attempt.
  falso_.conexoes.remove(Cadeia);
  motor_->executar(Connect, "SELECT 1", 60, true);
  EXPECT_EQ(falso_.cadeias.size(), 3) << "each call tries again";
  EXPECT_EQ(falso_.textos, QStringList({"SELECT 1"}));
}

TEST_F(MotorOdbcTeste, SenhaNuncaNoTextoDeErro) {
  // Covers the plain PWD, a braced pwd holding ; and an escaped }}, and the Password key. The
  // scripted driver message echoes the whole string.
  const QString connects[] = {
      Connect,
      "ODBC;DSN=Zenfa;UID=sa;pwd={se;gre}}do}",
      "ODBC;DRIVER=FreeTDS;SERVER=SRV1;Password=segredo;UID=sa",
  };
  for (const QString& connect : connects) {
    SCOPED_TRACE(connect.toStdString());
    // Five characters is the length of "ODBC;".
    const QString cadeia = connect.mid(5);
    falso_.conexoes[cadeia] = {
        SQL_ERROR,
        {{"08001", 0, "[unixODBC]Invalid connection string '" + cadeia + "'"},
         {"28000", 18456, "Login failed for user 'sa'."}}};
    const auto f = falha("SELECT 1", connect);
    ASSERT_TRUE(f.has_value());
    // Two driver records, then the 3151 record.
    ASSERT_EQ(f->erros.size(), 3);
    EXPECT_EQ(f->erros.last().numero, 3151);
    for (const dao::ErroMotor& e : f->erros) {
      EXPECT_FALSE(e.descricao.contains("segredo")) << e.descricao.toStdString();
      // Checking a piece of the braced value shows that no part of it leaks on either side of its
      // ;.
      EXPECT_FALSE(e.descricao.contains("gre")) << e.descricao.toStdString();
    }
  }
}

}  // namespace
