#pragma once
// A configurator run for window tests: its own folders, a fresh state, the
// test doubles of the platform, a registry of no adapters, no serial port,
// and every window of the window set, offscreen. StartUp() runs start-up as
// the program does (settings read, windows loaded, ports scanned, main window
// shown).
#include <QByteArray>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/application.h"
#include "app/fixtures.h"
#include "link/fakeusbregistry.h"
#include "program/windowset.h"
#include "state/appstate.h"

class DialogFixture : public IsolatedFolders {
 protected:
  void SetUp() override;
  void TearDown() override;

  // config.ini before start-up: the [config] lines given (language and the
  // two start-up windows by default).
  void WriteConfig(const QByteArray& lines = "language=eng\r\nlanguageselect=0\r\nsplash=0\r\n");
  // Makes the window set (when not made yet) and runs start-up.
  void StartUp();
  WindowSet& Windows();
  QString ConfigIni() const;

  AppState state;
  std::unique_ptr<Application> app;
  std::unique_ptr<WindowSet> windows;
  // No adapter unless a test adds one.
  FakeUsbRegistry registry;
  // The splash window's clock, when a test sets one before the windows are made.
  WaitClock* splashClock = nullptr;
  // The remote-server dialog's clock, likewise.
  WaitClock* remoteClock = nullptr;

 private:
  std::optional<QByteArray> oldMap_;
};

// The names of the modal dialogs a window set registers, read from a window
// set made for the purpose (for value-parameterised tests over every dialog).
QStringList RegisteredDialogNames();
