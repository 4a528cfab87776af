/*
 * Turns a Jet field into an SQLite column declaration and reads the names that index definitions
 * and connect strings carry. padraoSqlite gives no clause for a default form it does not know, so
 * that column then has no default.
 */
#include "core/db/jet/ColunasJet.h"

#include "core/db/jet/Conexao.h"
#include "core/db/jet/TiposJet.h"

namespace jet {
namespace {

// A Jet default value as an SQLite DEFAULT clause; empty when it has no SQLite form.
QString padraoSqlite(const QString& padrao, int tipoDao) {
  const QString p = padrao.trimmed();
  if (p.isEmpty()) return {};
  const QString maiusculo = p.toUpper();
  // For a Boolean field, "1" and the words for true all become -1, so the stored true is -1
  // whichever spelling the default used; other words fall through to the general cases.
  if (tipoDao == dao::dbBoolean) {
    if (maiusculo == "YES" || maiusculo == "TRUE" || maiusculo == "SIM" || maiusculo == "-1" ||
        maiusculo == "1")
      return "DEFAULT -1";
    if (maiusculo == "NO" || maiusculo == "FALSE" || maiusculo == "NAO" || maiusculo == "0")
      return "DEFAULT 0";
  }
  if (maiusculo == "DATE()" || maiusculo == "=DATE()")
    return "DEFAULT (CAST(julianday('now', 'localtime', 'start of day') - 2415018.5 AS REAL))";
  if (maiusculo == "NOW()" || maiusculo == "=NOW()")
    return "DEFAULT (julianday('now', 'localtime') - 2415018.5)";
  bool numero = false;
  p.toDouble(&numero);
  if (numero) return "DEFAULT " + p;
  // A quoted default becomes an SQLite literal: "it's" gives DEFAULT 'it''s'.
  if ((p.startsWith('"') && p.endsWith('"')) || (p.startsWith('\'') && p.endsWith('\''))) {
    QString texto = p.mid(1, p.size() - 2);
    return "DEFAULT '" + texto.replace('\'', "''") + "'";
  }
  return {};
}

}  // namespace

QString semColchetes(QString nome) {
  nome = nome.trimmed();
  if (nome.startsWith('[') && nome.endsWith(']')) nome = nome.mid(1, nome.size() - 2);
  return nome;
}

CampoDoIndice campoDoIndice(const QString& campo) {
  QString nome = campo.trimmed();
  QString direcao;
  // "[Nome do bem] desc" gives the direction "DESC" and the name "Nome do bem". Only the last word
  // is cut off, so a name with spaces keeps them.
  if (nome.endsWith(" DESC", Qt::CaseInsensitive) || nome.endsWith(" ASC", Qt::CaseInsensitive)) {
    direcao = nome.section(' ', -1).toUpper();
    nome = nome.section(' ', 0, -2);
  }
  return {semColchetes(nome), direcao};
}

bool eOdbc(const QString& connect) {
  return connect.trimmed().startsWith("ODBC;", Qt::CaseInsensitive);
}

QString declaracaoColuna(const dao::Campo& campo) {
  TipoJet tipo{campo.Type, campo.Size, (campo.Attributes & dao::dbAutoIncrField) != 0};
  QString declaracao = identificador(campo.Name) + " " + declaracaoSqlite(tipo);
  const QString padrao = padraoSqlite(campo.DefaultValue, campo.Type);
  // A counter field takes its values from SQLite, so any default it has is dropped.
  if (!padrao.isEmpty() && !tipo.contador) declaracao += " " + padrao;
  return declaracao;
}

dao::Campo normalizado(dao::Campo campo) {
  // A text field keeps a size it was given, and one without a size gets 255. Other types take
  // tamanhoPadrao when that is not 0, and keep their own size otherwise.
  if (campo.Size == 0 || campo.Type != dao::dbText) {
    const int padrao = tamanhoPadrao(campo.Type);
    if (campo.Type == dao::dbText)
      campo.Size = 255;
    else if (padrao)
      campo.Size = padrao;
  }
  return campo;
}

}  // namespace jet
