#include "gui/output/ImpressaoGrade.h"

#include "core/errors/EstadoImpressao.h"
#include "core/output/ClassPrinter.h"
#include "core/output/Finalizacoes.h"
#include "core/output/ImprimirGrade.h"
#include "gui/controls/TrabalhoEmAndamento.h"
#include "gui/output/frm_Ope_Impressao.h"

#include <QWidget>

void imprimirLista(QWidget& janela, saida::GradeRecordset grade, const QString& nome,
                   std::initializer_list<QObject*> ocupados) {
  // The dialog would give the shared printer a new device under the running report.
  if (ImpressaoEmAndamento) return;
  // No separator line, the orientation to choose, and the PDF printer offered.
  if (!MostrarDialogoImpressao(true, false, true)) return;
  TrabalhoEmAndamento impressao(janela, "A impressão", [] { ImpressaoCancelada = true; });
  impressao.desativar(ocupados);
  Finalizacoes = QStringList{QString(), QString()};
  ImpressoraDoPrograma().Nome = nome;
  saida::ImprimirGrade(grade, janela.windowTitle());
}
