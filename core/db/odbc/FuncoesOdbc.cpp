/*
 * Builds once, on first call, a static table of the driver manager's own functions in the order
 * FuncoesOdbc declares its members, and returns it.
 */
#include "core/db/odbc/FuncoesOdbc.h"

#include <sqlucode.h>

namespace odbc {

const FuncoesOdbc& funcoesDoGerenciador() {
  static const FuncoesOdbc funcoes{
      &SQLAllocHandle, &SQLFreeHandle,  &SQLSetEnvAttr,    &SQLDriverConnectW, &SQLDisconnect,
      &SQLSetStmtAttr, &SQLExecDirectW, &SQLNumResultCols, &SQLDescribeColW,   &SQLFetch,
      &SQLGetData,     &SQLRowCount,    &SQLMoreResults,   &SQLGetDiagRecW,
  };
  return funcoes;
}

}  // namespace odbc
