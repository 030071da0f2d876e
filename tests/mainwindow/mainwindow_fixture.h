#pragma once
// The main window in the process, offscreen, with folders of its own: started
// offline or against the simulated unit on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/fixtures.h"
#include "link/fakeusbregistry.h"
#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "state/plankeys.h"

class MainWindow : public IsolatedFolders {
 protected:
  void SetUp() override {
    IsolatedFolders::SetUp();
    QDir().mkpath(dataDir() + "/Tamsu Configurator/config");
    writeBytes(dataDir() + "/Tamsu Configurator/config/config.ini",
               "[config]\r\nlanguage=eng\r\nlanguageselect=0\r\nsplash=0\r\n");
  }
  void TearDown() override {
    stop();
    IsolatedFolders::TearDown();
  }
  // The configurator, then the unit. A fixture whose cases start again
  // extends it with what a fresh start needs.
  virtual void stop() {
    if (window) window->StopLinks();
    windows.reset();
    window = nullptr;
    app.reset();
    if (unit) {
      unit->terminate();
      unit->waitForFinished(5000);
      unit.reset();
    }
    qunsetenv("CONFIGURATOR_SERIAL_MAP");
  }
  void start(const QString& serialMap = QString()) {
    qputenv("CONFIGURATOR_SERIAL_MAP", serialMap.toUtf8());
    app = std::make_unique<Application>(state, PlanPositionKeys(state));
    WindowSet::Options options;
    options.registry = &registry;
    options.attachedPorts = [] { return QList<AttachedSerialPort>{}; };
    windows = std::make_unique<WindowSet>(state, *app, options);
    window = &windows->Main();
    app->Main();
  }
  // `more`: further unitsim arguments, such as its log or faults.
  void startUnit(const QString& pty, const QString& profile, const QStringList& more = {}) {
    unit = std::make_unique<QProcess>();
    unit->start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim", QStringList{"--pty", pty, "--profile", profile} + more);
    ASSERT_TRUE(unit->waitForStarted(5000));
    ASSERT_TRUE(unit->waitForReadyRead(10000));
    ASSERT_TRUE(unit->readLine().startsWith("ready"));
  }
  // The unit on a pseudo-terminal, then the configurator with it as COM3.
  void startOnUnit(const QString& profile, const QStringList& more = {}) {
    const QString pty = root() + "/unit";
    startUnit(pty, profile, more);
    if (HasFatalFailure()) return;
    start("3=" + pty);
    // The start-up scan gives a unit 200 ms to answer its probe; on a loaded
    // machine the simulated unit can be later than that, and the port is then
    // listed without a unit. The Serial menu opens it, as the user would.
    if (state.SerialPort != 3) {
      ASSERT_EQ(state.PortPresent[2], kTrue);
      window->Action("cmdCOM(3)")->trigger();
    }
  }
  static bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  QString label(const QString& name) const {
    const auto* l = window->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<no %1>").arg(name);
  }

  AppState state;
  std::unique_ptr<Application> app;
  FakeUsbRegistry registry;
  std::unique_ptr<WindowSet> windows;
  frmMain* window = nullptr;
  std::unique_ptr<QProcess> unit;
};
