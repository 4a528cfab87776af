#pragma once

#include <sqlite3ext.h>

#include <string>

// Why the extension must not serve one database of a connection: its text indexes were built
// with another version of the engine's text order, so comparing through them would answer
// wrongly and writing would corrupt them. Empty when it may, which includes every file that
// is not the engine's (no catalogue) and a file that does not exist yet.
std::string recusaPorVersao(sqlite3* db, const char* esquema);

// The same for a file about to be attached, read on a connection of its own.
std::string recusaPorVersaoDoArquivo(const char* arquivo);
