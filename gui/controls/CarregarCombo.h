#pragma once

#include <QString>

class Camada_BaseDados;
class ComboDuasColunas;

// pCarregarCombo: fills the combo with "SELECT vCampo1[, vCampo2] FROM vTabela" of the
// database given, under the hourglass. A first row vPadrao (code -1) comes first and is
// chosen; a statement with its own ORDER BY turns the combo's sorting off. A failure is
// reported with vMensagem naming the list, and leaves the rows read until then. Returns the
// longest text read while the Zenfa database is open. Nothing happens when vTabela is empty.
QString pCarregarCombo(Camada_BaseDados& base, ComboDuasColunas& vObjeto, const QString& vTabela,
                       const QString& vCampo1, const QString& vCampo2, const QString& vMensagem,
                       const QString& vPadrao, bool vFormatarStandart, bool vPrimeiraSemParenteses);
