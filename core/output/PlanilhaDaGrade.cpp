/*
 * Turns a list into Excel 97-2003 bytes through PlanilhaXls. Each visible column's number format
 * picks a kind that fixes its Excel format and width. Cells then go in strictly row by row and
 * left to right, as PlanilhaXls demands: heading lines, group row, headings, records and closing
 * lines. fCabeNaPlanilha counts those same rows first, so an oversized list is refused before any
 * cell is written.
 */
#include "core/output/PlanilhaDaGrade.h"

#include "core/db/jet/TiposJet.h"
#include "core/files/GravarArquivo.h"
#include "core/output/PlanilhaXls.h"
#include "core/platform/ErrosSistema.h"
#include "core/platform/Twips.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace saida {
namespace {

// Rows before the table: the heading line, the window's title, a blank line.
constexpr int LinhasAntes = 3;

enum class TipoColuna { Valor, Data, Percentual, Texto };

// The checks run in this order, so a format holding both '/' and '%' counts as a date.
TipoColuna tipoDe(const QString& formato) {
  const QString maiusculas = formato.toUpper();
  if (maiusculas == "STANDARD" || maiusculas == "CURRENCY") return TipoColuna::Valor;
  if (formato.contains('/')) return TipoColuna::Data;
  if (formato.contains('%')) return TipoColuna::Percentual;
  return TipoColuna::Texto;
}

QString formatoExcel(TipoColuna tipo) {
  switch (tipo) {
    case TipoColuna::Valor: return "#,##0.00_);(#,##0.00)";
    case TipoColuna::Data: return "dd/mm/yyyy";
    case TipoColuna::Percentual: return "0.00%";
    default: return "@";
  }
}

// A column as wide as the list shows it: Excel counts characters of seven pixels, plus five
// pixels of padding.
double largura(const Grade& grade, int coluna, TipoColuna tipo) {
  if (tipo == TipoColuna::Valor) return 12;
  const int pixels = twips::paraPixels(grade.Width(coluna), 96.0);
  // The list's width is taken in pixels at 96 dpi, and widths under 12 pixels clamp to one
  // character; for example, 75 pixels give (75-5)/7 = 10.
  return std::clamp((pixels - 5) / 7.0, 1.0, 255.0);
}

// The page's text of a heading line: its tags removed.
QString semMarcas(QString linha) {
  static const QRegularExpression marca("<[^>]*>");
  return linha.remove(marca);
}

// The cell's number, when the column shows numbers and the cell holds one.
std::optional<double> numeroDe(const dao::Valor& valor, TipoColuna tipo) {
  // Text columns and empty cells fall back to the cell's shown text.
  if (tipo == TipoColuna::Texto || !valor.isValid() || valor.isNull()) return std::nullopt;
  // Dates become serial numbers, which a date column's format shows as dates.
  if (valor.metaType().id() == QMetaType::QDateTime) return jet::paraSerialOle(valor.toDateTime());
  if (valor.metaType().id() == QMetaType::QString || valor.metaType().id() == QMetaType::QByteArray)
    return std::nullopt;
  bool ok = false;
  const double numero = valor.toDouble(&ok);
  // NaN or infinity falls back to text, because PlanilhaXls::numero throws on them.
  return ok && std::isfinite(numero) ? std::optional<double>(numero) : std::nullopt;
}

}  // namespace

bool fCabeNaPlanilha(const Grade& grade, const QStringList& finalizacoes) {
  // Two or more closing lines take a blank row plus one row each, so two lines give 3 rows.
  const long finais = finalizacoes.size() > 1 ? 1 + finalizacoes.size() : 0;
  // Example: no groups, one heading line, 100 records and two closing lines give 3+0+1+100+3 = 107
  // rows.
  const long linhas =
      LinhasAntes + (grade.Groups() > 0 ? 1 : 0) + grade.HeadLines() + grade.Rows() + finais;
  return linhas <= PlanilhaXls::MaxLinhas &&
         fColunasVisiveis(grade).size() <= PlanilhaXls::MaxColunas;
}

QByteArray fPlanilhaDaGrade(const Grade& grade, const CabecalhoExportacao& cabecalho,
                            const QStringList& finalizacoes) {
  if (!fCabeNaPlanilha(grade, finalizacoes)) throw Falha(erros::ChamadaInvalida, MensagemLimiteXls);
  const QList<int> colunas = fColunasVisiveis(grade);
  std::vector<TipoColuna> tipos;
  PlanilhaXls planilha("Plan1");
  for (int i = 0; i < colunas.size(); ++i) {
    tipos.push_back(tipoDe(grade.NumberFormat(colunas[i])));
    planilha.definirColuna(i, largura(grade, colunas[i], tipos.back()),
                           {formatoExcel(tipos.back()), false, false});
  }

  planilha.texto(0, 0, semMarcas(cabecalho.cabecalho));
  planilha.texto(1, 0, cabecalho.tituloJanela + " [" + grade.Caption() + "]");
  int linha = LinhasAntes;
  const EstiloXls titulo{"@", true, true};
  if (grade.Groups() > 0) {
    for (int i = 0; i < colunas.size(); ++i) {
      QString caption;
      for (int g = 0; g < grade.Groups(); ++g)
        if (grade.Group(g).colunas.value(0, -1) == colunas[i]) caption = grade.Group(g).Caption;
      planilha.texto(linha, i, caption, titulo);
    }
    ++linha;
  }
  for (int i = 0; i < colunas.size(); ++i)
    planilha.texto(linha, i, grade.ColumnCaption(colunas[i]), titulo);
  ++linha;
  for (long registro = 0; registro < grade.Rows(); ++registro, ++linha) {
    for (int i = 0; i < colunas.size(); ++i) {
      const EstiloXls estilo{formatoExcel(tipos[std::size_t(i)]), true, false};
      const int c = colunas[i];
      // A number goes in as a number cell in the column's format, and anything else goes in as the
      // text the grid shows.
      if (const auto numero = numeroDe(grade.CellValue(c, registro), tipos[std::size_t(i)]))
        planilha.numero(linha, i, *numero, estilo);
      else
        planilha.texto(linha, i, grade.CellText(c, registro), estilo);
    }
  }
  if (finalizacoes.size() > 1) {
    ++linha;
    for (const QString& final : finalizacoes) planilha.texto(linha++, 0, final);
  }
  return planilha.gravar();
}

void pGravarPlanilhaDaGrade(const QString& caminho, const Grade& grade,
                            const CabecalhoExportacao& cabecalho, const QStringList& finalizacoes) {
  mod_Arquivos::pGravarArquivoInteiro(caminho, fPlanilhaDaGrade(grade, cabecalho, finalizacoes));
}

}  // namespace saida
