#include "db/jet/Sessao.h"

namespace jet {

void registrarFalhas(dao::Erros& erros, const std::function<void()>& operacao) {
  try {
    operacao();
  } catch (const Falha& falha) {
    erros.limpar();
    erros.adicionar({falha.numero(), falha.descricao()});
    throw;
  } catch (const dao::FalhaServidor& servidor) {
    erros.limpar();
    for (const dao::ErroMotor& e : servidor.erros) erros.adicionar(e);
    const Falha odbc = erro::falha(erro::FalhaOdbc);
    erros.adicionar({odbc.numero(), odbc.descricao()});
    throw odbc;
  }
}

}  // namespace jet
