#pragma once

#include "core/db/Dao.h"

// Changes to a row of a linked server table, sent to the server as T-SQL.
namespace jet {

struct DestinoServidor {
  QString connect;
  QString tabela;      // the server's name, possibly with its schema ("dbo.TABELA_CLI")
  QStringList chaves;  // primary key columns, in order
};

// The T-SQL that lists a server table's primary key columns in order.
QString sqlChavePrimaria(const QString& tabela);

// A value as a T-SQL literal: N'text' with quotes doubled, numbers with '.', dates in ISO
// form (read the same whatever the server's language), 0x bytes, NULL.
QString literalTsql(const dao::Valor& valor);
// [name] (each part of schema.table), closing brackets doubled.
QString nomeTsql(const QString& nome);

QString sqlAtualizar(const DestinoServidor& destino, const QStringList& colunas,
                     const QList<dao::Valor>& valores, const QList<dao::Valor>& chavesOriginais);
QString sqlIncluir(const DestinoServidor& destino, const QStringList& colunas,
                   const QList<dao::Valor>& valores);
QString sqlExcluir(const DestinoServidor& destino, const QList<dao::Valor>& chavesOriginais);

}  // namespace jet
