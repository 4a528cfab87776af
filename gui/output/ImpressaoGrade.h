#pragma once

#include "core/output/GradeRecordset.h"

#include <QString>

#include <initializer_list>

class QObject;
class QWidget;

// What "&Imprimir" of a list window does: the print dialog, and the report of the list,
// titled by the window's caption, when the user confirms it; `nome` names the document. The
// report reads its own copy of the list's rows; while it prints, the controls `ocupados` are
// off and closing the window asks whether to cancel it. Nothing happens while another report
// is printing.
void imprimirLista(QWidget& janela, saida::GradeRecordset grade, const QString& nome,
                   std::initializer_list<QObject*> ocupados);
