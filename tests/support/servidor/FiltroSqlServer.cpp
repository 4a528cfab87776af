#include "tests/support/servidor/FiltroSqlServer.h"

#include <QRegularExpression>

#include <string>

namespace servidor_teste {
namespace {

// Session lines match only literally, spaces included, at the batch's start, each followed by
// CRLF.
const QString Linha = "\r\n";
const QString LinhasDeSessao[] = {" SET LANGUAGE 'English' ",
                                  "SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED",
                                  " SET NOCOUNT ON "};
// The trailing row-count query matches only at the very end, after a CRLF.
const QString ContagemNoFim = Linha + " SELECT @@RowCount AS RegistroAfetados ";

// SQL Server names an index within its table, SQLite within the database.
QString nomeDoIndice(const QString& indice, const QString& tabela) {
  // An index Codigo on Tabela_Pro becomes [Tabela_Pro_Codigo], so two tables may each keep an
  // index called Codigo.
  return "[" + tabela + "_" + indice + "]";
}

QString traduzir(QString sql) {
  // Optional UNIQUE and CLUSTERED, then name, table, parenthesised columns and an optional
  // trailing ON [PRIMARY]; only UNIQUE survives the rewrite.
  static const QRegularExpression criarIndice(
      R"(^\s*CREATE\s+(UNIQUE\s+)?(CLUSTERED\s+)?INDEX\s+(\S+)\s+ON\s+(\S+)\s*(\(.*\))(\s+ON\s+\[PRIMARY\])?\s*$)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression excluirIndice(R"(^\s*DROP\s+INDEX\s+(\S+)\s+ON\s+(\S+)\s*$)",
                                                QRegularExpression::CaseInsensitiveOption);
  // "CREATE UNIQUE CLUSTERED INDEX ix ON T (B) ON [PRIMARY]" becomes "CREATE UNIQUE INDEX [T_ix]
  // ON T (B)".
  if (const auto m = criarIndice.match(sql); m.hasMatch())
    return "CREATE " + QString(m.captured(1).isEmpty() ? "" : "UNIQUE ") + "INDEX " +
           nomeDoIndice(m.captured(3), m.captured(4)) + " ON " + m.captured(4) + " " +
           m.captured(5);
  // SQLite's DROP INDEX names no table, so here the table only helps build the index name.
  if (const auto m = excluirIndice.match(sql); m.hasMatch())
    return "DROP INDEX " + nomeDoIndice(m.captured(1), m.captured(2));
  // The SQLite driver reports a column by its declared type: these are read as memo and
  // as a number, as from SQL Server.
  static const QRegularExpression definicao(R"(^\s*(CREATE|ALTER)\s+TABLE\s)",
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression dinheiro(R"(\bMONEY\b)",
                                           QRegularExpression::CaseInsensitiveOption);
  // The type rewrites apply only to CREATE or ALTER TABLE, so MONEY in a value of another
  // statement stays as written.
  if (definicao.match(sql).hasMatch()) {
    sql.replace("NVARCHAR(MAX)", "TEXT", Qt::CaseInsensitive);
    sql.replace(dinheiro, "NUMERIC(19,4)");
  }
  static const QRegularExpression esquemaDeInformacao(R"(\bINFORMATION_SCHEMA\.(\w+))",
                                                      QRegularExpression::CaseInsensitiveOption);
  // Runs on every statement: INFORMATION_SCHEMA.COLUMNS becomes INFORMATION_SCHEMA_COLUMNS, a view
  // made at connect.
  sql.replace(esquemaDeInformacao, "INFORMATION_SCHEMA_\\1");
  return sql;
}

QString deSqlWchar(const SQLWCHAR* texto, SQLINTEGER tamanho) {
  // SQL_NTS marks a zero-ended text; its length is counted in UTF-16 units up to the zero.
  if (tamanho == SQL_NTS) {
    tamanho = 0;
    while (texto[tamanho] != 0) ++tamanho;
  }
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), tamanho);
}

SQLRETURN executar(const FuncoesReais& reais, SQLHSTMT comando, const QString& sql) {
  // The copy lives until the call returns and gives ExecDirectW a writable buffer with an explicit
  // length.
  std::u16string texto = sql.toStdU16String();
  return reais.ExecDirectW(comando, reinterpret_cast<SQLWCHAR*>(texto.data()),
                           static_cast<SQLINTEGER>(texto.size()));
}

}  // namespace

QStringList paraSqlite(const QString& lote) {
  QString resto = lote;
  // Repeats until a full pass removes nothing, so session lines go in any order and number.
  for (bool tirou = true; tirou;) {
    tirou = false;
    for (const QString& sessao : LinhasDeSessao)
      if (resto.startsWith(sessao + Linha)) {
        resto.remove(0, sessao.size() + Linha.size());
        tirou = true;
      }
  }
  // With no trailing count the batch becomes one translated statement.
  if (!resto.endsWith(ContagemNoFim)) return {traduzir(resto)};
  resto.chop(ContagemNoFim.size());
  // "UPDATE T SET A = 1\r\n SELECT @@RowCount AS RegistroAfetados " gives the UPDATE, then a
  // changes() query with the same column name.
  return {traduzir(resto), "SELECT changes() AS RegistroAfetados"};
}

// IF NOT EXISTS lets every new connection to the same file run these again.
// CHARACTER_MAXIMUM_LENGTH takes the number after "(" in the declared type, so TEXT(50) gives 50
// and MEMO gives null.
QStringList visoesDoCatalogo() {
  // Names compare without regard to case, as on SQL Server; a primary key is a
  // constraint of the table (a unique index, clustered or not, is none).
  return {
      "CREATE VIEW IF NOT EXISTS sysobjects AS SELECT name AS Name, 'U' AS xtype "
      "FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
      "CREATE VIEW IF NOT EXISTS INFORMATION_SCHEMA_COLUMNS AS SELECT "
      "m.name COLLATE NOCASE AS TABLE_NAME, c.name COLLATE NOCASE AS COLUMN_NAME, "
      "CASE WHEN instr(c.type, '(') > 0 "
      "THEN CAST(substr(c.type, instr(c.type, '(') + 1) AS INTEGER) END "
      "AS CHARACTER_MAXIMUM_LENGTH "
      "FROM sqlite_schema AS m JOIN pragma_table_info(m.name) AS c WHERE m.type = 'table'",
      "CREATE VIEW IF NOT EXISTS INFORMATION_SCHEMA_TABLE_CONSTRAINTS AS SELECT "
      "'PK_' || m.name COLLATE NOCASE AS CONSTRAINT_NAME, m.name COLLATE NOCASE AS TABLE_NAME, "
      "'PRIMARY KEY' AS CONSTRAINT_TYPE FROM sqlite_schema AS m "
      "WHERE m.type = 'table' AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) WHERE pk > 0)",
      "CREATE VIEW IF NOT EXISTS INFORMATION_SCHEMA_KEY_COLUMN_USAGE AS SELECT "
      "'PK_' || m.name COLLATE NOCASE AS CONSTRAINT_NAME, m.name COLLATE NOCASE AS TABLE_NAME, "
      "c.name AS COLUMN_NAME, c.pk AS ORDINAL_POSITION "
      "FROM sqlite_schema AS m JOIN pragma_table_info(m.name) AS c "
      "WHERE m.type = 'table' AND c.pk > 0",
  };
}

SQLRETURN executarFiltrado(const FuncoesReais& reais, SQLHSTMT comando, SQLWCHAR* texto,
                           SQLINTEGER tamanho) {
  const QStringList comandos = paraSqlite(deSqlWchar(texto, tamanho));
  SQLRETURN r = SQL_SUCCESS;
  for (qsizetype i = 0; i < comandos.size(); ++i) {
    // Closes the previous statement's cursor before reusing the handle; the last one's cursor
    // stays open for the caller to fetch.
    if (i > 0) reais.FreeStmt(comando, SQL_CLOSE);
    r = executar(reais, comando, comandos[i]);
    // Stops at the first failure; SQL_NO_DATA, as from an UPDATE that touched no row, lets the
    // loop go on.
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) return r;
  }
  return r;
}

SQLRETURN conectarComVisoes(const FuncoesReais& reais, SQLHDBC conexao, SQLHWND janela,
                            SQLWCHAR* entrada, SQLSMALLINT tamanhoEntrada, SQLWCHAR* saida,
                            SQLSMALLINT tamanhoSaida, SQLSMALLINT* tamanhoSaidaReal,
                            SQLUSMALLINT completar) {
  const SQLRETURN r = reais.DriverConnectW(conexao, janela, entrada, tamanhoEntrada, saida,
                                           tamanhoSaida, tamanhoSaidaReal, completar);
  if (!SQL_SUCCEEDED(r)) return r;
  SQLHANDLE comando = SQL_NULL_HANDLE;
  if (!SQL_SUCCEEDED(reais.AllocHandle(SQL_HANDLE_STMT, conexao, &comando))) return SQL_ERROR;
  bool criadas = true;
  for (const QString& visao : visoesDoCatalogo()) {
    // After one view fails the rest are skipped by short-circuit, yet each pass still closes the
    // cursor.
    criadas = criadas && SQL_SUCCEEDED(executar(reais, comando, visao));
    reais.FreeStmt(comando, SQL_CLOSE);
  }
  reais.FreeHandle(SQL_HANDLE_STMT, comando);
  // On success the driver's own connect code, such as SQL_SUCCESS_WITH_INFO, goes back.
  return criadas ? r : SQL_ERROR;
}

}  // namespace servidor_teste
