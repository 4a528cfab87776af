#pragma once

#include <QString>

class ComboDuasColunas;
class QWidget;

// The routines of mod_Cust_Modulo that work on controls.
namespace mod_Cust_Modulo {

// Fills the combo with "SELECT vCampoTexto, vCampoCodigo FROM vOrigem" of BaseZenfa
// (vOrigem: a table, with an optional WHERE clause); without a code field only the texts.
// A first line, when given, comes first as " (text)" with the code -1, and is chosen. A
// failure is reported and leaves the rows read until then.
void pCarregarLista(ComboDuasColunas& vCombo, const QString& vOrigem, const QString& vCampoTexto,
                    const QString& vCampoCodigo, const QString& vTitulo,
                    const QString& vPrimeiraLinha);

// Gives the control the focus when it exists, is visible and is enabled.
void DarFoco(QWidget* vControle);

}  // namespace mod_Cust_Modulo
