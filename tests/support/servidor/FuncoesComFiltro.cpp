#include "tests/support/servidor/FuncoesComFiltro.h"

#include "tests/support/servidor/FiltroSqlServer.h"

namespace servidor_teste {
namespace {

const FuncoesReais& reais() {
  // Built on first use; these are the linked ODBC symbols, not the wrappers below.
  static const FuncoesReais funcoes{&SQLExecDirectW, &SQLDriverConnectW, &SQLAllocHandle,
                                    &SQLFreeHandle, &SQLFreeStmt};
  return funcoes;
}

SQLRETURN SQL_API execDirectW(SQLHSTMT comando, SQLWCHAR* texto, SQLINTEGER tamanho) {
  return executarFiltrado(reais(), comando, texto, tamanho);
}

SQLRETURN SQL_API driverConnectW(SQLHDBC conexao, SQLHWND janela, SQLWCHAR* entrada,
                                 SQLSMALLINT tamanhoEntrada, SQLWCHAR* saida,
                                 SQLSMALLINT tamanhoSaida, SQLSMALLINT* tamanhoSaidaReal,
                                 SQLUSMALLINT completar) {
  return conectarComVisoes(reais(), conexao, janela, entrada, tamanhoEntrada, saida, tamanhoSaida,
                           tamanhoSaidaReal, completar);
}

}  // namespace

const odbc::FuncoesOdbc& funcoesComFiltro() {
  // Copied and patched once; every caller gets the same table.
  static const odbc::FuncoesOdbc funcoes = [] {
    odbc::FuncoesOdbc f = odbc::funcoesDoGerenciador();
    f.ExecDirectW = &execDirectW;
    f.DriverConnectW = &driverConnectW;
    return f;
  }();
  return funcoes;
}

}  // namespace servidor_teste
