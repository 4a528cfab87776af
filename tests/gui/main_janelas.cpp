#include "gui/look/FonteInterface.h"
#include "gui/look/VisualTema.h"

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
  return RUN_ALL_TESTS();
}
