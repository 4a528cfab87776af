#pragma once

#include <QString>

class ClassPrinter;

// Small routines of the printed reports.
namespace saida {

// "###,###,##0" when the number, rounded to three decimals, is whole, else "###,###,##0.000".
QString FormatarQuantidade(double valor);

// Cuts characters from the end of the text until its width on the program's printer object is
// not above `largura`; returns the text.
QString AjustarTextoLargura(QString& texto, double largura);

// The first lines of a page: the company branch (with its address and tax lines when
// `dadosEmpresa`), the program line with date, time and page number at the right, the title,
// a rule and an empty line. The page count is not printed.
void ImprimirTopoPagina(ClassPrinter& impressora, const QString& titulo, int pagina, long paginas,
                        bool dadosEmpresa);

}  // namespace saida
