/*
 * Translates one Jet SQL statement, already split into lexemes, into SQLite text, along with what
 * running it needs: files to attach, local tables read, target fields whose values must be
 * converted, parameters and computed column types, all returned in a SqlPronto. Analisador walks
 * lexemas_ with pos_ and lookahead helpers. instrucao picks the statement parser by the first
 * word, and each parser sets erroSintaxe_ before a clause so that falhar throws the code that fits
 * where reading stopped. Literal lexemes are numbered by the constructor and are either lifted
 * into ?n parameters or embedded in the text; fields set by INSERT and UPDATE take the ?n numbers
 * right after the literals, and declared PARAMETERS take the numbers after those. escopos_ keeps a
 * stack of the tables seen in each FROM, which tipoDoCampo uses to type fields and the join forms
 * of UPDATE and DELETE use to find the table to change.
 */
#include "core/db/jet/AnalisadorJet.h"

#include "core/db/jet/Conexao.h"
#include "core/db/jet/ErrosJet.h"
#include "core/db/jet/TiposJet.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace jet::sql {
namespace {

// Words that end a table reference, so that a name after a table is not taken for its alias.
const QSet<QString>& palavrasDeClausula() {
  // Held in upper case, because unidadeFonte upper-cases the lexeme before the lookup; a bracketed
  // name is taken as an alias even when it matches one of these words.
  static const QSet<QString> palavras = {"WHERE", "INNER", "LEFT",   "RIGHT",  "JOIN", "ON",
                                         "GROUP", "ORDER", "HAVING", "UNION",  "IN",   "FULL",
                                         "OUTER", "SET",   "VALUES", "SELECT", "CROSS"};
  return palavras;
}

}  // namespace

// Three forms are tried in turn on the trimmed text: month/day/year with an optional time and
// AM/PM, ISO year-month-day with an optional time, and a time alone. Anything else, or a date or
// time that Qt finds invalid, gives nullopt.
std::optional<double> serialDeLiteralData(const QString& texto) {
  static const QRegularExpression americana(
      R"(^(\d{1,2})[/-](\d{1,2})[/-](\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM)?)?$)",
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression iso(
      R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)");
  static const QRegularExpression hora(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM)?$)",
                                       QRegularExpression::CaseInsensitiveOption);
  // A time alone keeps these date parts, 1899-12-30. Missing time groups are captured empty, and
  // toInt turns them into 0.
  int ano = 1899, mes = 12, dia = 30, h = 0, mi = 0, se = 0;
  QString periodo;
  if (auto m = americana.match(texto.trimmed()); m.hasMatch()) {
    mes = m.captured(1).toInt();
    dia = m.captured(2).toInt();
    ano = m.captured(3).toInt();
    // Two-digit years are windowed: "1/2/05" gives 2005 and "7/4/45" gives 1945, with 29 being the
    // last year placed in the 2000s. A four-digit "0030" stays year 30.
    if (m.captured(3).size() <= 2) ano += ano < 30 ? 2000 : 1900;
    h = m.captured(4).toInt();
    mi = m.captured(5).toInt();
    se = m.captured(6).toInt();
    periodo = m.captured(7).toUpper();
  } else if (auto i = iso.match(texto.trimmed()); i.hasMatch()) {
    ano = i.captured(1).toInt();
    mes = i.captured(2).toInt();
    dia = i.captured(3).toInt();
    h = i.captured(4).toInt();
    mi = i.captured(5).toInt();
    se = i.captured(6).toInt();
  } else if (auto t = hora.match(texto.trimmed()); t.hasMatch()) {
    h = t.captured(1).toInt();
    mi = t.captured(2).toInt();
    se = t.captured(3).toInt();
    periodo = t.captured(4).toUpper();
  } else {
    return std::nullopt;
  }
  // 12-hour clock: "1:15 PM" becomes 13:15 and "12:30 AM" becomes 0:30. An hour already at 12 or
  // above is left alone by PM.
  if (periodo == "PM" && h < 12) h += 12;
  if (periodo == "AM" && h == 12) h = 0;
  const QDate data(ano, mes, dia);
  const QTime tempo(h, mi, se);
  // Rejects, for example, 2/30 or hour 25; literal() turns that nullopt into a syntax failure for
  // a date literal.
  if (!data.isValid() || !tempo.isValid()) return std::nullopt;
  return paraSerialOle(QDateTime(data, tempo));
}

// Gives each number, text and date lexeme its ordinal among the literals, in order, and -1 to
// every other lexeme. In "a = 5 AND b = 'x'", 5 gets 0, 'x' gets 1, and literais_ is 2, so the
// parameter numbers of target fields start at ?3.
Analisador::Analisador(const QString& sql, const std::vector<Lexema>& lexemas, bool levantar,
                       CamposConhecidos* campos)
    : sql_(sql), lexemas_(lexemas), campos_(campos), levantar_(levantar) {
  int ordinal = 0;
  ordinalDoLexema_.reserve(lexemas.size());
  for (const Lexema& l : lexemas)
    ordinalDoLexema_.push_back(
        l.tipo == Token::Numero || l.tipo == Token::Texto || l.tipo == Token::Data ? ordinal++
                                                                                   : -1);
  literais_ = ordinal;
}

// Clamped to the last lexeme, so lookahead past the end keeps returning that lexeme; this expects
// lexemas_ to hold at least one lexeme.
const Lexema& Analisador::adiante(int k) const {
  const std::size_t i = std::min(pos_ + std::size_t(k), lexemas_.size() - 1);
  return lexemas_[i];
}

// Case-insensitive, and a bracketed name never counts as a keyword, so [Select] stays a plain
// name.
bool Analisador::ePalavra(const char* palavra, int k) const {
  const Lexema& l = adiante(k);
  return l.tipo == Token::Nome && !l.entreColchetes &&
         l.texto.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
}

bool Analisador::aceitarPalavra(const char* palavra) {
  if (!ePalavra(palavra)) return false;
  ++pos_;
  return true;
}

void Analisador::esperarPalavra(const char* palavra) {
  if (!aceitarPalavra(palavra)) falhar();
}

bool Analisador::eSimbolo(const char* simbolo, int k) const {
  const Lexema& l = adiante(k);
  return l.tipo == Token::Simbolo && l.texto == QLatin1String(simbolo);
}

bool Analisador::aceitarSimbolo(const char* simbolo) {
  if (!eSimbolo(simbolo)) return false;
  ++pos_;
  return true;
}

void Analisador::esperarSimbolo(const char* simbolo) {
  if (!aceitarSimbolo(simbolo)) falhar();
}

// Only the expression syntax error carries the statement's text as its argument; the other codes
// are thrown bare.
void Analisador::falhar() const {
  if (erroSintaxe_ == erro::SintaxeExpressao) throw erro::falha(erroSintaxe_, {sql_});
  throw erro::falha(erroSintaxe_);
}

// Fails with the current syntax code unless the lexeme is a name; returns the text identificador
// makes of it and steps past it.
QString Analisador::nome() {
  if (atual().tipo != Token::Nome) falhar();
  return identificador(lexemas_[pos_++].texto);
}

// A boolean expression used as a value is negated, so that a true comparison (1 in SQLite) gives
// -1 and a false one gives 0; in WHERE, ON and HAVING, condicao keeps it as it is.
QString Analisador::valor(const Expressao& e) { return e.booleano ? "(-(" + e.sql + "))" : e.sql; }

QString Analisador::condicao(const Expressao& e) { return e.sql; }

// Example: FORMAT(d, 'Q') <= 2 turns its left side into CAST(... AS NUMERIC). A column compared
// with 2, or two literals, are left untouched.
QString Analisador::comoNumeroDiante(const Expressao& e, const Expressao& outro) {
  // Jet compares a text with a number as numbers (FORMAT(d, 'Q') <= 2); SQLite puts every
  // text after every number unless a field's affinity converts one of them.
  if (outro.numeroLiteral && !e.numeroLiteral && !e.coluna)
    return "CAST(" + valor(e) + " AS NUMERIC)";
  return valor(e);
}

// Consumes the current literal lexeme. A date is checked before anything else. The literal is
// lifted only when both the caller and the constructor's levantar allow it, and it then becomes
// ?k, where k is its place among the lifted literals, at most literais_. Otherwise its ordinal
// goes to embutidos_ and its text is written in. TOP counts and ORDER BY or GROUP BY ordinals pass
// false and so stay in the text.
QString Analisador::literal(TipoLiteral tipo, bool levantar) {
  const Lexema& l = atual();
  const int ordinal = ordinalDoLexema_[pos_];
  ++pos_;
  if (tipo == TipoLiteral::Data && !serialDeLiteralData(l.texto)) falhar();
  if (levantar && levantar_) {
    parametros_.push_back({ordinal, tipo});
    return "?" + QString::number(parametros_.size());
  }
  embutidos_.push_back(ordinal);
  switch (tipo) {
    case TipoLiteral::Texto: return textoSql(l.texto);
    case TipoLiteral::Numero: return l.texto;
    // An embedded date is written as its serial number with 17 significant digits, enough for the
    // double to read back unchanged.
    case TipoLiteral::Data: return QString::number(*serialDeLiteralData(l.texto), 'g', 17);
  }
  return {};
}

// Reads PARAMETERS name type[(n)], ... and then a required ";". Names are kept as written, not
// through identificador. "PARAMETERS [Desde] DateTime, n Text(10);" gives two Campo entries, the
// second with the size that interpretarTipo derives from Text(10).
void Analisador::declaracaoParametros() {
  erroSintaxe_ = erro::SintaxeExpressao;
  esperarPalavra("PARAMETERS");
  do {
    if (atual().tipo != Token::Nome) falhar();
    dao::Campo parametro;
    parametro.Name = atual().texto;
    ++pos_;
    if (atual().tipo != Token::Nome) falhar();
    QString tipo = atual().texto;
    ++pos_;
    if (aceitarSimbolo("(")) {
      if (atual().tipo != Token::Numero) falhar();
      tipo += "(" + atual().texto + ")";
      ++pos_;
      esperarSimbolo(")");
    }
    // VALUE takes any value, as it comes.
    if (tipo.compare("VALUE", Qt::CaseInsensitive) == 0) {
      parametro.Type = 0;
    } else {
      const std::optional<TipoJet> jet = interpretarTipo(tipo);
      // An unknown type, or a counter type, fails with the expression syntax error.
      if (!jet || jet->contador) falhar();
      parametro.Type = jet->tipoDao;
      parametro.Size = jet->tamanho;
    }
    declarados_ << parametro;
  } while (aceitarSimbolo(","));
  esperarSimbolo(";");
}

// The position of a declared parameter in declaration order, counting from 0 and ignoring case;
// instrucao numbers it as ?(primeiroParametroConsulta + position).
std::optional<int> Analisador::parametroDeclarado(const QString& nome) const {
  for (int j = 0; j < declarados_.size(); ++j)
    if (declarados_[j].Name.compare(nome, Qt::CaseInsensitive) == 0) return j;
  return std::nullopt;
}

// The entry point. An optional PARAMETERS declaration comes first, then the statement chosen by
// its first word, an optional ";", and the end of input; anything left over fails. An unknown
// first word fails with 3129. What the parsers gathered along the way is then copied into the
// result.
SqlPronto Analisador::instrucao() {
  if (ePalavra("PARAMETERS")) declaracaoParametros();
  SqlPronto pronto;
  if (ePalavra("TRANSFORM")) {
    pronto = transformacao();
  } else if (ePalavra("SELECT") || (eSimbolo("(") && ePalavra("SELECT", 1))) {
    pronto = selecaoCompleta();
  } else if (ePalavra("INSERT")) {
    pronto = insercao();
  } else if (ePalavra("UPDATE")) {
    pronto = atualizacao();
  } else if (ePalavra("DELETE")) {
    pronto = exclusao();
  } else if (ePalavra("CREATE")) {
    pronto = criacao();
  } else if (ePalavra("ALTER")) {
    pronto = alteracao();
  } else if (ePalavra("DROP")) {
    pronto = remocao();
  } else {
    erroSintaxe_ = 3129;
    falhar();
  }
  aceitarSimbolo(";");
  if (!noFim()) falhar();
  pronto.anexos = anexos_;
  pronto.tabelas = tabelas_;
  pronto.camposAlvo = camposAlvo_;
  // Matches paraCampo, which numbers the target fields from literais_ + 1.
  pronto.primeiroParametroCampo = literais_ + 1;
  pronto.nomesUsados = nomesUsados_;
  pronto.apelidos = apelidos_;
  if (!declarados_.isEmpty()) {
    // The declared parameters' values come after the literals and the fields' rules.
    pronto.parametrosConsulta = declarados_;
    // Example: with 3 literals and 2 target fields, the first declared parameter becomes ?6 and
    // the second ?7.
    pronto.primeiroParametroConsulta = literais_ + int(camposAlvo_.size()) + 1;
    // Declared parameters are left in the text as \x02j\x03 marks and numbered only here, because
    // the count of target fields that comes before them is known only once the whole statement has
    // been read.
    static const QRegularExpression marca("\x02(\\d+)\x03");
    const auto numerar = [&](QString& texto) {
      QString numerado;
      qsizetype inicio = 0;
      for (auto achado = marca.globalMatch(texto); achado.hasNext();) {
        const auto m = achado.next();
        numerado += texto.mid(inicio, m.capturedStart() - inicio) + "?" +
                    QString::number(pronto.primeiroParametroConsulta + m.captured(1).toInt());
        inicio = m.capturedEnd();
      }
      texto = numerado + texto.mid(inicio);
    };
    // The SQL of SqlPronto is held as UTF-8 bytes, so it is decoded, numbered and encoded again;
    // an empty sqlComRowid stays empty.
    const auto numerarBytes = [&](QByteArray& sql) {
      QString texto = QString::fromUtf8(sql);
      numerar(texto);
      sql = texto.toUtf8();
    };
    numerarBytes(pronto.sql);
    numerarBytes(pronto.sqlComRowid);
    // A crosstab keeps its SQL in separate pieces, and each piece holding marks is numbered on its
    // own.
    if (pronto.cruzada) {
      Cruzada& c = *pronto.cruzada;
      for (QString* parte : {&c.valoresPivo, &c.pivo, &c.inicio, &c.valor, &c.fim}) numerar(*parte);
      for (QString& fixo : c.fixos) numerar(fixo);
    }
  }
  return pronto;
}

// TRANSFORM value SELECT ... [ORDER BY] PIVOT expr [IN (v, ...)] yields no sql of its own, only a
// Cruzada. It holds inicio, the SELECT list, and fim, the FROM through HAVING plus ORDER BY. It
// also holds the cell value, the pivot expression, the fixed column values with the texts they
// were written as, and valoresPivo, the query of the distinct pivot values.
SqlPronto Analisador::transformacao() {
  erroSintaxe_ = erro::SintaxeExpressao;
  esperarPalavra("TRANSFORM");
  Cruzada cruzada;
  emTransformacao_ = true;
  const Expressao valorCelula = expressao();
  emTransformacao_ = false;
  // A cell value whose text lacks MarcaFiltroPivo is refused with the expression syntax error.
  if (!valorCelula.sql.contains(MarcaFiltroPivo)) falhar();
  cruzada.valor = valor(valorCelula);
  if (aceitarPalavra("AS")) nome();
  const std::size_t escopos = escopos_.size();
  bool umaTabela = false;
  QString tabela, cabeca, corpo;
  Topo partes;
  nucleoSelecao(umaTabela, tabela, cabeca, corpo, partes);
  // TOP is not accepted in a crosstab.
  if (!partes.quantidade.isEmpty()) falhar();
  cruzada.inicio = "SELECT " + partes.lista;
  cruzada.fim = partes.origem;
  QString ordem;
  if (ePalavra("ORDER") && ePalavra("BY", 1)) {
    pos_ += 2;
    ordem = " ORDER BY " + listaOrdem(partes.itens).texto;
  }
  esperarPalavra("PIVOT");
  pivoComColunas_ = true;
  cruzada.pivo = comOrdemJet(expressao());
  pivoComColunas_ = false;
  if (aceitarPalavra("IN")) {
    esperarSimbolo("(");
    do {
      const Lexema& escrito = atual();
      cruzada.fixos << comOrdemJet(expressao());
      cruzada.nomesFixos << escrito.texto;
    } while (aceitarSimbolo(","));
    esperarSimbolo(")");
  }
  // The FROM tables stay in scope through ORDER BY, PIVOT and IN, which may name their fields, and
  // are dropped only now.
  escopos_.resize(escopos);
  cruzada.fim += ordem;
  // partes.filtrada is the FROM and WHERE text without GROUP BY, so this lists every pivot value
  // among the filtered rows. For PIVOT p over t WHERE w it gives SELECT DISTINCT p FROM t WHERE w
  // ORDER BY 1.
  cruzada.valoresPivo = "SELECT DISTINCT " + cruzada.pivo + partes.filtrada + " ORDER BY 1";
  SqlPronto pronto;
  pronto.tipo = SqlPronto::Tipo::Selecao;
  pronto.cruzada = cruzada;
  return pronto;
}

// A whole SELECT, with its UNIONs, then ORDER BY and TOP for the statement as a whole. Computed
// columns of the first SELECT record their date or text type. SELECT ... INTO turns it into an
// action. A single-table SELECT that is not compound also gets sqlComRowid, which carries each
// row's rowid.
SqlPronto Analisador::selecaoCompleta() {
  SqlPronto pronto;
  pronto.tipo = SqlPronto::Tipo::Selecao;
  const std::size_t escopos = escopos_.size();
  bool umaTabela = false;
  QString tabela, cabeca, corpo;
  Topo topo;
  QString texto = nucleoSelecao(umaTabela, tabela, cabeca, corpo, topo);
  // The first SELECT names and types the columns.
  for (std::size_t i = 0; i < tiposDaLista_.size(); ++i) {
    const TipoExpr tipo = tiposDaLista_[i];
    if (nomesDaLista_[qsizetype(i)].isEmpty()) continue;
    if (tipo == TipoExpr::Data || tipo == TipoExpr::Texto)
      pronto.tiposCalculados.insert(nomesDaLista_[qsizetype(i)].toLower(),
                                    tipo == TipoExpr::Data ? dao::dbDate : dao::dbText);
  }
  bool composta = false;
  while (ePalavra("UNION")) {
    ++pos_;
    texto += aceitarPalavra("ALL") ? " UNION ALL " : " UNION ";
    bool outraUma = false;
    QString outraTabela, c, k;
    Topo outro;
    texto += nucleoSelecao(outraUma, outraTabela, c, k, outro);
    composta = true;
  }
  // ORDER BY and TOP close the whole statement.
  QString fim;
  std::optional<Ordem> ordem;
  if (ePalavra("ORDER") && ePalavra("BY", 1)) {
    pos_ += 2;
    ordem = listaOrdem(topo.itens);
    fim += " ORDER BY " + ordem->texto;
  }
  escopos_.resize(escopos);
  // The ties of a compound statement's TOP are not counted.
  if (composta) topo.distinta = true;
  // The ORDER BY keys and the TOP count come from the first SELECT's list, which names the columns
  // of the whole statement.
  fim += limiteDoTopo(topo, ordem);
  texto += fim;
  // corpo gets the same ORDER BY and LIMIT, so the rowid variant returns the same rows in the same
  // order.
  corpo += fim;
  pronto.sql = texto.toUtf8();
  if (!tabelaNova_.isEmpty()) {
    pronto.tipo = SqlPronto::Tipo::Acao;
    pronto.tabelaNova = tabelaNova_;
    pronto.arquivoTabelaNova = arquivoTabelaNova_;
    return pronto;
  }
  // Example: SELECT TOP 5 a FROM t gives sqlComRowid = SELECT rowid AS vavad_rowid, a FROM t LIMIT
  // 5, and tabelaBase = t.
  if (umaTabela && !composta) {
    pronto.sqlComRowid = (cabeca + "rowid AS vavad_rowid, " + corpo).toUtf8();
    pronto.tabelaBase = tabela;
  }
  return pronto;
}

// A parenthesized SELECT inside another, with its UNIONs and ORDER BY. The syntax code, the scope
// depth and tiposDaLista_ are saved and put back, so the column types of the outer SELECT are not
// overwritten by the inner one.
QString Analisador::selecaoAninhada() {
  bool u = false;
  QString t, c, k;
  Topo topo;
  const long antes = erroSintaxe_;
  const std::size_t escopos = escopos_.size();
  erroSintaxe_ = erro::SintaxeExpressao;
  QString texto = nucleoSelecao(u, t, c, k, topo);
  const std::vector<TipoExpr> tipos = tiposDaLista_;
  while (ePalavra("UNION")) {
    ++pos_;
    texto += aceitarPalavra("ALL") ? " UNION ALL " : " UNION ";
    Topo outro;
    texto += nucleoSelecao(u, t, c, k, outro);
    topo.distinta = true;
  }
  std::optional<Ordem> ordem;
  if (ePalavra("ORDER") && ePalavra("BY", 1)) {
    pos_ += 2;
    ordem = listaOrdem(topo.itens);
    texto += " ORDER BY " + ordem->texto;
  }
  escopos_.resize(escopos);
  tiposDaLista_ = tipos;
  erroSintaxe_ = antes;
  return texto + limiteDoTopo(topo, ordem);
}

// Finds the FROM of the current SELECT by scanning at parenthesis depth 0, skipping bracketed
// names. In SELECT a, (SELECT b FROM u) FROM t, the inner FROM is at depth 1 and is passed over.
// The scan stops with nullopt at the end, at an unmatched ")", at a ";" or at a clause word.
std::optional<std::size_t> Analisador::posicaoDoFrom() const {
  int profundidade = 0;
  for (std::size_t i = pos_; i < lexemas_.size(); ++i) {
    const Lexema& l = lexemas_[i];
    if (l.tipo == Token::Fim) break;
    if (l.tipo == Token::Simbolo) {
      if (l.texto == "(") ++profundidade;
      if (l.texto == ")" && --profundidade < 0) break;
      if (l.texto == ";" && profundidade == 0) break;
      continue;
    }
    if (profundidade || l.tipo != Token::Nome || l.entreColchetes) continue;
    const QString palavra = l.texto.toUpper();
    if (palavra == "FROM") return i;
    if (palavra == "WHERE" || palavra == "GROUP" || palavra == "HAVING" || palavra == "ORDER" ||
        palavra == "UNION")
      break;
  }
  return std::nullopt;
}

// One SELECT core: optional parentheses, DISTINCT, DISTINCTROW (dropped) or ALL, TOP n [PERCENT],
// the list, INTO, FROM, WHERE, GROUP BY and HAVING. cabeca gets "SELECT [DISTINCT ]" and corpo
// gets the list and everything after it. topo keeps slices of corpo for limiteDoTopo and
// transformacao.
QString Analisador::nucleoSelecao(bool& umaTabela, QString& tabela, QString& cabeca, QString& corpo,
                                  Topo& topo) {
  const bool entreParenteses = aceitarSimbolo("(");
  esperarPalavra("SELECT");
  ++profundidadeSelecao_;
  escopos_.emplace_back();
  cabeca = "SELECT ";
  bool distinto = false;
  if (aceitarPalavra("DISTINCT")) {
    cabeca += "DISTINCT ";
    distinto = true;
  } else if (!aceitarPalavra("DISTINCTROW")) {
    aceitarPalavra("ALL");
  }
  topo = {};
  topo.distinta = distinto;
  if (aceitarPalavra("TOP")) {
    if (atual().tipo != Token::Numero) falhar();
    // The count is embedded, never lifted, because it is written into LIMIT text.
    topo.quantidade = literal(TipoLiteral::Numero, false);
    topo.porcento = aceitarPalavra("PERCENT");
  }
  // The FROM is read first, so that the list knows its tables; a fault in the list is
  // still the one reported first.
  umaTabela = false;
  // The position and the error code are saved so that the list can be read after the FROM with its
  // own code.
  const std::size_t inicioLista = pos_;
  const long erroDaLista = erroSintaxe_;
  const std::optional<std::size_t> from = posicaoDoFrom();
  QString origem;
  std::size_t fimDoFrom = 0;
  std::exception_ptr falhaDoFrom;
  if (from) {
    pos_ = *from + 1;
    erroSintaxe_ = erro::SintaxeFrom;
    try {
      origem = " FROM " + fonte(umaTabela, tabela);
      const bool segueClausula = noFim() || eSimbolo(")") || eSimbolo(";") || ePalavra("WHERE") ||
                                 ePalavra("GROUP") || ePalavra("HAVING") || ePalavra("ORDER") ||
                                 ePalavra("UNION");
      if (!segueClausula) falhar();
    } catch (const Falha&) {
      falhaDoFrom = std::current_exception();
    }
    fimDoFrom = pos_;
    pos_ = inicioLista;
    erroSintaxe_ = erroDaLista;
  }
  bool agrega = false;
  corpo = listaSelecao(agrega);
  topo.lista = corpo;
  topo.itens = itensDaLista_;
  // SELECT ... INTO t [IN 'file'] FROM ...: a new table takes the rows.
  if (profundidadeSelecao_ == 1 && tabelaNova_.isEmpty() && aceitarPalavra("INTO")) {
    if (atual().tipo != Token::Nome) falhar();
    tabelaNova_ = atual().texto;
    ++pos_;
    if (aceitarPalavra("IN")) {
      if (atual().tipo != Token::Texto || atual().texto.isEmpty()) falhar();
      arquivoTabelaNova_ = atual().texto;
      embutidos_.push_back(ordinal());
      ++pos_;
    }
  }
  erroSintaxe_ = erro::SintaxeExpressao;
  if (from) {
    // The list, plus any INTO, must end exactly at the FROM the scan found; extra lexemes in
    // between fail as an expression error.
    if (pos_ != *from) falhar();
    if (falhaDoFrom) std::rethrow_exception(falhaDoFrom);
    pos_ = fimDoFrom;
    corpo += origem;
  }
  if (aceitarPalavra("WHERE")) corpo += " WHERE " + condicao(expressao());
  // corpo starts with the list, so this slice is the FROM and WHERE text. With corpo "a FROM t
  // WHERE x = 1", it is " FROM t WHERE x = 1".
  topo.filtrada = corpo.mid(topo.lista.size());
  bool agrupa = false;
  if (ePalavra("GROUP") && ePalavra("BY", 1)) {
    pos_ += 2;
    agrupa = true;
    QStringList itens;
    do {
      // A lone number followed by "," or by the end stays a column ordinal in the text; anything
      // else is read as an expression.
      itens << (atual().tipo == Token::Numero && (eSimbolo(",", 1) || adiante(1).tipo == Token::Fim)
                    ? literal(TipoLiteral::Numero, false)
                    : comOrdemJet(expressao()));
    } while (aceitarSimbolo(","));
    corpo += " GROUP BY " + itens.join(", ");
  }
  if (aceitarPalavra("HAVING")) corpo += " HAVING " + condicao(expressao());
  // Everything from FROM through HAVING, without the list, which limiteDoTopo and transformacao
  // reuse.
  topo.origem = corpo.mid(topo.lista.size());
  if (entreParenteses) esperarSimbolo(")");
  // Rows of these SELECTs do not map one to one onto a table's rows, so no rowid variant is made
  // for them.
  if (distinto || agrega || agrupa) umaTabela = false;
  --profundidadeSelecao_;
  return cabeca + corpo;
}

// Reads the items of the list. "*" and "t.*" pass through unnamed, with the variant type. An
// expression keeps its AS alias, recorded in apelidos_. A computed expression without an alias
// gets a generated name, while a column keeps its own name. It also fills tiposDaLista_,
// nomesDaLista_ and itensDaLista_; itensDaLista_ holds each item's text without its alias, for
// ORDER BY ordinals.
QString Analisador::listaSelecao(bool& agrega) {
  const bool externa = profundidadeSelecao_ == 1;
  bool estrela = false;
  QStringList itens, expressoes;
  std::vector<TipoExpr> tipos;
  QStringList nomes;
  do {
    if (aceitarSimbolo("*")) {
      itens << "*";
      expressoes << "*";
      tipos.push_back(TipoExpr::Variante);
      nomes << QString();
      estrela = true;
      continue;
    }
    if (atual().tipo == Token::Nome && eSimbolo(".", 1) && eSimbolo("*", 2)) {
      const QString tabela = nome();
      pos_ += 2;
      itens << tabela + ".*";
      expressoes << "*";
      tipos.push_back(TipoExpr::Variante);
      nomes << QString();
      estrela = true;
      continue;
    }
    agregou_ = false;
    const Expressao e = expressao();
    // DISTINCT, UNION and an ORDER BY of the column's name compare with the column's order.
    QString item = comOrdemJet(e);
    expressoes << item;
    agrega = agrega || agregou_;
    QString nomeColuna;
    if (aceitarPalavra("AS")) {
      item += " AS " + nome();
      nomeColuna = lexemas_[pos_ - 1].texto;
      apelidos_ << nomeColuna;
    } else if (!e.coluna) {
      // The first item is named Expr1000 and the third Expr1002, by position in the list.
      nomeColuna = "Expr" + QString::number(1000 + itens.size());  // as Jet names it
      item += " AS " + identificador(nomeColuna);
    }
    itens << item;
    tipos.push_back(e.tipo);
    nomes << (e.coluna ? QString() : nomeColuna);
  } while (aceitarSimbolo(","));
  // Only the outermost list sets this, and only once, so a UNION keeps the first SELECT's count; a
  // star gives 0, the count being unknown.
  if (externa && !colunasDaSelecao_) colunasDaSelecao_ = estrela ? 0 : int(itens.size());
  tiposDaLista_ = std::move(tipos);
  nomesDaLista_ = std::move(nomes);
  itensDaLista_ = std::move(expressoes);
  return itens.join(", ");
}

// Maps a field's DAO type, as reported by campos_, to an expression type. Scopes are searched
// innermost first. An unqualified field takes the first table that knows it. A qualified one takes
// the table of the matching alias, or else treats the qualifier as a table name. Each distinct
// table and field looked up is recorded in consultados_, misses included.
TipoExpr Analisador::tipoDoCampo(const QString& qualificador, const QString& campo) {
  if (!campos_) return TipoExpr::Variante;
  auto tipoDe = [&](const QString& tabela) -> std::optional<TipoExpr> {
    if (tabela.isEmpty()) return std::nullopt;
    const std::optional<int> tipo = campos_->tipoDoCampo(tabela, campo);
    const bool novo = std::none_of(consultados_.begin(), consultados_.end(), [&](const auto& c) {
      return c.tabela == tabela && c.campo == campo;
    });
    if (novo) consultados_.push_back({tabela, campo, tipo});
    if (!tipo) return std::nullopt;
    switch (*tipo) {
      case dao::dbText:
      case dao::dbMemo:
      case dao::dbGUID: return TipoExpr::Texto;
      case dao::dbDate: return TipoExpr::Data;
      case dao::dbBoolean: return TipoExpr::SimNao;
      case dao::dbByte:
      case dao::dbInteger:
      case dao::dbLong:
      case dao::dbCurrency:
      case dao::dbSingle:
      case dao::dbDouble: return TipoExpr::Numero;
      default: return TipoExpr::Variante;
    }
  };
  // Views of subqueries or of other files have no table name, and tipoDe skips them without a
  // lookup.
  for (auto escopo = escopos_.rbegin(); escopo != escopos_.rend(); ++escopo)
    for (const TabelaVista& vista : *escopo) {
      if (qualificador.isEmpty()) {
        if (auto tipo = tipoDe(vista.tabela)) return *tipo;
      } else if (vista.apelido.compare(qualificador, Qt::CaseInsensitive) == 0) {
        return tipoDe(vista.tabela).value_or(TipoExpr::Variante);
      }
    }
  if (!qualificador.isEmpty()) return tipoDe(qualificador).value_or(TipoExpr::Variante);
  return TipoExpr::Variante;
}

// A comma-separated list of units, each possibly followed by INNER, LEFT [OUTER], RIGHT [OUTER] or
// plain JOIN ... ON. umaTabela ends true only for a single plain table with no join, and tabela
// receives the name of the last unit read.
QString Analisador::fonte(bool& umaTabela, QString& tabela) {
  QStringList partes;
  int unidades = 0;
  do {
    bool uma = false;
    QString t;
    partes << unidadeFonte(uma, t);
    ++unidades;
    // Each join's ON is read with the expression error code, and the FROM code is set back
    // afterwards.
    umaTabela = uma && unidades == 1;
    tabela = t;
    for (;;) {
      QString juncao;
      if (aceitarPalavra("INNER")) {
        juncao = "INNER JOIN";
      } else if (aceitarPalavra("LEFT")) {
        aceitarPalavra("OUTER");
        juncao = "LEFT JOIN";
      } else if (aceitarPalavra("RIGHT")) {
        aceitarPalavra("OUTER");
        juncao = "RIGHT JOIN";
      } else if (ePalavra("JOIN")) {
        juncao = "JOIN";
      } else {
        break;
      }
      esperarPalavra("JOIN");
      bool outra = false;
      QString outraTabela;
      QString direita = unidadeFonte(outra, outraTabela);
      esperarPalavra("ON");
      erroSintaxe_ = erro::SintaxeExpressao;
      const QString condicaoJuncao = condicao(expressao());
      erroSintaxe_ = erro::SintaxeFrom;
      partes.last() += " " + juncao + " " + direita + " ON " + condicaoJuncao;
      umaTabela = false;
    }
  } while (aceitarSimbolo(","));
  if (partes.size() > 1) umaTabela = false;
  return partes.join(", ");
}

// A unit is a parenthesized SELECT, a parenthesized source, or a table name, with an optional
// alias. Every unit adds a view to the innermost scope. In "FROM Clientes c WHERE", c is taken as
// the alias; in "FROM Clientes WHERE", WHERE is a clause word and is not.
QString Analisador::unidadeFonte(bool& umaTabela, QString& tabela) {
  QString texto;
  umaTabela = false;
  if (eSimbolo("(")) {
    if (ePalavra("SELECT", 1)) {
      ++pos_;
      texto = "(" + selecaoAninhada();
      esperarSimbolo(")");
      texto += ")";
    } else {
      ++pos_;
      bool u = false;
      QString t;
      texto = "(" + fonte(u, t) + ")";
      esperarSimbolo(")");
    }
  } else {
    texto = nomeDeTabela();
    umaTabela = true;
    tabela = lexemas_[pos_ - 1].texto;
  }
  // The view keeps the name as written as its alias and, only for a table of this file, the
  // table's name; AS or a bare alias then replaces the alias.
  TabelaVista vista{umaTabela ? tabela : QString(), umaTabela ? ultimaTabela_ : QString()};
  if (aceitarPalavra("AS")) {
    texto += " AS " + nome();
    vista.apelido = lexemas_[pos_ - 1].texto;
  } else if (atual().tipo == Token::Nome &&
             (atual().entreColchetes || !palavrasDeClausula().contains(atual().texto.toUpper()))) {
    texto += " AS " + nome();
    vista.apelido = lexemas_[pos_ - 1].texto;
  }
  if (!escopos_.empty()) escopos_.back().push_back(vista);
  return texto;
}

// The forms are [connect].t with DATABASE= and PWD= parts, a dotted name, t IN 'file', and a plain
// local table. Only the last sets ultimaTabela_ and adds the name to tabelas_, once whatever its
// case; the others reach an attached schema and leave ultimaTabela_ empty.
QString Analisador::nomeDeTabela() {
  if (atual().tipo != Token::Nome) falhar();
  const Lexema& primeiro = atual();
  // [MS Access;DATABASE=path].Table reaches another file, attached for the statement.
  if (primeiro.entreColchetes && primeiro.texto.contains(';') && eSimbolo(".", 1)) {
    QString caminho, senha;
    for (const QString& parte : primeiro.texto.split(';')) {
      const QString item = parte.trimmed();
      // mid(9) and mid(4) drop the "DATABASE=" and "PWD=" prefixes.
      if (item.startsWith("DATABASE=", Qt::CaseInsensitive)) caminho = item.mid(9);
      if (item.startsWith("PWD=", Qt::CaseInsensitive)) senha = item.mid(4);
    }
    if (caminho.isEmpty()) falhar();
    pos_ += 2;
    ultimaTabela_.clear();
    return identificador(esquemaDoArquivo(caminho, senha)) + "." + nome();
  }
  const QString primeiroNome = atual().texto;
  QString texto = nome();
  ultimaTabela_.clear();
  if (eSimbolo(".") && adiante(1).tipo == Token::Nome) {
    ++pos_;
    texto += "." + nome();
  } else if (ePalavra("IN") && adiante(1).tipo == Token::Texto) {
    // t IN 'file': the same reach as [MS Access;DATABASE=file].t
    ++pos_;
    const QString caminho = atual().texto;
    // The path literal is consumed here, not made a parameter, so its ordinal is counted as
    // embedded.
    embutidos_.push_back(ordinal());
    ++pos_;
    if (caminho.isEmpty()) falhar();
    texto = identificador(esquemaDoArquivo(caminho, {})) + "." + texto;
  } else {
    ultimaTabela_ = primeiroNome;
    if (!tabelas_.contains(primeiroNome, Qt::CaseInsensitive)) tabelas_ << primeiroNome;
  }
  return texto;
}

// One attached schema per distinct path, compared exactly; the first is vavad_anexo_1. A path met
// again reuses its schema and keeps the password given the first time.
QString Analisador::esquemaDoArquivo(const QString& caminho, const QString& senha) {
  for (const Anexo& anexo : anexos_)
    if (anexo.caminho == caminho) return anexo.esquema;
  const QString esquema = "vavad_anexo_" + QString::number(anexos_.size() + 1);
  anexos_.push_back({esquema, caminho, senha});
  return esquema;
}

// Reads ORDER BY items. A lone number before ",", ASC, DESC, ";" or the end is a column ordinal:
// the number stays in the text and its key is the item at that position in itens. With SELECT a,
// b+1 and ORDER BY 2 DESC, the key is the text of b+1 followed by " DESC".
Analisador::Ordem Analisador::listaOrdem(const QStringList& itens) {
  Ordem ordem;
  QStringList textos;
  do {
    QString item, chave;
    if (atual().tipo == Token::Numero &&
        (eSimbolo(",", 1) || ePalavra("ASC", 1) || ePalavra("DESC", 1) ||
         adiante(1).tipo == Token::Fim || eSimbolo(";", 1))) {
      const int coluna = atual().texto.toInt();
      item = literal(TipoLiteral::Numero, false);
      // An ordinal outside the list, or one pointing at a star, leaves the key unknown, which
      // turns off the counting of ties in limiteDoTopo.
      chave = itens.value(coluna - 1);
      if (chave.isEmpty() || chave == "*") ordem.chavesConhecidas = false;
    } else {
      item = chave = comOrdemJet(expressao());
    }
    QString direcao;
    if (aceitarPalavra("DESC"))
      direcao = " DESC";
    else if (aceitarPalavra("ASC"))
      direcao = " ASC";
    textos << item + direcao;
    ordem.chaves << chave + direcao;
  } while (aceitarSimbolo(","));
  ordem.texto = textos.join(", ");
  return ordem;
}

// Turns TOP into a LIMIT clause. It gives a plain LIMIT n, a LIMIT counted from the rows of the
// SELECT itself for PERCENT, or, with known ORDER BY keys and no DISTINCT, a LIMIT that takes in
// the rows tied with the last one.
QString Analisador::limiteDoTopo(const Topo& topo, const std::optional<Ordem>& ordem) {
  if (topo.quantidade.isEmpty()) return {};
  const bool empates = ordem && ordem->chavesConhecidas && !topo.distinta;
  if (!topo.porcento && !empates) return " LIMIT " + topo.quantidade;
  // Rounded up: CAST truncates, so a fraction left over adds one.
  const QString fracao = "(vavad_total * " + topo.quantidade + " / 100.0)";
  // TOP 10 PERCENT of 25 rows: the fraction is 2.5, CAST gives 2, and 2.5 > 2 adds 1, so 3 rows.
  const QString quantas = topo.porcento ? "(CAST(" + fracao + " AS INTEGER) + (" + fracao +
                                              " > CAST(" + fracao + " AS INTEGER)))"
                                        : topo.quantidade;
  const QString total = topo.porcento ? ", count(*) OVER () AS vavad_total" : "";
  if (!empates) {
    const QString linhas =
        topo.distinta ? "SELECT DISTINCT " + topo.lista + topo.origem : "SELECT 1" + topo.origem;
    // DISTINCT counts the distinct rows of the list; otherwise each row of the origin counts, so
    // with GROUP BY each group counts.
    return " LIMIT (SELECT " + quantas + " FROM (SELECT count(*) AS vavad_total FROM (" + linhas +
           ")))";
  }
  // Sorted by the same keys, the rows ranked up to n come first: their count is the limit.
  return " LIMIT (SELECT count(*) FROM (SELECT rank() OVER (ORDER BY " + ordem->chaves.join(", ") +
         ") AS vavad_posicao" + total + topo.origem + ") WHERE vavad_posicao <= " + quantas + ")";
}

// Records the target field and wraps the value in JET_CAMPO with its own parameter, numbered after
// the literals in the order fields are met: with 2 literals, the first field takes ?3.
QString Analisador::paraCampo(const QString& valorSql, const CampoAlvo& campo) {
  camposAlvo_ << campo;
  return "\"JET_CAMPO\"(?" + QString::number(literais_ + camposAlvo_.size()) + ", " + valorSql +
         ")";
}

// INSERT INTO t [(cols)] followed by VALUES (...) or a SELECT. When the target is a table of this
// file, each value is wrapped for its field; for another file's table, the values go in as they
// are. INSERT syntax faults fail with 3134.
SqlPronto Analisador::insercao() {
  erroSintaxe_ = 3134;
  esperarPalavra("INSERT");
  esperarPalavra("INTO");
  QString texto = "INSERT INTO " + nomeDeTabela();
  const QString alvo = ultimaTabela_;
  QStringList colunas;
  if (eSimbolo("(") && !ePalavra("SELECT", 1)) {
    ++pos_;
    QStringList citadas;
    do {
      citadas << nome();
      // t.col: SQLite wants the bare column here.
      if (aceitarSimbolo(".")) citadas.last() = nome();
      colunas << lexemas_[pos_ - 1].texto;
    } while (aceitarSimbolo(","));
    esperarSimbolo(")");
    texto += " (" + citadas.join(", ") + ")";
  }
  // The k-th value goes into the k-th field named, or the table's k-th field.
  auto campo = [&](int k) {
    // Without a list, the field is given only by its position counting from 0. With a list, it is
    // given by name, and a value beyond the list gets an empty name.
    if (colunas.isEmpty()) return CampoAlvo{{}, k};
    return CampoAlvo{colunas.value(k), -1};
  };
  if (aceitarPalavra("VALUES")) {
    esperarSimbolo("(");
    QStringList valores;
    erroSintaxe_ = erro::SintaxeExpressao;
    do {
      const QString v = valor(expressao());
      valores << (alvo.isEmpty() ? v : paraCampo(v, campo(int(valores.size()))));
    } while (aceitarSimbolo(","));
    erroSintaxe_ = 3134;
    esperarSimbolo(")");
    texto += " VALUES (" + valores.join(", ") + ")";
  } else {
    colunasDaSelecao_.reset();
    const QString selecao = QString::fromUtf8(selecaoCompleta().sql);
    // Without a field list the k-th column goes into the k-th field; a "*" hides how many
    // there are, and the table's own checks then stand alone.
    const int quantas = colunas.isEmpty() ? colunasDaSelecao_.value_or(0) : int(colunas.size());
    // Without a local target, or with a column count unknown, the SELECT is inserted as it is.
    if (alvo.isEmpty() || quantas == 0) {
      texto += " " + selecao;
    } else {
      // The rows come through a named origin, so that each column can be converted.
      QStringList origem, valores;
      for (int k = 0; k < quantas; ++k) {
        origem << "vavad_" + QString::number(k + 1);
        valores << paraCampo(origem.last(), campo(k));
      }
      // INSERT INTO t (a, b) SELECT x, y FROM u becomes WITH vavad_origem(vavad_1, vavad_2) AS
      // (SELECT ...) INSERT INTO t (a, b) SELECT JET_CAMPO(?n, vavad_1), ... FROM vavad_origem.
      texto = "WITH vavad_origem(" + origem.join(", ") + ") AS (" + selecao + ") " + texto +
              " SELECT " + valores.join(", ") + " FROM vavad_origem";
    }
  }
  SqlPronto pronto;
  pronto.sql = texto.toUtf8();
  pronto.tabelaAlvo = alvo;
  return pronto;
}

// Reads the source once on trial and then sets back the position, the scopes, the lifted and
// embedded literal lists and the error code. It returns true when the source is anything but a
// single plain table, such as a join, several tables or a subquery.
bool Analisador::juncaoAdiante() {
  const std::size_t inicio = pos_;
  const std::size_t escopos = escopos_.size();
  const std::size_t parametros = parametros_.size(), embutidos = embutidos_.size();
  const long erro = erroSintaxe_;
  escopos_.emplace_back();
  bool umaTabela = false;
  QString tabela;
  fonte(umaTabela, tabela);
  escopos_.resize(escopos);
  parametros_.resize(parametros);
  embutidos_.resize(embutidos);
  erroSintaxe_ = erro;
  pos_ = inicio;
  return !umaTabela;
}

// Searches the innermost scope for the view with that alias, or takes the first view when no
// qualifier was given. A view of another file or of a subquery is not updatable, and no match
// fails with the current syntax code.
const Analisador::TabelaVista& Analisador::tabelaDaJuncao(const QString& qualificador) const {
  for (const TabelaVista& vista : escopos_.back())
    if (qualificador.isEmpty() || vista.apelido.compare(qualificador, Qt::CaseInsensitive) == 0) {
      // Only a table of this file can be changed.
      if (vista.tabela.isEmpty()) throw erro::falha(erro::ConsultaNaoAtualizavel);
      return vista;
    }
  throw erro::falha(erroSintaxe_);
}

// UPDATE over a join. The values are computed in one subquery over the join, next to the target
// row's rowid, and UPDATE ... FROM applies each subquery row to the table row with that rowid.
// Each value still passes through paraCampo under the field name as written.
SqlPronto Analisador::atualizacaoComJuncao() {
  escopos_.emplace_back();
  bool umaTabela = false;
  QString tabela;
  erroSintaxe_ = erro::SintaxeFrom;
  const QString origem = fonte(umaTabela, tabela);
  erroSintaxe_ = 3144;
  esperarPalavra("SET");
  QString qualificadorAlvo;
  QStringList atribuicoes, valores;
  do {
    QString qualificador, coluna = nome();
    if (aceitarSimbolo(".")) {
      // The qualifier is the name just before the dot, taken as written.
      qualificador = lexemas_[pos_ - 2].texto;
      coluna = nome();
    }
    // The first assignment fixes the qualifier. If it is unqualified, every other assignment must
    // be too, and tabelaDaJuncao then takes the first table of the FROM.
    if (atribuicoes.isEmpty()) qualificadorAlvo = qualificador;
    // Every field set must be of one table.
    if (qualificador.compare(qualificadorAlvo, Qt::CaseInsensitive) != 0)
      throw erro::falha(erro::ConsultaNaoAtualizavel);
    const QString escrito = lexemas_[pos_ - 1].texto;
    nomesUsados_ << escrito;
    esperarSimbolo("=");
    erroSintaxe_ = erro::SintaxeExpressao;
    const QString apelido = "vavad_" + QString::number(valores.size() + 1);
    valores << valor(expressao()) + " AS " + apelido;
    atribuicoes << coluna + " = " + paraCampo("vavad_juncao." + apelido, {escrito, -1});
    erroSintaxe_ = 3144;
  } while (aceitarSimbolo(","));
  erroSintaxe_ = erro::SintaxeExpressao;
  QString filtro;
  if (aceitarPalavra("WHERE")) filtro = " WHERE " + condicao(expressao());
  // Looked up only after SET and WHERE have been read, while the scope of the join is still the
  // innermost one.
  const TabelaVista alvo = tabelaDaJuncao(qualificadorAlvo);
  // The join is read once, each row of the table changed with the values of its joined row.
  const QString texto = "UPDATE " + identificador(alvo.tabela) + " SET " + atribuicoes.join(", ") +
                        " FROM (SELECT " + identificador(alvo.apelido) + ".rowid AS vavad_rowid, " +
                        valores.join(", ") + " FROM " + origem + filtro +
                        ") AS vavad_juncao WHERE " + identificador(alvo.tabela) +
                        ".rowid = vavad_juncao.vavad_rowid";
  SqlPronto pronto;
  pronto.sql = texto.toUtf8();
  pronto.tabelaAlvo = alvo.tabela;
  return pronto;
}

// A single-table UPDATE. The table's scope lets SET and WHERE type its fields, and values are
// wrapped only when the table is of this file.
SqlPronto Analisador::atualizacao() {
  erroSintaxe_ = 3144;
  esperarPalavra("UPDATE");
  aceitarPalavra("DISTINCTROW");
  if (juncaoAdiante()) return atualizacaoComJuncao();
  QString texto = "UPDATE " + nomeDeTabela();
  const QString alvo = ultimaTabela_;
  // The name as written is the view's alias, and ultimaTabela_ is its table, which is empty for
  // another file.
  escopos_.push_back({{lexemas_[pos_ - 1].texto, alvo}});
  esperarPalavra("SET");
  QStringList atribuicoes;
  do {
    QString coluna = nome();
    if (aceitarSimbolo(".")) coluna = nome();
    const QString escrito = lexemas_[pos_ - 1].texto;
    nomesUsados_ << escrito;
    esperarSimbolo("=");
    erroSintaxe_ = erro::SintaxeExpressao;
    const QString v = valor(expressao());
    atribuicoes << coluna + " = " + (alvo.isEmpty() ? v : paraCampo(v, {escrito, -1}));
    erroSintaxe_ = 3144;
  } while (aceitarSimbolo(","));
  texto += " SET " + atribuicoes.join(", ");
  erroSintaxe_ = erro::SintaxeExpressao;
  if (aceitarPalavra("WHERE")) texto += " WHERE " + condicao(expressao());
  SqlPronto pronto;
  pronto.sql = texto.toUtf8();
  pronto.tabelaAlvo = alvo;
  return pronto;
}

// DELETE [DISTINCTROW] [* | t.*] FROM source [WHERE]. Syntax faults fail with 3128, and a source
// that is a join needs the t.* qualifier.
SqlPronto Analisador::exclusao() {
  erroSintaxe_ = 3128;
  esperarPalavra("DELETE");
  aceitarPalavra("DISTINCTROW");
  // DELETE * FROM t, DELETE t.* FROM t
  QString qualificador;
  // "DELETE t.* FROM" gives the qualifier t, while "DELETE FROM" and "DELETE * FROM" give none;
  // any other name must be followed by ".*".
  if (!aceitarSimbolo("*") && atual().tipo == Token::Nome && !ePalavra("FROM")) {
    qualificador = atual().texto;
    ++pos_;
    esperarSimbolo(".");
    esperarSimbolo("*");
  }
  esperarPalavra("FROM");
  if (juncaoAdiante()) {
    // Over a join, the table whose rows go is named before FROM.
    if (qualificador.isEmpty()) falhar();
    escopos_.emplace_back();
    bool umaTabela = false;
    QString tabela;
    erroSintaxe_ = erro::SintaxeFrom;
    const QString origem = fonte(umaTabela, tabela);
    erroSintaxe_ = erro::SintaxeExpressao;
    QString filtro;
    if (aceitarPalavra("WHERE")) filtro = " WHERE " + condicao(expressao());
    erroSintaxe_ = 3128;
    const TabelaVista alvo = tabelaDaJuncao(qualificador);
    SqlPronto pronto;
    // Rows of the target go by rowid, chosen by the same source and filter through the target's
    // alias.
    pronto.sql = ("DELETE FROM " + identificador(alvo.tabela) + " WHERE rowid IN (SELECT " +
                  identificador(alvo.apelido) + ".rowid FROM " + origem + filtro + ")")
                     .toUtf8();
    pronto.tabelaAlvo = alvo.tabela;
    return pronto;
  }
  QString texto = "DELETE FROM " + nomeDeTabela();
  const QString alvo = ultimaTabela_;
  escopos_.push_back({{lexemas_[pos_ - 1].texto, alvo}});
  erroSintaxe_ = erro::SintaxeExpressao;
  if (aceitarPalavra("WHERE")) texto += " WHERE " + condicao(expressao());
  SqlPronto pronto;
  pronto.sql = texto.toUtf8();
  pronto.tabelaAlvo = alvo;
  return pronto;
}

// Reads a bare condition, or a sort list when ordenacao is set, and all input must be used up. A
// non-empty table is put in scope as both alias and table. A sort list has no SELECT list here, so
// an ordinal in it leaves its key unknown.
QString Analisador::expressaoSolta(bool ordenacao, const QString& tabela) {
  if (!tabela.isEmpty()) escopos_.push_back({{tabela, tabela}});
  QString texto = ordenacao ? listaOrdem().texto : condicao(expressao());
  if (!noFim()) falhar();
  return texto;
}

}  // namespace jet::sql
