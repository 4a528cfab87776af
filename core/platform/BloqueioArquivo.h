#pragma once

#include <QString>

// Another program's hold on a file. Windows refuses to open a file that another program
// holds with deny modes; Linux has no such modes, only advisory locks. Here:
// - a file is "in use" when another process holds any lock on it (any range, shared or
//   exclusive: a database another program has open and is reading or writing);
// - it is "locked against reading" when another process holds an exclusive lock over the
//   whole file, as a program that wants it for itself does.
// Locks are read from the system's lock table, never by opening the file: closing a
// descriptor would drop the locks this process holds on it (an open database's among them).
namespace plataforma {

struct BloqueiosDeOutros {
  bool algum = false;
  bool exclusivoTotal = false;
};

BloqueiosDeOutros bloqueiosDeOutros(const QString& caminho);

}  // namespace plataforma
