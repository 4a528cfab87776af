/*
 * Formats quantities, trims text to a printed width, and prints a page's heading lines on a
 * ClassPrinter. The heading sets its font before measuring, so the right-aligned program line is
 * measured in the font it is printed in.
 */
#include "core/output/RotinasImpressao.h"

#include "core/db/jet/FormatoJet.h"
#include "core/output/ClassPrinter.h"
#include "core/platform/EstadoPrograma.h"
#include "core/platform/Plataforma.h"
#include "core/platform/Versao.h"

#include <cmath>

namespace saida {

QString FormatarQuantidade(double valor) {
  // Rounding to thousandths only chooses the mask: 2.0004 rounds to 2.000, which is whole, so the
  // integer mask is used. The unrounded value is what gets formatted.
  const double arredondado = std::round(valor * 1000) / 1000;
  const bool inteiro = arredondado == std::floor(arredondado);
  return jet::formatar(valor, inteiro ? u"###,###,##0" : u"###,###,##0.000").value_or(QString());
}

// Measures with the program's printer, not a passed one. Trims the caller's string in place, one
// character at a time, and stops once it is empty.
QString AjustarTextoLargura(QString& texto, double largura) {
  ClassPrinter& impressora = ImpressoraDoPrograma();
  while (!texto.isEmpty() && impressora.TextWidth(texto) > largura) texto.chop(1);
  return texto;
}

void ImprimirTopoPagina(ClassPrinter& p, const QString& titulo, int pagina, long /*paginas*/,
                        bool dadosEmpresa) {
  if (p.FontSize() != 10) p.setFontSize(10);
  if (p.FontName() != "Times New Roman") p.setFontName("Times New Roman");
  if (p.FontBold()) p.setFontBold(false);
  if (!NomeFilial.trimmed().isEmpty()) p.Imprimir(NomeFilial, dadosEmpresa);
  const QString versao =
      QString("Versão %1.%2.%3").arg(versao::Major).arg(versao::Minor).arg(versao::Revisao);
  const QString linha = "Zenfa - Gestão Comercial " + versao +
                        plataforma::atual().agora().toString(" - dd/MM/yy - HH:mm - ") + "Pág. " +
                        jet::formatar(double(pagina), u"#,##0").value_or(QString());
  // Starts the line at its own measured width from the right edge, so it ends at the margin.
  p.setCurrentX(p.ScaleWidth() - p.TextWidth(linha));
  p.Imprimir(linha);
  if (!titulo.trimmed().isEmpty()) p.Imprimir(titulo);
  p.Linha(0, p.CurrentY(), p.ScaleWidth(), p.CurrentY());
  p.Imprimir();
}

}  // namespace saida
