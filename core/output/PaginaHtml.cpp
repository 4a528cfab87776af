/*
 * Builds the export page as a list of lines. fLinhasModelo gives the template with a caption
 * marker and a table marker. fLinhasPagina puts the escaped caption and the table from fTabelaHtml
 * in their place and may replace the ending with the caller's closing lines. pGravarLinhas writes
 * the lines out.
 */
#include "core/output/PaginaHtml.h"

#include "core/files/GravarArquivo.h"

namespace saida {
namespace {

const QString MarcaLegenda = "{SSREPLACE CAPTION}";
const QString MarcaTabela =
    "{SSREPLACE TABLE GRPHEAD COLHEAD DATA B U EM STRIKE SIZE COLOR BGCOLOR ALIGN LEVELS}";

QString alinhamento(Alinhamento a) {
  switch (a) {
    case AlinharDireita: return "RIGHT";
    case AlinharCentro: return "CENTER";
    default: return "LEFT";
  }
}

// These are the template's ending lines; they are dropped when closing lines follow the table, and
// the page is closed again after those lines.
bool fimDaPagina(const QString& linha) {
  return linha.contains("</BODY>") || linha.contains("</HTML>") || linha.contains("</FONT></FONT>");
}

}  // namespace

QString fLinhaCabecalho(const QString& filial, const QString& versao, const QDateTime& agora) {
  return filial + "  - Zenfa - Gestão Comercial Versão " + versao +
         agora.toString(" - dd/MM/yyyy - HH:mm") + "<BR>";
}

QStringList fLinhasModelo(const QString& cabecalho, const QString& tituloJanela) {
  return {"<HTML>",
          "<BODY>",
          "<FONT FACE=\"MS Sans Serif\" SIZE=\"1\">",
          cabecalho,
          tituloJanela + " [" + MarcaLegenda + "]<BR>",
          "<BR>",
          MarcaTabela,
          "</FONT></FONT>",
          "</BODY>",
          "</HTML>"};
}

QString fEscaparHtml(const QString& texto) { return texto.toHtmlEscaped(); }

QString fTabelaHtml(const Grade& grade) {
  const QList<int> colunas = fColunasVisiveis(grade);
  QString html = "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=2>\n";
  if (grade.Groups() > 0) {
    html += "<TR>";
    for (int g = 0; g < grade.Groups(); ++g) {
      const GrupoColunas grupo = grade.Group(g);
      int visiveis = 0;
      // The span counts only visible columns: a group of three with one hidden gets COLSPAN=2, and
      // a group with none visible gets no cell.
      for (int c : grupo.colunas) visiveis += colunas.contains(c) ? 1 : 0;
      if (visiveis == 0) continue;
      html += QString("<TH COLSPAN=%1 ALIGN=CENTER>%2</TH>")
                  .arg(visiveis)
                  .arg(fEscaparHtml(grupo.Caption));
    }
    html += "</TR>\n";
  }
  html += "<TR>";
  for (int c : colunas)
    html += "<TH ALIGN=" + alinhamento(grade.Alignment(c)) + ">" +
            fEscaparHtml(grade.ColumnCaption(c)) + "</TH>";
  html += "</TR>\n";
  for (long linha = 0; linha < grade.Rows(); ++linha) {
    html += "<TR>";
    for (int c : colunas) {
      const QString texto = grade.CellText(c, linha);
      html += "<TD ALIGN=" + alinhamento(grade.Alignment(c)) + ">" +
              (texto.isEmpty() ? QString("&nbsp;") : fEscaparHtml(texto)) + "</TD>";
    }
    html += "</TR>\n";
  }
  return html + "</TABLE>";
}

QStringList fLinhasPagina(const QStringList& modelo, const Grade& grade,
                          const QStringList& finalizacoes) {
  QStringList pagina;
  for (QString linha : modelo) {
    linha.replace(MarcaLegenda, fEscaparHtml(grade.Caption()));
    // The table is built only for the line holding the marker, not once per template line.
    if (linha.contains(MarcaTabela)) linha.replace(MarcaTabela, fTabelaHtml(grade));
    pagina << linha;
  }
  // With one closing line or none, the template's ending stays; two, such as a total line and an
  // empty one, rebuild it.
  if (finalizacoes.size() <= 1) return pagina;
  pagina.removeIf(fimDaPagina);
  pagina << "<BR>";
  for (const QString& final : finalizacoes) pagina << fEscaparHtml(final) + "<BR>";
  // One </FONT> matches the single FONT tag the template opened.
  pagina << "</FONT>"
         << "</BODY>"
         << "</HTML>";
  return pagina;
}

void pGravarLinhas(const QString& caminho, const QStringList& linhas) {
  // Every line, the last one too, ends with "\n".
  QByteArray conteudo("\xEF\xBB\xBF");
  for (const QString& linha : linhas) conteudo += (linha + "\n").toUtf8();
  mod_Arquivos::pGravarArquivoInteiro(caminho, conteudo);
}

}  // namespace saida
