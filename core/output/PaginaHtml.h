#pragma once

#include "core/output/Grade.h"

#include <QDateTime>

// The web page of a list: the export template's lines with the list's table in place of the
// table marker, and the caller's closing lines after it.
namespace saida {

// The heading the template gives every export: the company branch, the system and its
// version, and the moment ("Loja 1  - Zenfa - Gestão Comercial Versão 11.1.1 - 13/12/2026 -
// 15:42").
QString fLinhaCabecalho(const QString& filial, const QString& versao, const QDateTime& agora);

// The template's ten lines, each without its line break.
QStringList fLinhasModelo(const QString& cabecalho, const QString& tituloJanela);

// The list as an HTML table: a row of the column groups when it has any, the headings, one
// row per record; visible columns only, in the order shown; text escaped.
QString fTabelaHtml(const Grade& grade);

// The template's lines with the caption marker and the table marker replaced; with closing
// lines (more than one entry in `finalizacoes`) the page's own closing lines give way to a
// break, each closing line with a break, and the page's end.
QStringList fLinhasPagina(const QStringList& modelo, const Grade& grade,
                          const QStringList& finalizacoes);

// HTML text of a value: "<", ">", "&" and quotes escaped.
QString fEscaparHtml(const QString& texto);

// Writes the lines as a UTF-8 file with its byte-order mark, beside the final name first and
// then renamed into place, so an earlier file stays whole when writing fails. Throws Falha.
void pGravarLinhas(const QString& caminho, const QStringList& linhas);

}  // namespace saida
