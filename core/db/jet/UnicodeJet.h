#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The Unicode data the text order needs, without Qt: canonical decompositions, simple case
// folding and combining classes. The tables are frozen (TabelasUnicode.cpp, written by
// vavad-tabelas-unicode from Qt 6.4, Unicode 14.0) so that a library upgrade never moves the
// order of texts stored in an index; changing them is a new VersaoColacao.
namespace jet::unicode {

struct Decomposicao {
  char32_t codigo;
  std::uint16_t inicio;  // in Sequencias
  std::uint8_t tamanho;
};

struct Dobra {
  char32_t de;
  char32_t para;
};

struct FaixaDeClasse {
  char32_t primeiro;
  char32_t ultimo;
  std::uint8_t classe;
};

// Each sorted by code point. Hangul syllables decompose by rule, not through the table.
extern const std::span<const Decomposicao> Decomposicoes;
extern const std::span<const char32_t> Sequencias;
extern const std::span<const Dobra> Dobras;
extern const std::span<const FaixaDeClasse> Classes;

// The canonical combining class; 0 for a base (a starter).
std::uint8_t classeCombinatoria(char32_t c);

// The text decomposed (NFD), case folded and decomposed again: the key the order compares.
std::u32string chaveDeOrdem(std::u32string_view texto);

}  // namespace jet::unicode
