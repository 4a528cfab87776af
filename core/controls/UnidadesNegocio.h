#pragma once

#include "core/controls/EscolhaUnidades.h"
#include "core/platform/Falha.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class Camada_BaseDados;

// The business units a ComboCheckUN offers for a permission kind.
namespace unidades_negocio {

// What follows "FROM " in the statement of the list: every unit for kind 2 (except in the
// invoice window, which has none), the units the current user may use for kinds 3 to 5 (a
// source without rows when none), nothing for any other kind. The concentrator units are
// left out when asked. Database failures reach the caller.
std::optional<QString> fOrigemUnidades(const Camada_BaseDados& base, std::int32_t k,
                                       bool naoMostrarConcentradora, const QString& nomeJanela);

struct LeituraUnidades {
  // One per unit: its code, and code + " - " + description.
  QList<LinhaUnidade> linhas;
  // The rows read before a failure stay.
  std::optional<Falha> falha;
};

// Reads the units with "SELECT DESCRICAO, CODIGO FROM " + source; nothing is read when there is
// no source.
LeituraUnidades fLerUnidades(Camada_BaseDados& base, std::int32_t k, bool naoMostrarConcentradora,
                             const QString& nomeJanela);

}  // namespace unidades_negocio
