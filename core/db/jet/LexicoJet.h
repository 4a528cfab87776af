#pragma once

#include <QString>

#include <vector>

// Tokens of Jet SQL. The reader never looks past the text's end, whatever the text holds.
namespace jet::sql {

enum class Token {
  Fim,
  Nome,  // a word, or a [bracketed name] (texto holds it without the brackets)
  Numero,
  Texto,    // 'text' or "text", texto holds the value with quotes undoubled
  Data,     // #...#, texto holds what stands between the hashes
  Simbolo,  // punctuation and operators: ( ) , . ; * / \ ^ + - & = <> < > <= >=
};

struct Lexema {
  Token tipo = Token::Fim;
  QString texto;
  bool entreColchetes = false;
  int inicio = 0;  // position in the statement, for messages
};

// Reads the whole statement; a malformed one (an open quote, bracket or date) fails with
// Falha 3075 naming the statement.
std::vector<Lexema> lerLexemas(const QString& sql);

}  // namespace jet::sql
