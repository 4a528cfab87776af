#pragma once

// Text order of Jet's "General" sort for Portuguese: letters first with case ignored, then
// accents position by position from the start (an unaccented letter before an accented one).
// Equal only when the letters and every accent are equal, so indexes can be kept with it.
// Without Qt: the SQLite extension that opens the engine's files in other tools compiles the
// same code.
namespace jet {

// Negative, zero or positive as a sorts before, with or after b. UTF-8 byte ranges, not
// NUL-terminated, as SQLite hands them to a collation; invalid bytes compare as themselves.
int compararTextoJet(const char* a, int na, const char* b, int nb);

// Same result as the UTF-8 form, for UTF-16 texts in memory; a lone surrogate is itself.
int compararTextoJet(const char16_t* a, int na, const char16_t* b, int nb);

// For any string that holds UTF-16 (QString), without this header depending on it.
template <class Texto>
int compararTextoJet(const Texto& a, const Texto& b) {
  return compararTextoJet(reinterpret_cast<const char16_t*>(a.utf16()), int(a.size()),
                          reinterpret_cast<const char16_t*>(b.utf16()), int(b.size()));
}

// The collation function in the form sqlite3_create_collation_v2 takes (UTF-8).
int colacaoJet(void*, int na, const void* a, int nb, const void* b);

inline constexpr char NomeColacao[] = "VAVAD_JET";

// Raised whenever the order of any pair of texts changes; indexes built with another version
// must be rebuilt (REINDEX). 2: bytes that are not UTF-8 past a character outside Latin-1
// compare as themselves, where Qt's normalization turned some of them into U+FFFD.
inline constexpr int VersaoColacao = 2;

// The file's catalogue records under this property the version its indexes were built with.
inline constexpr char PropriedadeVersaoColacao[] = "colacao_versao";

}  // namespace jet
