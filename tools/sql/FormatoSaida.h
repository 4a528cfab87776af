#pragma once

#include "core/db/Dao.h"

#include <QString>

// How vavad-sql writes values, so that a program reading its output can split a line at
// the tabs and tell every value back without ambiguity.
namespace ferramentas {

// NULL for a null value; -1 and 0 for yes/no; numbers in C form with up to 15 significant
// digits (12, 12.5, 1e+15); dates as yyyy-MM-dd, with hh:mm:ss when the time is not
// midnight; text escaped as textoEscapado does; binary as 0x and its bytes in hex.
QString textoDoValor(const dao::Valor& valor);

// Backslash, tab, CR and LF become \\, \t, \r and \n: a field never holds the separator.
QString textoEscapado(const QString& texto);

}  // namespace ferramentas
