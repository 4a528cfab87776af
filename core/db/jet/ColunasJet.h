#pragma once

#include "core/db/Dao.h"

// How the engine writes a Jet field for SQLite, shared by the operations that create tables.
namespace jet {

// [Name] without its brackets.
QString semColchetes(QString nome);
bool eOdbc(const QString& connect);
// The column's SQLite declaration: name, type with affinity and collation, default.
QString declaracaoColuna(const dao::Campo& campo);
// Sizes as DAO reports them (text 255 when not given, the type's bytes otherwise).
dao::Campo normalizado(dao::Campo campo);

}  // namespace jet
