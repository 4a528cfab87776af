#pragma once

#include "db/Dao.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

// Values between SQLite's storage and the engine's fields, by the field's DAO type
// (0 for a computed column, which keeps the stored kind).
namespace jet {

dao::Valor lerValor(sqlite3_stmt* comando, int coluna, int tipoDao);

// Binds a value for a field of the type; text too long for the field's size and a value
// that cannot become the field's type fail as Jet fails them.
void ligarValor(sqlite3_stmt* comando, int indice, const dao::Valor& valor, int tipoDao,
                int tamanho = 0);

// The DAO type of a computed column, from the kind of value SQLite stored.
int tipoDaoDoArmazenado(int tipoSqlite);

// Rows read once and kept compactly: a cell is 16 bytes, text and blobs live in one arena.
// Values become dao::Valor only when asked for.
class Linhas {
 public:
  explicit Linhas(int colunas) : colunas_(colunas) {}

  int colunas() const { return colunas_; }
  int quantidade() const { return colunas_ ? int(celulas_.size() / colunas_) : 0; }
  // Appends the row the statement stands on, from its column `primeira` on.
  void adicionarDe(sqlite3_stmt* comando, int primeira);
  void adicionar(const QList<dao::Valor>& valores);
  void remover(int linha);
  dao::Valor valor(int linha, int coluna, int tipoDao) const;
  void definir(int linha, int coluna, const dao::Valor& valor);
  // The kind SQLite stored in a cell (SQLITE_INTEGER ... SQLITE_NULL).
  int tipoArmazenado(int linha, int coluna) const { return celula(linha, coluna).tipo; }

 private:
  struct Celula {
    std::uint8_t tipo = SQLITE_NULL;
    std::uint32_t tamanho = 0;
    union {
      std::int64_t inteiro;
      double real;
      std::uint64_t deslocamento;
    };
    Celula() : inteiro(0) {}
  };
  const Celula& celula(int linha, int coluna) const { return celulas_[std::size_t(linha) * colunas_ + coluna]; }
  Celula celulaDe(const dao::Valor& valor);

  int colunas_;
  std::vector<Celula> celulas_;
  std::string arena_;
};

}  // namespace jet
