#include "gui/look/FonteInterface.h"
#include "gui/look/VisualTema.h"
#include "gui/look/frm_Deposito_Menu.h"
#include "gui/output/ImpressoraQt.h"

#include <QApplication>

#include <gtest/gtest.h>

// The windows' test programs run offscreen on QApplication, with the fonts the program gives
// its windows.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacao(argc, argv);
  pMapearFonteInterface();
  visual::pInstalarEstiloPrograma();
  instalarJanelasDaPonte();
  instalarImpressoraDoSistema();
  return RUN_ALL_TESTS();
}
