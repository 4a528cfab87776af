#include <gtest/gtest.h>

// Each test program runs with the Qt application object its layer needs: the logic without
// windows on QCoreApplication (QGuiApplication where images or fonts are drawn), the windows on
// QApplication, always offscreen.
#if defined(VAVAD_TESTES_JANELAS)
#include <QApplication>
using Aplicacao = QApplication;
#elif defined(VAVAD_TESTES_IMAGENS)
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
