#pragma once

#include "core/bridge/PonteAbi.h"

#include <QString>

namespace ponte {

// Raised when the bridge library is missing.
inline constexpr long PonteAusente = 429;
// Raised when the file exists but is no bridge of this program: not a loadable library,
// without the entry point, or of another interface version.
inline constexpr long PonteInvalida = 711;

// "DaRidurire.dll" in the Windows directory, in whatever case the file is named.
QString fCaminhoPonte();

// The bridge's operations, the library loaded on first success and kept for the run.
// Throws Falha PonteAusente or PonteInvalida.
const VavadPonte& biblioteca();

}  // namespace ponte
