#pragma once

#include "core/permissions/mod_Cust_Modulo_Permissoes.h"

#include <QString>

#include <cstdint>

class Camada_BaseDados;

// The logged-in user; code 0 until a login succeeds, -1 for the master user.
struct Usuario {
  std::int32_t Codigo = 0;
  QString Nome;
  std::int32_t Tema = 0;  // the visual theme number
};
inline Usuario UsuarioAtual;

// The answer of the last password check.
struct Resultado_Senha {
  bool Encontrado = false;
  std::int32_t Codigo = 0;
  QString Nome;
};
inline Resultado_Senha ResultadoSenha;

namespace mod_Cust_Modulo {

inline constexpr std::int32_t CodigoMestre = -1;

// Finds the manager or administrative employee (any of them for a code of 0) whose password
// is the text, or whose password followed by the auxiliary password is; trailing "-" are
// taken off one by one while nothing matches, and vSenha keeps what was compared last.
// Code -1 asks for the master password. Fills and returns ResultadoSenha. Database
// failures reach the caller.
Resultado_Senha fVerificarSenha(std::int32_t vCodigo, QString& vSenha);

// The master password: the one stored in TABELA_CONFIG or, when the installation allows it,
// today's daily code. Blanks are refused.
bool fSenhaMestre(QString& vSenha);

// The stored master password, "" when there is none.
QString fSenhaConfiguracao();

// The SQL expression of an employee's nickname, or of the name when the nickname is empty,
// or of vTextoSemNome when both are.
QString Func_Nome_Apelido_Func(const Camada_BaseDados& vBase, const QString& vTabela = "Tabela_Fun",
                               const QString& vTextoSemNome = {});

// Waits that long, letting the windows process their events meanwhile.
void Esperar(double vSegundos);

// The business units the current user may use for the permission kind `k`: the units whose
// right 7000000 + code + k × 10000 is granted to UsuarioAtual, as a comma-separated list of
// codes in the order of TABELA_UNIDADE_NEGOCIO, and how many. Database failures reach the
// caller.
struct UNsPermitidas {
  QString lista;
  int quantidade = 0;
};
UNsPermitidas pListarUNsPermitidas(std::int32_t k);

}  // namespace mod_Cust_Modulo
