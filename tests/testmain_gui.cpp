// Test entry point for window tests (offscreen platform, set by ctest).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Windows and the platform plugin go offscreen, on a screen large enough
  // not to trip the small-screen warning; a caller may choose otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", CONFIGURATOR_TEST_QPA);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
