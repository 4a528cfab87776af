#include "core/db/jet/Sessao.h"

namespace jet {

Falha registrar(dao::Erros& erros, const Falha& falha) {
  erros.limpar();
  erros.adicionar({falha.numero(), falha.descricao()});
  return falha;
}

Falha registrar(dao::Erros& erros, const dao::FalhaServidor& falha) {
  erros.limpar();
  for (const dao::ErroMotor& e : falha.erros) erros.adicionar(e);
  // A connection that failed or was lost is Jet's 3151, which the server engine already
  // put last; any other server failure is 3146 after the server's own errors.
  if (!falha.erros.isEmpty() && falha.erros.last().numero == erro::ConexaoOdbcFalhou)
    return Falha(falha.erros.last().numero, falha.erros.last().descricao);
  const Falha odbc = erro::falha(erro::FalhaOdbc);
  erros.adicionar({odbc.numero(), odbc.descricao()});
  return odbc;
}

}  // namespace jet
