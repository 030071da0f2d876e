// The Reset Serial Port dialog and the main window's command around it,
// offscreen: the dialog's set-up and its "Unknown" state, what is reported
// after it, the scan and Serial menu that follow whatever the outcome, and a
// simulated unit reached as COM5 found as COM8 after the move.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "app/application.h"
#include "app/fixtures.h"
#include "app/inifile.h"
#include "link/fakeusbregistry.h"
#include "link/usbserialrenumber.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmresetserialport.h"
#include "mainwindow/resetserialport.h"
#include "program/windowset.h"
#include "state/plankeys.h"
#include "ui/widgets/keyedstatusbar.h"
#include "support/filesizelimit.h"

namespace {

// The adapter's device id. Each registry the tests write uses it three ways: as the value of
// UsbAdapterDeviceId, as a key under [adapters] giving the adapter's device node, and in the
// section name "adapter <id>" that holds its port name.
const QString kId = QStringLiteral("VID_0403+PID_6001+TMX00042");

// Each case gets its own configurator and config folder, plus zero or more unitsim processes on
// pseudo-terminals. The registry is one of three: the file in the config folder, a FakeUsbRegistry
// the case passes in, or whatever WindowSet picks by default.
class ResetSerialPort : public IsolatedFolders {
 protected:
  void SetUp() override {
    IsolatedFolders::SetUp();
    // The explicit map would bypass the registry.
    if (qEnvironmentVariableIsSet("CONFIGURATOR_SERIAL_MAP")) oldMap_ = qgetenv("CONFIGURATOR_SERIAL_MAP");
    qunsetenv("CONFIGURATOR_SERIAL_MAP");
    QDir().mkpath(configDir());
    // The same config.ini as the main-window fixture, with English as the language, so the
    // captions and box texts below are the English ones.
    writeBytes(configDir() + "/config.ini", "[config]\r\nlanguage=eng\r\nlanguageselect=0\r\nsplash=0\r\n");
  }
  void TearDown() override {
    // The pointers are cleared in dependency order. The command pointer points into the window
    // set, the links stop before their windows go, and the windows go before the Application they
    // were built on. The units are stopped only once the configurator is gone.
    command = nullptr;
    if (window) window->StopLinks();
    windows.reset();
    window = nullptr;
    app.reset();
    // Each unit gets up to five seconds to end. The processes themselves are freed with the
    // fixture.
    for (auto& unit : units_) {
      unit->terminate();
      unit->waitForFinished(5000);
    }
    // A variable that was unset before SetUp stays unset, as SetUp left it.
    if (oldMap_) qputenv("CONFIGURATOR_SERIAL_MAP", *oldMap_);
    IsolatedFolders::TearDown();
  }

  // The same folder the main-window fixture writes config.ini to.
  QString configDir() const { return dataDir() + "/Tamsu Configurator/config"; }
  // The file FileUsbSerialRegistry keeps when no other registry is given. registryValue reads it
  // back, and the last plain case checks that the program's default registry uses this same path.
  QString registryFile() const { return configDir() + "/usbserial.ini"; }

  // The configurator started with the registry given, or the one in its
  // config folder; the machine's serial ports are `systemPorts`.
  void start(UsbSerialRegistry* registry = nullptr, bool programDefaults = false) {
    app = std::make_unique<Application>(state, PlanPositionKeys(state));
    WindowSet::Options options;
    // With programDefaults the options are left empty, so WindowSet chooses its own registry and
    // attached-port source.
    if (!programDefaults) {
      if (!registry) {
        // The lambda reads state.ConfigFolder on each call, so the file follows whatever folder
        // the Application settles on, not one fixed before it starts.
        fileRegistry_ = std::make_unique<FileUsbSerialRegistry>([this] { return state.ConfigFolder; });
        registry = fileRegistry_.get();
      }
      options.registry = registry;
      // The attached-port source reports nothing.
      options.attachedPorts = [] { return QList<AttachedSerialPort>{}; };
    }
    windows = std::make_unique<WindowSet>(state, *app, options);
    window = &windows->Main();
    command = &windows->ResetSerialPort();
    // systemPorts is read through `this` on every scan, so a case can fill it after start() and
    // only the later scans see the port.
    window->RS232().portMap().setSystemSource([this] { return systemPorts; });
    // Main() runs last, so the start-up scan already uses the registry and the system-port source
    // set above.
    app->Main();
  }
  void startUnit(const QString& pty, const QString& log) {
    // The vector keeps every unit alive until TearDown, so one case can start more than one.
    units_.push_back(std::make_unique<QProcess>());
    QProcess& unit = *units_.back();
    // The unit writes its log to `log`, which receivedCount reads.
    unit.start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim", {"--pty", pty, "--log", log});
    ASSERT_TRUE(unit.waitForStarted(5000));
    // The unit's first line of output must start with "ready" before any case opens the
    // pseudo-terminal.
    ASSERT_TRUE(unit.waitForReadyRead(10000));
    ASSERT_TRUE(unit.readLine().startsWith("ready"));
  }
  // The command, with `drive` acting on the dialog once it is up.
  void runCommand(const std::function<void(frmResetSerialPort&)>& drive) {
    // The dialog is taken first so both timers can use it as their context. A timer whose context
    // object has been destroyed does not fire.
    frmResetSerialPort& dialog = command->Dialog();
    bool driven = false;
    // A zero-delay timer fires only once an event loop runs. Here that is the dialog's own loop
    // inside cmdResetSerialPort_Click, so `drive` finds the dialog already up.
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_TRUE(dialog.isVisible());
      drive(dialog);
      driven = true;
    });
    // A drive that leaves the dialog open must not hang the test.
    QTimer::singleShot(10000, &dialog, [&dialog] {
      if (!dialog.isVisible()) return;
      ADD_FAILURE() << "the dialog was left open";
      dialog.cmdCancel_Click();
    });
    // Returns only after the dialog has closed and the command's follow-up (boxes, registry
    // writes, rescan) has run. That is why the checks after runCommand see the final state.
    command->cmdResetSerialPort_Click();
    // False when the command returned without ever running a loop with the dialog shown.
    EXPECT_TRUE(driven);
  }
  static bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // Items COM1 to COM16 only; item 0 is never listed.
  QList<int> visibleComItems() const {
    QList<int> out;
    for (int n = 1; n <= 16; ++n)
      if (window->Action(QString("cmdCOM(%1)").arg(n))->isVisible()) out << n;
    return out;
  }
  // Item 0 is included. The result is -1 when nothing is checked, -2 when more than one item is,
  // and otherwise the number of the one checked item. For example, only cmdCOM(8) checked gives 8,
  // while COM1 and COM8 both checked gives -2.
  int checkedComItem() const {
    int found = -1;
    for (int n = 0; n <= 16; ++n)
      if (window->Action(QString("cmdCOM(%1)").arg(n))->isChecked()) found = found == -1 ? n : -2;
    return found;
  }
  QString registryValue(const QString& section, const QString& key) const {
    IniError e;
    const std::optional<IniDocument> doc = inifile::load(registryFile(), &e);
    return doc ? doc->value(section, key).value_or("<none>") : "<unreadable>";
  }
  // Counts the occurrences of a newline followed by "> " in the unit's log. A log that cannot be
  // opened, for example one not yet created, counts as 0.
  static int receivedCount(const QString& log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return static_cast<int>(f.readAll().count("\n> "));
  }

  AppState state;
  std::unique_ptr<Application> app;
  std::unique_ptr<WindowSet> windows;
  frmMain* window = nullptr;
  // Owned by the window set and cleared first in TearDown.
  ResetSerialPortCommand* command = nullptr;
  QStringList systemPorts;

 private:
  // Declared in the fixture, so it outlives the window set, which TearDown destroys earlier.
  std::unique_ptr<FileUsbSerialRegistry> fileRegistry_;
  std::vector<std::unique_ptr<QProcess>> units_;
  std::optional<QByteArray> oldMap_;
};

TEST_F(ResetSerialPort, DialogIsLoadedWithItsListCaptionsAndNoCloseBox) {
  start();
  frmResetSerialPort& d = command->Dialog();
  // The dialog is loaded but hidden before any command runs, and its result starts as cancelled.
  EXPECT_TRUE(d.IsLoaded());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.objectName(), "frmResetSerialPort");
  EXPECT_EQ(d.Result, frmResetSerialPort::kResultCancelled);
  ASSERT_EQ(d.cmbNewPort()->count(), 16);
  EXPECT_EQ(d.cmbNewPort()->itemText(0), "COM1");
  EXPECT_EQ(d.cmbNewPort()->itemText(15), "COM16");
  // Index 7 is COM8, the item preselected.
  EXPECT_EQ(d.cmbNewPort()->currentIndex(), 7);
  EXPECT_FALSE(d.cmbNewPort()->isEditable());
  EXPECT_EQ(d.windowTitle(), "Reset Serial Port");
  EXPECT_EQ(d.lblOldPort()->text(), "Old Port :");
  EXPECT_EQ(d.lblNewPort()->text(), "New Port :");
  EXPECT_EQ(d.cmdResetSerialPort()->text(), "Reset");
  EXPECT_EQ(d.cmdCancel()->text(), "Cancel");
  EXPECT_TRUE(d.txtOldPort()->isReadOnly());
  for (QLabel* l : {d.lblOldPort(), d.lblNewPort()}) EXPECT_EQ(l->textFormat(), Qt::PlainText);
  for (QPushButton* b : {d.cmdResetSerialPort(), d.cmdCancel()}) EXPECT_FALSE(b->autoDefault());
  for (const char* name : {"txtOldPort", "cmbNewPort", "lblOldPort", "lblNewPort", "cmdResetSerialPort", "cmdCancel"})
    EXPECT_NE(d.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  // Captions follow the language each time the dialog is shown.
  state.LanguageCode = "ita";
  // Activate re-reads state.LanguageCode, so setting the code just before is enough.
  d.Activate();
  EXPECT_EQ(d.windowTitle(), "Reset porta seriale");
  EXPECT_EQ(d.lblNewPort()->text(), "Nuova porta :");
}

TEST_F(ResetSerialPort, NoAdapterShowsUnknownCancelReportsNothingAndTheScanStillRuns) {
  start();
  // There is no registry file and no system port yet, so start-up picks no port and shows no COM
  // item.
  ASSERT_EQ(state.SerialPort, 0);
  ASSERT_EQ(visibleComItems(), QList<int>{});
  // A unit turns up on a serial port of the machine while the configurator runs.
  const QString pty = root() + "/ttyUSB0";
  startUnit(pty, root() + "/unit.log");
  // Set after start(), so only the scan that follows the command can find the unit.
  systemPorts = {pty};

  runCommand([](frmResetSerialPort& d) {
    EXPECT_EQ(d.txtOldPort()->text(), "Unknown");
    EXPECT_FALSE(d.txtOldPort()->isEnabled());
    EXPECT_FALSE(d.cmbNewPort()->isEnabled());
    EXPECT_FALSE(d.cmdResetSerialPort()->isEnabled());
    EXPECT_TRUE(d.cmdCancel()->isEnabled());
    // Only the buttons leave: neither Esc nor the window manager's close.
    static_cast<QDialog&>(d).reject();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    d.cmdCancel()->click();
  });

  EXPECT_EQ(command->Dialog().Result, frmResetSerialPort::kResultCancelled);
  EXPECT_FALSE(command->Dialog().isVisible());
  // Cancelling shows no box and creates no registry file.
  EXPECT_TRUE(notifier.boxes.empty());
  EXPECT_FALSE(QFile::exists(registryFile()));
  // Scanned again, the Serial menu rebuilt and the found port chosen.
  EXPECT_EQ(state.SerialPort, 1);
  EXPECT_EQ(visibleComItems(), QList<int>{1});
  EXPECT_TRUE(window->Action("cmdCOM(1)")->isEnabled());
  EXPECT_EQ(window->Action("cmdCOM(1)")->text(), "COM1");
  EXPECT_EQ(checkedComItem(), 1);
  EXPECT_EQ(window->StatusBar().panelText("Serial"), "COM1");
  EXPECT_TRUE(window->RS232().isOpen());
}

TEST_F(ResetSerialPort, UnitReachedAsCom5IsFoundAsCom8AfterTheMove) {
  const QString pty = root() + "/adapter";
  const QString log = root() + "/unit.log";
  startUnit(pty, log);
  // The registry selects the adapter kId, maps it to the unit's pseudo-terminal and gives it COM5.
  // The ComDB value is what the move is expected to rewrite.
  writeBytes(registryFile(), "[settings]\r\nUsbAdapterDeviceId=" + kId.toLatin1() +
                                 "\r\n[COM Name Arbiter]\r\nComDB=11,00,00,00\r\n[adapters]\r\n" + kId.toLatin1() +
                                 "=" + pty.toLocal8Bit() + "\r\n[adapter " + kId.toLatin1() +
                                 "]\r\nPortName=COM5\r\nFriendlyName=USB Serial Port (COM5)\r\nMfg=FTDI\r\n");
  start();
  // ASSERT, because everything after this relies on start-up having reached the unit as COM5.
  ASSERT_EQ(state.SerialPort, 5);
  EXPECT_EQ(visibleComItems(), QList<int>{5});
  EXPECT_EQ(window->StatusBar().panelText("Serial"), "COM5");

  runCommand([](frmResetSerialPort& d) {
    EXPECT_EQ(d.txtOldPort()->text(), "COM5");
    EXPECT_TRUE(d.cmbNewPort()->isEnabled());
    EXPECT_TRUE(d.cmdResetSerialPort()->isEnabled());
    // Index 7 is COM8.
    d.cmbNewPort()->setCurrentIndex(7);
    d.cmdResetSerialPort()->click();
  });

  EXPECT_EQ(command->Dialog().Result, frmResetSerialPort::kResultDone);
  EXPECT_EQ(command->Dialog().NewSerialPort, 8);
  // The boxes come in order: unplug, plug back in, then the outcome.
  ASSERT_EQ(notifier.boxes.size(), 3u);
  EXPECT_EQ(notifier.boxes[0].kind, "information");
  EXPECT_EQ(notifier.boxes[0].title, "Disconnect USB");
  EXPECT_EQ(notifier.boxes[0].text, "Disconnect the module from the PC by removing the USB connection and press OK");
  EXPECT_EQ(notifier.boxes[1].title, "Connect USB");
  EXPECT_EQ(notifier.boxes[1].text, "Connect the module to the PC using the USB connection and press OK");
  EXPECT_EQ(notifier.boxes[2].kind, "information");
  EXPECT_EQ(notifier.boxes[2].title, "Reset USB Serial Port");
  EXPECT_EQ(notifier.boxes[2].text, "USB Serial Port was reset successfully to COM8");

  // Both the port name and the friendly name are rewritten, and ComDB moves from 11,00,00,00 to
  // 81,00,00,00.
  EXPECT_EQ(registryValue("adapter " + kId, "PortName"), "COM8");
  EXPECT_EQ(registryValue("adapter " + kId, "FriendlyName"), "Tamsu Trasmodulator (COM8)");
  EXPECT_EQ(registryValue("COM Name Arbiter", "ComDB"), "81,00,00,00");

  EXPECT_EQ(state.SerialPort, 8);
  EXPECT_EQ(visibleComItems(), QList<int>{8});
  EXPECT_EQ(checkedComItem(), 8);
  EXPECT_EQ(window->StatusBar().panelText("Serial"), "COM8");
  ASSERT_TRUE(window->RS232().isOpen());
  EXPECT_EQ(window->RS232().portNumber(), 8);
  // The engine talks to the unit over COM8 now.
  const int before = receivedCount(log);
  EXPECT_TRUE(waitFor([&] { return receivedCount(log) > before; }, 10000));

  // The dialog shows the new number next time.
  runCommand([](frmResetSerialPort& d) {
    EXPECT_EQ(d.txtOldPort()->text(), "COM8");
    d.cmdCancel()->click();
  });
  EXPECT_EQ(state.SerialPort, 8);
}

// The registry file on a disk that refuses the bytes: the move fails and
// says so, and the file is left as it was with nothing beside it.
TEST_F(ResetSerialPort, AFullDiskLeavesTheRegistryFileAndReportsTheFailure) {
  // The adapter's node does not exist, so only the registry file write is exercised.
  const QByteArray before = "[settings]\r\nUsbAdapterDeviceId=" + kId.toLatin1() +
                            "\r\n[COM Name Arbiter]\r\nComDB=10,00,00,00\r\n[adapters]\r\n" + kId.toLatin1() + "=" +
                            (root() + "/no-such-device").toLocal8Bit() + "\r\n[adapter " + kId.toLatin1() +
                            "]\r\nPortName=COM5\r\nFriendlyName=USB Serial Port (COM5)\r\nMfg=FTDI\r\n";
  writeBytes(registryFile(), before);
  start();
  // Taken after start() and before the command, so any temporary file left by the failed write
  // would show as an extra entry.
  const QStringList entries = FolderEntries(configDir());
  runCommand([](frmResetSerialPort& d) {
    EXPECT_EQ(d.txtOldPort()->text(), "COM5");
    d.cmbNewPort()->setCurrentIndex(7);  // COM8
    // Scoped to the lambda, so only writes made by the click are refused. active() is asserted so
    // the case cannot pass when no limit could be applied.
    FileSizeLimit full(0);
    ASSERT_TRUE(full.active());
    d.cmdResetSerialPort()->click();
  });
  EXPECT_EQ(command->Dialog().Result, frmResetSerialPort::kResultFailed);
  QFile f(registryFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file must match its earlier contents byte for byte.
  EXPECT_EQ(f.readAll(), before);
  EXPECT_EQ(FolderEntries(configDir()), entries);
  ASSERT_EQ(notifier.boxes.size(), 3u);
  EXPECT_EQ(notifier.boxes[2].kind, "critical");
  EXPECT_EQ(notifier.boxes[2].title, "Reset USB Serial Port");
  EXPECT_EQ(notifier.boxes[2].text, "USB Serial Port has not been reset");
}

TEST_F(ResetSerialPort, ShutdownWhileTheDialogIsOpenEndsTheCommand) {
  start();
  const QString pty = root() + "/ttyUSB0";
  startUnit(pty, root() + "/unit.log");
  systemPorts = {pty};
  runCommand([this](frmResetSerialPort& d) {
    // Shutting down hides and unloads the dialog, which ends its loop, so the command returns
    // without the ten-second guard.
    app->SaveSettingsAndExit();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.IsLoaded());
  });
  EXPECT_TRUE(app->ShuttingDown());
  EXPECT_TRUE(notifier.boxes.empty());
  // No scan and no connection after the end.
  EXPECT_EQ(state.SerialPort, 0);
  EXPECT_FALSE(window->RS232().isOpen());
}

TEST_F(ResetSerialPort, TheProgramKeepsTheRegistryInTheConfigFolder) {
  // An adapter at COM12 whose node does not exist, written before start so the default registry
  // finds it.
  writeBytes(registryFile(), "[settings]\r\nUsbAdapterDeviceId=" + kId.toLatin1() + "\r\n[adapters]\r\n" +
                                 kId.toLatin1() + "=/nonexistent/adapter\r\n[adapter " + kId.toLatin1() +
                                 "]\r\nPortName=COM12\r\n");
  start(nullptr, true);
  auto* file = dynamic_cast<FileUsbSerialRegistry*>(&command->Registry());
  ASSERT_NE(file, nullptr);
  // Canonical paths are compared, so a symlink in the temporary root does not break the
  // comparison.
  EXPECT_EQ(QFileInfo(file->filePath()).canonicalFilePath(), QFileInfo(registryFile()).canonicalFilePath());
  command->Dialog().Activate();
  EXPECT_EQ(command->Dialog().txtOldPort()->text(), "COM12");
  // The registry's entry feeds the port map, so COM12 is assigned the adapter's node.
  EXPECT_EQ(window->RS232().portMap().assigned(12), "/nonexistent/adapter");
}

// A move that cannot be completed is reported as a failure, never as done,
// and the ports are scanned again all the same.
struct FailureCase {
  // Used both as the printed parameter and as the generated test name.
  const char* name;
  std::function<void(FakeUsbRegistry&)> setup;
  // The fake registry's writes expected before the refusal, in order.
  QStringList written;
};
// Makes gtest print the case name instead of the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ResetSerialPortFailure : public ResetSerialPort, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ResetSerialPortFailure, ShowsTheFailureText) {
  FakeUsbRegistry registry = FakeUsbRegistry::WithAdapter("COM5", QByteArray::fromHex("10"));
  // The adapter cannot be reached, while the unit on ttyS0 can, so the rescan after the failure
  // has something to find.
  registry.list[0].node = root() + "/no-such-device";
  GetParam().setup(registry);
  start(&registry);
  const QString pty = root() + "/ttyS0";
  startUnit(pty, root() + "/unit.log");
  systemPorts = {pty};

  runCommand([](frmResetSerialPort& d) {
    EXPECT_EQ(d.txtOldPort()->text(), "COM5");
    // Index 8 is COM9, one past what a one-byte bitmap covers.
    d.cmbNewPort()->setCurrentIndex(8);  // COM9
    d.cmdResetSerialPort()->click();
  });

  EXPECT_EQ(command->Dialog().Result, frmResetSerialPort::kResultFailed);
  // The empty list for BitmapTooShort means no write was even tried.
  EXPECT_EQ(registry.writes, GetParam().written);
  ASSERT_EQ(notifier.boxes.size(), 3u);
  EXPECT_EQ(notifier.boxes[2].kind, "critical");
  EXPECT_EQ(notifier.boxes[2].title, "Reset USB Serial Port");
  EXPECT_EQ(notifier.boxes[2].text, "USB Serial Port has not been reset");
  // After the failure, the rescan picks the system port as COM1.
  EXPECT_EQ(state.SerialPort, 1);
  EXPECT_EQ(checkedComItem(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResetSerialPortFailure,
    ::testing::Values(
        // One byte holds COM1..COM8 only: COM9 cannot be reserved.
        FailureCase{"BitmapTooShort", [](FakeUsbRegistry&) {}, {}},
        FailureCase{"BitmapNotWritten",
                    [](FakeUsbRegistry& r) {
                      // Two bytes, so COM9 fits. Refusing the ComDb write leaves PortName as the
                      // only write that went through.
                      r.bitmap = QByteArray::fromHex("1000");
                      r.refuse = FakeUsbRegistry::Write::ComDb;
                    },
                    {"PortName"}},
        FailureCase{"FriendlyNameNotWritten",
                    [](FakeUsbRegistry& r) {
                      r.bitmap = QByteArray::fromHex("1000");
                      // FriendlyName is refused after PortName and ComDb have both been written.
                      r.refuse = FakeUsbRegistry::Write::FriendlyName;
                    },
                    {"PortName", "ComDb"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
