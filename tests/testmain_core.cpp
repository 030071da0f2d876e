// Test entry point for modules without windows: one QCoreApplication for the
// whole binary, so timers, sockets and nested loops work in every test.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  // Windows and the platform plugin go offscreen, on a screen large enough
  // not to trip the small-screen warning; a caller may choose otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", CONFIGURATOR_TEST_QPA);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
