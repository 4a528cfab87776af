#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Reading workbooks back with an independent reader: xlrd, of Debian's python3-xlrd.

// Runs a Python script with Debian's own interpreter and gives the JSON object it prints;
// a failure of the script fails the test that asked.
QJsonObject executarPython(const char* script, const QStringList& argumentos);

// What xlrd reads from the workbook file: "abas" (sheet names), "linhas" and "colunas" (the
// sheet's size), "xfs", "larguras" (per column: width in 1/256 characters, cell format,
// hidden), and in "celulas", for each cell asked (row, column), its "tipo" (xlrd's cell type:
// 1 text, 2 number, 6 empty), "valor" (a text up to 200 characters; its SHA-1 in "sha1"),
// "formato" (the number format), "bordas" (left, right, top, bottom line styles) and
// "negrito". Whatever xlrd complains about is in "log".
QJsonObject lerComXlrd(const QString& caminho, const std::vector<std::pair<int, int>>& celulas);
