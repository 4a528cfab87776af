#pragma once

#include "core/output/GradeRecordset.h"

// Sorting a list by one of its columns and narrowing it to the values of its selected rows,
// both by a new recordset opened from the one it shows (pOrdenarGrid, pFiltrarGrid).
namespace saida {

inline constexpr bool Crescente = true;
inline constexpr bool Decrescente = false;

// What the list's caption gains when it is filtered.
inline constexpr char MarcaFiltrado[] = "(FILTRADO)";

// Sorts the list by column `coluna`. False, with the list as it was, when the engine refused.
bool pOrdenarGrid(GradeRecordset& grade, int coluna, bool vCrescente);

// The condition that keeps the rows whose field `campo` (of type `tipo`) holds one of
// `valores`, the selected rows' values in the order of selection: texts quoted (an apostrophe
// inside doubled, each text once), dates as their serial numbers, other values as numbers;
// an empty value asks for nulls too. Blank when there is nothing to keep.
QString fCondicaoFiltro(const QString& campo, int tipo, const QList<dao::Valor>& valores);

// Keeps the rows whose columns `colunas` (one to four) hold the values of the selected rows
// `linhas`, and marks the caption. Nothing happens without a selected row. False, with the
// list as it was, when the engine refused.
bool pFiltrarGrid(GradeRecordset& grade, const QList<long>& linhas, const QList<int>& colunas);

}  // namespace saida
