// The cost of one table, without either program's start: importing it (opening the Access
// file, reading the table, creating it in an open engine file and writing its rows in one
// transaction) against exporting it to CSV as mdb-export does (opening the file, binding every
// column as text with its date format, fetching and writing each row), side by side in one
// run, interleaved, the median of many runs each. Each run reads the file anew, so the reading
// is the shared cost. Each table is measured again with the rows libmdb's writer can add to
// its pages, which gives the cost of one more row apart from the table's own.
// Usage: bench_importar_tabela [RUNS] (default 200). Run by hand.
#include "core/db/Camada_BaseDados.h"
#include "core/platform/PlataformaSemJanelas.h"
#include "tools/builders/EscritaMdb.h"
#include "tools/importar/Importador.h"
#include "tools/importar/LeitorMdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <mdbtools.h>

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

double mediana(std::vector<double> tempos) {
  std::sort(tempos.begin(), tempos.end());
  return tempos[tempos.size() / 2];
}

struct Medida {
  double importar = 0, exportar = 0;  // microseconds, medians
};

Medida medir(const QString& origem, const QString& tabela, const QString& pasta, int vezes) {
  std::vector<double> importar, exportar;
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

    relogio.restart();
    exportarCsv(origem, tabela);
    exportar.push_back(relogio.nsecsElapsed() / 1e3);
  }
  return {mediana(importar), mediana(exportar)};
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
  std::printf("%-24s %-12s %6s %12s %12s %7s\n", "arquivo", "tabela", "linhas", "importar",
              "exportar", "razão");
  for (const auto& c : casos) {
    const QString origem = QString(VAVAD_FIXTURES_MDB) + "/" + c.arquivo;
    const QString maior = pasta.filePath(QString("maior_") + c.arquivo);
    const int novas = comMaisLinhas(origem, maior, c.tabela, c.chave);
    const Medida antes = medir(origem, c.tabela, pasta.path(), vezes);
    const Medida depois = medir(maior, c.tabela, pasta.path(), vezes);
    std::printf("%-24s %-12s %6s %9.0f µs %9.0f µs %7.2f\n", c.arquivo, c.tabela, "todas",
                antes.importar, antes.exportar, antes.importar / antes.exportar);
    std::printf("%-24s %-12s %6d %9.0f µs %9.0f µs %7.2f\n", "  com linhas a mais", "", novas,
                depois.importar, depois.exportar, depois.importar / depois.exportar);
    if (novas > 0) {
      const double linhaImportar = (depois.importar - antes.importar) / novas;
      const double linhaExportar = (depois.exportar - antes.exportar) / novas;
      std::printf("%-24s %-12s %6s %9.1f µs %9.1f µs %7.2f\n", "  cada linha a mais", "", "",
                  linhaImportar, linhaExportar, linhaImportar / linhaExportar);
    }
  }
  return 0;
}
