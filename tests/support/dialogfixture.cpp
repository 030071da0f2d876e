/*
 * Prepares each window test on isolated folders: SetUp empties the serial map variable, saving any
 * earlier value, and writes a default config.ini. Windows() builds the application and window set
 * on first use, so a test can add adapters to the registry or set the clocks before then. TearDown
 * destroys the windows before the application and then puts the variable back.
 */
#include "support/dialogfixture.h"

#include <QDir>
#include <QTemporaryDir>

#include "state/plankeys.h"

void DialogFixture::SetUp() {
  IsolatedFolders::SetUp();
  // No serial port at all: the start-up scan finds nothing and probes nothing.
  if (qEnvironmentVariableIsSet("CONFIGURATOR_SERIAL_MAP")) oldMap_ = qgetenv("CONFIGURATOR_SERIAL_MAP");
  qputenv("CONFIGURATOR_SERIAL_MAP", "");
  WriteConfig();
}

void DialogFixture::TearDown() {
  // The window set was made over *app, so it goes before the application does.
  windows.reset();
  app.reset();
  // Puts the variable back as SetUp found it: its earlier value when one was saved, otherwise
  // unset, so later tests see the environment unchanged.
  if (oldMap_)
    qputenv("CONFIGURATOR_SERIAL_MAP", *oldMap_);
  else
    qunsetenv("CONFIGURATOR_SERIAL_MAP");
  IsolatedFolders::TearDown();
}

QString DialogFixture::ConfigIni() const { return dataDir() + "/Tamsu Configurator/config/config.ini"; }

void DialogFixture::WriteConfig(const QByteArray& lines) {
  QDir().mkpath(dataDir() + "/Tamsu Configurator/config");
  writeBytes(ConfigIni(), "[config]\r\n" + lines);
}

WindowSet& DialogFixture::Windows() {
  if (!windows) {
    app = std::make_unique<Application>(state, PlanPositionKeys(state));
    WindowSet::Options options;
    options.registry = &registry;
    options.attachedPorts = [] { return QList<AttachedSerialPort>{}; };
    options.splashClock = splashClock;
    options.remoteClock = remoteClock;
    windows = std::make_unique<WindowSet>(state, *app, options);
  }
  return *windows;
}

void DialogFixture::StartUp() {
  Windows();
  app->Main();
}

QStringList RegisteredDialogNames() {
  AppState state;
  QTemporaryDir data;
  state.ConfigFolder = data.path() + u'/';
  FakeUsbRegistry registry;
  Application app(state, PlanPositionKeys(state));
  WindowSet::Options options;
  options.registry = &registry;
  options.attachedPorts = [] { return QList<AttachedSerialPort>{}; };
  const WindowSet windows(state, app, options);
  return windows.DialogNames();
}
