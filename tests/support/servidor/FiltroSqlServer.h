#pragma once

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <QString>
#include <QStringList>

// A stand-in for SQL Server in tests: the SQLite ODBC driver behind a filter that turns the
// T-SQL batches the database layer sends into what SQLite runs. Only the forms the program
// sends are known; anything else reaches SQLite unchanged and fails there.
namespace servidor_teste {

// The statements SQLite runs for one batch, in order; the batch's result is the last one's.
// The session lines go, "@@RowCount" is SQLite's changes(), index names become per table.
QStringList paraSqlite(const QString& lote);

// Run on every new connection: the catalogue views the layer reads (sysobjects and the
// columns of INFORMATION_SCHEMA, which is one name here: the filter renames it).
QStringList visoesDoCatalogo();

// The driver manager's functions the filter itself calls.
struct FuncoesReais {
  SQLRETURN(SQL_API* ExecDirectW)(SQLHSTMT, SQLWCHAR*, SQLINTEGER);
  SQLRETURN(SQL_API* DriverConnectW)
  (SQLHDBC, SQLHWND, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT);
  SQLRETURN(SQL_API* AllocHandle)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
  SQLRETURN(SQL_API* FreeHandle)(SQLSMALLINT, SQLHANDLE);
  SQLRETURN(SQL_API* FreeStmt)(SQLHSTMT, SQLUSMALLINT);
};

SQLRETURN executarFiltrado(const FuncoesReais& reais, SQLHSTMT comando, SQLWCHAR* texto,
                           SQLINTEGER tamanho);
SQLRETURN conectarComVisoes(const FuncoesReais& reais, SQLHDBC conexao, SQLHWND janela,
                            SQLWCHAR* entrada, SQLSMALLINT tamanhoEntrada, SQLWCHAR* saida,
                            SQLSMALLINT tamanhoSaida, SQLSMALLINT* tamanhoSaidaReal,
                            SQLUSMALLINT completar);

}  // namespace servidor_teste
