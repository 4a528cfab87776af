/*
 * Splits a Jet SQL statement into tokens in one left-to-right pass. Each token's kind is chosen
 * from its first character: quotes, a bracket, a hash, a digit, @@, a letter, or else punctuation.
 * Spaces separate tokens and are dropped, and every token records where it began. The list always
 * ends with a Fim token placed at the statement's length, so a reader can look one past the last
 * real token. An unclosed quote, bracket or date, or any character no rule accepts, throws
 * SintaxeExpressao carrying the whole statement.
 */
#include "core/db/jet/LexicoJet.h"

#include "core/db/jet/ErrosJet.h"

namespace jet::sql {
namespace {

// Names start with a letter or underscore and may go on with digits and $, as in Total$1.
bool eInicioDeNome(QChar c) { return c.isLetter() || c == '_'; }
bool eParteDeNome(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

[[noreturn]] void malformado(const QString& sql) {
  throw erro::falha(erro::SintaxeExpressao, {sql});
}

}  // namespace

std::vector<Lexema> lerLexemas(const QString& sql) {
  std::vector<Lexema> lexemas;
  const qsizetype n = sql.size();
  // Reserves about one token per four characters, to spare reallocations.
  lexemas.reserve(std::size_t(n / 4 + 2));
  qsizetype i = 0;
  while (i < n) {
    const QChar c = sql.at(i);
    if (c.isSpace()) {
      ++i;
      continue;
    }
    Lexema lexema;
    lexema.inicio = int(i);
    // Only the same quote character closes, so the other kind may stand inside, as in 'say "hi"',
    // and 'it''s' reads as it's.
    if (c == '\'' || c == '"') {
      // A doubled quote inside stands for one.
      QString valor;
      ++i;
      for (;;) {
        // Reaching the end of the text before the closing quote fails.
        if (i >= n) malformado(sql);
        if (sql.at(i) == c) {
          if (i + 1 < n && sql.at(i + 1) == c) {
            valor.append(c);
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        valor.append(sql.at(i++));
      }
      lexema.tipo = Token::Texto;
      lexema.texto = valor;
    } else if (c == '[') {
      // The first ] closes the name, and there is no escape for a ] inside. [Order Details] gives
      // Order Details with entreColchetes set.
      const qsizetype fim = sql.indexOf(']', i + 1);
      if (fim < 0) malformado(sql);
      lexema.tipo = Token::Nome;
      lexema.texto = sql.mid(i + 1, fim - i - 1);
      lexema.entreColchetes = true;
      i = fim + 1;
    } else if (c == '#') {
      // The date text is taken raw up to the next # and trimmed, and it is not parsed here.
      const qsizetype fim = sql.indexOf('#', i + 1);
      if (fim < 0) malformado(sql);
      lexema.tipo = Token::Data;
      lexema.texto = sql.mid(i + 1, fim - i - 1).trimmed();
      i = fim + 1;
    } else if (c.isDigit() || (c == '.' && i + 1 < n && sql.at(i + 1).isDigit())) {
      const qsizetype inicio = i;
      while (i < n && sql.at(i).isDigit()) ++i;
      if (i < n && sql.at(i) == '.') {
        ++i;
        while (i < n && sql.at(i).isDigit()) ++i;
      }
      // The exponent joins the number only when a digit follows e and its optional sign. 1e5 is
      // one number, while 1e reads as 1 followed by the name e.
      if (i < n && (sql.at(i) == 'e' || sql.at(i) == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (sql.at(j) == '+' || sql.at(j) == '-')) ++j;
        if (j < n && sql.at(j).isDigit()) {
          i = j;
          while (i < n && sql.at(i).isDigit()) ++i;
        }
      }
      lexema.tipo = Token::Numero;
      lexema.texto = sql.mid(inicio, i - inicio);
    } else if (c == '@' && QStringView(sql).mid(i, 2) == u"@@") {
      // @@IDENTITY, Jet's one system variable.
      const qsizetype inicio = i;
      i += 2;
      while (i < n && eParteDeNome(sql.at(i))) ++i;
      lexema.tipo = Token::Nome;
      lexema.texto = sql.mid(inicio, i - inicio);
    } else if (eInicioDeNome(c)) {
      const qsizetype inicio = i;
      while (i < n && eParteDeNome(sql.at(i))) ++i;
      lexema.tipo = Token::Nome;
      lexema.texto = sql.mid(inicio, i - inicio);
    } else {
      lexema.tipo = Token::Simbolo;
      const QStringView dois = QStringView(sql).mid(i, 2);
      // Two-character operators are tried first so that <= is not read as < then =, and != is
      // stored as <>.
      if (dois == u"<>" || dois == u"<=" || dois == u">=" || dois == u"!=") {
        lexema.texto = dois == u"!=" ? QStringLiteral("<>") : dois.toString();
        i += 2;
      } else if (QStringView(u"()[],.;*/\\^+-&=<>!").contains(c)) {
        lexema.texto = c;
        ++i;
      } else {
        // Any other character, such as a lone @ or ?, fails the whole statement.
        malformado(sql);
      }
    }
    lexemas.push_back(std::move(lexema));
  }
  // The closing Fim has empty text and starts at the length n.
  Lexema fim;
  fim.inicio = int(n);
  lexemas.push_back(fim);
  return lexemas;
}

}  // namespace jet::sql
