#pragma once

#include <QString>

class QWidget;

namespace mod_SelecionarPasta {

// The system's folder browser, opened on PastaFotos: the folder chosen, with a separator at
// its end, or "" when the user cancels.
QString fSelecionarPasta(QWidget* vDono, const QString& vTitulo);

}  // namespace mod_SelecionarPasta
