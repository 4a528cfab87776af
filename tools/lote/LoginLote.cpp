/*
 * Logs an employee in for a batch tool from the environment, or from a password typed at the
 * terminal with echo off. On success it fills the shared UsuarioAtual.
 */
#include "tools/lote/LoginLote.h"

#include "core/access/mod_Cust_Modulo.h"
#include "core/platform/EstadoPrograma.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace ferramentas {
namespace {

// Returns nothing when standard input is not a terminal, so an unattended job never waits for a
// password. Echo goes off only if the settings could be read, and the old settings come back
// whether or not a line was read. The newline that echo would have shown is written to standard
// error.
std::optional<QString> senhaDigitada() {
  if (!::isatty(STDIN_FILENO)) return std::nullopt;
  std::fputs("Senha: ", stderr);
  std::fflush(stderr);
  termios antes{};
  const bool semEco = ::tcgetattr(STDIN_FILENO, &antes) == 0;
  if (semEco) {
    termios sem = antes;
    sem.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem);
  }
  std::string linha;
  const bool lida = bool(std::getline(std::cin, linha));
  if (semEco) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
  std::fputs("\n", stderr);
  if (!lida) return std::nullopt;
  return QString::fromStdString(linha);
}

}  // namespace

std::optional<QString> fRecusaDoLogin() {
  bool numero = false;
  // A code that is not an integer, such as an empty or "abc" value, is refused before any password
  // is asked.
  const std::int32_t codigo = qEnvironmentVariable("VAVAD_USUARIO").trimmed().toInt(&numero);
  if (!numero) return "Informe em VAVAD_USUARIO o código do funcionário.";
  std::optional<QString> senha;
  if (qEnvironmentVariableIsSet("VAVAD_SENHA_USUARIO"))
    senha = qEnvironmentVariable("VAVAD_SENHA_USUARIO");
  else
    senha = senhaDigitada();
  // An empty password counts as none and is refused without asking the database.
  if (!senha || senha->isEmpty()) return "Informe a Senha!";
  const Resultado_Senha resultado = mod_Cust_Modulo::fVerificarSenha(codigo, *senha);
  if (!resultado.Encontrado) return "Senha Inválida";
  if (!mod_Cust_Modulo::fPermissao(CodigoModulo, resultado.Codigo, mod_Cust_Modulo::LerPermissao,
                                   false))
    return "Você não tem permissão para acessar esta customização.";
  UsuarioAtual.Codigo = resultado.Codigo;
  UsuarioAtual.Nome = resultado.Nome;
  return std::nullopt;
}

}  // namespace ferramentas
