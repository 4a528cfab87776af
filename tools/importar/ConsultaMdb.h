#pragma once

#include <QList>
#include <QString>

// The SQL of a stored query, rebuilt from the rows Access keeps for it in MSysQueries (libmdb
// gives no query's SQL). Only select queries are rebuilt, whole: their parameters, DISTINCT,
// DISTINCTROW or TOP, columns with their names, tables with their aliases and joins, WHERE,
// GROUP BY, HAVING and every ORDER BY term. Anything else is refused with the reason.
namespace importar {

// One row of MSysQueries.
struct LinhaConsulta {
  int atributo = 0;
  QString expressao;
  int flag = 0;
  QString nome1, nome2;
};

struct SqlDaConsulta {
  QString sql;        // empty when not rebuilt
  QString porQueNao;  // why, when not rebuilt
};

// `flagsDoObjeto`: the query's flags in MSysObjects, which also tell its kind.
SqlDaConsulta reconstruirConsulta(const QList<LinhaConsulta>& linhas, int flagsDoObjeto);

}  // namespace importar
