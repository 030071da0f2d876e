// The remote-server dialog's window and the main window's Remote command, with
// the configurator's own engine and socket against the remotesim executable
// (and unitsim on a pseudo-terminal for the way back to the serial port).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/filehelpers.h"
#include "mainwindow/frmmain.h"
#include "ui/widgets/keyedstatusbar.h"
#include "qtprinters.h"
#include "remote/remotecommand.h"
#include "remote/remotewindow.h"

namespace {
using namespace remotetest;

// Every status text the dialog shows from now on, also those shown inside
// the dialog's own waits (the clock samples on each of them).
class StatusRecorder {
 public:
  StatusRecorder(SkippingClock& clock, frmRemote* const& dialog) : clock_(clock), dialog_(dialog) {
    clock_.onWait = [this] { Sample(); };
  }
  ~StatusRecorder() { clock_.onWait = nullptr; }
  StatusRecorder(const StatusRecorder&) = delete;
  StatusRecorder& operator=(const StatusRecorder&) = delete;

  void Sample() {
    if (!dialog_) return;
    const QString now = dialog_->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    if (texts.isEmpty() || texts.last() != now) texts << now;
  }
  // Until the count of `counting` has come down to "(0)".
  bool WaitForZero(const QString& counting, int ms = kWaitMs) {
    return WaitFor([&] {
      Sample();
      return texts.contains(counting + " (0)");
    }, ms);
  }

  QStringList texts;

 private:
  SkippingClock& clock_;
  frmRemote* const& dialog_;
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
    EXPECT_EQ(dialog->Runner().RemoteState(), RemoteStep::Idle);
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
    EXPECT_EQ(dialog->Runner().RemoteState(), RemoteStep::Ready);
    EXPECT_EQ(Cell("gridClient", 2, 2), "Basement");
    EXPECT_TRUE(Control<QPushButton>("cmdDisconnect")->isEnabled());
    // After Disconnect the next session begins with the login.
    d.Click(QStringLiteral("cmdDisconnect"));
    ASSERT_TRUE(WaitFor([this] { return dialog->Runner().RemoteState() == RemoteStep::Idle; }));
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
  StatusRecorder statuses(clock, dialog);
  RunRemote([&](ModalDriver& d) {
    ASSERT_TRUE(ConnectAndList(d));
    ASSERT_TRUE(ChooseConcentrator(1));
    notifier.answer = false;
    d.Click(QStringLiteral("cmdCyclePower"));
    ASSERT_EQ(notifier.questions.size(), 1u);
    EXPECT_EQ(notifier.questions[0].kind, "question");
    EXPECT_EQ(notifier.questions[0].title, Text(290));
    EXPECT_EQ(notifier.questions[0].text, Text(289));
    WaitFor([] { return false; }, 200);
    EXPECT_FALSE(Received().contains("*CYCLEPOWER")) << "No sends nothing";

    notifier.answer = true;
    const int before = static_cast<int>(Received().size());
    d.Click(QStringLiteral("cmdCyclePower"));
    ASSERT_TRUE(statuses.WaitForZero(Text(307)));
    // The list comes again: both concentrators asked for their versions once more.
    ASSERT_TRUE(WaitFor([&] {
      return Received().mid(before).filter("*GETVERSION").size() == 2 && dialog->Runner().RemoteState() == RemoteStep::Ready &&
             Grid("gridClient")->isEnabled();
    }));
    EXPECT_EQ(Received().mid(before, 3), (QStringList{"*CYCLEPOWER", "#LISTDEVICE", "#SELECTDEVICE 42"}));
    EXPECT_EQ(Row("gridClient", 1), "00042|2.10|Roof cabinet");
    EXPECT_EQ(Row("gridDevice", 3), "C|-|-|-");
    EXPECT_FALSE(Control<QPushButton>("cmdCyclePower")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdReboot")->isEnabled());
    d.Click(QStringLiteral("cmdCancel"));
  });
  EXPECT_TRUE(statuses.texts.contains(Text(306))) << statuses.texts.join(u'\n').toStdString();
  // The count goes (5) down to (0), one step at a time.
  QStringList counts;
  for (const QString& s : statuses.texts)
    if (s.startsWith(Text(307) + " (")) counts << s.mid(Text(307).size() + 1);
  EXPECT_EQ(counts, (QStringList{"(5)", "(4)", "(3)", "(2)", "(1)", "(0)"}));
}

TEST_F(RemoteWindow, ARebootCountsDownAMinuteAndLogsInAgain) {
  StartServer();
  Start();
  StatusRecorder statuses(clock, dialog);
  RunRemote([&](ModalDriver& d) {
    ASSERT_TRUE(ConnectAndList(d));
    ASSERT_TRUE(ChooseConcentrator(1));
    notifier.answer = true;
    d.Click(QStringLiteral("cmdReboot"));
    ASSERT_EQ(notifier.questions.size(), 1u);
    // A reboot takes every unit of the concentrator off line: the warning form.
    EXPECT_EQ(notifier.questions[0].kind, "warning question");
    EXPECT_EQ(notifier.questions[0].title, Text(294));
    ASSERT_TRUE(statuses.WaitForZero(Text(311), 30000));
    ASSERT_TRUE(WaitFor([this] { return dialog->Runner().RemoteState() == RemoteStep::Ready && Grid("gridClient")->isEnabled(); }));
    EXPECT_EQ(Received().filter("#LOGIN").size(), 2);
    EXPECT_EQ(Row("gridDevice", 1), "A|-|-|-");
    for (const char* off : {"cmdCyclePower", "cmdCycleUSB", "cmdReboot", "cmdSelect"})
      EXPECT_FALSE(Control<QPushButton>(off)->isEnabled()) << off;
    d.Click(QStringLiteral("cmdCancel"));
  });
  EXPECT_TRUE(statuses.texts.contains(Text(311) + " (60)"));
  EXPECT_TRUE(statuses.texts.contains(Text(311) + " (30)"));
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
