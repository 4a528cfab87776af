#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs with a Qt application object (offscreen for windows), as the
// program does.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacao(argc, argv);
  return RUN_ALL_TESTS();
}
