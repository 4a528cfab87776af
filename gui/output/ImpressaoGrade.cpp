#include "gui/output/ImpressaoGrade.h"

#include "core/output/ClassPrinter.h"
#include "core/output/Finalizacoes.h"
#include "core/output/ImprimirGrade.h"
#include "gui/output/frm_Ope_Impressao.h"

#include <QWidget>

void imprimirLista(QWidget& janela, const saida::Grade& grade, const QString& nome) {
  // No separator line, the orientation to choose, and the PDF printer offered.
  if (!MostrarDialogoImpressao(true, false, true)) return;
  Finalizacoes = QStringList{QString(), QString()};
  ImpressoraDoPrograma().Nome = nome;
  saida::ImprimirGrade(grade, janela.windowTitle());
}
