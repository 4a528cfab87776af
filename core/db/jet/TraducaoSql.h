#pragma once

#include "core/db/Dao.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The one stage through which statement text reaches SQLite: Jet SQL is parsed and written
// again as SQLite SQL with Jet's meaning (operators, literals, functions, wildcards). The
// literals of expressions become bound parameters, so the many statements that differ only
// in their literals share one parse and one prepared statement.
namespace jet {

// A database file a statement reaches through [MS Access;DATABASE=path].Table.
struct Anexo {
  QString esquema;  // the name it is attached under
  QString caminho;
  QString senha;
};

// Where a crosstab's value names an aggregate: each column counts only its rows there.
inline const QString MarcaFiltroPivo = QStringLiteral("\x04");

// A crosstab (TRANSFORM ... PIVOT): its columns come from the data, so its statement is
// made when it runs.
struct Cruzada {
  QString valoresPivo;  // SELECT DISTINCT of the pivot's values, in order
  QString pivo;         // the pivot expression, as compared
  QString inicio;       // "SELECT <row headings>"
  QString valor;        // the cell's value, MarcaFiltroPivo after each aggregate
  QString fim;          // " FROM ... GROUP BY ... [ORDER BY ...]"
  // IN (...): the columns, fixed, as written for SQLite, and their names.
  QStringList fixos;
  QStringList nomesFixos;
};

// A structure change, carried out through the engine's catalogue-aware operations.
struct ComandoDdl {
  enum class Operacao {
    CriarTabela,
    ExcluirTabela,
    CriarCampo,
    ExcluirCampo,
    AlterarCampo,
    CriarIndice,
    ExcluirIndice
  };
  Operacao operacao = Operacao::CriarTabela;
  dao::DefinicaoTabela tabela;  // CriarTabela; otherwise only its Name
  dao::Campo campo;
  dao::Indice indice;
};

// A field an INSERT or UPDATE writes: by name, or by position when an INSERT names none.
struct CampoAlvo {
  QString nome;
  int posicao = -1;
};

// A statement ready to run: SQLite text, the values of its parameters, the files to attach.
struct SqlPronto {
  enum class Tipo { Selecao, Acao, Ddl };
  Tipo tipo = Tipo::Acao;
  QByteArray sql;
  // The same SELECT with "rowid AS vavad_rowid" first, when it reads one table and so can
  // be edited; empty otherwise.
  QByteArray sqlComRowid;
  QString tabelaBase;
  QList<dao::Valor> parametros;
  std::vector<Anexo> anexos;
  // Tables of this file the statement names (links among them are read from the server),
  // and the one an action statement changes.
  QStringList tabelas;
  QString tabelaAlvo;
  // The fields an INSERT or UPDATE of a table of this file writes, in order: each value
  // passes through JET_CAMPO, whose first argument, parameter primeiroParametroCampo + k,
  // takes the k-th field's rule (see regraDoCampo).
  QList<CampoAlvo> camposAlvo;
  int primeiroParametroCampo = 0;
  // Names used as fields, and the names the statement gives its columns: a name that is
  // neither one of these nor a field of its tables is a parameter to Jet.
  QStringList nomesUsados;
  QStringList apelidos;
  // The statement as the caller wrote it, which failures quote.
  QString textoJet;
  // Computed columns whose Jet type the expression decides (a date, a text), by their
  // lower-case names; the others take the kind of value SQLite stored.
  QHash<QString, int> tiposCalculados;
  std::optional<ComandoDdl> ddl;
  // SELECT ... INTO: `sql` is the SELECT, whose rows go into this new table, made with the
  // columns' Jet types in the file named (empty: this one).
  QString tabelaNova;
  QString arquivoTabelaNova;
  // PARAMETERS: the declared parameters (name, DAO type, 0 for VALUE), whose values are
  // bound from primeiroParametroConsulta on, in order, once the caller gives them.
  QList<dao::Campo> parametrosConsulta;
  int primeiroParametroConsulta = 0;
  QList<dao::Valor> valoresConsulta;
  std::optional<Cruzada> cruzada;
};

// Gives each declared parameter of the statement its value by name; a parameter without
// one fails with 3061, as Jet asks for it.
void atribuirParametros(SqlPronto& pronto, const dao::ValoresParametros& valores);

// What JET_CAMPO needs to know of a field: its DAO type and size.
inline qint64 regraDoCampo(int tipoDao, int tamanho) { return tipoDao | (qint64(tamanho) << 8); }
inline int tipoDaRegra(qint64 regra) { return int(regra & 0xff); }
inline int tamanhoDaRegra(qint64 regra) { return int(regra >> 8); }

// What the translator asks of the file a statement runs on: the DAO type of a field of one
// of its tables (nothing for a table or field the file does not have).
class CamposConhecidos {
 public:
  virtual ~CamposConhecidos() = default;
  virtual std::optional<int> tipoDoCampo(const QString& tabela, const QString& campo) = 0;
};

// One answer a translation depends on: it stands while the file still answers the same.
struct TipoConsultado {
  QString tabela;
  QString campo;
  std::optional<int> tipo;
};

// Translates one Jet statement; the types of the fields of `campos` decide what the
// expressions over them mean (a date made text, a date result). Malformed text fails with a
// syntax number (3075, 3129, 3131, 3134, 3144, 3290, 3292) naming the statement.
SqlPronto traduzir(const QString& sqlJet, CamposConhecidos* campos = nullptr);

// An expression alone (a recordset's filter or sort), written into SQLite SQL with its
// literals inline.
QString traduzirExpressao(const QString& expressaoJet, bool ordenacao,
                          CamposConhecidos* campos = nullptr, const QString& tabela = {});

}  // namespace jet
