#pragma once

#include <QString>

#include <memory>

class QWidget;
namespace saida {
class Grade;
}

// What "&Imprimir" of a list window does: the print dialog and the report of the list, titled
// by the window's caption. Tests install an implementation of their own.
class ImpressaoGrade {
 public:
  virtual ~ImpressaoGrade() = default;
  // The print dialog for `grade` of `janela`, and the report when the user confirms it;
  // `nome` names the document.
  virtual void imprimir(QWidget& janela, const saida::Grade& grade, const QString& nome);
};

ImpressaoGrade& impressaoGrade();
// Installs the printing of lists; returns the previous one.
std::unique_ptr<ImpressaoGrade> instalarImpressaoGrade(std::unique_ptr<ImpressaoGrade> nova);
