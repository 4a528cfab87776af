#pragma once

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

// The ODBC calls the server engine makes, as a table of function pointers: the program
// uses the driver manager's own functions; tests put a recording fake in their place and
// run the same engine code.
namespace odbc {

struct FuncoesOdbc {
  SQLRETURN(SQL_API* AllocHandle)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
  SQLRETURN(SQL_API* FreeHandle)(SQLSMALLINT, SQLHANDLE);
  SQLRETURN(SQL_API* SetEnvAttr)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
  SQLRETURN(SQL_API* DriverConnectW)
  (SQLHDBC, SQLHWND, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT);
  SQLRETURN(SQL_API* Disconnect)(SQLHDBC);
  SQLRETURN(SQL_API* SetStmtAttr)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER);
  SQLRETURN(SQL_API* ExecDirectW)(SQLHSTMT, SQLWCHAR*, SQLINTEGER);
  SQLRETURN(SQL_API* NumResultCols)(SQLHSTMT, SQLSMALLINT*);
  SQLRETURN(SQL_API* DescribeColW)
  (SQLHSTMT, SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*, SQLULEN*,
   SQLSMALLINT*, SQLSMALLINT*);
  SQLRETURN(SQL_API* Fetch)(SQLHSTMT);
  SQLRETURN(SQL_API* GetData)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*);
  SQLRETURN(SQL_API* RowCount)(SQLHSTMT, SQLLEN*);
  SQLRETURN(SQL_API* MoreResults)(SQLHSTMT);
  SQLRETURN(SQL_API* GetDiagRecW)
  (SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR*, SQLINTEGER*, SQLWCHAR*, SQLSMALLINT,
   SQLSMALLINT*);
};

// The driver manager's functions (unixODBC on Linux).
const FuncoesOdbc& funcoesDoGerenciador();

}  // namespace odbc
