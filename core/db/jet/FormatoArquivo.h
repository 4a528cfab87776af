#pragma once

#include "core/db/jet/Catalogo.h"
#include "core/db/jet/Conexao.h"

// The version of the engine's catalogue a file is written in. Version 2 carries the checks
// of every table (VerificacoesJet.h); a file of an older version is brought up to date when
// it is opened for writing, and only read when it is opened for reading.
namespace jet {

inline constexpr int FormatoAtual = 2;

void marcarFormatoAtual(Catalogo& catalogo);
bool formatoAtual(Catalogo& catalogo);

// Adds the checks and writes the version in one transaction, then checks the file's
// integrity; rows already stored that the checks would refuse stay as they are and are
// listed in the error log (table, key, field, value).
void atualizarFormato(Conexao& conexao, Catalogo& catalogo);

}  // namespace jet
