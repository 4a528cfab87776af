#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The tables, fields and indexes this program reads or writes in the Zenfa database and in
// its own "Vavad.mdb", declared once as data; the DDL, the test fixtures and the schema
// checks all walk these lists.
namespace esquema {

struct Campo {
  QString nome;
  QString tipo;  // Jet DDL type text: "TEXT(50)", "LONG", "YESNO", ...
};

struct Indice {
  QString nome;
  QStringList campos;
  bool unico = false;
  bool primario = false;  // a primary index is also unique
};

struct Tabela {
  QString nome;
  QList<Campo> campos;
  QList<Indice> indices;
};

using Esquema = QList<Tabela>;

const Esquema& esquemaZenfa();
const Esquema& esquemaVavad();

// CREATE TABLE for each table (its primary index as a constraint), then CREATE INDEX for
// every other index, in declaration order.
QStringList ddl(const Esquema& esquema);
QStringList ddlZenfa();
QStringList ddlVavad();

}  // namespace esquema
