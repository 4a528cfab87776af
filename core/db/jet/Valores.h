#pragma once

#include "core/db/Dao.h"
#include "core/db/jet/EscritaCampo.h"

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Values between SQLite's storage and the engine's fields, by the field's DAO type.
namespace jet {

// The type of a computed column or a parameter: the value keeps the kind SQLite stored.
inline constexpr int TipoComoArmazenado = 0;

dao::Valor lerValor(sqlite3_stmt* comando, int coluna, int tipoDao);

// A value for a field of the type, converted as Jet converts a field assignment; a value
// the field cannot hold fails as DAO fails it (3421, 3349, 3163).
Armazenavel paraCampo(const dao::Valor& valor, int tipoDao, int tamanho);

// Binds a value converted by paraCampo.
void ligarValor(sqlite3_stmt* comando, int indice, const dao::Valor& valor, int tipoDao,
                int tamanho = 0);

// The DAO type of a computed column, from the kind of value SQLite stored.
int tipoDaoDoArmazenado(int tipoSqlite);

// Rows read once and kept compactly: a cell is 16 bytes, text and blobs live in an arena.
// Both grow in fixed blocks, never by copying what they hold (a growing array that doubles
// spends most of a large read copying and touching fresh memory). Values become
// dao::Valor only when asked for.
class Linhas {
 public:
  explicit Linhas(int colunas) : colunas_(colunas) {}

  int colunas() const { return colunas_; }
  int quantidade() const { return quantidade_; }
  // Appends the row the statement stands on, from its column `primeira` on.
  void adicionarDe(sqlite3_stmt* comando, int primeira);
  void adicionar(const QList<dao::Valor>& valores);
  void remover(int linha);
  dao::Valor valor(int linha, int coluna, int tipoDao) const;
  void definir(int linha, int coluna, const dao::Valor& valor);
  // The kind SQLite stored in a cell (SQLITE_INTEGER ... SQLITE_NULL).
  int tipoArmazenado(int linha, int coluna) const { return celula(indice(linha, coluna)).tipo; }

 private:
  // Plain data, so a new block is not cleared first: every cell is written when added.
  struct Celula {
    std::uint8_t tipo;
    std::uint32_t tamanho;
    union {
      std::int64_t inteiro;
      double real;
      const char* bytes;  // into the arena
    };
  };
  static constexpr std::size_t CelulasPorBloco = 16384;
  static constexpr std::size_t BytesPorBloco = 1 << 20;

  std::size_t indice(int linha, int coluna) const {
    return std::size_t(linha) * std::size_t(colunas_) + std::size_t(coluna);
  }
  const Celula& celula(std::size_t i) const {
    return blocos_[i / CelulasPorBloco][i % CelulasPorBloco];
  }
  Celula& celula(std::size_t i) { return blocos_[i / CelulasPorBloco][i % CelulasPorBloco]; }
  Celula& novaCelula();
  const char* guardar(const void* dados, std::size_t tamanho);
  Celula celulaDe(const dao::Valor& valor);

  int colunas_;
  std::size_t total_ = 0;
  int quantidade_ = 0;  // total_ / colunas_, asked at every step of a reader
  std::vector<std::unique_ptr<Celula[]>> blocos_;
  std::vector<std::unique_ptr<char[]>> arena_;
  std::size_t livreNoBloco_ = 0;
  char* proximoByte_ = nullptr;
};

}  // namespace jet
