#pragma once

#include "core/db/Dao.h"

// How the engine writes a Jet field for SQLite, shared by the operations that create tables.
namespace jet {

// [Name] without its brackets.
QString semColchetes(QString nome);
// A field as an index's definition names it ("Nome", "[Nome do bem] DESC"): the name alone,
// which may hold spaces, and its direction ("ASC", "DESC", or empty).
struct CampoDoIndice {
  QString nome, direcao;
};
CampoDoIndice campoDoIndice(const QString& campo);
bool eOdbc(const QString& connect);
// The column's SQLite declaration: name, type with affinity and collation, default.
QString declaracaoColuna(const dao::Campo& campo);
// Sizes as DAO reports them (text 255 when not given, the type's bytes otherwise).
dao::Campo normalizado(dao::Campo campo);

}  // namespace jet
