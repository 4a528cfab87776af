#pragma once

#include <QString>

// The windows are laid out in twips for "Segoe UI" 8, a Windows font. Where it is missing,
// PT Sans draws it: the same x-height and cap height and a little narrower, so captions keep
// to their controls (fontconfig's own pick, DejaVu Sans, is 15% wider).
inline const QString FonteProjeto = QStringLiteral("Segoe UI");
inline const QString FonteSubstituta = QStringLiteral("PT Sans");

// Every QFont of family `fonte` is drawn in `substituta` when `substituta` is installed and
// `fonte` is not; otherwise nothing changes. Returns whether it mapped. Needs the application
// object.
bool pMapearFonte(const QString& fonte, const QString& substituta);

// FonteProjeto drawn in FonteSubstituta, and the interface font the application's own, so that
// every window starts in the font it was designed for; called once, right after the
// QApplication is made.
void pMapearFonteInterface();
