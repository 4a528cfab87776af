#pragma once

#include <QString>

#include <functional>
#include <memory>

// The paged report of a list, on the device chosen in the print dialog: each column that
// prints gets a share of the page in proportion to its width, every page starts with the
// header, cells are formatted by their column's format and heading, a thin line may separate
// every few rows, and the closing lines end the report.
namespace saida {

class Grade;

// The progress window of a report; its cancel button sets ImpressaoCancelada.
class ProgressoImpressao {
 public:
  virtual ~ProgressoImpressao() = default;
  // Per cent done (0 to 100) and the caption ("Imprimindo 2/5").
  virtual void atualizar(double valor, const QString& rotulo) = 0;
};
// Opens the progress window for a report; the window library provides it. Without one the
// report runs without a window.
void definirProgressoImpressao(std::function<std::unique_ptr<ProgressoImpressao>()> abrir);

// Prints `grade` on the program's printer object and ends the document: a PDF is offered for
// saving, or saved as `arquivoPdf` when one is given (the batch tool). `tituloJanela` is the
// caption of the list's window. Font sizes below 4 mean 10. A report cancelled by the user or
// by a font that cannot be sized is abandoned: nothing is saved or printed, and the user is
// told so. A device that did not load is refused with its own message before anything runs.
void ImprimirGrade(const Grade& grade, const QString& tituloJanela, short preview = 0,
                   double tamanhoFonte = 0, short tipoRelatorio = 0,
                   const QString& arquivoPdf = {});

// The share of the page of each display position, in per cent with two decimals; 0 for the
// columns that do not print (hidden, or 180 twips wide or less).
struct ColunaRelatorio {
  int indice;  // the column shown at that position
  double parcela;
};
QList<ColunaRelatorio> fTabelaColunas(const Grade& grade);

// A cell as the report prints it.
QString fTextoImpresso(const Grade& grade, int coluna, long linha);

}  // namespace saida
