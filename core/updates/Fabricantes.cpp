/*
 * Compares a maker name with the semicolon-separated list of the FabricantesAceitos setting,
 * ignoring surrounding spaces and case; blank items never match.
 */
#include "core/updates/Fabricantes.h"

#include "core/platform/ConfiguracaoPrograma.h"

#include <QStringList>

bool fFabricanteAceito(const QString& companyName, bool semNomeAceito) {
  const QString nome = companyName.trimmed().toUpper();
  if (nome.isEmpty()) return semNomeAceito;
  const QStringList aceitos =
      configuracao::ler(configuracao::FabricantesAceitos).value_or(QString()).split(';');
  for (const QString& aceito : aceitos)
    if (!aceito.trimmed().isEmpty() && aceito.trimmed().toUpper() == nome) return true;
  return false;
}
