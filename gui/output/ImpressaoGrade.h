#pragma once

#include <QString>

class QWidget;
namespace saida {
class Grade;
}

// What "&Imprimir" of a list window does: the print dialog for `grade` of `janela`, and the
// report of the list, titled by the window's caption, when the user confirms it; `nome` names
// the document.
void imprimirLista(QWidget& janela, const saida::Grade& grade, const QString& nome);
