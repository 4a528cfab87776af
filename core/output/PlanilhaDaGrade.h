#pragma once

#include "core/output/ExportarGrid.h"

// A list as an Excel 97-2003 workbook, laid out as Excel laid out the exported page: rows 1 to
// 3 the heading lines, the table from row 4 (column groups, headings, one row per record) with
// a thin border on every cell, then a blank row and the closing lines. Each visible column
// takes its list's number format: "Standard" and "Currency" (any case) become numbers shown
// "#,##0.00_);(#,##0.00)" 12 characters wide; a date format (holding "/") dates shown
// "dd/mm/yyyy"; a percentage (holding "%") numbers shown "0.00%"; every other column text ("@")
// as the list shows it, as wide as the list shows it.
namespace saida {

inline const QString MensagemLimiteXls =
    "A planilha do Excel 97-2003 comporta no máximo 65.536 linhas e 256 colunas; exporte como "
    "página HTML.";

// Whether the list, with its heading and closing lines, fits one sheet of the format.
bool fCabeNaPlanilha(const Grade& grade, const QStringList& finalizacoes);

// The workbook's bytes. Throws Falha (the limit message) when the list does not fit.
QByteArray fPlanilhaDaGrade(const Grade& grade, const CabecalhoExportacao& cabecalho,
                            const QStringList& finalizacoes);

// Writes the workbook whole or not at all. Throws Falha.
void pGravarPlanilhaDaGrade(const QString& caminho, const Grade& grade,
                            const CabecalhoExportacao& cabecalho, const QStringList& finalizacoes);

}  // namespace saida
