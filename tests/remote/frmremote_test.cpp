// The remote-server dialog's window and the main window's Remote command, with
// the configurator's own engine and socket against the remotesim executable
// (and unitsim on a pseudo-terminal for the way back to the serial port). The
// dialog's settle waits and count-downs run on a clock that skips the time it
// waits, so a power cycle or a reboot takes a moment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <functional>

#include "app/edition.h"
#include "app/filehelpers.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/kit/flexgrid.h"
#include "mainwindow/widgets/keyedstatusbar.h"
#include "qtprinters.h"
#include "remote/frmremote.h"
#include "remote/remotecommand.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"

namespace {

constexpr int kWaitMs = 20000;

// Real time, except that every wait the dialog makes inside a tick is taken
// as over at once: the settle waits and count-downs pass in a moment while
// the socket, the engine and the other timers keep running.
class SkippingClock final : public WaitClock {
 public:
  SkippingClock() { timer_.start(); }
  uint32_t TickCount() override { return static_cast<uint32_t>(timer_.elapsed()) + skipped_; }
  void ProcessMessages(int32_t ms) override {
    // A real millisecond per wait, so the socket and the engine get their turn.
    QThread::msleep(1);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    skipped_ += static_cast<uint32_t>(std::max(ms, 0));
    if (onWait) onWait();
  }
  std::function<void()> onWait;

 private:
  QElapsedTimer timer_;
  uint32_t skipped_ = 0;
};

bool WaitFor(const std::function<bool()>& done, int ms = kWaitMs) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
  return done();
}

// Everything the configurator's Qt messages said during a test.
QStringList gMessages;
void CollectMessage(QtMsgType, const QMessageLogContext&, const QString& text) { gMessages << text; }

class RemoteWindow : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    gMessages.clear();
    oldHandler_ = qInstallMessageHandler(&CollectMessage);
    remoteClock = &clock;
    password = LoadEdition(BuildBrandRow()).ServerPassword;
  }
  void TearDown() override {
    if (windows) windows->Main().StopLinks();
    DialogFixture::TearDown();
    qInstallMessageHandler(oldHandler_);
    for (QProcess* p : {&server, &unit}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      p->waitForFinished(5000);
    }
    // Neither program nor the configurator ever shows the password.
    const QByteArray secret = password.toLatin1();
    EXPECT_FALSE(Log().contains(secret)) << "remotesim log";
    EXPECT_FALSE(serverOutput.contains(secret) || server.readAll().contains(secret)) << "remotesim output";
    for (const QString& m : gMessages) EXPECT_FALSE(m.contains(password)) << m.toStdString();
  }

  void StartServer(const QStringList& faults = {}) {
    QStringList args = {"--tcp", "0", "--log", root() + "/remote.log"};
    for (const QString& f : faults) args << "--fault" << f;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/remotesim", args);
    ASSERT_TRUE(server.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    while (!server.canReadLine() && t.elapsed() < kWaitMs) server.waitForReadyRead(100);
    serverOutput = server.readLine();
    ASSERT_TRUE(serverOutput.startsWith("ready tcp ")) << serverOutput.toStdString();
    port = serverOutput.mid(10).trimmed().toInt();
  }

  void StartUnitOnCom3() {
    const QString pty = root() + "/unit";
    unit.start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim", {"--pty", pty, "--profile", "twin"});
    ASSERT_TRUE(unit.waitForStarted(5000));
    ASSERT_TRUE(unit.waitForReadyRead(10000));
    ASSERT_TRUE(unit.readLine().startsWith("ready"));
    qputenv("CONFIGURATOR_SERIAL_MAP", ("3=" + pty).toUtf8());
  }

  // Start-up as the program runs it, with the server's address in the settings.
  void Start() {
    WriteConfig("language=eng\r\nlanguageselect=0\r\nsplash=0\r\n[concentrator]\r\nhost=127.0.0.1\r\nport=" +
                QByteArray::number(port) + "\r\n");
    StartUp();
    EXPECT_EQ(state.ServerHost, "127.0.0.1");
    EXPECT_EQ(state.ServerPort, port);
    dialog = dynamic_cast<frmRemote*>(windows->Dialog(QStringLiteral("frmRemote")));
    ASSERT_NE(dialog, nullptr);
  }

  QByteArray Log() const {
    QFile f(root() + "/remote.log");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The lines the server received, in order, without the relayed ones' tags.
  QStringList Received() const {
    QStringList lines;
    for (const QByteArray& l : Log().split('\n'))
      if (l.startsWith("> ")) lines << QString::fromLatin1(l.mid(2)).remove(u'\r');
    return lines;
  }

  template <class T>
  T* Control(const QString& name) const {
    return dialog->findChild<T*>(name);
  }
  kit::FlexGrid* Grid(const char* name) const { return Control<kit::FlexGrid>(QLatin1String(name)); }
  QString Cell(const char* grid, int row, int col) const { return Grid(grid)->TextMatrix(row, col); }
  QString Row(const char* grid, int row) const {
    QStringList cells;
    for (int c = 0; c < Grid(grid)->Cols(); ++c) cells << Cell(grid, row, c);
    return cells.join(u'|');
  }
  QString Status() const { return Control<QLabel>("lblStatus")->text(); }

  // From now on `statuses` gathers every status text shown, also those shown
  // inside the dialog's own waits.
  void RecordStatuses() { clock.onWait = [this] { SampleStatus(); }; }
  void SampleStatus() {
    if (dialog && (statuses.isEmpty() || statuses.last() != Status())) statuses << Status();
  }
  // Until the count of text `n` has come down to "(0)".
  bool WaitForCountDown(int n, int ms = kWaitMs) {
    return WaitFor([&] {
      SampleStatus();
      return statuses.contains(Text(n) + " (0)");
    }, ms);
  }
  QString Text(int n) const { return GetLangString(state.LanguageCode, n); }

  void ClickCell(const char* name, int row, int col = 0) {
    kit::FlexGrid* grid = Grid(name);
    QTableWidgetItem* item = grid->item(row - grid->FixedRows(), col);
    ASSERT_NE(item, nullptr);
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(item).center());
  }

  // Shows the dialog through the main window's Remote command and runs the steps in it.
  void RunRemote(const std::function<void(ModalDriver&)>& steps) {
    ModalDriver driver(*dialog);
    driver.Run([this] { windows->Remote().menuRemote_Click(); }, steps, 60000);
  }

  // Connect pressed; true once the concentrator list is complete.
  bool ConnectAndList(ModalDriver& d) {
    d.Click(QStringLiteral("cmdConnect"));
    return WaitFor([this] {
      return dialog->Runner().RemoteState() == 90 && Grid("gridClient")->isEnabled();
    });
  }
  // Connect pressed, then the concentrator of `row` chosen once the list is complete.
  bool ConnectAndChoose(ModalDriver& d, int row) { return ConnectAndList(d) && ChooseConcentrator(row); }
  bool ChooseConcentrator(int row) {
    ClickCell("gridClient", row, 1);
    // The idle state takes the click on its next tick.
    if (!WaitFor([this] { return dialog->Runner().RemoteState() != 90; }, 2000)) return false;
    return WaitFor([this] { return dialog->Runner().RemoteState() == 90 && Grid("gridDevice")->isEnabled(); });
  }

  SkippingClock clock;
  QStringList statuses;
  QProcess server, unit;
  QByteArray serverOutput;
  int port = 0;
  QString password;
  frmRemote* dialog = nullptr;

 private:
  QtMessageHandler oldHandler_ = nullptr;
};

TEST_F(RemoteWindow, DisconnectedAtFirstShowing) {
  StartServer();
  Start();
  RunRemote([this](ModalDriver& d) {
    EXPECT_EQ(dialog->windowTitle(), "Remote Server");
    EXPECT_EQ(Control<QLineEdit>("txtUser")->text(), state.ServerUser);
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->text(), state.ServerPassword);
    EXPECT_EQ(Control<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Control<QPushButton>("cmdConnect")->isEnabled());
    for (const char* off : {"cmdDisconnect", "cmdCyclePower", "cmdCycleUSB", "cmdReboot", "cmdRefresh", "cmdSelect"})
      EXPECT_FALSE(Control<QPushButton>(off)->isEnabled()) << off;
    EXPECT_FALSE(Grid("gridClient")->isEnabled());
    EXPECT_FALSE(Grid("gridDevice")->isEnabled());
    EXPECT_EQ(Row("gridClient", 0), "Serial|Software Version|Description");
    EXPECT_EQ(Row("gridClient", 1), "-|-|-");
    EXPECT_EQ(Grid("gridClient")->Rows(), 2);
    EXPECT_EQ(Row("gridDevice", 0), "USB Port|Serial|Hardware Version|Software Version");
    EXPECT_EQ(Row("gridDevice", 3), "C|-|-|-");
    EXPECT_EQ(Grid("gridDevice")->Rows(), 9);
    EXPECT_EQ(Grid("gridDevice")->Row(), 0);
    for (const char* value : {"lblSerial_value", "lblVersion_value", "lblDescription_value"})
      EXPECT_EQ(Control<QLabel>(value)->text(), "-") << value;
    EXPECT_EQ(Control<QLabel>("lblUser")->text(), Text(280) + " :");
    EXPECT_EQ(Control<QLabel>("lblRegister")->toolTip(), "http://127.0.0.1/");
    EXPECT_TRUE(dialog->Stepping());
    d.Click(QStringLiteral("cmdCancel"));
  });
  EXPECT_FALSE(dialog->Stepping());
  // Nothing was connected and no port was in use: the engine is parked, "None" chosen again.
  EXPECT_EQ(state.CommandState, kStateParked);
  EXPECT_EQ(windows->Main().StatusBar().panelText("Serial"), "NONE");
  EXPECT_TRUE(windows->Main().Action("cmdCOM(0)")->isChecked());
  EXPECT_FALSE(windows->Main().Action("cmdSave")->isEnabled());
}

TEST_F(RemoteWindow, TheCredentialBoxesTakeFifteenOfTheirCharactersTypedOrPasted) {
  StartServer();
  Start();
  RunRemote([this](ModalDriver& d) {
    QLineEdit* user = Control<QLineEdit>("txtUser");
    user->clear();
    d.Type(QStringLiteral("txtUser"), QStringLiteral("ab c,d\"e<{"));
    EXPECT_EQ(user->text(), "abcde");
    // Typing stops at fifteen characters.
    d.Type(QStringLiteral("txtUser"), QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(user->text(), "abcde0123456789");
    // A paste over a selection: blanks and commas dropped, then cut to what fits.
    user->setSelection(0, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("x y,z!1234567890"));
    d.Key(QStringLiteral("txtUser"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(user->text(), "xyz!10123456789");
    // A paste of nothing it takes leaves the box as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral(" ,"));
    user->setText(QStringLiteral("keep"));
    user->selectAll();
    d.Key(QStringLiteral("txtUser"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(user->text(), "keep");
    // Enter moves the focus on and inserts nothing.
    d.Key(QStringLiteral("txtUser"), Qt::Key_Return);
    EXPECT_EQ(user->text(), "keep");
    EXPECT_NE(QApplication::focusWidget(), user);
    // The password box shows its characters only while View password is ticked.
    QLineEdit* pass = Control<QLineEdit>("txtPassword");
    d.Click(QStringLiteral("chkViewPassword"));
    EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);
    d.Click(QStringLiteral("chkViewPassword"));
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    // What the boxes hold is what the machine sends.
    EXPECT_EQ(dialog->Runner().Form().userText, "keep");
    d.Click(QStringLiteral("cmdCancel"));
  });
}

TEST_F(RemoteWindow, SubscribeOpensTheServersPageOnlyForAPlainHost) {
  StartServer();
  Start();
  RunRemote([this](ModalDriver& d) {
    d.Click(QStringLiteral("lblRegister"));
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].toString(), "http://127.0.0.1/");
    for (const char* host : {"server.example/x", "http://server", "a b", ""}) {
      state.ServerHost = QLatin1String(host);
      dialog->lblRegister_Click();
    }
    EXPECT_EQ(launcher.opened.size(), 1u);
    state.ServerHost = QStringLiteral("127.0.0.1");
    d.Click(QStringLiteral("cmdCancel"));
  });
}

TEST_F(RemoteWindow, ListsTheServersConcentratorsAndUnitsAndHandsTheLinkOverToPortC) {
  StartServer();
  Start();
  RunRemote([this](ModalDriver& d) {
    ASSERT_TRUE(ConnectAndList(d)) << Status().toStdString();
    EXPECT_EQ(Control<QLabel>("lblSerial_value")->text(), "900001");
    EXPECT_EQ(Control<QLabel>("lblDescription_value")->text(), "Simulated server");
    ASSERT_EQ(Grid("gridClient")->Rows(), 3);
    EXPECT_EQ(Row("gridClient", 1), "00042|2.10|Roof cabinet");
    EXPECT_EQ(Row("gridClient", 2), "00007|2.00|Basement");
    EXPECT_TRUE(Control<QPushButton>("cmdRefresh")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdCyclePower")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("txtUser")->isEnabled());
    EXPECT_TRUE(Status().isEmpty());

    ASSERT_TRUE(ChooseConcentrator(1));
    EXPECT_EQ(Row("gridDevice", 1), "A|10001|5.00|7.20");
    EXPECT_EQ(Row("gridDevice", 2), "B|-|-|-");
    EXPECT_EQ(Row("gridDevice", 3), "C|10002|5.00|7.20");
    EXPECT_TRUE(Control<QPushButton>("cmdReboot")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdSelect")->isEnabled());

    ClickCell("gridDevice", 3, 2);
    ASSERT_TRUE(WaitFor([this] { return Control<QPushButton>("cmdSelect")->isEnabled(); }));
    EXPECT_EQ(dialog->ChosenUsbRow(), 2);
    d.Click(QStringLiteral("cmdSelect"));
  });
  EXPECT_EQ(state.RemoteDeviceSelected, kTrue);
  EXPECT_EQ(state.LinkType, 1);
  EXPECT_EQ(windows->Main().StatusBar().panelText("Serial"), "NETWORK - USB[C]");
  EXPECT_TRUE(windows->Main().Action("cmdSave")->isEnabled());
  EXPECT_TRUE(windows->Main().Action("cmdCOM(0)")->isChecked());
  // The engine reads the relayed unit from scratch: its identity and both inputs.
  ASSERT_TRUE(WaitFor([this] {
    return state.DeviceSerial == "10002" && state.InputType[1] == "DTT" && state.Input[0].SatFrequency == 11112 &&
           state.Input[1].DttFrequency == 474.0f;
  }, 30000))
      << Log().right(2000).toStdString();
  const QStringList got = Received();
  // The dialog's walk asked the unit on C for its version once; the rest is the engine's reading.
  EXPECT_GE(got.filter(QRegularExpression("^\\[42:C\\] ")).size(), 3) << got.join(u'\n').toStdString();
  EXPECT_TRUE(Log().contains("< [42:C] ")) << Log().toStdString();
  EXPECT_EQ(got.value(0), "#LOGIN ***");
  EXPECT_TRUE(got.contains("*GETVERSION ")) << got.join(u'\n').toStdString();
  EXPECT_TRUE(got.contains("#SELECTDEVICE 42"));
  EXPECT_TRUE(got.contains("*SELECTUSBDEVICE 2"));
  EXPECT_EQ(state.ServerPassword, password);
  EXPECT_TRUE(state.PendingPassword.isEmpty());
}

TEST_F(RemoteWindow, ARefusedLoginShakesBackHomeAndKeepsTheStoredAccount) {
  StartServer();
  Start();
  const QString storedUser = state.ServerUser;
  RunRemote([this](ModalDriver& d) {
    const QPoint home = dialog->pos();
    Control<QLineEdit>("txtPassword")->clear();
    d.Type(QStringLiteral("txtPassword"), QStringLiteral("wrong"));
    d.Click(QStringLiteral("cmdConnect"));
    ASSERT_TRUE(WaitFor([this] { return dialog->Shaking(); }));
    QList<int> lefts;
    ASSERT_TRUE(WaitFor([&] {
      if (lefts.isEmpty() || lefts.last() != dialog->x()) lefts << dialog->x();
      return !dialog->Shaking();
    }));
    EXPECT_EQ(dialog->pos(), home);
    EXPECT_GT(lefts.size(), 2) << "the window moved while it shook";
    EXPECT_TRUE(Control<QLineEdit>("txtUser")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("txtPassword")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("cmdConnect")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdDisconnect")->isEnabled());
    EXPECT_EQ(Control<QLabel>("lblSerial_value")->text(), "-");
    EXPECT_EQ(dialog->Runner().RemoteState(), 0);
    // A second shake ends where the window stood, too.
    d.Click(QStringLiteral("cmdConnect"));
    ASSERT_TRUE(WaitFor([this] { return dialog->Shaking(); }));
    ASSERT_TRUE(WaitFor([this] { return !dialog->Shaking(); }));
    EXPECT_EQ(dialog->pos(), home);
    d.Click(QStringLiteral("cmdCancel"));
  });
  EXPECT_EQ(state.ServerPassword, password);
  EXPECT_EQ(state.ServerUser, storedUser);
  EXPECT_NE(state.NetworkConnected, kTrue);
  EXPECT_EQ(windows->Main().StatusBar().panelText("Serial"), "NONE");
  // "None" was ticked before: it is chosen again, as from the serial menu.
  EXPECT_TRUE(windows->Main().Action("cmdCOM(0)")->isChecked());
  EXPECT_EQ(windows->Main().StatusBar().panelText("Msg"), Text(102) + " " + state.AppTitle + ".");
}

TEST_F(RemoteWindow, ErrorAndTimeoutMarksAndAUnitWithoutANumericSerialCannotBeSelected) {
  StartServer({"error@*GETVERSION/1", "noreply@VERSION/1"});
  Start();
  RunRemote([this](ModalDriver& d) {
    ASSERT_TRUE(ConnectAndList(d));
    const QString error = Text(313) + " !!!";
    EXPECT_EQ(Row("gridClient", 1), "00042|" + error + "|" + error);
    EXPECT_EQ(Row("gridClient", 2), "00007|2.00|Basement");
    // The unit on port A does not tell its version: its row carries the time-out mark, the walk goes on.
    ASSERT_TRUE(ChooseConcentrator(1));
    const QString timeout = Text(314) + " !!!";
    EXPECT_EQ(Row("gridDevice", 1), "A|" + timeout + "|" + timeout + "|" + timeout);
    EXPECT_EQ(Row("gridDevice", 3), "C|10002|5.00|7.20");
    ClickCell("gridDevice", 1, 1);
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(Control<QPushButton>("cmdSelect")->isEnabled());
    // Concentrator 7 keeps a unit whose serial is no number.
    ASSERT_TRUE(ChooseConcentrator(2));
    EXPECT_EQ(Cell("gridDevice", 2, 1), "SIM00001");
    const int sent = static_cast<int>(Received().size());
    ClickCell("gridDevice", 2, 1);
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(Control<QPushButton>("cmdSelect")->isEnabled());
    EXPECT_EQ(state.RemoteDeviceSelected, kFalse);
    EXPECT_EQ(Received().size(), sent) << "a click on it sends nothing";
    // An empty port, likewise.
    ClickCell("gridDevice", 1, 1);
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(Received().size(), sent);
    d.Click(QStringLiteral("cmdCancel"));
  });
  // Connected to the server, no unit chosen: the link stays, the engine parks.
  EXPECT_EQ(state.NetworkConnected, kTrue);
  EXPECT_EQ(state.CommandState, kStateParked);
  EXPECT_EQ(windows->Main().StatusBar().panelText("Serial"), "NONE");
  EXPECT_FALSE(windows->Main().Action("cmdSave")->isEnabled());

  // The next showing resumes connected, with the lists it showed.
  RunRemote([this](ModalDriver& d) {
    EXPECT_EQ(dialog->Runner().RemoteState(), 90);
    EXPECT_EQ(Cell("gridClient", 2, 2), "Basement");
    EXPECT_TRUE(Control<QPushButton>("cmdDisconnect")->isEnabled());
    // After Disconnect the next session begins with the login.
    d.Click(QStringLiteral("cmdDisconnect"));
    ASSERT_TRUE(WaitFor([this] { return dialog->Runner().RemoteState() == 0; }));
    EXPECT_EQ(Row("gridClient", 1), "-|-|-");
    const int before = static_cast<int>(Received().size());
    ASSERT_TRUE(ConnectAndList(d));
    EXPECT_EQ(Received().value(before), "#LOGIN ***");
    d.Click(QStringLiteral("cmdCancel"));
  });
}

TEST_F(RemoteWindow, APowerCycleCountsDownAndListsTheConcentratorsAgain) {
  StartServer();
  Start();
  RecordStatuses();
  RunRemote([&](ModalDriver& d) {
    ASSERT_TRUE(ConnectAndChoose(d, 1));
    notifier.answer = false;
    d.Click(QStringLiteral("cmdCyclePower"));
    ASSERT_EQ(notifier.questions.size(), 1u);
    EXPECT_EQ(notifier.questions[0].title, Text(290));
    EXPECT_EQ(notifier.questions[0].text, Text(289));
    WaitFor([] { return false; }, 200);
    EXPECT_FALSE(Received().contains("*CYCLEPOWER")) << "No sends nothing";

    notifier.answer = true;
    const int before = static_cast<int>(Received().size());
    d.Click(QStringLiteral("cmdCyclePower"));
    ASSERT_TRUE(WaitForCountDown(307));
    // The list comes again: both concentrators asked for their versions once more.
    ASSERT_TRUE(WaitFor([&] {
      return Received().mid(before).filter("*GETVERSION").size() == 2 && dialog->Runner().RemoteState() == 90 &&
             Grid("gridClient")->isEnabled();
    }));
    EXPECT_EQ(Received().mid(before, 3), (QStringList{"*CYCLEPOWER", "#LISTDEVICE", "#SELECTDEVICE 42"}));
    EXPECT_EQ(Row("gridClient", 1), "00042|2.10|Roof cabinet");
    EXPECT_EQ(Row("gridDevice", 3), "C|-|-|-");
    EXPECT_FALSE(Control<QPushButton>("cmdCyclePower")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdReboot")->isEnabled());
    d.Click(QStringLiteral("cmdCancel"));
  });
  EXPECT_TRUE(statuses.contains(Text(306))) << statuses.join(u'\n').toStdString();
  // The count goes (5) down to (0), one step at a time.
  QStringList counts;
  for (const QString& s : statuses)
    if (s.startsWith(Text(307) + " (")) counts << s.mid(Text(307).size() + 1);
  EXPECT_EQ(counts, (QStringList{"(5)", "(4)", "(3)", "(2)", "(1)", "(0)"}));
}

TEST_F(RemoteWindow, ARebootCountsDownAMinuteAndLogsInAgain) {
  StartServer();
  Start();
  RecordStatuses();
  RunRemote([&](ModalDriver& d) {
    ASSERT_TRUE(ConnectAndChoose(d, 1));
    notifier.answer = true;
    d.Click(QStringLiteral("cmdReboot"));
    ASSERT_EQ(notifier.questions.size(), 1u);
    EXPECT_EQ(notifier.questions[0].title, Text(294));
    ASSERT_TRUE(WaitForCountDown(311, 30000));
    ASSERT_TRUE(WaitFor([this] { return dialog->Runner().RemoteState() == 90 && Grid("gridClient")->isEnabled(); }));
    EXPECT_EQ(Received().filter("#LOGIN").size(), 2);
    EXPECT_EQ(Row("gridDevice", 1), "A|-|-|-");
    for (const char* off : {"cmdCyclePower", "cmdCycleUSB", "cmdReboot", "cmdSelect"})
      EXPECT_FALSE(Control<QPushButton>(off)->isEnabled()) << off;
    d.Click(QStringLiteral("cmdCancel"));
  });
  EXPECT_TRUE(statuses.contains(Text(311) + " (60)"));
  EXPECT_TRUE(statuses.contains(Text(311) + " (30)"));
  const QStringList got = Received();
  EXPECT_EQ(got.mid(got.indexOf("*REBOOT") + 1, 1), (QStringList{"#LOGIN ***"}));
}

TEST_F(RemoteWindow, CancelWithoutAConnectionReopensTheSerialPortInUse) {
  StartServer();
  StartUnitOnCom3();
  Start();
  ASSERT_EQ(state.SerialPort, 3);
  ASSERT_TRUE(windows->Main().Action("cmdCOM(3)")->isChecked());
  ASSERT_TRUE(WaitFor([this] { return state.DeviceSerial == "SIM00002"; }));
  RunRemote([this](ModalDriver& d) {
    // The serial port is closed and the unit forgotten while the dialog is up.
    EXPECT_FALSE(windows->Main().RS232().isOpen());
    EXPECT_EQ(state.LinkType, 1);
    EXPECT_TRUE(state.DeviceSerial.isEmpty());
    EXPECT_EQ(windows->Main().StatusBar().panelText("Serial"), "NETWORK");
    EXPECT_TRUE(windows->Main().Action("cmdCOM(0)")->isChecked());
    d.Click(QStringLiteral("cmdCancel"));
  });
  EXPECT_TRUE(windows->Main().Action("cmdCOM(3)")->isChecked());
  EXPECT_EQ(state.LinkType, 0);
  EXPECT_EQ(windows->Main().StatusBar().panelText("Serial"), "COM3");
  EXPECT_TRUE(windows->Main().RS232().isOpen());
  ASSERT_TRUE(WaitFor([this] { return state.DeviceSerial == "SIM00002"; }));
  EXPECT_TRUE(Received().isEmpty()) << "no connection was asked for";
}

}  // namespace
