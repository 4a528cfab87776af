// Lookups by code as the program writes them (a new literal each time) through the
// engine's OpenRecordset, against raw SQLite with one prepared statement reused, in one
// run on the same file; and what reading such a statement (parse and types, nothing cached)
// costs beside running it.
#include "core/db/TransacaoDao.h"
#include "core/db/jet/AnalisadorJet.h"
#include "core/db/jet/Catalogo.h"
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/FuncoesJet.h"
#include "core/db/jet/MotorJet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Rows inserted into the table.
constexpr int Registros = 100000;
// Lookups timed in each measure; divides the total time to give the cost of one lookup.
constexpr int Consultas = 100000;

// Since 7 and 100,000 share no factor, i * 7 % Registros gives each code exactly once for i from 0
// to 99,999, scattered over the table; e.g. i = 3 gives "00000021".
QString codigo(int i) { return QString("%1").arg(i * 7 % Registros, 8, 10, QChar('0')); }

double porConsultaMotor(dao::BancoDados& banco) {
  QElapsedTimer relogio;
  relogio.start();
  qint64 achados = 0;
  for (int i = 0; i < Consultas; ++i) {
    auto rs =
        banco.OpenRecordset("SELECT * FROM tabela_pro_fotos WHERE codigo = '" + codigo(i) + "'",
                            dao::dbOpenSnapshot, 0);
    // Reads a column of each row found and sums its length; a total of zero prints the warning
    // below.
    if (!rs->Eof()) achados += rs->valor("arquivo").toString().size();
    rs->Close();
  }
  const double us = relogio.nsecsElapsed() / 1000.0 / Consultas;
  if (achados == 0) std::puts("nada achado?");
  return us;
}

double porConsultaBruta(const QString& arquivo) {
  sqlite3* db = nullptr;
  // A second, read-only connection straight to the same file, outside the engine.
  sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Registered so the column's collation, if the file uses it, resolves on this connection too.
  jet::registrarColacao(db);
  sqlite3_stmt* s = nullptr;
  // Prepared once; ?1 is bound again for each lookup.
  sqlite3_prepare_v2(db, "SELECT * FROM tabela_pro_fotos WHERE codigo = ?1", -1, &s, nullptr);
  QElapsedTimer relogio;
  relogio.start();
  qint64 achados = 0;
  for (int i = 0; i < Consultas; ++i) {
    const QByteArray chave = codigo(i).toUtf8();
    // SQLITE_TRANSIENT, because chave is destroyed at the end of each iteration.
    sqlite3_bind_text(s, 1, chave.constData(), int(chave.size()), SQLITE_TRANSIENT);
    // Column 1 is arquivo, the second column of the table.
    if (sqlite3_step(s) == SQLITE_ROW) achados += sqlite3_column_bytes(s, 1);
    sqlite3_reset(s);
  }
  const double us = relogio.nsecsElapsed() / 1000.0 / Consultas;
  sqlite3_finalize(s);
  sqlite3_close(db);
  if (achados == 0) std::puts("nada achado?");
  return us;
}

// Microseconds per call of `corpo`, over `vezes` calls.
template <typename Corpo>
double medir(int vezes, Corpo corpo) {
  QElapsedTimer relogio;
  relogio.start();
  for (int i = 0; i < vezes; ++i) corpo(i);
  return relogio.nsecsElapsed() / 1000.0 / vezes;
}

void relatarLeitura(dao::BancoDados& banco, const QString& arquivo) {
  sqlite3* bruta = nullptr;
  sqlite3_open_v2(arquivo.toUtf8().constData(), &bruta, SQLITE_OPEN_READONLY, nullptr);
  // The raw connection and its catalogue give the analyser the table and column types it resolves
  // names against.
  jet::Conexao conexao(bruta, arquivo);
  jet::Catalogo catalogo(conexao);
  const QString instrucoes[] = {
      "SELECT * FROM tabela_pro_fotos WHERE codigo = '00000007'",
      "SELECT codigo, UCASE(arquivo) & ' ' & FORMAT(NOW()) AS nome FROM tabela_pro_fotos "
      "WHERE codigo = '00000007' AND IIF(ISNULL(arquivo), '', arquivo) LIKE '*.JPG' "
      "ORDER BY UCASE(arquivo)"};
  constexpr int Vezes = 20000;
  for (const QString& sql : instrucoes) {
    const double ler = medir(Vezes, [&](int) {
      const auto lexemas = jet::sql::lerLexemas(sql);
      // Tokenizes and analyses from scratch on every call, so nothing is reused between calls.
      jet::sql::Analisador(sql, lexemas, true, &catalogo).instrucao();
    });
    const double executar = medir(Vezes, [&](int) {
      // The same text run by the engine, which the printed line reports as running with the
      // translation kept.
      auto rs = banco.OpenRecordset(sql, dao::dbOpenSnapshot, 0);
      rs->Close();
    });
    std::printf("leitura (análise e tipos) %.2f us, execução com a tradução guardada %.2f us: %s\n",
                ler, executar, qPrintable(sql.left(60)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("Vavad.mdb");
  // The engine is made and used directly; no platform is installed in this run.
  jet::MotorJet motor;
  {
    auto banco = motor.CreateDatabase(arquivo, {});
    banco->Execute(
        "CREATE TABLE tabela_pro_fotos (codigo TEXT(20) CONSTRAINT PrimaryKey "
        "PRIMARY KEY, arquivo TEXT(255))",
        0);
    TransacaoDao transacao(motor);
    for (int i = 0; i < Registros; ++i)
      banco->Execute(
          "INSERT INTO tabela_pro_fotos VALUES ('" + codigo(i) + "', '" + codigo(i) + ".JPG')", 0);
    transacao.confirmar();
  }
  // Opened again, shared and read-write, for the timed lookups.
  auto banco = motor.OpenDatabase(arquivo, dao::Compartilhado, dao::LeituraEscrita, {});
  // Warm both, then measure side by side twice.
  porConsultaBruta(arquivo);
  porConsultaMotor(*banco);
  for (int rodada = 1; rodada <= 2; ++rodada) {
    const double bruta = porConsultaBruta(arquivo);
    const double motorUs = porConsultaMotor(*banco);
    std::printf(
        "rodada %d: motor %.2f us/consulta, SQLite com comando reusado %.2f us, razão %.2f\n",
        rodada, motorUs, bruta, motorUs / bruta);
  }
  relatarLeitura(*banco, arquivo);
  return 0;
}
