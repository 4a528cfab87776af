// The cost of one table, without either program's start: importing it (opening the Access
// file, reading the table, creating it in an open engine file and writing its rows in one
// transaction) against exporting it to CSV as mdb-export does (opening the file, binding every
// column as text with its date format, fetching and writing each row), side by side in one
// run, interleaved, the median of many runs each. Each run reads the file anew, so the reading
// is the shared cost. Each table is measured again with the rows libmdb's writer can add to
// its pages, which gives the cost of one more row apart from the table's own.
// Two more columns give what lies under the import: the reading alone (the file opened and
// every row read into values, nothing written), and the floor under the engine: the same
// reading, then SQLite alone running the statements the engine wrote for the table (its
// CREATE TABLE, indexes and check triggers, read back from an imported file) and a plain
// prepared INSERT per row, in one transaction.
// Usage: bench_importar_tabela [RUNS] (default 200). Run by hand.
#include "core/db/Camada_BaseDados.h"
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/TiposJet.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tools/builders/EscritaMdb.h"
#include "tools/importar/Importador.h"
#include "tools/importar/LeitorMdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr char FormatoData[] = "%Y-%m-%d %H:%M:%S";

void acrescentarCampo(QByteArray& csv, const char* texto, int tamanho, bool aspas) {
  if (!aspas) {
    csv.append(texto, tamanho);
    return;
  }
  csv += '"';
  for (int i = 0; i < tamanho; ++i) {
    if (texto[i] == '"') csv += '"';
    csv += texto[i];
  }
  csv += '"';
}

// mdb-export's work for one table, its CSV kept in memory.
QByteArray exportarCsv(const QString& arquivo, const QString& tabela) {
  MdbHandle* mdb = mdb_open(arquivo.toUtf8().constData(), MDB_NOFLAGS);
  mdb_set_date_fmt(mdb, FormatoData);
  mdb_read_catalog(mdb, MDB_TABLE);
  QByteArray nome = tabela.toUtf8();
  MdbTableDef* def = mdb_read_table_by_name(mdb, nome.data(), MDB_TABLE);
  mdb_read_columns(def);
  mdb_rewind_table(def);
  const guint colunas = def->num_cols;
  std::vector<std::vector<char>> textos(colunas, std::vector<char>(MDB_BIND_SIZE));
  std::vector<int> tamanhos(colunas, 0);
  QByteArray csv;
  for (guint i = 0; i < colunas; ++i) {
    mdb_bind_column(def, int(i + 1), textos[i].data(), &tamanhos[i]);
    if (i) csv += ',';
    csv += static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i))->name;
  }
  csv += '\n';
  while (mdb_fetch_row(def)) {
    for (guint i = 0; i < colunas; ++i) {
      if (i) csv += ',';
      const int tipo = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i))->col_type;
      if (tamanhos[i])
        acrescentarCampo(csv, textos[i].data(), tamanhos[i],
                         tipo == MDB_TEXT || tipo == MDB_MEMO || tipo == MDB_DATETIME);
    }
    csv += '\n';
  }
  mdb_free_tabledef(def);
  mdb_close(mdb);
  return csv;
}

// The statements the engine wrote for the table, in the order it ran them.
QList<QByteArray> estruturaGravada(const QString& arquivo, const QString& tabela) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* lista = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE tbl_name = ?1 ORDER BY rowid", -1,
                     &lista, nullptr);
  const QByteArray nome = tabela.toUtf8();
  sqlite3_bind_text(lista, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
  QList<QByteArray> sql;
  while (sqlite3_step(lista) == SQLITE_ROW)
    sql << reinterpret_cast<const char*>(sqlite3_column_text(lista, 0));
  sqlite3_finalize(lista);
  sqlite3_close(db);
  return sql;
}

void ligar(sqlite3_stmt* insercao, int indice, const dao::Valor& valor) {
  if (valor.isNull()) {
    sqlite3_bind_null(insercao, indice);
    return;
  }
  switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool: sqlite3_bind_int64(insercao, indice, valor.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(insercao, indice, valor.toDouble()); break;
    case QMetaType::QDateTime:
      sqlite3_bind_double(insercao, indice, jet::paraSerialOle(valor.toDateTime()));
      break;
    case QMetaType::QByteArray: {
      const QByteArray bytes = valor.toByteArray();
      sqlite3_bind_blob(insercao, indice, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray texto = valor.toString().toUtf8();
      sqlite3_bind_text(insercao, indice, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
    }
  }
}

// The same reading, then the engine's statements for the table run by SQLite alone.
void gravarSoNoSqlite(sqlite3* db, const QString& origem, const QString& tabela,
                      const QList<QByteArray>& estrutura) {
  const importar::LeitorMdb leitor(origem);
  const importar::TabelaMdb lida = leitor.tabela(tabela);
  sqlite3_exec(db, "SAVEPOINT estrutura", nullptr, nullptr, nullptr);
  for (const QByteArray& sql : estrutura)
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "RELEASE estrutura; BEGIN", nullptr, nullptr, nullptr);
  QByteArray insercaoSql = "INSERT INTO \"" + tabela.toUtf8() + "\" VALUES (?";
  for (qsizetype i = 1; i < lida.colunas.size(); ++i) insercaoSql += ", ?";
  insercaoSql += ")";
  sqlite3_stmt* insercao = nullptr;
  sqlite3_prepare_v2(db, insercaoSql.constData(), -1, &insercao, nullptr);
  leitor.lerLinhas(lida, [&](const QList<dao::Valor>& valores) {
    for (qsizetype i = 0; i < valores.size(); ++i) ligar(insercao, int(i + 1), valores[i]);
    if (sqlite3_step(insercao) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    sqlite3_reset(insercao);
    return true;
  });
  sqlite3_finalize(insercao);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

double mediana(std::vector<double> tempos) {
  std::sort(tempos.begin(), tempos.end());
  return tempos[tempos.size() / 2];
}

struct Medida {
  // Microseconds, medians: the table imported into a new file, and into one that already
  // took another table (as the tables of a whole file follow each other, the engine's own
  // statements already prepared).
  double importar = 0, seguinte = 0, exportar = 0, ler = 0, soSqlite = 0;
};

struct Tabela {
  QString origem, nome;
};

void lerTudo(const QString& origem, const QString& tabela) {
  const importar::LeitorMdb leitor(origem);
  leitor.lerLinhas(leitor.tabela(tabela), [](const QList<dao::Valor>&) { return true; });
}

Medida medir(const QString& origem, const QString& tabela, const Tabela& outra,
             const QString& pasta, int vezes) {
  QList<QByteArray> estrutura;
  {
    const QString destino = pasta + "/estrutura.mdb";
    auto banco = DBEngine().CreateDatabase(destino, {});
    importar::importarTabela(*banco, importar::LeitorMdb(origem), tabela, {});
    banco->Close();
    estrutura = estruturaGravada(destino, tabela);
    DBEngine().excluirBanco(destino);
  }
  std::vector<double> importar, seguinte, exportar, ler, soSqlite;
  for (int i = 0; i < vezes; ++i) {
    // The destination file is made outside the measure: it is the file's cost, not the
    // table's.
    const QString destino = pasta + QString("/destino%1.mdb").arg(i);
    auto banco = DBEngine().CreateDatabase(destino, {});
    QElapsedTimer relogio;
    relogio.start();
    {
      const importar::LeitorMdb leitor(origem);
      importar::importarTabela(*banco, leitor, tabela, {});
    }
    importar.push_back(relogio.nsecsElapsed() / 1e3);
    banco->Close();
    DBEngine().excluirBanco(destino);

    banco = DBEngine().CreateDatabase(destino, {});
    importar::importarTabela(*banco, importar::LeitorMdb(outra.origem), outra.nome, {});
    relogio.restart();
    {
      const importar::LeitorMdb leitor(origem);
      importar::importarTabela(*banco, leitor, tabela, {});
    }
    seguinte.push_back(relogio.nsecsElapsed() / 1e3);
    banco->Close();
    DBEngine().excluirBanco(destino);

    relogio.restart();
    exportarCsv(origem, tabela);
    exportar.push_back(relogio.nsecsElapsed() / 1e3);

    relogio.restart();
    lerTudo(origem, tabela);
    ler.push_back(relogio.nsecsElapsed() / 1e3);

    // As the engine opens a file it writes; the file already holds a table, as the engine's
    // holds its catalogue.
    const QByteArray sqlite = (pasta + QString("/sqlite%1.db").arg(i)).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open(sqlite.constData(), &db);
    sqlite3_create_collation_v2(db, jet::NomeColacao, SQLITE_UTF8, nullptr, jet::colacaoJet,
                                nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE outra (a)",
                 nullptr, nullptr, nullptr);
    relogio.restart();
    gravarSoNoSqlite(db, origem, tabela, estrutura);
    soSqlite.push_back(relogio.nsecsElapsed() / 1e3);
    sqlite3_close(db);
    for (const char* fim : {"", "-wal", "-shm"}) QFile::remove(QString(sqlite) + fim);
  }
  return {mediana(importar), mediana(seguinte), mediana(exportar), mediana(ler), mediana(soSqlite)};
}

// A copy of the file with as many rows added to the table as its pages take (at most 200),
// each with a new key; how many.
int comMaisLinhas(const QString& origem, const QString& copia, const char* tabela,
                  const std::function<escrita_mdb::Valores(int)>& chave) {
  QFile::remove(copia);
  QFile::copy(origem, copia);
  QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
  int linhas = 0;
  while (linhas < 200 && escrita_mdb::acrescentarLinha(copia, tabela, chave(linhas))) ++linhas;
  return linhas;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  plataforma::instalar(std::make_unique<PlataformaSemJanelas>());
  const int vezes = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
  QTemporaryDir pasta;
  const struct {
    const char* arquivo;
    const char* tabela;
    std::function<escrita_mdb::Valores(int)> chave;
  } casos[] = {
      {"DateTestDatabase.mdb", "DateTest",
       [](int i) {
         return escrita_mdb::Valores{{"IDCol", 1000 + i}};
       }},
      {"ASampleDatabase.accdb", "Asset Items",
       [](int i) {
         return escrita_mdb::Valores{{"Asset No", QString("Z%1").arg(i)}};
       }},
  };
  std::printf("%-22s %-12s %6s %12s %12s %12s %12s %12s   (razões à exportação)\n", "arquivo",
              "tabela", "linhas", "exportar", "importar", "seguinte", "só ler", "só SQLite");
  const auto fixture = [](const char* arquivo) {
    return QString(VAVAD_FIXTURES_MDB) + "/" + arquivo;
  };
  for (std::size_t k = 0; k < std::size(casos); ++k) {
    const auto& c = casos[k];
    const auto& o = casos[(k + 1) % std::size(casos)];
    const Tabela outra{fixture(o.arquivo), o.tabela};
    const QString origem = fixture(c.arquivo);
    const QString maior = pasta.filePath(QString("maior_") + c.arquivo);
    const int novas = comMaisLinhas(origem, maior, c.tabela, c.chave);
    const Medida antes = medir(origem, c.tabela, outra, pasta.path(), vezes);
    const Medida depois = medir(maior, c.tabela, outra, pasta.path(), vezes);
    const auto linha = [](const char* arquivo, const char* tabela, const QString& linhas,
                          const Medida& m) {
      std::printf("%-22s %-12s %6s %9.1f µs", arquivo, tabela, qPrintable(linhas), m.exportar);
      for (double t : {m.importar, m.seguinte, m.ler, m.soSqlite})
        std::printf(" %6.1f %5.2f", t, t / m.exportar);
      std::printf("\n");
    };
    linha(c.arquivo, c.tabela, "todas", antes);
    linha("  com linhas a mais", "", QString::number(novas), depois);
    if (novas > 0)
      linha("  cada linha a mais", "", "",
            {(depois.importar - antes.importar) / novas, (depois.seguinte - antes.seguinte) / novas,
             (depois.exportar - antes.exportar) / novas, (depois.ler - antes.ler) / novas,
             (depois.soSqlite - antes.soSqlite) / novas});
  }
  return 0;
}
