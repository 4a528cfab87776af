#pragma once

#include "db/Dao.h"
#include "db/jet/Catalogo.h"
#include "db/jet/Conexao.h"
#include "db/jet/ErrosJet.h"

#include <functional>
#include <memory>

namespace jet {

class MotorJet;

// What a database and the recordsets opened from it share. Closing the database empties
// it, so a recordset that outlives its database fails cleanly instead of touching freed
// memory.
struct Sessao {
  std::unique_ptr<Conexao> conexao;
  std::unique_ptr<Catalogo> catalogo;
  MotorJet* motor = nullptr;
  int profundidadeTransacao = 0;

  Conexao& exigirConexao() const {
    if (!conexao) throw erro::falha(erro::ObjetoInvalido);
    return *conexao;
  }
  Catalogo& exigirCatalogo() const {
    exigirConexao();
    return *catalogo;
  }
};

// Runs an engine operation so that a failure also lands in the engine's error collection:
// a server's failure as its own errors followed by 3146, as Jet reports ODBC failures.
void registrarFalhas(dao::Erros& erros, const std::function<void()>& operacao);

template <typename T>
T registrandoFalhas(dao::Erros& erros, const std::function<T()>& operacao) {
  T resultado{};
  registrarFalhas(erros, [&] { resultado = operacao(); });
  return resultado;
}

}  // namespace jet
