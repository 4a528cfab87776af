#pragma once

#include "core/db/jet/Catalogo.h"
#include "core/db/jet/Conexao.h"
#include "core/db/jet/TraducaoSql.h"

// A translated statement prepared on its connection, with its literals and the rules of
// the fields it writes bound.
namespace jet {

// `sql` is the statement's text or its variant with the rowid. A failure quotes the
// caller's text, and a name no table has is counted among the parameters Jet asks for.
Conexao::Comando prepararPronto(Conexao& conexao, Catalogo& catalogo, const SqlPronto& pronto,
                                const QByteArray& sql);

// How many names of the statement are neither fields of its tables nor its own column
// names: the parameters Jet would ask for (at least 1).
int parametrosEsperados(Catalogo& catalogo, const SqlPronto& pronto);

}  // namespace jet
