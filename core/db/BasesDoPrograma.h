#pragma once

#include "core/db/Camada_BaseDados.h"

#include <memory>

// The program's two databases: the Zenfa database for the whole run, and "Vavad.mdb" for
// the length of each operation that needs it.
inline std::unique_ptr<Camada_BaseDados> BaseZenfa;
inline std::unique_ptr<Camada_BaseDados> BaseFotos;

// BaseZenfa and BaseFotos, created on first use.
Camada_BaseDados& baseZenfa();
Camada_BaseDados& baseFotos();

// The error log appends the engine's pending errors of BaseZenfa to every report, and
// ending the program releases BaseZenfa.
void ligarBaseZenfaAoPrograma();

// Start-up's opening of the program folder's databases (CaminhoAplicativo): sets LocalFotos,
// which must exist, and opens the Zenfa database as BaseZenfa with its version checked.
// Every failure is told and ends the program.
void pAbrirBancoZenfa();
