/*
 * Builds T-SQL text for a linked server table: the query that lists its primary key columns, and
 * UPDATE, INSERT and DELETE statements whose values are written inline as literals rather than
 * bound as parameters. nomeTsql brackets every identifier and literalTsql turns every value into a
 * literal. UPDATE and DELETE find their row through ondeChaves, which matches each key column of
 * the DestinoServidor against the key values the row had before the edit, so those values must
 * come in the same order as destino.chaves.
 */
#include "core/db/jet/EdicaoServidor.h"

#include <QDateTime>

namespace jet {
namespace {

// Pairs key column i with originais[i]; a missing value reads as a null Valor through value(i). A
// null value becomes IS NULL, because "= NULL" matches nothing in T-SQL. With keys {ID, SEQ} and
// values {7, null} the result is " WHERE [ID] = 7 AND [SEQ] IS NULL".
QString ondeChaves(const DestinoServidor& destino, const QList<dao::Valor>& originais) {
  QStringList condicoes;
  for (int i = 0; i < destino.chaves.size(); ++i) {
    const dao::Valor& v = originais.value(i);
    condicoes << nomeTsql(destino.chaves[i]) +
                     (v.isNull() ? QString(" IS NULL") : " = " + literalTsql(v));
  }
  return " WHERE " + condicoes.join(" AND ");
}

}  // namespace

QString sqlChavePrimaria(const QString& tabela) {
  // Only the last dotted part is kept, since INFORMATION_SCHEMA's TABLE_NAME holds the bare name:
  // "dbo.TABELA_CLI" gives TABELA_CLI, and the schema is not matched. Quotes are doubled so the
  // name stays a single string literal.
  QString nome = tabela.section('.', -1);
  return "SELECT k.COLUMN_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS t JOIN "
         "INFORMATION_SCHEMA.KEY_COLUMN_USAGE k ON k.CONSTRAINT_NAME = t.CONSTRAINT_NAME AND "
         "k.TABLE_NAME = t.TABLE_NAME WHERE t.CONSTRAINT_TYPE = 'PRIMARY KEY' AND t.TABLE_NAME = "
         "'" +
         nome.replace('\'', "''") + "' ORDER BY k.ORDINAL_POSITION";
}

QString literalTsql(const dao::Valor& valor) {
  if (valor.isNull() || !valor.isValid()) return "NULL";
  switch (valor.typeId()) {
    case QMetaType::Bool: return valor.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short: return QString::number(valor.toLongLong());
    case QMetaType::Double:
    // Seventeen significant digits, so the double is read back as the same value.
    case QMetaType::Float: return QString::number(valor.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
      // A QDate converts to that day at midnight, so both types get the same yyyy-MM-ddTHH:mm:ss
      // form.
      const QDateTime data = valor.toDateTime();
      return "'" + data.date().toString("yyyy-MM-dd") + "T" + data.time().toString("HH:mm:ss") +
             "'";
    }
    case QMetaType::QByteArray: return "0x" + QString::fromLatin1(valor.toByteArray().toHex());
    default: {
      // Every other type goes through toString and becomes a Unicode N'' literal with its quotes
      // doubled: O'Brien gives N'O''Brien'.
      QString texto = valor.toString();
      return "N'" + texto.replace('\'', "''") + "'";
    }
  }
}

QString nomeTsql(const QString& nome) {
  QStringList partes;
  // Each dotted part is bracketed on its own: "dbo.TAB]X" gives [dbo].[TAB]]X]. A dot inside a
  // single name is always treated as a separator.
  for (QString parte : nome.split('.')) partes << "[" + parte.replace(']', "]]") + "]";
  return partes.join('.');
}

QString sqlAtualizar(const DestinoServidor& destino, const QStringList& colunas,
                     const QList<dao::Valor>& valores, const QList<dao::Valor>& chavesOriginais) {
  QStringList atribuicoes;
  // valores pairs with colunas by position; a missing value becomes NULL through value(i).
  for (int i = 0; i < colunas.size(); ++i)
    atribuicoes << nomeTsql(colunas[i]) + " = " + literalTsql(valores.value(i));
  return "UPDATE " + nomeTsql(destino.tabela) + " SET " + atribuicoes.join(", ") +
         ondeChaves(destino, chavesOriginais);
}

QString sqlIncluir(const DestinoServidor& destino, const QStringList& colunas,
                   const QList<dao::Valor>& valores) {
  QStringList nomes, literais;
  for (int i = 0; i < colunas.size(); ++i) {
    nomes << nomeTsql(colunas[i]);
    literais << literalTsql(valores.value(i));
  }
  return "INSERT INTO " + nomeTsql(destino.tabela) + " (" + nomes.join(", ") + ") VALUES (" +
         literais.join(", ") + ")";
}

QString sqlExcluir(const DestinoServidor& destino, const QList<dao::Valor>& chavesOriginais) {
  return "DELETE FROM " + nomeTsql(destino.tabela) + ondeChaves(destino, chavesOriginais);
}

}  // namespace jet
