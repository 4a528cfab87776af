#include "core/db/jet/AnalisadorJet.h"

#include "core/db/jet/Conexao.h"

#include <QSet>

// Jet's expressions, from the loosest binding to the tightest, written for SQLite.
namespace jet::sql {
namespace {

// Jet functions the engine registers under their own names; emitted quoted, since some
// (ISNULL, LEFT, RIGHT) are SQLite keywords.
const QSet<QString>& funcoesJet() {
  static const QSet<QString> nomes = {
      "IIF",   "ISNULL",   "ISDATE",    "INT",       "VAL",        "MID",   "INSTR",   "ISNUMERIC",
      "ASC",   "DATEDIFF", "DATEADD",   "NOW",       "DATE",       "TRIM",  "LTRIM",   "RTRIM",
      "UCASE", "LCASE",    "LEN",       "LEFT",      "RIGHT",      "CDBL",  "CLNG",    "CINT",
      "CSTR",  "CVDATE",   "DATEVALUE", "YEAR",      "MONTH",      "DAY",   "WEEKDAY", "CHOOSE",
      "NZ",    "FORMAT",   "ABS",       "SGN",       "FIX",        "ROUND", "SPACE",   "STRING",
      "HOUR",  "MINUTE",   "SECOND",    "TIMEVALUE", "DATESERIAL", "STR",   "CSNG",    "CBOOL",
      "CCUR",  "CDATE",    "HEX",       "CHR",       "SQR"};
  return nomes;
}

const QSet<QString>& agregacoes() {
  static const QSet<QString> nomes = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
  return nomes;
}

}  // namespace

Expressao Analisador::expressao() { return disjuncao(); }

Expressao Analisador::disjuncao() {
  Expressao e = conjuncao();
  while (true) {
    QString operador;
    if (aceitarPalavra("OR"))
      operador = " OR ";
    else if (aceitarPalavra("XOR"))
      operador = " <> ";
    else
      break;
    const Expressao d = conjuncao();
    // XOR of two truths: they differ.
    e = {"(" + (operador == " OR " ? condicao(e) : "(" + condicao(e) + ") <> 0") + operador +
             (operador == " OR " ? condicao(d) : "(" + condicao(d) + ") <> 0") + ")",
         true};
  }
  return e;
}

Expressao Analisador::conjuncao() {
  Expressao e = negacao();
  while (aceitarPalavra("AND")) {
    const Expressao d = negacao();
    e = {"(" + condicao(e) + " AND " + condicao(d) + ")", true};
  }
  return e;
}

Expressao Analisador::negacao() {
  if (aceitarPalavra("NOT")) return {"(NOT " + condicao(negacao()) + ")", true};
  return comparacao();
}

Expressao Analisador::comparacao() {
  Expressao e = concatenacao();
  static const char* const operadores[] = {"=", "<>", "<=", ">=", "<", ">"};
  for (const char* operador : operadores)
    if (aceitarSimbolo(operador)) {
      const Expressao d = concatenacao();
      return {"(" + comoNumeroDiante(e, d) + " " + operador + " " + comoNumeroDiante(d, e) + ")",
              true};
    }
  if (aceitarPalavra("IS")) {
    const bool nao = aceitarPalavra("NOT");
    esperarPalavra("NULL");
    return {"(" + valor(e) + (nao ? " IS NOT NULL)" : " IS NULL)"), true};
  }
  const bool nao = aceitarPalavra("NOT");
  if (aceitarPalavra("LIKE")) {
    const QString como = "\"JET_LIKE\"(" + valor(e) + ", " + valor(concatenacao()) + ")";
    return {nao ? "(NOT " + como + ")" : "(" + como + " <> 0)", true};
  }
  if (aceitarPalavra("BETWEEN")) {
    const QString baixo = valor(concatenacao());
    esperarPalavra("AND");
    const QString alto = valor(concatenacao());
    return {"(" + valor(e) + (nao ? " NOT" : "") + " BETWEEN " + baixo + " AND " + alto + ")",
            true};
  }
  if (aceitarPalavra("IN")) {
    esperarSimbolo("(");
    QString lista;
    if (ePalavra("SELECT")) {
      lista = selecaoAninhada();
    } else {
      QStringList itens;
      do itens << valor(expressao());
      while (aceitarSimbolo(","));
      lista = itens.join(", ");
    }
    esperarSimbolo(")");
    return {"(" + valor(e) + (nao ? " NOT IN (" : " IN (") + lista + "))", true};
  }
  if (nao) falhar();
  return e;
}

Expressao Analisador::concatenacao() {
  Expressao e = aditiva();
  while (aceitarSimbolo("&")) e = {"\"JET_CONCAT\"(" + valor(e) + ", " + valor(aditiva()) + ")"};
  return e;
}

Expressao Analisador::aditiva() {
  Expressao e = modulo();
  while (true) {
    if (aceitarSimbolo("+")) {
      // Text + text concatenates in Jet; only the engine's function knows the operands.
      e = {"\"JET_MAIS\"(" + valor(e) + ", " + valor(modulo()) + ")"};
    } else if (aceitarSimbolo("-")) {
      e = {"\"JET_MENOS\"(" + valor(e) + ", " + valor(modulo()) + ")"};
    } else {
      return e;
    }
  }
}

Expressao Analisador::modulo() {
  Expressao e = divisaoInteira();
  while (aceitarPalavra("MOD"))
    e = {"\"JET_MOD\"(" + valor(e) + ", " + valor(divisaoInteira()) + ")"};
  return e;
}

Expressao Analisador::divisaoInteira() {
  Expressao e = multiplicativa();
  while (aceitarSimbolo("\\"))
    e = {"\"JET_DIVINT\"(" + valor(e) + ", " + valor(multiplicativa()) + ")"};
  return e;
}

Expressao Analisador::multiplicativa() {
  Expressao e = unaria();
  while (true) {
    if (aceitarSimbolo("*")) {
      e = {"\"JET_VEZES\"(" + valor(e) + ", " + valor(unaria()) + ")"};
    } else if (aceitarSimbolo("/")) {
      e = {"\"JET_DIV\"(" + valor(e) + ", " + valor(unaria()) + ")"};
    } else {
      return e;
    }
  }
}

Expressao Analisador::unaria() {
  if (aceitarSimbolo("-")) {
    const Expressao e = unaria();
    return {"\"JET_NEG\"(" + valor(e) + ")", false, e.numeroLiteral};
  }
  if (aceitarSimbolo("+")) return unaria();
  return potencia();
}

Expressao Analisador::potencia() {
  Expressao e = primaria();
  while (aceitarSimbolo("^")) {
    // -2 ^ 2 is -4 in Jet: the exponent binds tighter than the sign of what follows it too.
    Expressao expoente =
        eSimbolo("-") ? (++pos_, Expressao{"\"JET_NEG\"(" + valor(primaria()) + ")"}) : primaria();
    e = {"\"JET_POT\"(" + valor(e) + ", " + valor(expoente) + ")"};
  }
  return e;
}

Expressao Analisador::primaria() {
  const Lexema& l = atual();
  switch (l.tipo) {
    case Token::Numero: return {literal(TipoLiteral::Numero, true), false, true};
    case Token::Texto: return {literal(TipoLiteral::Texto, true)};
    case Token::Data: return {literal(TipoLiteral::Data, true)};
    case Token::Simbolo:
      if (l.texto == "(") {
        if (ePalavra("SELECT", 1)) {
          ++pos_;
          const QString sub = selecaoAninhada();
          esperarSimbolo(")");
          return {"(" + sub + ")"};
        }
        ++pos_;
        Expressao dentro = expressao();
        esperarSimbolo(")");
        return {"(" + dentro.sql + ")", dentro.booleano};
      }
      falhar();
    case Token::Nome: {
      if (!l.entreColchetes) {
        const QString palavra = l.texto.toUpper();
        if (palavra == "NULL") return ++pos_, Expressao{"NULL"};
        if (palavra == "TRUE" || palavra == "YES") return ++pos_, Expressao{"-1"};
        if (palavra == "FALSE" || palavra == "NO") return ++pos_, Expressao{"0"};
        if (palavra == "EXISTS" && eSimbolo("(", 1)) {
          pos_ += 2;
          const QString sub = selecaoAninhada();
          esperarSimbolo(")");
          return {"(EXISTS (" + sub + "))", true};
        }
        if (eSimbolo("(", 1)) {
          pos_ += 2;
          return chamada(palavra);
        }
      }
      QString texto = nome();
      while (eSimbolo(".") && adiante(1).tipo == Token::Nome) {
        ++pos_;
        texto += "." + nome();
      }
      nomesUsados_ << lexemas_[pos_ - 1].texto;
      return {texto, false, false, true};
    }
    default: falhar();
  }
}

Expressao Analisador::chamada(const QString& funcao) {
  QStringList argumentos;
  bool distinto = false;
  if (agregacoes().contains(funcao)) agregou_ = true;
  if (funcao == "COUNT" && eSimbolo("*") && eSimbolo(")", 1)) {
    pos_ += 2;
    return {"count(*)"};
  }
  if (!eSimbolo(")")) {
    if (agregacoes().contains(funcao) && aceitarPalavra("DISTINCT")) distinto = true;
    int indice = 0;
    do {
      const Expressao argumento = expressao();
      // IIF decides on truth, not on Jet's -1.
      argumentos << (funcao == "IIF" && indice == 0 ? condicao(argumento) : valor(argumento));
      ++indice;
    } while (aceitarSimbolo(","));
  }
  esperarSimbolo(")");
  const QString lista = (distinto ? "DISTINCT " : "") + argumentos.join(", ");
  if (agregacoes().contains(funcao)) return {funcao.toLower() + "(" + lista + ")"};
  if (funcoesJet().contains(funcao)) return {"\"" + funcao + "\"(" + lista + ")"};
  return {identificador(funcao) + "(" + lista + ")"};
}

}  // namespace jet::sql
