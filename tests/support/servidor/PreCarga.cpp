// The stand-in server's filter for whole programs (the program, vavad-lote): loaded with
// LD_PRELOAD, it takes the place of the driver manager's two functions the filter changes.
#include "tests/support/servidor/FiltroSqlServer.h"

#include <dlfcn.h>

namespace {

// RTLD_NEXT finds the next definition after this library in lookup order, the driver manager's,
// not the overrides below.
template <typename F>
F seguinte(const char* nome) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

// Looked up once, on the first filtered call.
const servidor_teste::FuncoesReais& reais() {
  static const servidor_teste::FuncoesReais funcoes{
      seguinte<decltype(servidor_teste::FuncoesReais::ExecDirectW)>("SQLExecDirectW"),
      seguinte<decltype(servidor_teste::FuncoesReais::DriverConnectW)>("SQLDriverConnectW"),
      seguinte<decltype(servidor_teste::FuncoesReais::AllocHandle)>("SQLAllocHandle"),
      seguinte<decltype(servidor_teste::FuncoesReais::FreeHandle)>("SQLFreeHandle"),
      seguinte<decltype(servidor_teste::FuncoesReais::FreeStmt)>("SQLFreeStmt")};
  return funcoes;
}

}  // namespace

extern "C" {

// Under LD_PRELOAD this definition comes first, so the program's calls land here; extern "C" keeps
// the name the driver manager exports.
SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT comando, SQLWCHAR* texto, SQLINTEGER tamanho) {
  return servidor_teste::executarFiltrado(reais(), comando, texto, tamanho);
}

// Besides connecting, creates the catalogue views on each new connection.
SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC conexao, SQLHWND janela, SQLWCHAR* entrada,
                                    SQLSMALLINT tamanhoEntrada, SQLWCHAR* saida,
                                    SQLSMALLINT tamanhoSaida, SQLSMALLINT* tamanhoSaidaReal,
                                    SQLUSMALLINT completar) {
  return servidor_teste::conectarComVisoes(reais(), conexao, janela, entrada, tamanhoEntrada, saida,
                                           tamanhoSaida, tamanhoSaidaReal, completar);
}
}
