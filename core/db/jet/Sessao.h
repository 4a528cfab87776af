#pragma once

#include "core/db/Dao.h"
#include "core/db/jet/Catalogo.h"
#include "core/db/jet/Conexao.h"
#include "core/db/jet/ErrosJet.h"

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

// Puts a failure into the engine's error collection and returns what to throw: a
// server's failure becomes its own errors followed by 3146, as Jet reports ODBC failures
// (a failed connection: its errors ending with 3151, which is thrown).
Falha registrar(dao::Erros& erros, const Falha& falha);
Falha registrar(dao::Erros& erros, const dao::FalhaServidor& falha);

// Runs an engine operation so that a failure also lands in the engine's error collection.
template <typename Operacao>
auto registrarFalhas(dao::Erros& erros, Operacao&& operacao) -> decltype(operacao()) {
  try {
    return operacao();
  } catch (const Falha& falha) {
    throw registrar(erros, falha);
  } catch (const dao::FalhaServidor& falha) {
    throw registrar(erros, falha);
  }
}

}  // namespace jet
