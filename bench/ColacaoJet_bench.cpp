/*
 * Measures Jet text collation against SQLite's built-in NOCASE four ways: on one arbitrary pair of
 * names, on neighbours in sorted order, on QString input, and inside a whole ORDER BY query. Names
 * come from gerarNomes with a fixed seed, so every benchmark run on one kind of name compares the
 * same data. Par and Vizinhos take the comparer as a template argument, so both collations run the
 * very same loop. OrderBy registers the Jet collation on an in-memory database and reuses one
 * prepared statement across iterations.
 */
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/FuncoesJet.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The Jet order against SQLite's NOCASE (ASCII case folding only) on names as the program
// stores them: without accents, with Portuguese accents, and with a surname in a letter outside
// Latin-1 (the full decomposition): argument nomes 0, 1 and 2.
namespace {

// The values 0, 1 and 2 are the benchmark argument set by argumentos and read back with
// Nomes(estado.range(0)).
enum class Nomes { Ascii, Acentuados, ForaDoLatin1 };

// Decomposes to form D and drops the combining marks, e.g. "João" becomes "Joao".
QString semAcentos(const QString& s) {
  QString r;
  for (QChar c : s.normalized(QString::NormalizationForm_D))
    if (!c.isMark()) r += c;
  return r;
}

std::vector<std::string> gerarNomes(Nomes tipo, int quantos) {
  const QStringList primeiros = {
      "João",    "José",    "Antônio", "Conceição", "Inês",   "Sebastião", "Luís",
      "Mônica",  "Cecília", "Fátima",  "Lúcia",     "Márcio", "Gonçalo",   "Simão",
      "Estêvão", "Helena",  "Maria",   "Ana",       "Carlos", "Pedro",
  };
  const QStringList sobrenomes = {
      "Gonçalves", "Magalhães", "Conceição", "Araújo", "Assunção",
      "Brandão",   "Falcão",    "Guimarães", "Lopes",  "Simões",
      "Leitão",    "Patrício",  "da Silva",  "Souza",  "Pereira",
  };
  // Fixed seed, so each call with the same kind and count returns the same list.
  std::mt19937 gerador(42);
  auto um = [&](const QStringList& l) {
    // Uniform choice over the indices 0 to size − 1 of the list.
    return l[std::uniform_int_distribution<int>(0, int(l.size()) - 1)(gerador)];
  };
  std::vector<std::string> nomes;
  for (int i = 0; i < quantos; ++i) {
    QString nome = um(primeiros) + ' ' + um(sobrenomes) + ' ' + um(sobrenomes);
    // Names at i = 0, 4, 8, … are uppercased, so case folding is exercised.
    if (i % 4 == 0) nome = nome.toUpper();
    if (tipo == Nomes::Ascii) nome = semAcentos(nome);
    // Applied after semAcentos, and only for ForaDoLatin1: odd i gets " Dvořák", even i gets "
    // Łukasiewicz".
    if (tipo == Nomes::ForaDoLatin1) nome += i % 2 ? " Dvořák" : " Łukasiewicz";
    // Kept as UTF-8 bytes, which both comparers take as pointer and length.
    nomes.push_back(nome.toStdString());
  }
  return nomes;
}

int compararJet(const std::string& a, const std::string& b) {
  return jet::compararTextoJet(a.data(), int(a.size()), b.data(), int(b.size()));
}

// What SQLite's NOCASE collation does.
int compararNocase(const std::string& a, const std::string& b) {
  // Compares only the shorter length; on a tie the shorter string sorts first: "ANA" against "ana
  // maria" gives 0, then 3 − 9 = −6.
  const int r = sqlite3_strnicmp(a.data(), b.data(), int(std::min(a.size(), b.size())));
  return r ? r : int(a.size()) - int(b.size());
}

template <int (*Comparar)(const std::string&, const std::string&)>
void Par(benchmark::State& estado) {
  const auto nomes = gerarNomes(Nomes(estado.range(0)), 4096);
  std::size_t i = 0;
  for (auto _ : estado) {
    // The partner index (i*7+1) % 4096 never equals i % 4096, since 6i + 1 is odd, and it jumps
    // across the list.
    benchmark::DoNotOptimize(Comparar(nomes[i % 4096], nomes[(i * 7 + 1) % 4096]));
    ++i;
  }
  // Counts one comparison per iteration as one item.
  estado.SetItemsProcessed(estado.iterations());
}

// Sorted neighbours share long prefixes, as keys near each other in an index do.
template <int (*Comparar)(const std::string&, const std::string&)>
void Vizinhos(benchmark::State& estado) {
  auto nomes = gerarNomes(Nomes(estado.range(0)), 4096);
  // Sorted by the Jet order even when NOCASE is measured, so both comparers see the same neighbour
  // pairs.
  std::sort(nomes.begin(), nomes.end(),
            [](const std::string& a, const std::string& b) { return compararJet(a, b) < 0; });
  std::size_t i = 0;
  for (auto _ : estado) {
    // i % 4095 runs up to 4094, so index + 1 stays within the 4096 names.
    benchmark::DoNotOptimize(Comparar(nomes[i % 4095], nomes[i % 4095 + 1]));
    ++i;
  }
  estado.SetItemsProcessed(estado.iterations());
}

void ParQString(benchmark::State& estado) {
  QStringList nomes;
  // Converted to QString before the timed loop, so only the comparison is measured.
  for (const std::string& n : gerarNomes(Nomes(estado.range(0)), 4096))
    nomes << QString::fromStdString(n);
  std::size_t i = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(jet::compararTextoJet(nomes[i % 4096], nomes[(i * 7 + 1) % 4096]));
    ++i;
  }
  estado.SetItemsProcessed(estado.iterations());
}

struct FecharBanco {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// The whole query: 10,000 rows sorted by SQLite with each collation.
void OrderBy(benchmark::State& estado, const char* colacao) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  std::unique_ptr<sqlite3, FecharBanco> banco(db);
  // Registered before the query is prepared, so COLLATE with jet::NomeColacao resolves; NOCASE is
  // built in.
  jet::registrarColacao(db);
  sqlite3_exec(db, "CREATE TABLE t (nome TEXT)", nullptr, nullptr, nullptr);
  sqlite3_stmt* c = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?)", -1, &c, nullptr);
  for (const std::string& n : gerarNomes(Nomes(estado.range(0)), 10000)) {
    // SQLITE_STATIC: the string n stays alive through the step and reset that follow.
    sqlite3_bind_text(c, 1, n.data(), int(n.size()), SQLITE_STATIC);
    sqlite3_step(c);
    sqlite3_reset(c);
  }
  sqlite3_finalize(c);
  const std::string sql = std::string("SELECT nome FROM t ORDER BY nome COLLATE ") + colacao;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &c, nullptr);
  for (auto _ : estado) {
    int linhas = 0;
    while (sqlite3_step(c) == SQLITE_ROW) ++linhas;
    // The reset lets the same prepared statement run again in the next iteration.
    sqlite3_reset(c);
    benchmark::DoNotOptimize(linhas);
  }
  sqlite3_finalize(c);
  // Items are rows here: 10,000 per iteration.
  estado.SetItemsProcessed(estado.iterations() * 10000);
}

// Each benchmark that applies this runs three times, with nomes 0, 1 and 2.
void argumentos(benchmark::internal::Benchmark* b) {
  b->ArgName("nomes")
      ->Arg(int(Nomes::Ascii))
      ->Arg(int(Nomes::Acentuados))
      ->Arg(int(Nomes::ForaDoLatin1));
}

}  // namespace

BENCHMARK(Par<compararJet>)->Apply(argumentos);
BENCHMARK(Par<compararNocase>)->Apply(argumentos);
BENCHMARK(Vizinhos<compararJet>)->Apply(argumentos);
BENCHMARK(Vizinhos<compararNocase>)->Apply(argumentos);
BENCHMARK(ParQString)->Apply(argumentos);
BENCHMARK_CAPTURE(OrderBy, jet, jet::NomeColacao)->Apply(argumentos);
BENCHMARK_CAPTURE(OrderBy, nocase, "NOCASE")->Apply(argumentos);

BENCHMARK_MAIN();
