/*
 * Resets the engine's error list to describe a failure and returns the Falha the caller raises.
 */
#include "db/jet/Sessao.h"

namespace jet {

Falha registrar(dao::Erros& erros, const Falha& falha) {
  erros.limpar();
  erros.adicionar({falha.numero(), falha.descricao()});
  return falha;
}

Falha registrar(dao::Erros& erros, const dao::FalhaServidor& falha) {
  erros.limpar();
  for (const dao::ErroMotor& e : falha.erros) erros.adicionar(e);
  // Server errors stay first; the generic ODBC failure closes the list and is returned.
  const Falha odbc = erro::falha(erro::FalhaOdbc);
  erros.adicionar({odbc.numero(), odbc.descricao()});
  return odbc;
}

}  // namespace jet
