/*
 * Registers an SQLite VFS that forwards every call to the default VFS captured at registration,
 * and lets a test switch on failures for the whole process. Each file opened through it is an
 * Arquivo placed at the front of the memory SQLite allocates for the file, with the default VFS's
 * own file right after it. The io methods pass through to that inner file, but writes, truncations
 * and syncs first ask falhaPara whether to fail, and xRead checks its own flag. The flags are
 * atomics and the name filter sits under a mutex, so a test may switch them while SQLite runs on
 * another thread.
 */
#include "tests/support/VfsComFalha.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

// The header spells these codes as plain numbers so tests need no sqlite3.h; these asserts keep
// the two equal.
static_assert(VfsComFalha::ErroEscrita == SQLITE_IOERR_WRITE);
static_assert(VfsComFalha::DiscoCheio == SQLITE_FULL);

namespace {

// Whether writes, syncs and truncations fail; only falharEscritas sets it.
std::atomic<bool> falhando{false};
std::atomic<int> codigoFalha{SQLITE_IOERR_WRITE};
// Counts every refused operation, reads and writes alike; nothing here resets it.
std::atomic<int> provocadas{0};
std::atomic<bool> leiturasFalhando{false};
std::mutex guardaTrecho;
// An empty filter matches every file; a std::string cannot be atomic, hence the mutex.
std::string trechoFalha;

// The one static VFS; pAppData holds the default VFS every call forwards to.
sqlite3_vfs vfs{};

// The default VFS's file follows ours in the memory SQLite gives each open file.
struct Arquivo {
  // Must come first so the sqlite3_file* SQLite passes can be cast to Arquivo*.
  sqlite3_file base;
  // Points just past this struct, into the extra bytes registrar reserves with szOsFile.
  sqlite3_file* real;
  const char* nome;  // SQLite keeps it unchanged until xClose
};

sqlite3_vfs* vfsReal() { return static_cast<sqlite3_vfs*>(vfs.pAppData); }
sqlite3_file* real(sqlite3_file* arquivo) { return reinterpret_cast<Arquivo*>(arquivo)->real; }

// The code to answer instead of doing the operation, or SQLITE_OK to do it.
int falhaPara(sqlite3_file* arquivo) {
  // Fast path: with failures off, no lock is taken.
  if (!falhando.load()) return SQLITE_OK;
  const char* nome = reinterpret_cast<Arquivo*>(arquivo)->nome;
  {
    std::lock_guard trava(guardaTrecho);
    // A substring match on the name SQLite passed: trecho "x.db" matches both "/tmp/x.db" and
    // "/tmp/x.db-journal".
    const bool casa = nome != nullptr && std::strstr(nome, trechoFalha.c_str()) != nullptr;
    // A non-empty filter that misses lets the operation run.
    if (!trechoFalha.empty() && !casa) return SQLITE_OK;
  }
  ++provocadas;
  return codigoFalha.load();
}

int xClose(sqlite3_file* a) {
  const int rc = real(a)->pMethods->xClose(real(a));
  // Marks the wrapper closed once the inner file is; the inner close's code is returned as is.
  a->pMethods = nullptr;
  return rc;
}
int xRead(sqlite3_file* a, void* dados, int n, sqlite3_int64 pos) {
  // Reads fail for every file; the name filter applies only to writes.
  if (leiturasFalhando.load()) {
    ++provocadas;
    return SQLITE_IOERR_READ;
  }
  return real(a)->pMethods->xRead(real(a), dados, n, pos);
}
int xWrite(sqlite3_file* a, const void* dados, int n, sqlite3_int64 pos) {
  if (const int rc = falhaPara(a)) return rc;
  return real(a)->pMethods->xWrite(real(a), dados, n, pos);
}
int xTruncate(sqlite3_file* a, sqlite3_int64 tamanho) {
  if (const int rc = falhaPara(a)) return rc;
  return real(a)->pMethods->xTruncate(real(a), tamanho);
}
int xSync(sqlite3_file* a, int flags) {
  if (const int rc = falhaPara(a)) return rc;
  return real(a)->pMethods->xSync(real(a), flags);
}
int xFileSize(sqlite3_file* a, sqlite3_int64* tamanho) {
  return real(a)->pMethods->xFileSize(real(a), tamanho);
}
int xLock(sqlite3_file* a, int nivel) { return real(a)->pMethods->xLock(real(a), nivel); }
int xUnlock(sqlite3_file* a, int nivel) { return real(a)->pMethods->xUnlock(real(a), nivel); }
int xCheckReservedLock(sqlite3_file* a, int* resultado) {
  return real(a)->pMethods->xCheckReservedLock(real(a), resultado);
}
int xFileControl(sqlite3_file* a, int operacao, void* argumento) {
  return real(a)->pMethods->xFileControl(real(a), operacao, argumento);
}
int xSectorSize(sqlite3_file* a) { return real(a)->pMethods->xSectorSize(real(a)); }
int xDeviceCharacteristics(sqlite3_file* a) {
  return real(a)->pMethods->xDeviceCharacteristics(real(a));
}
int xShmMap(sqlite3_file* a, int regiao, int tamanho, int estender, void volatile** mapa) {
  // The inner file's iVersion decides whether the shared-memory methods exist; below 2 this
  // answers as an unsupported mapping instead of calling a missing pointer.
  if (real(a)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
  return real(a)->pMethods->xShmMap(real(a), regiao, tamanho, estender, mapa);
}
int xShmLock(sqlite3_file* a, int inicio, int n, int flags) {
  if (real(a)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
  return real(a)->pMethods->xShmLock(real(a), inicio, n, flags);
}
void xShmBarrier(sqlite3_file* a) {
  if (real(a)->pMethods->iVersion >= 2) real(a)->pMethods->xShmBarrier(real(a));
}
int xShmUnmap(sqlite3_file* a, int apagar) {
  if (real(a)->pMethods->iVersion < 2) return SQLITE_OK;
  return real(a)->pMethods->xShmUnmap(real(a), apagar);
}
int xFetch(sqlite3_file* a, sqlite3_int64 pos, int n, void** pagina) {
  // Below version 3 there is no memory-mapped fetch; a null page with SQLITE_OK makes SQLite read
  // the page the usual way.
  if (real(a)->pMethods->iVersion < 3) {
    *pagina = nullptr;
    return SQLITE_OK;
  }
  return real(a)->pMethods->xFetch(real(a), pos, n, pagina);
}
int xUnfetch(sqlite3_file* a, sqlite3_int64 pos, void* pagina) {
  if (real(a)->pMethods->iVersion < 3) return SQLITE_OK;
  return real(a)->pMethods->xUnfetch(real(a), pos, pagina);
}

// clang-format off
const sqlite3_io_methods metodos = {
    3,           xClose,      xRead,          xWrite,      xTruncate,
    xSync,       xFileSize,   xLock,          xUnlock,     xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
    xShmBarrier, xShmUnmap,   xFetch,         xUnfetch,
};
// clang-format on

int xOpen(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* arquivo, int flags, int* saida) {
  // SQLite hands over vfs.szOsFile bytes; Arquivo fills the front and the default VFS opens its
  // file in the rest.
  auto* nosso = reinterpret_cast<Arquivo*>(arquivo);
  nosso->real = reinterpret_cast<sqlite3_file*>(nosso + 1);
  nosso->nome = nome;
  // The inner open's code goes back unchanged; only pMethods decides whether SQLite will call
  // xClose.
  const int rc = vfsReal()->xOpen(vfsReal(), nome, nosso->real, flags, saida);
  // A failed open may still leave methods that must be closed.
  arquivo->pMethods = nosso->real->pMethods ? &metodos : nullptr;
  return rc;
}

int xDelete(sqlite3_vfs*, const char* nome, int sincronizar) {
  return vfsReal()->xDelete(vfsReal(), nome, sincronizar);
}
int xAccess(sqlite3_vfs*, const char* nome, int flags, int* resultado) {
  return vfsReal()->xAccess(vfsReal(), nome, flags, resultado);
}
int xFullPathname(sqlite3_vfs*, const char* nome, int n, char* saida) {
  return vfsReal()->xFullPathname(vfsReal(), nome, n, saida);
}
void* xDlOpen(sqlite3_vfs*, const char* nome) { return vfsReal()->xDlOpen(vfsReal(), nome); }
void xDlError(sqlite3_vfs*, int n, char* saida) { vfsReal()->xDlError(vfsReal(), n, saida); }
void (*xDlSym(sqlite3_vfs*, void* biblioteca, const char* simbolo))(void) {
  return vfsReal()->xDlSym(vfsReal(), biblioteca, simbolo);
}
void xDlClose(sqlite3_vfs*, void* biblioteca) { vfsReal()->xDlClose(vfsReal(), biblioteca); }
int xRandomness(sqlite3_vfs*, int n, char* saida) {
  return vfsReal()->xRandomness(vfsReal(), n, saida);
}
int xSleep(sqlite3_vfs*, int micros) { return vfsReal()->xSleep(vfsReal(), micros); }
int xCurrentTime(sqlite3_vfs*, double* agora) { return vfsReal()->xCurrentTime(vfsReal(), agora); }
int xGetLastError(sqlite3_vfs*, int n, char* saida) {
  // The default VFS may leave xGetLastError unset; 0 is answered then.
  return vfsReal()->xGetLastError ? vfsReal()->xGetLastError(vfsReal(), n, saida) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* agora) {
  return vfsReal()->xCurrentTimeInt64(vfsReal(), agora);
}

}  // namespace

const char* VfsComFalha::registrar() {
  static std::once_flag uma;
  // Setup runs once per process even when several threads call; later calls only return the name.
  std::call_once(uma, [] {
    sqlite3_vfs* padrao = sqlite3_vfs_find(nullptr);
    // Version 2 covers the methods up to xCurrentTimeInt64; the version-3 system-call methods stay
    // unset.
    vfs.iVersion = 2;
    // Room for both files: on a 64-bit build Arquivo is three pointers, 24 bytes, so a default
    // file of 100 bytes makes 124.
    vfs.szOsFile = static_cast<int>(sizeof(Arquivo)) + padrao->szOsFile;
    vfs.mxPathname = padrao->mxPathname;
    vfs.zName = "vavad_falha";
    vfs.pAppData = padrao;
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xDlOpen = xDlOpen;
    vfs.xDlError = xDlError;
    vfs.xDlSym = xDlSym;
    vfs.xDlClose = xDlClose;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 0 leaves the default VFS as SQLite's default; only opens that name "vavad_falha" come
    // here.
    sqlite3_vfs_register(&vfs, 0);
  });
  return vfs.zName;
}

void VfsComFalha::falharEscritas(bool falhar, int codigo, const std::string& trecho) {
  {
    std::lock_guard trava(guardaTrecho);
    trechoFalha = trecho;
  }
  codigoFalha = codigo;
  // falhando is stored last, so a thread that sees it true already finds the new code and filter
  // in place.
  falhando = falhar;
}

void VfsComFalha::falharLeituras(bool falhar) { leiturasFalhando = falhar; }

// Counted since the process started; a test compares it before and after.
int VfsComFalha::falhasProvocadas() { return provocadas.load(); }
