#pragma once

// Fills NomeFilial, the company branch that exports and reports name in their headings: the
// business unit's description and, where business units are used, " Loja: " and its number
// in two digits. Failures of the configuration reach the caller; a database without the
// business units' table gives an empty name, and the log says why.
void pCarregarNomeFilial();
