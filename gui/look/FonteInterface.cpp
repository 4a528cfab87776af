#include "gui/look/FonteInterface.h"

#include "core/look/TemasVisuais.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

bool pMapearFonte(const QString& fonte, const QString& substituta) {
  // The installed families themselves: QFontDatabase::hasFamily would also accept a fontconfig
  // alias. A user who has the real font keeps it; without the stand-in, fontconfig chooses.
  const QStringList instaladas = QFontDatabase::families();
  if (instaladas.contains(fonte, Qt::CaseInsensitive) ||
      !instaladas.contains(substituta, Qt::CaseInsensitive))
    return false;
  QFont::insertSubstitution(fonte, substituta);
  return true;
}

void pMapearFonteInterface() {
  pMapearFonte(FonteProjeto, FonteSubstituta);
  mod_Formulario_Menu::pPadroesFonteInterface();
  QApplication::setFont(
      QFont(mod_Formulario_Menu::FonteInterface, mod_Formulario_Menu::TamanhoFonteInterface));
}
