#pragma once

#include <QString>

// The only way the program copies or deletes a database file: a copy is taken through
// SQLite's backup API (a consistent image even while others write, pending WAL content
// included) and put in place in one step; a deletion takes the file's companions along.
namespace jet {

// Replaces `destino` with a copy of the database `origem`. A target that another program
// has open is refused (3045) and left as it was.
void copiarBanco(const QString& origem, const QString& destino);

// Deletes the database with its -wal, -shm, -journal and .ldb files. A database another
// program has open is refused (3045) and left as it was.
void excluirBanco(const QString& caminho);

}  // namespace jet
