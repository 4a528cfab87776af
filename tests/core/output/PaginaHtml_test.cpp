/*
 * Checks the HTML export from its separate steps up to the whole page. fLinhaCabecalho and
 * fLinhasModelo build the template lines with their placeholders, and fTabelaHtml renders a grid's
 * visible columns as a table. fLinhasPagina fills the template's caption and table placeholders
 * and, when closing lines are given, rewrites the end of the page. The table tests start from the
 * produtos grid and compare whole strings or lists, so any change in spacing, attributes or
 * escaping fails them.
 */
#include "core/output/PaginaHtml.h"
#include "tests/core/output/GradeFixa.h"

#include <gtest/gtest.h>

// The exported web page: the template's lines, the table of the visible columns with its text
// escaped, and the closing lines.
namespace {

// Column 1 is hidden and must drop out of every table. The first description holds each character
// the table escapes. The second row's empty dao::Valor in the price column is rendered as &nbsp;,
// while 1234.5 appears right-aligned as 1.234,50.
GradeFixa produtos() {
  GradeFixa grade;
  grade.colunas = {{"Código", ""},
                   {"Oculta", "", false},
                   {"Descrição", ""},
                   {"Preço", "Standard", true, 1500, saida::AlinharDireita}};
  grade.linhas = {{"001", 1, "Caneta <azul> & \"fina\"", 1234.5},
                  {"002", 2, "Lápis\tn° 2", dao::Valor()}};
  return grade;
}

const QStringList Modelo = {
    "<HTML>",
    "<BODY>",
    "<FONT FACE=\"MS Sans Serif\" SIZE=\"1\">",
    "Loja 1  - Zenfa - Gestão Comercial Versão 11.1.1 - 05/03/2026 - 09:07<BR>",
    "Produtos sem fotos [{SSREPLACE CAPTION}]<BR>",
    "<BR>",
    "{SSREPLACE TABLE GRPHEAD COLHEAD DATA B U EM STRIKE SIZE COLOR "
    "BGCOLOR ALIGN LEVELS}",
    "</FONT></FONT>",
    "</BODY>",
    "</HTML>"};

const QString Tabela =
    "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2>\n"
    "<TR><TH ALIGN=LEFT>Código</TH><TH ALIGN=LEFT>Descrição</TH><TH ALIGN=RIGHT>Preço</TH></TR>\n"
    "<TR><TD ALIGN=LEFT>001</TD><TD ALIGN=LEFT>Caneta &lt;azul&gt; &amp; &quot;fina&quot;</TD>"
    "<TD ALIGN=RIGHT>1.234,50</TD></TR>\n"
    "<TR><TD ALIGN=LEFT>002</TD><TD ALIGN=LEFT>Lápis\tn° 2</TD><TD ALIGN=RIGHT>&nbsp;</TD></TR>\n"
    "</TABLE>";

TEST(PaginaHtml, ModeloLinhaPorLinha) {
  // The seconds are dropped, not rounded: 09:07:59 appears as 09:07 in the template's fourth line.
  const QString cabecalho =
      saida::fLinhaCabecalho("Loja 1", "11.1.1", QDateTime(QDate(2026, 3, 5), QTime(9, 7, 59)));
  EXPECT_EQ(saida::fLinhasModelo(cabecalho, "Produtos sem fotos"), Modelo);
}

TEST(PaginaHtml, TabelaDasColunasVisiveis) { EXPECT_EQ(saida::fTabelaHtml(produtos()), Tabela); }

TEST(PaginaHtml, GruposDeColunasNaPrimeiraLinha) {
  GradeFixa grade = produtos();
  // Group column indexes count hidden columns too: Produto lists columns 0 to 2, but with column 1
  // hidden its COLSPAN is 2.
  grade.grupos = {{"Produto", {0, 1, 2}}, {"Valores", {3}}};
  EXPECT_TRUE(saida::fTabelaHtml(grade).startsWith(
      "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2>\n<TR><TH COLSPAN=2 "
      "ALIGN=CENTER>Produto</TH><TH COLSPAN=1 ALIGN=CENTER>Valores</TH></TR>\n<TR><TH"));
}

TEST(PaginaHtml, SemFinalizacoesAPaginaFicaComoOModelo) {
  GradeFixa grade = produtos();
  grade.caption = "A & B";
  // Index 4 is the caption placeholder and index 6 the table placeholder. The caption is escaped
  // like cell text, and a closing list of one null string leaves every other template line as it
  // was.
  QStringList esperado = Modelo;
  esperado[4] = "Produtos sem fotos [A &amp; B]<BR>";
  esperado[6] = Tabela;
  EXPECT_EQ(saida::fLinhasPagina(Modelo, grade, {QString()}), esperado);
}

TEST(PaginaHtml, FinalizacoesSubstituemOFimDaPagina) {
  const QStringList pagina =
      saida::fLinhasPagina(Modelo, produtos(), {"Produtos na seleção: 12", QString()});
  EXPECT_EQ(pagina.mid(pagina.size() - 6), QStringList({"<BR>", "Produtos na seleção: 12<BR>",
                                                        "<BR>", "</FONT>", "</BODY>", "</HTML>"}));
  // The tail must have no doubled FONT close, and BODY and HTML must each close once after the
  // closing text.
  EXPECT_FALSE(pagina.contains("</FONT></FONT>"));
  EXPECT_EQ(pagina.count("</BODY>"), 1);
  EXPECT_EQ(pagina.count("</HTML>"), 1);
}

TEST(PaginaHtml, SoColunasOcultasDaUmaTabelaSemColunas) {
  GradeFixa grade = produtos();
  for (ColunaFixa& coluna : grade.colunas) coluna.visivel = false;
  // The header row and both data rows remain, each as an empty TR.
  EXPECT_EQ(saida::fTabelaHtml(grade),
            "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2>\n<TR></TR>\n<TR></TR>\n<TR></TR>\n"
            "</TABLE>");
}

}  // namespace
