/*
 * Rebuilds the Jet SQL of a stored select query from its MSysQueries rows. sqlDaSelecao walks the
 * rows once, collecting each clause, then checks the query's kind and options. It builds FROM
 * through origens, which merges table rows and join rows into nested joins, and prefixes a
 * PARAMETERS clause when there are parameters. Any unsupported feature throws the internal Recusa.
 * reconstruirConsulta catches it and returns an empty SQL with the reason instead.
 */
#include "tools/importar/ConsultaMdb.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace importar {
namespace {

// What each row of MSysQueries describes.
enum Atributo {
  Tipo = 1,
  Parametro = 2,
  Opcoes = 3,
  OutroBanco = 4,
  Tabela = 5,
  Coluna = 6,
  Juncao = 7,
  Onde = 8,
  Agrupamento = 9,
  CondicaoDoGrupo = 10,
  Ordem = 11,
};

// The kind in a query's MSysObjects flags (select is none), and in its Tipo row.
constexpr int MascaraDoTipo = 0xF0;
// The only flag value a Tipo row may carry; any other value refuses the query.
constexpr int TipoSelecao = 1;

// The Opcoes row's flags.
constexpr int TodasAsColunas = 0x01, Distintas = 0x02, AcessoDoDono = 0x04, LinhasDistintas = 0x08,
              Primeiras = 0x10, Porcentagem = 0x20;

// A name as Jet SQL reads it: in brackets when it holds anything but letters, digits and _.
QString nomeSql(const QString& nome) {
  // For example, "Cliente_1" stays as it is, while "Preço total" and "2024Vendas" become
  // bracketed. The accented letter and the leading digit fail the pattern.
  static const QRegularExpression simples("^[A-Za-z_][A-Za-z0-9_]*$");
  return simples.match(nome).hasMatch() ? nome : "[" + nome + "]";
}

// A parameter's type by its DAO number, as a PARAMETERS clause names it.
std::optional<QString> tipoDoParametro(int tipo) {
  // Numbers 13 and 14, and any other number not listed, give nothing, and the query is refused.
  switch (tipo) {
    case 0: return "VALUE";
    case 1: return "BIT";
    case 2: return "BYTE";
    case 3: return "SHORT";
    case 4: return "LONG";
    case 5: return "CURRENCY";
    case 6: return "SINGLE";
    case 7: return "DOUBLE";
    case 8: return "DATETIME";
    case 9: return "BINARY";
    case 10: return "TEXT";
    case 11: return "LONGBINARY";
    case 12: return "MEMO";
    case 15: return "GUID";
    default: return std::nullopt;
  }
}

// A table of the FROM clause, or tables joined: the names (aliases) it holds and its SQL.
struct Origem {
  // The names, or aliases, of every table merged into this piece. A join row finds its two sides
  // by searching these lists.
  QStringList nomes;
  QString sql;
  bool juncao = false;
  int tipoDaJuncao = 0;
  QStringList condicoes;

  // A join nested inside another join is wrapped in parentheses, so the grouping of chained joins
  // is kept.
  QString comoParte() const { return juncao ? "(" + texto() + ")" : texto(); }
  QString texto() const {
    if (!juncao) return sql;
    // Several conditions between the same two pieces are ANDed, each in parentheses: conditions a
    // and b give "ON (a) AND (b)".
    return sql + (condicoes.size() == 1 ? condicoes[0] : "(" + condicoes.join(") AND (") + ")");
  }
};

// Maps the join row's flag. An empty result tells origens that the kind is unknown.
QString juncao(int tipo) {
  switch (tipo) {
    case 1: return " INNER JOIN ";
    case 2: return " LEFT JOIN ";
    case 3: return " RIGHT JOIN ";
    default: return {};
  }
}

// Thrown anywhere while building, and caught only in reconstruirConsulta.
struct Recusa {
  QString porQue;
};

// The FROM clause: each join puts together the tables (or joins) that hold its two tables.
QString origens(const QList<LinhaConsulta>& linhas) {
  // All table rows are collected before any join row is looked at, so the order of the rows in
  // MSysQueries does not matter.
  QList<Origem> lista;
  for (const LinhaConsulta& l : linhas) {
    if (l.atributo != Tabela) continue;
    if (!l.expressao.isEmpty()) throw Recusa{"usa uma tabela de outro banco"};
    // The alias is nome2 when it is given. Otherwise the table's own name is what joins refer to.
    const QString alias = l.nome2.isEmpty() ? l.nome1 : l.nome2;
    Origem tabela;
    tabela.nomes << alias;
    tabela.sql = nomeSql(l.nome1) + (l.nome2.isEmpty() ? QString() : " AS " + nomeSql(l.nome2));
    lista << tabela;
  }
  for (const LinhaConsulta& l : linhas) {
    if (l.atributo != Juncao) continue;
    if (juncao(l.flag).isEmpty()) throw Recusa{"tem uma junção de tipo desconhecido"};
    // The search ignores case. It returns the index of the piece that already holds the name, or
    // -1.
    const auto achar = [&](const QString& nome) {
      for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].nomes.contains(nome, Qt::CaseInsensitive)) return i;
      return qsizetype(-1);
    };
    const qsizetype de = achar(l.nome1), para = achar(l.nome2);
    if (de < 0 || para < 0) throw Recusa{"junta uma tabela que a consulta não lista"};
    if (de == para) {
      // Another condition between tables already joined, of the same kind.
      if (!lista[de].juncao || lista[de].tipoDaJuncao != l.flag)
        throw Recusa{"tem junções de tipos diferentes entre as mesmas tabelas"};
      lista[de].condicoes << l.expressao;
      continue;
    }
    // Example with tables A, B, C: the A–B inner join becomes piece 0, "A INNER JOIN B ON " with
    // condition x, and the list becomes [AB, C]. A later B–C left join finds de=0 and para=1 and
    // gives "(A INNER JOIN B ON x) LEFT JOIN C ON y".
    Origem junta{lista[de].nomes + lista[para].nomes,
                 lista[de].comoParte() + juncao(l.flag) + lista[para].comoParte() + " ON ",
                 true,
                 l.flag,
                 {l.expressao}};
    // The merged piece takes the lower index and the higher one is removed, so every index before
    // it stays valid.
    lista[std::min(de, para)] = junta;
    lista.removeAt(std::max(de, para));
  }
  if (lista.isEmpty()) throw Recusa{"não lista tabelas"};
  QStringList partes;
  // Pieces no join connected are listed with commas, as separate tables of the FROM clause.
  for (const Origem& o : lista) partes << o.texto();
  return partes.join(", ");
}

QString sqlDaSelecao(const QList<LinhaConsulta>& linhas, int flagsDoObjeto) {
  QStringList parametros, colunas, agrupamento, ordem;
  QString onde, condicaoDoGrupo, predicado;
  int opcoes = 0;
  for (const LinhaConsulta& l : linhas) {
    switch (l.atributo) {
      case Tipo:
        if (l.flag != TipoSelecao) throw Recusa{"não é uma consulta seleção"};
        break;
      case OutroBanco: throw Recusa{"consulta outro banco"};
      case Parametro: {
        const auto tipo = tipoDoParametro(l.flag);
        if (!tipo) throw Recusa{"tem um parâmetro de tipo desconhecido"};
        parametros << nomeSql(l.nome1) + " " + *tipo;
        break;
      }
      case Opcoes:
        // TOP wins over DISTINCTROW, which wins over DISTINCT. The TOP count comes from nome1:
        // flags 0x30 with nome1 "10" give "TOP 10 PERCENT ".
        opcoes = l.flag;
        if (opcoes & Primeiras)
          predicado = "TOP " + l.nome1 + (opcoes & Porcentagem ? " PERCENT " : " ");
        else if (opcoes & LinhasDistintas)
          predicado = "DISTINCTROW ";
        else if (opcoes & Distintas)
          predicado = "DISTINCT ";
        break;
      case Coluna:
        colunas << l.expressao + (l.nome1.isEmpty() ? QString() : " AS " + nomeSql(l.nome1));
        break;
      // If there are several WHERE or HAVING rows, only the last one is kept. GROUP BY and ORDER
      // BY rows accumulate in row order.
      case Onde: onde = l.expressao; break;
      case Agrupamento: agrupamento << l.expressao; break;
      case CondicaoDoGrupo: condicaoDoGrupo = l.expressao; break;
      case Ordem:
        // A nome1 of "D", in any case, marks a descending term. Anything else leaves the term
        // ascending.
        ordem << l.expressao + (l.nome1.compare("D", Qt::CaseInsensitive) == 0 ? " DESC" : "");
        break;
      default: break;  // where the rows start and end, and the joins (with the tables)
    }
  }
  // The object's own flags are checked after the rows. A kind set there refuses the query even
  // without any Tipo row.
  if ((flagsDoObjeto & MascaraDoTipo) != 0) throw Recusa{"não é uma consulta seleção"};
  if (opcoes & AcessoDoDono) throw Recusa{"usa WITH OWNERACCESS OPTION"};
  // The "*" for all columns goes before the named columns.
  if (opcoes & TodasAsColunas) colunas.prepend("*");
  if (colunas.isEmpty()) throw Recusa{"não lista colunas"};
  QString sql = "SELECT " + predicado + colunas.join(", ") + " FROM " + origens(linhas);
  if (!onde.isEmpty()) sql += " WHERE " + onde;
  if (!agrupamento.isEmpty()) sql += " GROUP BY " + agrupamento.join(", ");
  if (!condicaoDoGrupo.isEmpty()) sql += " HAVING " + condicaoDoGrupo;
  if (!ordem.isEmpty()) sql += " ORDER BY " + ordem.join(", ");
  // Added last, so the text is "PARAMETERS x LONG; SELECT ...".
  if (!parametros.isEmpty()) sql = "PARAMETERS " + parametros.join(", ") + "; " + sql;
  return sql;
}

}  // namespace

SqlDaConsulta reconstruirConsulta(const QList<LinhaConsulta>& linhas, int flagsDoObjeto) {
  try {
    return {sqlDaSelecao(linhas, flagsDoObjeto), {}};
  } catch (const Recusa& recusa) {
    return {{}, "o SQL não foi reconstruído: a consulta " + recusa.porQue};
  }
}

}  // namespace importar
