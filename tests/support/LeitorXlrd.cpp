/*
 * Reads a workbook back through an xlrd script run by /usr/bin/python3, so the program's
 * spreadsheet output is checked by another implementation. lerComXlrd encodes the wanted cells as
 * a JSON array of [row, column] pairs, passes it with the path as the script's arguments, and
 * returns the single JSON object the script prints. A nonzero exit or unparsable output is
 * recorded as a test failure, and an empty object comes back.
 */
#include "tests/support/LeitorXlrd.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// formatting_info=True makes xlrd fill xf_list, font_list, format_map and colinfo_map; its
// warnings go to the log buffer, so stdout carries only the JSON. Bold counts only when the bold
// flag and weight 700 agree.
const char* const LeituraXlrd = R"(
import hashlib, io, json, math, sys, xlrd
log = io.StringIO()
livro = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=log)
aba = livro.sheet_by_index(0)
def celula(linha, coluna):
    c = aba.cell(linha, coluna)
    xf = livro.xf_list[c.xf_index]
    fonte = livro.font_list[xf.font_index]
    b = xf.border
    r = {"tipo": c.ctype, "xf": c.xf_index, "chave": xf.format_key,
         "formato": livro.format_map[xf.format_key].format_str,
         "bordas": [b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style],
         "negrito": fonte.bold == 1 and fonte.weight == 700}
    if c.ctype == xlrd.XL_CELL_TEXT:
        r["sha1"] = hashlib.sha1(c.value.encode("utf-16-le")).hexdigest()
        if len(c.value) <= 200:
            r["valor"] = c.value
    else:
        r["valor"] = c.value
    if c.ctype == xlrd.XL_CELL_NUMBER:
        r["negativo"] = math.copysign(1.0, c.value) < 0  # JSON readers may drop the sign of -0.0
    return r
print(json.dumps({
    "abas": livro.sheet_names(), "linhas": aba.nrows, "colunas": aba.ncols,
    "xfs": len(livro.xf_list),
    "larguras": {str(c): [i.width, i.xf_index, i.hidden] for c, i in aba.colinfo_map.items()},
    "celulas": [celula(l, c) for l, c in json.loads(sys.argv[2])],
    "log": log.getvalue()}))
)";

}  // namespace

QJsonObject executarPython(const char* script, const QStringList& argumentos) {
  QProcess processo;
  processo.start("/usr/bin/python3", QStringList{"-c", script} + argumentos);
  // No time limit: -1 waits until the interpreter exits.
  processo.waitForFinished(-1);
  EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
  QJsonParseError erro;
  const QJsonDocument json = QJsonDocument::fromJson(processo.readAllStandardOutput(), &erro);
  EXPECT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
  return json.object();
}

QJsonObject lerComXlrd(const QString& caminho, const std::vector<std::pair<int, int>>& celulas) {
  QJsonArray pedidas;
  // E.g. cells {(0,0),(2,1)} become the indented JSON text of [[0,0],[2,1]], which the script
  // decodes with json.loads.
  for (const auto& [linha, coluna] : celulas) pedidas.append(QJsonArray{linha, coluna});
  return executarPython(LeituraXlrd, {caminho, QString::fromUtf8(QJsonDocument(pedidas).toJson())});
}
