#pragma once

#include <QString>

struct sqlite3;

// Text order of Jet's "General" sort for Portuguese: letters first with case ignored, then
// accents position by position from the start (an unaccented letter before an accented one).
// Equal only when the letters and every accent are equal, so indexes can be kept with it.
namespace jet {

// Negative, zero or positive as a sorts before, with or after b. UTF-8 byte ranges, not
// NUL-terminated, as SQLite hands them to a collation; invalid bytes compare as themselves.
int compararTextoJet(const char* a, int na, const char* b, int nb);

// Same result as the UTF-8 form, for comparisons made in memory.
int compararTextoJet(const QString& a, const QString& b);

inline constexpr char NomeColacao[] = "VAVAD_JET";

// Raised whenever the order of any pair of texts changes; indexes built with another version
// must be rebuilt (REINDEX).
inline constexpr int VersaoColacao = 1;

// Registers the collation on the connection under NomeColacao; returns the SQLite result code.
int registrarColacao(sqlite3* db);

}  // namespace jet
