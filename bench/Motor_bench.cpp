/*
 * Builds a 100,000-row product table through the embedded engine in a temporary folder, then times
 * the same work three ways. It compares reading every field through an engine snapshot against raw
 * sqlite3_step loops with and without SQLite's connection lock. It times 2,000 single-statement
 * autocommit inserts through the engine against raw SQLite in two journal settings, and 100,000
 * raw inserts in one transaction into engine-made tables with and without their triggers. Memory
 * is measured last by re-running this executable with --memoria in a child whose stdout is a pipe;
 * the child prints numbers that main parses. Timings are medians over repeated rounds, and every
 * reader returns a checksum that gets printed so its reads count.
 */
#include "core/db/TransacaoDao.h"
#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/FuncoesJet.h"
#include "core/db/jet/MotorJet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The embedded engine against SQLite called directly, side by side in one run on the same
// disk: reading a 100,000-product snapshot, autocommit inserts, and the memory a snapshot
// holds. Usage: bench_motor [FOLDER] (default: the current directory; a tmpfs would hide
// the cost of fsync).
namespace {

using Relogio = std::chrono::steady_clock;

// Row count shared by the fill, every per-row figure and the bytes-per-row memory growth; the
// child process reads this same file, so it holds this many rows too.
constexpr int Produtos = 100000;
// Inserts timed per variant in (ii), and the size reserved for each timing vector.
constexpr int Insercoes = 2000;
// Rounds of section (i); with 15 samples the median is the sorted element at index 7.
constexpr int Rodadas = 15;
// The engine and the raw loops read the same five columns, so lerBruto's fixed indices 0 to 4
// follow this order.
constexpr char Consulta[] = "SELECT Codigo, Descricao, Situacao, Preco, Data_Web FROM Tabela_Pro";

double ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Taken by value, so sorting leaves the caller's samples alone. The index is floor(q*size) capped
// at size-1: 15 values at q=0.5 give index 7, 2000 values at q=0.9 give 1800, and q=1 still lands
// on the last element.
double quantil(std::vector<double> valores, double q) {
  std::sort(valores.begin(), valores.end());
  return valores[std::min(valores.size() - 1, std::size_t(q * double(valores.size())))];
}

// Builds one literal INSERT text, so every call hands the engine a new statement to parse. For i =
// 7: Codigo '000007', Situacao -1, Preco 2.75, Data_Web 45007.000; for i = 3: '000003', 0, 1.75,
// 45003.375. Every third product gets 0, and zero padding keeps codes unique and sorted as text up
// to 999,999.
QString insercao(int i) {
  return QString(
             "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Preco, Data_Web) "
             "VALUES ('%1', 'Produto número %2 da linha de papelaria', %3, %4, %5)")
      .arg(i, 6, 10, QChar('0'))
      .arg(i)
      .arg(i % 3 ? -1 : 0)
      .arg(QString::number(1 + (i % 5000) / 4.0, 'f', 2))
      .arg(QString::number(45000 + i % 2000 + (i % 7) / 8.0, 'f', 3));
}

// Only name, type and size are set; the other Campo members keep their defaults.
dao::Campo campo(const QString& nome, int tipo, int tamanho = 0) {
  dao::Campo c;
  c.Name = nome;
  c.Type = tipo;
  c.Size = tamanho;
  return c;
}

// The product table of the program's tests, through the engine.
std::unique_ptr<dao::BancoDados> criarBanco(jet::MotorJet& motor, const QString& caminho) {
  // Creates the file with empty options, then the table with Codigo as its only primary-key field;
  // every caller passes a path not used before, so each gets an empty table.
  auto banco = motor.CreateDatabase(caminho, {});
  dao::DefinicaoTabela produtos;
  produtos.Name = "Tabela_Pro";
  produtos.Fields = {campo("Codigo", dao::dbText, 20), campo("Descricao", dao::dbText, 50),
                     campo("Situacao", dao::dbBoolean), campo("Preco", dao::dbCurrency),
                     campo("Data_Web", dao::dbDate)};
  dao::Indice primaria;
  primaria.Name = "PrimaryKey";
  primaria.Primary = true;
  primaria.Fields = {"Codigo"};
  produtos.Indexes = {primaria};
  banco->criarTabela(produtos);
  return banco;
}

// Accepts OK, ROW and DONE so it can wrap open, exec, prepare and step alike; any other code
// prints the connection's message with the step name and ends the process at once.
void exigir(int resultado, sqlite3* db, const char* onde) {
  if (resultado == SQLITE_OK || resultado == SQLITE_ROW || resultado == SQLITE_DONE) return;
  std::fprintf(stderr, "%s: %s\n", onde, sqlite3_errmsg(db));
  std::exit(1);
}

// A raw connection with the engine's text order: SQLite's defaults (a lock around every
// call), or without the lock, as the engine opens its files.
sqlite3* abrirBruto(const QString& caminho, bool semTrava = false) {
  sqlite3* db = nullptr;
  // NOMUTEX drops the lock that SQLite's default serialized mode takes around each API call on the
  // connection, so section (i) can separate that lock's cost.
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (semTrava ? SQLITE_OPEN_NOMUTEX : 0);
  exigir(sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, flags, nullptr), db, "open");
  // Registered on each raw connection before any statement runs, so text comparisons and index
  // lookups follow the engine's order rather than SQLite's built-in one.
  exigir(jet::registrarColacao(db), db, "collation");
  return db;
}

// What reading every field of a row costs, consumed so that nothing is skipped; `abrir`
// gets the part spent in OpenRecordset, which reads the rows into the snapshot.
std::size_t lerMotor(dao::BancoDados& banco, double& abrir) {
  std::size_t soma = 0;
  const auto inicio = Relogio::now();
  // Only this call is timed into `abrir`; the caller times the whole function, and the difference
  // is what section (i) reports as MoveNext plus valor.
  auto rs = banco.OpenRecordset(Consulta, dao::dbOpenSnapshot, 0);
  abrir = ms(Relogio::now() - inicio);
  for (; !rs->Eof(); rs->MoveNext())
    for (int c = 0; c < rs->FieldCount(); ++c) {
      const dao::Valor v = rs->valor(c);
      // Read in place, as the raw loop reads SQLite's text: a copy would be the reader's cost.
      const auto* texto =
          v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
      // Adds each value's type id plus, for non-empty text, its length and first code unit, so the
      // reads can't be dropped and text is touched without being converted.
      soma +=
          std::size_t(v.typeId()) +
          (texto && !texto->isEmpty() ? std::size_t(texto->size()) + texto->front().unicode() : 0);
    }
  return soma;
}

// Fetches each column with the accessor that fits it: text for the two string columns, the low bit
// of the integer, and the two reals added and truncated.
std::size_t lerBruto(sqlite3* db) {
  std::size_t soma = 0;
  sqlite3_stmt* s = nullptr;
  exigir(sqlite3_prepare_v2(db, Consulta, -1, &s, nullptr), db, "prepare");
  // Any result other than ROW ends the loop, errors included.
  while (sqlite3_step(s) == SQLITE_ROW) {
    for (int c : {0, 1}) {
      const unsigned char* texto = sqlite3_column_text(s, c);
      soma += texto ? std::size_t(sqlite3_column_bytes(s, c)) + texto[0] : 0;
    }
    soma += std::size_t(sqlite3_column_int64(s, 2) & 1);
    soma += std::size_t(sqlite3_column_double(s, 3) + sqlite3_column_double(s, 4));
  }
  sqlite3_finalize(s);
  return soma;
}

// Times each call on its own and stores it in microseconds (milliseconds times 1000), one sample
// per insert for the median and p90; i gives each insert a distinct code.
std::vector<double> temposPorInsercao(const std::function<void(int)>& inserir) {
  std::vector<double> tempos;
  tempos.reserve(Insercoes);
  for (int i = 0; i < Insercoes; ++i) {
    const auto inicio = Relogio::now();
    inserir(i);
    tempos.push_back(ms(Relogio::now() - inicio) * 1000.0);
  }
  return tempos;
}

// The mean is the plain sum over the count; median and p90 come from quantil on copies, so `us`
// stays unchanged.
void relatarInsercoes(const char* nome, const std::vector<double>& us) {
  double total = 0;
  for (double t : us) total += t;
  std::printf("  %-44s median %8.1f us  p90 %8.1f us  mean %8.1f us\n", nome, quantil(us, 0.5),
              quantil(us, 0.9), total / double(us.size()));
}

// For a line such as 'VmRSS:    12345 kB' it skips the label plus one character, trims, and keeps
// the first space-separated token, giving 12345. Returns -1 if the file can't be opened or no line
// starts with the label.
long statusKb(const char* campo) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : status.readAll().split('\n'))
    if (linha.startsWith(campo))
      return linha.mid(int(std::strlen(campo)) + 1).trimmed().split(' ')[0].toLong();
  return -1;
}

// Run in a fresh process: the growth of the peak resident size while a snapshot of every
// product is held and read.
int medirMemoria(const QString& caminho) {
  jet::MotorJet motor;
  // Opened before `antes` is taken, so the engine's and the open file's own memory fall into the
  // baseline, not into the growth.
  auto banco = motor.OpenDatabase(caminho, dao::Compartilhado, dao::SomenteLeitura, {});
  const long antes = statusKb("VmRSS:");
  QFile limpar("/proc/self/clear_refs");
  // Writing 5 to clear_refs resets the kernel's peak resident size to the current value, so the
  // later peak reflects only the snapshot; if the write fails, the flag is 0 and the parent
  // reports that the peak could not be reset.
  const bool zerado = limpar.open(QIODevice::WriteOnly) && limpar.write("5") == 1;
  limpar.close();
  const long picoAntes = statusKb("VmHWM:");
  auto rs = banco->OpenRecordset(Consulta, dao::dbOpenSnapshot, 0);
  std::size_t soma = 0;
  for (; !rs->Eof(); rs->MoveNext())
    for (int c = 0; c < rs->FieldCount(); ++c) soma += std::size_t(rs->valor(c).typeId());
  const long segurando = statusKb("VmRSS:");
  const long pico = statusKb("VmHWM:");
  // Six space-separated numbers go to stdout, which is the parent's pipe; the parent parses the
  // first five.
  std::printf("%ld %ld %ld %ld %d %zu\n", antes, picoAntes, segurando, pico, zerado ? 1 : 0, soma);
  return 0;
}

// Names the folder's file system so that a tmpfs run shows in the header; the listed magic values
// map to names, any other prints in hex, and a failed statfs gives '?'.
QString sistemaDeArquivos(const QString& pasta) {
  struct statfs info {};
  if (statfs(QFile::encodeName(pasta).constData(), &info) != 0) return "?";
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53: return "ext2/3/4";
    case 0x01021994: return "tmpfs";
    case 0x9123683E: return "btrfs";
    case 0x58465342: return "xfs";
    case 0x794c7630: return "overlayfs";
    default: return QString("0x%1").arg(static_cast<unsigned long>(info.f_type), 0, 16);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The child mode is checked first, so the re-run builds no folder or data and only measures the
  // file it is given.
  if (argc == 3 && std::strcmp(argv[1], "--memoria") == 0)
    return medirMemoria(QString::fromLocal8Bit(argv[2]));

  const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  // The XXXXXX template yields a unique folder under the base, removed with its files when `pasta`
  // is destroyed at the end of main.
  QTemporaryDir pasta(base + "/bench_motor_XXXXXX");
  if (!pasta.isValid()) {
    std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(base));
    return 1;
  }
  std::printf("folder %s (%s), SQLite %s\n", qPrintable(pasta.path()),
              qPrintable(sistemaDeArquivos(pasta.path())), sqlite3_libversion());
  const QString produtos = pasta.filePath("Produtos.mdb");

  jet::MotorJet motor;
  {
    const auto inicio = Relogio::now();
    auto banco = criarBanco(motor, produtos);
    // All 100,000 Execute calls run inside this transaction and confirmar commits them; the
    // enclosing block destroys `banco` before (i) reopens the file.
    TransacaoDao transacao(motor);
    for (int i = 0; i < Produtos; ++i) banco->Execute(insercao(i), 0);
    transacao.confirmar();
    std::printf("filled %d products through the engine in one transaction: %.0f ms, file %lld KB\n",
                Produtos, ms(Relogio::now() - inicio), QFileInfo(produtos).size() / 1024);
  }

  // (i) Reading every field of every row.
  {
    // Three connections to the same file stay open for all rounds: the engine's and two raw ones
    // that differ only in the lock.
    auto banco = motor.OpenDatabase(produtos, dao::Compartilhado, dao::LeituraEscrita, {});
    sqlite3* bruto = abrirBruto(produtos);
    sqlite3* semTrava = abrirBruto(produtos, true);
    std::vector<double> motorMs, abrirMs, brutoMs, semTravaMs;
    std::size_t conferencia = 0;
    // Each round runs the three readers back to back in the same order, and the median over rounds
    // damps outliers.
    for (int r = 0; r < Rodadas; ++r) {
      auto inicio = Relogio::now();
      double abrir = 0;
      conferencia += lerMotor(*banco, abrir);
      motorMs.push_back(ms(Relogio::now() - inicio));
      abrirMs.push_back(abrir);
      inicio = Relogio::now();
      conferencia += lerBruto(bruto);
      brutoMs.push_back(ms(Relogio::now() - inicio));
      inicio = Relogio::now();
      conferencia += lerBruto(semTrava);
      semTravaMs.push_back(ms(Relogio::now() - inicio));
    }
    sqlite3_close(bruto);
    sqlite3_close(semTrava);
    const double m = quantil(motorMs, 0.5), b = quantil(brutoMs, 0.5), t = quantil(semTravaMs, 0.5);
    // Only the checksum modulo 1000 is printed, which is enough to make the sums used.
    std::printf("\n(i) read %d rows x 5 fields, median of %d rounds (check %zu)\n", Produtos,
                Rodadas, conferencia % 1000);
    std::printf("  engine snapshot (OpenRecordset + MoveNext + valor) %8.1f ms  %6.2f us/row\n", m,
                m * 1000 / Produtos);
    const double a = quantil(abrirMs, 0.5);
    std::printf("    of which OpenRecordset (rows into the snapshot)  %8.1f ms  %6.2f us/row\n", a,
                a * 1000 / Produtos);
    // This share is total median minus open median, a derived figure rather than a median of its
    // own.
    std::printf("    of which MoveNext + valor of every field         %8.1f ms  %6.2f us/row\n",
                m - a, (m - a) * 1000 / Produtos);
    std::printf("  raw sqlite3_step loop, SQLite's defaults           %8.1f ms  %6.2f us/row\n", b,
                b * 1000 / Produtos);
    std::printf("  raw sqlite3_step loop, no lock (as the engine)     %8.1f ms  %6.2f us/row\n", t,
                t * 1000 / Produtos);
    // Both ratios put the engine's median on top, so values above 1 mean the engine is slower.
    std::printf("  ratio engine / raw (defaults, no lock)             %8.2f %6.2f\n", m / b, m / t);
  }

  // (ii) Autocommit inserts, one statement at a time, each on an empty table of its own file.
  {
    std::printf("\n(ii) %d autocommit INSERTs, one statement text each\n", Insercoes);
    // The engine side gets its own fresh file and is closed before the raw variants run.
    auto banco = criarBanco(motor, pasta.filePath("Insercoes.mdb"));
    relatarInsercoes("engine Execute (WAL, synchronous NORMAL)",
                     temposPorInsercao([&](int i) { banco->Execute(insercao(i), 0); }));
    banco->Close();

    // Same columns as the engine table, with a unique index on Codigo standing in for the primary
    // key, so the raw inserts do comparable index work.
    const char* esquema =
        "CREATE TABLE Tabela_Pro (Codigo TEXT COLLATE VAVAD_JET, Descricao TEXT COLLATE "
        "VAVAD_JET, Situacao INTEGER, Preco REAL, Data_Web REAL);"
        "CREATE UNIQUE INDEX ix_codigo ON Tabela_Pro (Codigo)";
    struct Variante {
      const char* nome;
      const char* arquivo;
      const char* pragmas;
    } variantes[] = {
        {"raw SQLite defaults (rollback journal, FULL)", "padrao.db", ""},
        {"raw SQLite, WAL and synchronous NORMAL", "wal.db",
         "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"},
    };
    for (const Variante& v : variantes) {
      sqlite3* db = abrirBruto(pasta.filePath(v.arquivo));
      exigir(sqlite3_exec(db, v.pragmas, nullptr, nullptr, nullptr), db, "pragmas");
      exigir(sqlite3_exec(db, esquema, nullptr, nullptr, nullptr), db, "schema");
      relatarInsercoes(
          v.nome, temposPorInsercao([&](int i) {
            // With no BEGIN, sqlite3_exec parses each text anew and commits it alone, matching one
            // engine Execute per statement.
            exigir(sqlite3_exec(db, insercao(i).toUtf8().constData(), nullptr, nullptr, nullptr),
                   db, "insert");
          }));
      sqlite3_close(db);
    }
  }

  // (iv) What the checks in the file cost a writer: raw inserts of every product in one
  // transaction, into a table made by the engine, with its triggers and without them.
  {
    std::printf("\n(iv) raw SQLite, %d INSERTs in one transaction, one prepared statement\n",
                Produtos);
    // Each measurement makes a new engine file, closes it and reopens it raw; only BEGIN through
    // COMMIT is timed, not creation, trigger removal or prepare.
    auto medir = [&](const char* arquivo, bool semVerificacoes) {
      criarBanco(motor, pasta.filePath(arquivo))->Close();
      sqlite3* db = abrirBruto(pasta.filePath(arquivo));
      // Dropping the two triggers leaves the same table and index, so the gap between runs is the
      // triggers' cost.
      if (semVerificacoes)
        exigir(sqlite3_exec(db,
                            "DROP TRIGGER vavad_inclusao_Tabela_Pro; "
                            "DROP TRIGGER vavad_alteracao_Tabela_Pro",
                            nullptr, nullptr, nullptr),
               db, "drop triggers");
      sqlite3_stmt* s = nullptr;
      exigir(sqlite3_prepare_v2(db,
                                "INSERT INTO Tabela_Pro (Codigo, Descricao, Situacao, Preco, "
                                "Data_Web) VALUES (?1, ?2, ?3, ?4, ?5)",
                                -1, &s, nullptr),
             db, "prepare");
      const auto inicio = Relogio::now();
      exigir(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
      for (int i = 0; i < Produtos; ++i) {
        const QByteArray codigo = QByteArray::number(i).rightJustified(6, '0');
        const QByteArray descricao = "Produto número " + QByteArray::number(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, since both QByteArrays are destroyed at the
        // end of each iteration.
        sqlite3_bind_text(s, 1, codigo.constData(), int(codigo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, descricao.constData(), int(descricao.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 3, i % 3 ? -1 : 0);
        sqlite3_bind_double(s, 4, 1 + (i % 5000) / 4.0);
        sqlite3_bind_double(s, 5, 45000 + i % 2000 + (i % 7) / 8.0);
        // reset rearms the statement but keeps the bindings, which the next iteration overwrites.
        if (sqlite3_step(s) != SQLITE_DONE) exigir(sqlite3_errcode(db), db, "insert");
        sqlite3_reset(s);
      }
      exigir(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
      const double total = ms(Relogio::now() - inicio);
      sqlite3_finalize(s);
      sqlite3_close(db);
      return total;
    };
    std::vector<double> com, sem;
    // Three alternating runs, each on new files; the median of three is the middle value after
    // sorting.
    for (int r = 0; r < 3; ++r) {
      com.push_back(medir(qPrintable(QString("Com%1.mdb").arg(r)), false));
      sem.push_back(medir(qPrintable(QString("Sem%1.mdb").arg(r)), true));
    }
    const double c = quantil(com, 0.5), n = quantil(sem, 0.5);
    std::printf("  with the checks' triggers     %8.1f ms  %6.2f us/row\n", c, c * 1000 / Produtos);
    std::printf("  without them                  %8.1f ms  %6.2f us/row\n", n, n * 1000 / Produtos);
    std::printf("  ratio                         %8.2f\n", c / n);
  }

  // (iii) Memory, in a process of its own so that nothing measured before counts.
  {
    int canal[2];
    if (pipe(canal) != 0) return 1;
    const QByteArray arquivo = QFile::encodeName(produtos);
    const pid_t filho = fork();
    if (filho == 0) {
      // The child's stdout becomes the pipe's write end, and /proc/self/exe re-runs this same
      // executable; if exec fails, _exit(127) ends the child without running the parent's
      // destructors.
      dup2(canal[1], STDOUT_FILENO);
      close(canal[0]);
      execl("/proc/self/exe", argv[0], "--memoria", arquivo.constData(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Closing the parent's copy of the write end lets read return 0 if the child exits without
    // writing, which then fails the parse check.
    close(canal[1]);
    char texto[256] = {};
    // A single read of at most 255 bytes leaves room for the terminator that the initializer
    // already zeroed.
    const ssize_t lidos = read(canal[0], texto, sizeof texto - 1);
    close(canal[0]);
    waitpid(filho, nullptr, 0);
    long antes = 0, picoAntes = 0, segurando = 0, pico = 0;
    int zerado = 0;
    // Exactly five fields are required; the child's trailing checksum is ignored.
    if (lidos <= 0 || std::sscanf(texto, "%ld %ld %ld %ld %d", &antes, &picoAntes, &segurando,
                                  &pico, &zerado) != 5)
      return 1;
    std::printf("\n(iii) memory of a snapshot of all %d products (another process)\n", Produtos);
    std::printf("  resident before %ld KB%s; while holding it %ld KB; peak %ld KB\n", antes,
                zerado ? " (peak reset there)" : " (peak could not be reset)", segurando, pico);
    // Growth is measured from the resident size before the snapshot: 50,000 KB held gives 50,000 ×
    // 1024 / 100,000 = 512 bytes per row.
    std::printf("  growth: held %ld KB (%.0f bytes/row), peak %ld KB (%.0f bytes/row)\n",
                segurando - antes, (segurando - antes) * 1024.0 / Produtos, pico - antes,
                (pico - antes) * 1024.0 / Produtos);
  }
  return 0;
}
