#pragma once

#include "core/db/jet/LexicoJet.h"
#include "core/db/jet/TraducaoSql.h"

#include <vector>

// The parser of Jet SQL: statements and expressions with Jet's precedence, written out as
// SQLite SQL as they are read.
namespace jet::sql {

// What Jet knows an expression gives, from its fields' types, literals, functions and
// operators; Variante when it depends on the row (IIF of a text and a number, a field of
// another file).
enum class TipoExpr { Variante, Nulo, Texto, Numero, Data, SimNao };

// An expression as written for SQLite; `booleano` when it is a comparison or a logical
// operation, whose SQLite value (1/0) differs from Jet's (-1/0).
struct Expressao {
  QString sql;
  bool booleano = false;
  bool numeroLiteral = false;  // a number written in the statement
  bool coluna = false;         // a field, whose affinity and text order SQLite applies
  TipoExpr tipo = TipoExpr::Variante;
};

enum class TipoLiteral { Texto, Numero, Data };

// A parameter stands for the literal with this ordinal (counting the statement's literals).
struct Parametro {
  int literal;
  TipoLiteral tipo;
};

// Jet's #m/d/yyyy [h:nn:ss [AM|PM]]# (or #yyyy-mm-dd#) as an OLE serial.
std::optional<double> serialDeLiteralData(const QString& texto);

class Analisador {
 public:
  // `campos` answers the types of fields (none: every field is a Variante).
  Analisador(const QString& sql, const std::vector<Lexema>& lexemas, bool levantarLiterais,
             CamposConhecidos* campos = nullptr);

  SqlPronto instrucao();
  // A filter or sort over the rows of `tabela`.
  QString expressaoSolta(bool ordenacao, const QString& tabela);

  const std::vector<Parametro>& parametros() const { return parametros_; }
  // Ordinals of the literals written into the text itself (ORDER BY 2, TOP 5, DDL sizes):
  // statements that differ in these are different statements.
  const std::vector<int>& embutidos() const { return embutidos_; }
  // The types of fields the translation asked for, and what the file answered.
  const std::vector<TipoConsultado>& consultados() const { return consultados_; }

 private:
  const Lexema& atual() const { return lexemas_[pos_]; }
  const Lexema& adiante(int k) const;
  bool ePalavra(const char* palavra, int k = 0) const;
  bool aceitarPalavra(const char* palavra);
  void esperarPalavra(const char* palavra);
  bool eSimbolo(const char* simbolo, int k = 0) const;
  bool aceitarSimbolo(const char* simbolo);
  void esperarSimbolo(const char* simbolo);
  bool noFim() const { return atual().tipo == Token::Fim; }
  [[noreturn]] void falhar() const;
  QString nome();  // one name, as SQLite reads it
  int ordinal() const { return ordinalDoLexema_[pos_]; }

  // What a SELECT's TOP needs: the number as written, and the SELECT's own parts, to count
  // the rows that tie with the last one.
  struct Topo {
    QString quantidade;  // empty: no TOP
    bool porcento = false;
    bool distinta = false;
    QString lista;     // the SELECT list as written for SQLite
    QString origem;    // " FROM ... WHERE ... GROUP BY ... HAVING ..."
    QString filtrada;  // " FROM ... WHERE ..."
    QStringList itens;
  };
  // An ORDER BY: its text, and its keys with a column number written as that column.
  struct Ordem {
    QString texto;
    QStringList chaves;
    bool chavesConhecidas = true;
  };
  // " LIMIT ...": Jet's TOP n includes the rows that tie with the n-th in the ORDER BY, and
  // TOP n PERCENT takes n% of the rows, rounded up.
  static QString limiteDoTopo(const Topo& topo, const std::optional<Ordem>& ordem);

  // PARAMETERS name type, ...; before a statement.
  void declaracaoParametros();
  // The position of a declared parameter of this name.
  std::optional<int> parametroDeclarado(const QString& nome) const;

  // TRANSFORM value SELECT ... GROUP BY ... PIVOT expression [IN (...)]: a crosstab.
  SqlPronto transformacao();

  SqlPronto selecaoCompleta();
  QString nucleoSelecao(bool& umaTabela, QString& tabela, QString& cabeca, QString& corpo,
                        Topo& topo);
  // The FROM of the SELECT whose list starts here, read before the list so that the list's
  // fields have their tables; its position, or nothing when the SELECT has no FROM.
  std::optional<std::size_t> posicaoDoFrom() const;
  // A SELECT inside another statement: its UNIONs, ORDER BY and TOP included.
  QString selecaoAninhada();
  QString listaSelecao(bool& agrega);
  // The type of a field named by its table (or alias) and name, or by its name alone.
  TipoExpr tipoDoCampo(const QString& qualificador, const QString& campo);
  QString fonte(bool& umaTabela, QString& tabela);
  QString unidadeFonte(bool& umaTabela, QString& tabela);
  // A table's name as SQLite reads it; ultimaTabela_ keeps the name as written, or nothing
  // when the table is in another file.
  QString nomeDeTabela();
  // The name another file is attached under for this statement.
  QString esquemaDoArquivo(const QString& caminho, const QString& senha);
  // A value on its way into a field of the table an INSERT or UPDATE writes.
  QString paraCampo(const QString& valorSql, const CampoAlvo& campo);
  Ordem listaOrdem(const QStringList& itens = {});
  SqlPronto insercao();
  SqlPronto atualizacao();
  SqlPronto exclusao();
  // Whether the tables from here on are more than one (a join, or a list): read ahead and
  // given back.
  bool juncaoAdiante();
  // UPDATE a INNER JOIN b ON ... SET a.x = b.y ...
  SqlPronto atualizacaoComJuncao();
  // Structure changes (DdlJet.cpp).
  SqlPronto criacao();
  SqlPronto alteracao();
  SqlPronto remocao();
  dao::Campo definicaoCampo(QList<dao::Indice>& indices, const QString& tabela);
  QStringList listaNomesEntreParenteses(bool comDirecao);

  Expressao expressao();
  Expressao disjuncao();
  Expressao conjuncao();
  Expressao negacao();
  Expressao comparacao();
  Expressao concatenacao();
  Expressao aditiva();
  Expressao modulo();
  Expressao divisaoInteira();
  Expressao multiplicativa();
  Expressao unaria();
  Expressao potencia();
  Expressao primaria();
  Expressao chamada(const QString& escrita);  // the function's name as written
  QString literal(TipoLiteral tipo, bool levantar);
  static QString valor(const Expressao& e);
  static QString condicao(const Expressao& e);
  static QString comoNumeroDiante(const Expressao& e, const Expressao& outro);
  // The value as text where Jet makes it text: a date as its Brazilian general form.
  static QString comoTexto(const Expressao& e);
  // The value with Jet's text order where SQLite would compare it byte by byte: an
  // expression that may be text and is not a field (a field has its column's order).
  static QString comOrdemJet(const Expressao& e);

  const QString& sql_;
  const std::vector<Lexema>& lexemas_;
  CamposConhecidos* campos_;
  // The tables each SELECT being read names, innermost last: alias (or name) and table.
  struct TabelaVista {
    QString apelido;
    QString tabela;
  };
  std::vector<std::vector<TabelaVista>> escopos_;
  // The table of the join being read named by its alias or name (the first one when
  // `qualificador` is empty), which an UPDATE or DELETE changes.
  const TabelaVista& tabelaDaJuncao(const QString& qualificador) const;
  // The items of the SELECT list read last, as written for SQLite ("*" for a star).
  QStringList itensDaLista_;
  // Types of the items of the SELECT list read last.
  std::vector<TipoExpr> tiposDaLista_;
  std::vector<TipoConsultado> consultados_;
  QStringList nomesDaLista_;
  std::vector<int> ordinalDoLexema_;
  std::size_t pos_ = 0;
  bool levantar_;
  long erroSintaxe_ = 3075;
  bool agregou_ = false;
  std::vector<Parametro> parametros_;
  std::vector<int> embutidos_;
  std::vector<Anexo> anexos_;
  QStringList tabelas_;
  QString ultimaTabela_;
  QList<dao::Campo> declarados_;
  bool emTransformacao_ = false;
  // While a PIVOT's expression is read, IN starts its list of columns.
  bool pivoComColunas_ = false;
  QString tabelaNova_;
  QString arquivoTabelaNova_;
  // Columns of the outermost SELECT list parsed since it was reset; 0 when a "*" is in it.
  int profundidadeSelecao_ = 0;
  std::optional<int> colunasDaSelecao_;
  int literais_ = 0;
  QList<CampoAlvo> camposAlvo_;
  QStringList nomesUsados_;
  QStringList apelidos_;
};

}  // namespace jet::sql
