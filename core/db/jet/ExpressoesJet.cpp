/*
 * A recursive-descent parser for Jet's expression grammar that writes SQLite SQL. Each Analisador
 * method handles one precedence level, from disjuncao (OR, XOR) down to primaria, and calls the
 * next tighter level for its operands while advancing the shared cursor pos_. Every level returns
 * an Expressao holding the SQL, whether it is already a condition, whether it is a number literal,
 * whether it is a column, and a TipoExpr. The outer levels use that type to choose conversions:
 * CVDATE when a date meets text, Jet's collation for text comparisons, and the engine's quoted
 * JET_* functions for arithmetic. chamada checks calls against the Jet functions and aggregates
 * and sets agregou_.
 */
#include "core/db/jet/AnalisadorJet.h"

#include "core/db/jet/ColacaoJet.h"
#include "core/db/jet/Conexao.h"
#include "core/db/jet/ErrosJet.h"

#include <QSet>

// Jet's expressions, from the loosest binding to the tightest, written for SQLite.
namespace jet::sql {
namespace {

// The functions of Jet's expression service (VBA 5's, without the ones VBA 6 added), which the
// engine registers under their own names; emitted quoted, since some (ISNULL, LEFT, RIGHT) are
// SQLite keywords. No other name is a function to Jet: SQLite's own and the engine's JET_*
// are not callable from a statement.
const QSet<QString>& funcoesJet() {
  // chamada upper-cases a name before testing it here, so matching ignores the case it was written
  // in.
  static const QSet<QString> nomes = {
      "IIF",       "ISNULL",    "ISDATE",     "ISNUMERIC",  "ISEMPTY", "ISERROR",  "VARTYPE",
      "SWITCH",    "CHOOSE",    "VAL",        "STR",        "CDBL",    "CLNG",     "CINT",
      "CBYTE",     "CSNG",      "CCUR",       "CBOOL",      "CSTR",    "CVAR",     "CDATE",
      "CVDATE",    "INT",       "FIX",        "ABS",        "SGN",     "SQR",      "LOG",
      "EXP",       "ATN",       "COS",        "SIN",        "TAN",     "HEX",      "OCT",
      "ASC",       "CHR",       "SPACE",      "STRING",     "LEN",     "TRIM",     "LTRIM",
      "RTRIM",     "UCASE",     "LCASE",      "STRCONV",    "MID",     "LEFT",     "RIGHT",
      "INSTR",     "STRCOMP",   "FORMAT",     "NOW",        "DATE",    "TIME",     "TIMER",
      "DATEVALUE", "TIMEVALUE", "DATESERIAL", "TIMESERIAL", "YEAR",    "MONTH",    "DAY",
      "HOUR",      "MINUTE",    "SECOND",     "WEEKDAY",    "DATEADD", "DATEDIFF", "DATEPART"};
  return nomes;
}

// Aggregates SQLite has under the same meaning, emitted as its own.
const QSet<QString>& agregacoesDoSqlite() {
  // These five are written lowercase and unquoted, so SQLite's built-in aggregates run.
  static const QSet<QString> nomes = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
  return nomes;
}

const QSet<QString>& agregacoes() {
  static const QSet<QString> nomes =
      agregacoesDoSqlite() + QSet<QString>{"FIRST", "LAST", "STDEV", "STDEVP", "VAR", "VARP"};
  return nomes;
}

// What a Jet function gives, when its arguments do not decide it.
TipoExpr tipoDaFuncao(const QString& funcao) {
  static const QSet<QString> textos = {"CSTR",  "FORMAT", "UCASE", "LCASE", "TRIM",   "LTRIM",
                                       "RTRIM", "LEFT",   "RIGHT", "MID",   "SPACE",  "STRING",
                                       "CHR",   "HEX",    "OCT",   "STR",   "STRCONV"};
  static const QSet<QString> datas = {"NOW",        "DATE",      "TIME",      "CVDATE",
                                      "CDATE",      "DATEVALUE", "TIMEVALUE", "DATESERIAL",
                                      "TIMESERIAL", "DATEADD"};
  static const QSet<QString> logicas = {"ISNULL",  "ISDATE",  "ISNUMERIC",
                                        "ISEMPTY", "ISERROR", "CBOOL"};
  // Anything not listed falls back to Numero, including IIF and the aggregates; chamada overrides
  // this for IIF, CHOOSE, SWITCH, MIN, MAX, FIRST, LAST, CVAR, INT and FIX.
  if (textos.contains(funcao)) return TipoExpr::Texto;
  if (datas.contains(funcao)) return TipoExpr::Data;
  if (logicas.contains(funcao)) return TipoExpr::SimNao;
  return TipoExpr::Numero;
}

// What a declared parameter's value is.
TipoExpr tipoDoParametro(int tipoDao) {
  switch (tipoDao) {
    case dao::dbText:
    case dao::dbMemo: return TipoExpr::Texto;
    case dao::dbDate: return TipoExpr::Data;
    case dao::dbBoolean: return TipoExpr::SimNao;
    case 0: return TipoExpr::Variante;
    default: return TipoExpr::Numero;
  }
}

// The arguments a function reads as text, where a date is its text and not its serial.
bool argumentoDeTexto(const QString& funcao, int indice, int quantos) {
  static const QSet<QString> primeiro = {"CSTR",  "UCASE", "LCASE",  "TRIM",      "LTRIM",
                                         "RTRIM", "LEN",   "LEFT",   "RIGHT",     "MID",
                                         "ASC",   "VAL",   "ISDATE", "ISNUMERIC", "STRCONV"};
  // FORMAT reads its value as text only when it is called with one argument; FORMAT(d, "yyyy")
  // gets d as it is.
  if (funcao == "FORMAT") return quantos == 1;
  // INSTR(s1, s2) reads both strings as text; INSTR(start, s1, s2) reads indices 1 and 2, leaving
  // the start numeric.
  if (funcao == "INSTR") return quantos == 2 || indice == 1 || indice == 2;  // after the start
  // Only STRCOMP's two strings are text; its compare mode is not.
  if (funcao == "STRCOMP") return indice < 2;
  return indice == 0 && primeiro.contains(funcao);
}

// The VarType of a value of this type that is not NULL, where SQLite's storage cannot tell it.
int varTypeConhecido(TipoExpr tipo) {
  // A date gives 7 and a yes/no gives 11. Every other type gives 0, and chamada passes the result
  // as JET_VARTYPE's extra last argument.
  if (tipo == TipoExpr::Data) return 7;
  if (tipo == TipoExpr::SimNao) return 11;
  return 0;
}

// The type of a value that is one of two or more (IIF's branches, CHOOSE's and SWITCH's values).
TipoExpr combinados(TipoExpr a, TipoExpr b) {
  // Nulo is neutral, so IIF(c, NULL, 'x') is Texto. Numero mixed with SimNao gives Numero, and any
  // other mix, such as Texto with Data, gives Variante.
  if (a == b || b == TipoExpr::Nulo) return a;
  if (a == TipoExpr::Nulo) return b;
  const auto numerico = [](TipoExpr t) { return t == TipoExpr::Numero || t == TipoExpr::SimNao; };
  if (numerico(a) && numerico(b)) return TipoExpr::Numero;
  return TipoExpr::Variante;
}

// Dates are numbers that stay dates through + and -, as in VBA: date ± number is a date,
// date − date a number of days.
TipoExpr tipoDaSoma(TipoExpr a, TipoExpr b, bool subtrai) {
  // For example, Data − Data gives Numero, Data + Numero gives Data, and Data + Texto gives
  // Variante. Texto + Texto is Texto only when adding, and Texto − Texto is Numero.
  const bool dataA = a == TipoExpr::Data, dataB = b == TipoExpr::Data;
  if (dataA && dataB) return subtrai ? TipoExpr::Numero : TipoExpr::Data;
  if (dataA || dataB) {
    const TipoExpr outro = dataA ? b : a;
    return outro == TipoExpr::Numero || outro == TipoExpr::SimNao ? TipoExpr::Data
                                                                  : TipoExpr::Variante;
  }
  if (!subtrai && a == TipoExpr::Texto && b == TipoExpr::Texto) return TipoExpr::Texto;
  if (a == TipoExpr::Variante || b == TipoExpr::Variante) return TipoExpr::Variante;
  return TipoExpr::Numero;
}

bool podeSerTexto(const Expressao& e) {
  // Nulo and Variante count here because they may turn out to be text when the statement runs.
  return e.tipo == TipoExpr::Texto || e.tipo == TipoExpr::Variante || e.tipo == TipoExpr::Nulo;
}

}  // namespace

QString Analisador::comoTexto(const Expressao& e) {
  // Where text is expected, as for & and LIKE, a date becomes its text through JET_TEXTO_DATA
  // instead of its serial.
  return e.tipo == TipoExpr::Data ? "\"JET_TEXTO_DATA\"(" + e.sql + ")" : valor(e);
}

QString Analisador::comOrdemJet(const Expressao& e) {
  // A column already brings its collation, and a value that cannot be text needs none.
  if (e.coluna || !podeSerTexto(e)) return valor(e);
  return "(" + valor(e) + ") COLLATE " + NomeColacao;
}

Expressao Analisador::expressao() { return disjuncao(); }

namespace {

Expressao logica(const QString& sql) { return {sql, true, false, false, TipoExpr::SimNao}; }

}  // namespace

Expressao Analisador::disjuncao() {
  Expressao e = conjuncao();
  while (true) {
    // Operators chain left to right at one level: a OR b XOR c reads as (a OR b) XOR c.
    QString operador;
    if (aceitarPalavra("OR"))
      operador = " OR ";
    else if (aceitarPalavra("XOR"))
      operador = " <> ";
    else
      break;
    const Expressao d = conjuncao();
    // XOR of two truths: they differ.
    e = logica("(" + (operador == " OR " ? condicao(e) : "(" + condicao(e) + ") <> 0") + operador +
               (operador == " OR " ? condicao(d) : "(" + condicao(d) + ") <> 0") + ")");
  }
  return e;
}

Expressao Analisador::conjuncao() {
  Expressao e = negacao();
  // Each operand comes from negacao, so AND binds tighter than OR and XOR.
  while (aceitarPalavra("AND")) {
    const Expressao d = negacao();
    e = logica("(" + condicao(e) + " AND " + condicao(d) + ")");
  }
  return e;
}

Expressao Analisador::negacao() {
  // NOT takes another NOT or a whole comparison, so NOT a = b negates the comparison and NOT NOT x
  // is allowed.
  if (aceitarPalavra("NOT")) return logica("(NOT " + condicao(negacao()) + ")");
  return comparacao();
}

Expressao Analisador::comparacao() {
  Expressao e = concatenacao();
  static const char* const operadores[] = {"=", "<>", "<=", ">=", "<", ">"};
  // The method returns after the first comparison it finds, so in a = b = c the "= c" is left for
  // the caller.
  for (const char* operador : operadores)
    if (aceitarSimbolo(operador)) {
      const Expressao d = concatenacao();
      QString esquerda = comoNumeroDiante(e, d), direita = comoNumeroDiante(d, e);
      // A text met by a date is read as a date; two texts compare in Jet's order, which
      // a field brings by itself.
      if (e.tipo == TipoExpr::Data && d.tipo == TipoExpr::Texto)
        direita = "\"CVDATE\"(" + valor(d) + ")";
      else if (d.tipo == TipoExpr::Data && e.tipo == TipoExpr::Texto)
        esquerda = "\"CVDATE\"(" + valor(e) + ")";
      else if (!d.coluna && podeSerTexto(d))
        esquerda = comOrdemJet(e);
      return logica("(" + esquerda + " " + operador + " " + direita + ")");
    }
  if (aceitarPalavra("IS")) {
    const bool nao = aceitarPalavra("NOT");
    esperarPalavra("NULL");
    return logica("(" + valor(e) + (nao ? " IS NOT NULL)" : " IS NULL)"));
  }
  const bool nao = aceitarPalavra("NOT");
  if (aceitarPalavra("LIKE")) {
    // Both sides are read as text, so a date matches on its text. A match is nonzero, which is
    // compared with 0 to make a condition, and NOT LIKE negates the result.
    const QString como = "\"JET_LIKE\"(" + comoTexto(e) + ", " + comoTexto(concatenacao()) + ")";
    return logica(nao ? "(NOT " + como + ")" : "(" + como + " <> 0)");
  }
  if (aceitarPalavra("BETWEEN")) {
    // The bounds come from concatenacao, so the AND that follows belongs to BETWEEN and never
    // joins two conditions.
    const QString baixo = valor(concatenacao());
    esperarPalavra("AND");
    const QString alto = valor(concatenacao());
    return logica("(" + comOrdemJet(e) + (nao ? " NOT" : "") + " BETWEEN " + baixo + " AND " +
                  alto + ")");
  }
  // IN is not taken while pivoComColunas_ is set, so the expression returns before it.
  if (!pivoComColunas_ && aceitarPalavra("IN")) {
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
    return logica("(" + comOrdemJet(e) + (nao ? " NOT IN (" : " IN (") + lista + "))");
  }
  // A NOT that no LIKE, BETWEEN or IN follows is a syntax failure.
  if (nao) falhar();
  return e;
}

Expressao Analisador::concatenacao() {
  Expressao e = aditiva();
  while (aceitarSimbolo("&"))
    e = {"\"JET_CONCAT\"(" + comoTexto(e) + ", " + comoTexto(aditiva()) + ")", false, false, false,
         TipoExpr::Texto};
  return e;
}

Expressao Analisador::aditiva() {
  Expressao e = modulo();
  while (true) {
    // + and − share one level and apply left to right: a − b + c is (a − b) + c.
    const bool mais = aceitarSimbolo("+");
    if (!mais && !aceitarSimbolo("-")) return e;
    const Expressao d = modulo();
    // Text + text concatenates in Jet; only the engine's function knows the operands.
    e = {QString(mais ? "\"JET_MAIS\"(" : "\"JET_MENOS\"(") + valor(e) + ", " + valor(d) + ")",
         false, false, false, tipoDaSoma(e.tipo, d.tipo, !mais)};
  }
}

namespace {

Expressao numerica(const QString& sql) { return {sql, false, false, false, TipoExpr::Numero}; }

}  // namespace

Expressao Analisador::modulo() {
  Expressao e = divisaoInteira();
  while (aceitarPalavra("MOD"))
    e = numerica("\"JET_MOD\"(" + valor(e) + ", " + valor(divisaoInteira()) + ")");
  return e;
}

Expressao Analisador::divisaoInteira() {
  Expressao e = multiplicativa();
  while (aceitarSimbolo("\\"))
    e = numerica("\"JET_DIVINT\"(" + valor(e) + ", " + valor(multiplicativa()) + ")");
  return e;
}

Expressao Analisador::multiplicativa() {
  Expressao e = unaria();
  while (true) {
    if (aceitarSimbolo("*")) {
      e = numerica("\"JET_VEZES\"(" + valor(e) + ", " + valor(unaria()) + ")");
    } else if (aceitarSimbolo("/")) {
      e = numerica("\"JET_DIV\"(" + valor(e) + ", " + valor(unaria()) + ")");
    } else {
      return e;
    }
  }
}

Expressao Analisador::unaria() {
  if (aceitarSimbolo("-")) {
    const Expressao e = unaria();
    // Negation keeps numeroLiteral, so -5 still counts as a number literal, and a negated date
    // stays a date.
    return {"\"JET_NEG\"(" + valor(e) + ")", false, e.numeroLiteral, false,
            e.tipo == TipoExpr::Data ? TipoExpr::Data : TipoExpr::Numero};
  }
  // A unary plus is dropped.
  if (aceitarSimbolo("+")) return unaria();
  return potencia();
}

Expressao Analisador::potencia() {
  Expressao e = primaria();
  // Powers chain left to right: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64.
  while (aceitarSimbolo("^")) {
    // -2 ^ 2 is -4 in Jet: the exponent binds tighter than the sign of what follows it too.
    Expressao expoente =
        eSimbolo("-") ? (++pos_, Expressao{"\"JET_NEG\"(" + valor(primaria()) + ")"}) : primaria();
    e = numerica("\"JET_POT\"(" + valor(e) + ", " + valor(expoente) + ")");
  }
  return e;
}

Expressao Analisador::primaria() {
  const Lexema& l = atual();
  switch (l.tipo) {
    case Token::Numero:
      return {literal(TipoLiteral::Numero, true), false, true, false, TipoExpr::Numero};
    case Token::Texto:
      return {literal(TipoLiteral::Texto, true), false, false, false, TipoExpr::Texto};
    case Token::Data:
      return {literal(TipoLiteral::Data, true), false, false, false, TipoExpr::Data};
    case Token::Simbolo:
      if (l.texto == "(") {
        // "(" followed by SELECT is a subquery. Its type is the first entry of tiposDaLista_ as
        // left by selecaoAninhada, or Variante when that list is empty.
        if (ePalavra("SELECT", 1)) {
          ++pos_;
          const QString sub = selecaoAninhada();
          esperarSimbolo(")");
          const TipoExpr tipo = tiposDaLista_.empty() ? TipoExpr::Variante : tiposDaLista_.front();
          return {"(" + sub + ")", false, false, false, tipo};
        }
        ++pos_;
        Expressao dentro = expressao();
        esperarSimbolo(")");
        // Parentheses keep booleano and the type but drop numeroLiteral and coluna, so (Nome) no
        // longer counts as a column in comparisons.
        return {"(" + dentro.sql + ")", dentro.booleano, false, false, dentro.tipo};
      }
      falhar();
    case Token::Nome: {
      // A bracketed name is never a keyword or a function: [Null] and [Date] are read as fields.
      if (!l.entreColchetes) {
        const QString palavra = l.texto.toUpper();
        if (palavra == "NULL")
          return ++pos_, Expressao{"NULL", false, false, false, TipoExpr::Nulo};
        if (palavra == "@@IDENTITY")
          return ++pos_, Expressao{"last_insert_rowid()", false, false, false, TipoExpr::Numero};
        if (palavra == "TRUE" || palavra == "YES")
          return ++pos_, Expressao{"-1", false, false, false, TipoExpr::SimNao};
        if (palavra == "FALSE" || palavra == "NO")
          return ++pos_, Expressao{"0", false, false, false, TipoExpr::SimNao};
        if (palavra == "EXISTS" && eSimbolo("(", 1)) {
          pos_ += 2;
          const QString sub = selecaoAninhada();
          esperarSimbolo(")");
          return logica("(EXISTS (" + sub + "))");
        }
        if (eSimbolo("(", 1)) {
          pos_ += 2;
          return chamada(l.texto);
        }
      }
      // A name followed by "." is a qualifier such as Tabela.Campo, never a declared parameter.
      if (const auto j = parametroDeclarado(l.texto); j && !eSimbolo(".", 1)) {
        // Numbered once the statement is read: see instrucao().
        ++pos_;
        return {"\x02" + QString::number(*j) + "\x03", false, false, false,
                tipoDoParametro(declarados_[*j].Type)};
      }
      QStringList partes{l.texto};
      QString texto = nome();
      // Qualified names are collected part by part, and nomesUsados_ records only the last part.
      while (eSimbolo(".") && adiante(1).tipo == Token::Nome) {
        ++pos_;
        partes << atual().texto;
        texto += "." + nome();
      }
      nomesUsados_ << partes.last();
      // A single part is looked up as a field of any source, two parts as table and field, and
      // three or more parts are Variante.
      const TipoExpr tipo = partes.size() == 1   ? tipoDoCampo({}, partes[0])
                            : partes.size() == 2 ? tipoDoCampo(partes[0], partes[1])
                                                 : TipoExpr::Variante;
      return {texto, false, false, true, tipo};
    }
    default: falhar();
  }
}

Expressao Analisador::chamada(const QString& escrita) {
  const QString funcao = escrita.toUpper();
  std::vector<Expressao> argumentos;
  bool distinto = false;
  const bool agregacao = agregacoes().contains(funcao);
  if (agregacao) agregou_ = true;
  // In a crosstab's value each aggregate is marked, to count only the rows of its column.
  const QString marcaPivo = agregacao && emTransformacao_ ? MarcaFiltroPivo : QString();
  // COUNT(*) is the only call that takes *.
  if (funcao == "COUNT" && eSimbolo("*") && eSimbolo(")", 1)) {
    pos_ += 2;
    return numerica("count(*)" + marcaPivo);
  }
  if (!eSimbolo(")")) {
    // DISTINCT is accepted only inside an aggregate, as in COUNT(DISTINCT x).
    if (agregacao && aceitarPalavra("DISTINCT")) distinto = true;
    do argumentos.push_back(expressao());
    while (aceitarSimbolo(","));
  }
  esperarSimbolo(")");
  // A malformed call is a syntax failure before its name is looked up.
  if (!agregacao && !funcoesJet().contains(funcao))
    throw erro::falha(erro::FuncaoIndefinida, {escrita});
  const int quantos = int(argumentos.size());
  QStringList escritos;
  for (int i = 0; i < quantos; ++i) {
    const Expressao& argumento = argumentos[std::size_t(i)];
    // IIF and SWITCH decide on truth, not on Jet's -1.
    if ((funcao == "IIF" && i == 0) || (funcao == "SWITCH" && i % 2 == 0))
      escritos << condicao(argumento);
    else if (funcao == "MIN" || funcao == "MAX")
      escritos << comOrdemJet(argumento);
    else if (argumentoDeTexto(funcao, i, quantos))
      escritos << comoTexto(argumento);
    else
      escritos << valor(argumento);
  }
  auto tipoDe = [&](int i) {
    return i < quantos ? argumentos[std::size_t(i)].tipo : TipoExpr::Variante;
  };
  TipoExpr tipo = tipoDaFuncao(funcao);
  // IIF's type merges its two branches: IIF(c, 1, True) is Numero.
  if (funcao == "IIF") tipo = combinados(tipoDe(1), tipoDe(2));
  if (funcao == "CHOOSE" || funcao == "SWITCH") {
    // CHOOSE's values follow the index, SWITCH's each condition.
    const int passo = funcao == "CHOOSE" ? 1 : 2;
    tipo = TipoExpr::Nulo;
    // CHOOSE(i, a, b, c) merges every argument after the index; SWITCH(c1, v1, c2, v2) merges only
    // the values at odd positions.
    for (int i = 1; i < quantos; i += passo) tipo = combinados(tipo, tipoDe(i));
  }
  if (funcao == "MIN" || funcao == "MAX" || funcao == "FIRST" || funcao == "LAST" ||
      funcao == "CVAR")
    tipo = tipoDe(0);
  // Int and Fix of a date keep it a date.
  if ((funcao == "INT" || funcao == "FIX") && tipoDe(0) == TipoExpr::Data) tipo = TipoExpr::Data;
  QString registrada = funcao;
  if (funcao == "VARTYPE") {
    registrada = "JET_VARTYPE";
    // VarType(CampoData) becomes JET_VARTYPE(CampoData, 7), since storage alone cannot tell a date
    // apart from a number.
    escritos << QString::number(varTypeConhecido(tipoDe(0)));
  }
  const QString lista = (distinto ? "DISTINCT " : "") + escritos.join(", ");
  // SQLite's own aggregates go out lowercase and unquoted; everything else goes out as its quoted
  // registered name. Either form is followed by the crosstab mark when there is one.
  const QString sql = agregacoesDoSqlite().contains(funcao)
                          ? funcao.toLower() + "(" + lista + ")"
                          : "\"" + registrada + "\"(" + lista + ")";
  return {sql + marcaPivo, false, false, false, tipo};
}

}  // namespace jet::sql
