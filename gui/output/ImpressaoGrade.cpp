#include "gui/output/ImpressaoGrade.h"

#include "core/output/ClassPrinter.h"
#include "core/output/Finalizacoes.h"
#include "core/output/ImprimirGrade.h"
#include "gui/output/frm_Ope_Impressao.h"

#include <QString>
#include <QWidget>

void ImpressaoGrade::imprimir(QWidget& janela, const saida::Grade& grade, const QString& nome) {
  // No separator line, the orientation to choose, and the PDF printer offered.
  if (!MostrarDialogoImpressao(true, false, true)) return;
  Finalizacoes = QStringList{QString(), QString()};
  ImpressoraDoPrograma().Nome = nome;
  saida::ImprimirGrade(grade, janela.windowTitle());
}

namespace {
std::unique_ptr<ImpressaoGrade>& instalada() {
  static std::unique_ptr<ImpressaoGrade> impressao = std::make_unique<ImpressaoGrade>();
  return impressao;
}
}  // namespace

ImpressaoGrade& impressaoGrade() { return *instalada(); }

std::unique_ptr<ImpressaoGrade> instalarImpressaoGrade(std::unique_ptr<ImpressaoGrade> nova) {
  std::unique_ptr<ImpressaoGrade> anterior = std::move(instalada());
  instalada() = nova ? std::move(nova) : std::make_unique<ImpressaoGrade>();
  return anterior;
}
