#include <gtest/gtest.h>

// Each test program runs with the Qt application object its layer needs: the logic without
// windows on QCoreApplication (QGuiApplication where images or fonts are drawn), always
// offscreen. The windows' programs have their own main (tests/gui/main_janelas.cpp).
#if defined(VAVAD_TESTES_IMAGENS)
#include <QGuiApplication>
using Aplicacao = QGuiApplication;
#else
#include <QCoreApplication>
using Aplicacao = QCoreApplication;
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Aplicacao aplicacao(argc, argv);
  return RUN_ALL_TESTS();
}
