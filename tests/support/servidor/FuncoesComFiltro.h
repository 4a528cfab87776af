#pragma once

#include "core/db/odbc/FuncoesOdbc.h"

namespace servidor_teste {

// The driver manager's function table with the stand-in server's filter in it, for a
// server engine in the test's own process.
const odbc::FuncoesOdbc& funcoesComFiltro();

}  // namespace servidor_teste
