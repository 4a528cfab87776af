#pragma once

#include <string>

// An SQLite VFS for tests that wraps the default one and, on demand, makes writes, syncs
// and truncations fail as a failing or full disk does.
class VfsComFalha {
 public:
  // The codes the failures carry (SQLITE_IOERR_WRITE and SQLITE_FULL).
  static constexpr int ErroEscrita = 778;
  static constexpr int DiscoCheio = 13;

  // Registers the VFS (once) and returns its name, for sqlite3_open_v2.
  static const char* registrar();

  // From now on, files opened through the VFS whose name contains `trecho` (any file when
  // empty) fail writes, syncs and truncations with `codigo`; `false` stops that.
  static void falharEscritas(bool falhar, int codigo = ErroEscrita, const std::string& trecho = {});

  // From now on every read through the VFS fails with SQLITE_IOERR_READ; `false` stops it.
  static void falharLeituras(bool falhar);

  // Operations failed so far, so a test knows the failure was really met.
  static int falhasProvocadas();
};
