#pragma once

#include <QString>

// Whether a file's maker (the CompanyName of its version record) is one of the accepted
// makers of the setting FABRICANTES_ACEITOS, compared trimmed and in capitals. A downloaded
// file without a maker counts as the suite's own; a backup copy needs a named maker.
bool fFabricanteAceito(const QString& companyName, bool semNomeAceito);
