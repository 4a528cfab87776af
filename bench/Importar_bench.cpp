// Importing each table of the Access fixtures with vavad-importar against exporting the same
// table to CSV with mdb-export, both as the programs a person runs, side by side in one run
// (interleaved, the median of many runs each): reading the file is the shared cost, the rest
// is writing the engine's file in one transaction. Each program's start alone (--help,
// --version) is measured too, and the ratio is also given without it: the fixtures are small,
// and starting a program linked to Qt's libraries costs more than reading them.
// Usage: bench_importar [RUNS] (default 30). Run by hand.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Wall milliseconds of one run of the program; -1 when it fails.
double rodar(const QString& programa, const QStringList& argumentos) {
  QProcess processo;
  processo.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer relogio;
  relogio.start();
  processo.start(programa, argumentos);
  if (!processo.waitForFinished(120000) || processo.exitCode() != 0) return -1;
  return relogio.nsecsElapsed() / 1e6;
}

double mediana(std::vector<double> tempos) {
  std::sort(tempos.begin(), tempos.end());
  return tempos[tempos.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacao(argc, argv);
  const int vezes = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
  QTemporaryDir pasta;
  const struct {
    const char* arquivo;
    const char* tabela;
  } casos[] = {{"DateTestDatabase.mdb", "DateTest"}, {"ASampleDatabase.accdb", "Asset Items"}};
  std::vector<double> inicioImportar, inicioExportar;
  for (int i = 0; i < vezes; ++i) {
    inicioImportar.push_back(rodar(VAVAD_IMPORTAR, {"--help"}));
    inicioExportar.push_back(rodar("mdb-export", {"--version"}));
  }
  const double ii = mediana(inicioImportar), ie = mediana(inicioExportar);
  std::printf("início dos programas: vavad-importar %.1f ms, mdb-export %.1f ms\n", ii, ie);
  std::printf("%-24s %-12s %14s %14s %7s %13s\n", "arquivo", "tabela", "vavad-importar",
              "mdb-export", "razão", "sem o início");
  for (const auto& c : casos) {
    const QString origem = QString(VAVAD_FIXTURES_MDB) + "/" + c.arquivo;
    std::vector<double> importar, exportar;
    for (int i = 0; i < vezes; ++i) {
      const QString destino = pasta.filePath(QString("destino%1.mdb").arg(i));
      importar.push_back(rodar(VAVAD_IMPORTAR, {origem, destino}));
      exportar.push_back(rodar("mdb-export", {origem, c.tabela}));
      QFile::remove(destino);
    }
    if (std::count(importar.begin(), importar.end(), -1) ||
        std::count(exportar.begin(), exportar.end(), -1)) {
      std::fprintf(stderr, "bench_importar: %s falhou\n", c.arquivo);
      return 1;
    }
    const double mi = mediana(importar), me = mediana(exportar);
    std::printf("%-24s %-12s %11.1f ms %11.1f ms %7.2f %13.2f\n", c.arquivo, c.tabela, mi, me,
                mi / me, (mi - ii) / std::max(me - ie, 0.1));
  }
  return 0;
}
