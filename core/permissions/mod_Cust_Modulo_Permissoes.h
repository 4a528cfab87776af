#pragma once

#include "core/permissions/ClassPermissoes.h"

#include <QString>

#include <cstdint>
#include <memory>

// The program-wide permission store, created on first use.
inline std::unique_ptr<ClassPermissoes> Permissoes_Programa;

// The part of the login module that the company settings need below the login: the rights
// and switches, and how passwords are stored.
namespace mod_Cust_Modulo {

// vGravar of fPermissao.
inline constexpr bool GravarPermissao = true;
inline constexpr bool LerPermissao = false;

// Every reading and writing of a right or company setting goes through here.
bool fPermissao(std::int32_t vCodigo, std::int32_t vFuncionario, bool vGravar, bool vValor);

// How passwords are stored and compared: upper-cased, each character's Windows-1252 code
// moved by one constant at odd positions and by another at even ones (the settings
// CODIFICACAO_SENHA_IMPAR and CODIFICACAO_SENHA_PAR). The length does not change. Throws
// Falha 5 when a moved code passes 255.
QString fCodificarSenha(const QString& vSenha);

// The encoding with its two constants read once, for code that encodes many passwords.
struct CodificacaoSenha {
  int impar;
  int par;

  // The constants of the settings; one that is no whole number from 0 to 255 is logged and
  // its default taken.
  static CodificacaoSenha doAjuste();
  QString codificar(const QString& vSenha) const;
};

}  // namespace mod_Cust_Modulo
