#pragma once

#include <QString>

#include <optional>

namespace ferramentas {

// The employee a tool works for: the code in VAVAD_USUARIO, the password in
// VAVAD_SENHA_USUARIO or, when that is unset and standard input is a terminal, typed without
// echo. The same check as the login window: the password, then the right to use the
// program. Returns why it was refused, or nothing once UsuarioAtual is filled.
std::optional<QString> fRecusaDoLogin();

}  // namespace ferramentas
