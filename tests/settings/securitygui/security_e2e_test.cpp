// The password, CI and CAM menus end to end: the configurator in the
// process, offscreen, and the simulated unit as a process over a
// pseudo-terminal, with a profile whose unit has a password and a module the
// CI view's table knows.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <array>

#include "mainwindow/mainwindow_fixture.h"
#include "ui/widgets/keyedstatusbar.h"
#include "settings/securitygui/answerwaitdialog.h"
#include "settings/securitygui/frmcamconfig.h"
#include "settings/securitygui/frmcommoninterface.h"
#include "settings/securitygui/frmlogin.h"
#include "settings/securitygui/securitycommands.h"
#include "state/pictures.h"
#include "support/modaldriver.h"
#include "securityfixture.h"

namespace {

// The twin unit with a password, its own seed and unlock code, and in slot A
// the module the table calls "AstonCrypt".
constexpr char kProfile[] =
    "[unit]\nbase=twin\n"
    "[password]\npassword=Secret7\nseed=00C0FFEE12345678\nunlock_code=0123456789ABCDEF\n"
    "[ci_a]\nmanufacturer=256\nmanufacturer_id=65535\ndevice_id=1\nname=ASTON\n";

class SecurityEndToEnd : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    writeBytes(root() + "/secure.ini", kProfile);
  }
  // A case that starts again begins afresh: no log, no state of the last run.
  void stop() override {
    MainWindow::stop();
    QFile::remove(logPath());
    state = AppState();
  }

  // The unit, then the configurator on COM3, read until the password state is known.
  void start(const QStringList& faults = {}) {
    QStringList args = {"--log", logPath()};
    for (const QString& f : faults) args << "--fault" << f;
    startOnUnit(root() + "/secure.ini", args);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitFor([this] { return state.DeviceSerial == "SIM00002" && state.SeedCode == "00C0FFEE12345678"; },
                        20000))
        << "port " << state.SerialPort << ", status " << window->StatusBar().panelText("Msg").toStdString() << "\n"
        << log().right(600).toStdString();
  }
  QString logPath() const { return root() + "/unit.log"; }
  QString log() const {
    QFile f(logPath());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  // Lines the unit received that start with `word`.
  QStringList received(const QString& word) const {
    QStringList out;
    for (const QString& l : log().split('\n'))
      if (l.startsWith("> " + word)) out << l.mid(2).trimmed();
    return out;
  }
  // The first line from `from` on that starts with `prefix`; -1 when none.
  static qsizetype find(const QStringList& lines, const QString& prefix, qsizetype from) {
    for (qsizetype k = std::max<qsizetype>(from, 0); k < lines.size(); ++k)
      if (lines[k].startsWith(prefix)) return k;
    return -1;
  }
  bool reserved() {
    window->TimerRefresh_Timer();
    return window->StatusBar().panelPicture("Lock") == picture::kPadlock &&
           !window->Action("cmdConfigPassword")->isEnabled();
  }
  bool free() {
    window->TimerRefresh_Timer();
    return window->StatusBar().panelPicture("Lock") == picture::kEmpty &&
           window->Action("cmdConfigPassword")->isEnabled();
  }
  // Runs the menu item's command; `steps` drive its dialog.
  void menu(const char* item, const char* dialog, const std::function<void(ModalDriver&)>& steps) {
    ModalDriver driver(*windows->Dialog(dialog));
    driver.Run([&] { window->Action(item)->trigger(); }, steps, 30000);
  }
  // Clicks `button` and holds the dialog's answer wait until the unit has
  // received the line. The wait counts its ticks from the click, and on a
  // loaded machine the engine can take seconds to come round to the
  // request's slot: the wait would give up before the answer, or the reply
  // time-out of an unanswered line, could arrive. The give-up itself is the
  // window test's, on stepped timers.
  void submit(ModalDriver& d, const QString& button, const QString& word) {
    auto& dialog = static_cast<AnswerWaitDialog&>(d.Dialog());
    const qsizetype before = received(word).size();
    d.Click(button);
    dialog.TimerWait().Stop();
    EXPECT_TRUE(waitFor([&] { return received(word).size() > before; }, 20000)) << word.toStdString();
    dialog.TimerWait().Start();
  }
  // Signs in and waits for the answer's outcome: true when the dialog closed,
  // false after a shake that ended with the input back and the window home.
  bool signIn(ModalDriver& d, const QString& password, int& leftmost) {
    auto& login = static_cast<frmLogin&>(d.Dialog());
    const int home = login.x();
    leftmost = home;
    d.Type("txtPassword", password);
    submit(d, "cmdSignIn", "VERIFYPASSWORD");
    waitFor([&] {
      leftmost = std::min(leftmost, login.x());
      return !d.IsOpen() || (login.Runner().Shaking() == false && login.Runner().Waiting() == false &&
                             d.Find<QPushButton>("cmdSignIn")->isEnabled());
    }, 15000);
    if (d.IsOpen()) {
      EXPECT_EQ(login.x(), home);
    }
    return !d.IsOpen();
  }

};

TEST_F(SecurityEndToEnd, SignInSetRemoveAndResetWithThePadlockFollowing) {
  ASSERT_NO_FATAL_FAILURE(start());
  window->TimerRefresh_Timer();  // the status display's next tick
  EXPECT_TRUE(window->Menu("menuPassword")->menuAction()->isVisible());
  ASSERT_TRUE(waitFor([this] { return reserved(); }, 5000));

  // Wrong, then right.
  menu("cmdLoginPassword", "frmLogin", [&](ModalDriver& d) {
    ActivateDialog(d);
    int leftmost = 0;
    const int home = d.Dialog().x();
    EXPECT_FALSE(signIn(d, "Wrong1", leftmost));
    EXPECT_LT(leftmost, home);  // it shook
    EXPECT_EQ(d.Find<QLineEdit>("txtPassword")->text(), "Wrong1");
    EXPECT_TRUE(signIn(d, "Secret7", leftmost));
  });
  EXPECT_TRUE(waitFor([this] { return free(); }, 5000));
  EXPECT_EQ(received("VERIFYPASSWORD"), QStringList({"VERIFYPASSWORD ***", "VERIFYPASSWORD ***"}));

  // A new password, then removed.
  menu("cmdConfigPassword", "frmConfigPassword", [&](ModalDriver& d) {
    ActivateDialog(d);
    d.Type("txtPassword", "Next 2");
    d.Type("txtPasswordAgain", "Next 2");
    d.Click("cmdApply");
  });
  ASSERT_TRUE(waitFor([this] { return received("SETPASSWORD").size() == 1; }, 5000));
  notifier.answers = {true};
  menu("cmdConfigPassword", "frmConfigPassword", [&](ModalDriver& d) {
    ActivateDialog(d); d.Click("cmdRemove"); });
  ASSERT_TRUE(waitFor([this] { return received("SETPASSWORD").size() == 2; }, 5000));
  // The removal's line ends in its blank: the log masks it as any other.
  EXPECT_EQ(received("SETPASSWORD"), QStringList({"SETPASSWORD ***", "SETPASSWORD ***"}));
  EXPECT_TRUE(waitFor([this] { return free(); }, 5000));

  // Reset: the serial and seed appear; the code typed in lower case.
  menu("cmdResetPassword", "frmResetPassword", [&](ModalDriver& d) {
    ActivateDialog(d);
    EXPECT_TRUE(waitFor([&] { return d.Find<QLineEdit>("txtSeedCode")->text() == "00C0FFEE12345678"; }, 5000));
    EXPECT_EQ(d.Find<QLineEdit>("txtSerial")->text(), "SIM00002");
    d.Type("txtUnlockCode", "0123456789abcdef");
    submit(d, "cmdApply", "SETRESTOREPASSWORD");
    EXPECT_TRUE(waitFor([&] { return !d.IsOpen(); }, 10000));
  });
  EXPECT_EQ(received("SETRESTOREPASSWORD"), QStringList({"SETRESTOREPASSWORD ***"}));
  EXPECT_TRUE(waitFor([this] { return free(); }, 5000));

  // No secret anywhere in the unit's log or left in the records.
  const QString all = log();
  for (const char* secret : {"Wrong1", "Secret7", "Next 2", "0123456789ABCDEF", "0123456789abcdef"})
    EXPECT_FALSE(all.contains(secret)) << secret;
  EXPECT_TRUE(state.LoginPassword.isEmpty());
  EXPECT_TRUE(state.NewAccessPassword.isEmpty());
  EXPECT_TRUE(state.RestoreUnlockCode.isEmpty());
}

TEST_F(SecurityEndToEnd, AnUnansweredSignInShakesLikeARefusal) {
  ASSERT_NO_FATAL_FAILURE(start({"noreply@VERIFYPASSWORD"}));
  ASSERT_TRUE(waitFor([this] { return reserved(); }, 5000));
  menu("cmdLoginPassword", "frmLogin", [&](ModalDriver& d) {
    ActivateDialog(d);
    int leftmost = 0;
    const int home = d.Dialog().x();
    // A wrong one, so the unit (which runs the command but keeps its answer)
    // stays locked.
    EXPECT_FALSE(signIn(d, "Wrong1", leftmost));
    EXPECT_LT(leftmost, home);
    d.TryCloseCommand();
  });
  EXPECT_TRUE(notifier.boxes.empty());
  // The time-out reopened the port; read again, the unit is still locked.
  EXPECT_TRUE(waitFor([this] { return reserved(); }, 10000))
      << window->StatusBar().panelPicture("Lock") << " " << window->Action("cmdConfigPassword")->isEnabled() << " "
      << state.PasswordAccessFree << " " << state.PasswordEnabled << log().right(600).toStdString();
  EXPECT_EQ(received("VERIFYPASSWORD"), QStringList({"VERIFYPASSWORD ***"}));
}

// The records are checked only once the engine has taken the read-back's
// answer: until then they hold the dialog's values whatever the unit did with
// them. A locked unit refuses the values, and the read-back after the failure
// brings its own back.
TEST_F(SecurityEndToEnd, SlotBCamSettingsAreSentWithTheSlotAndReadBack) {
  // CamMode, CamMonitor, TimeoutTimer, PollingTimer, PmtToCaPmtDelay, CaPmtToCaPmtDelay:
  // the order of the line and of its answer.
  using WorkingMode = std::array<int32_t, 6>;
  const auto workingMode = [](const CiSlotRecord& r) {
    return WorkingMode{r.CamMode, r.CamMonitor, r.TimeoutTimer, r.PollingTimer, r.PmtToCaPmtDelay,
                       r.CaPmtToCaPmtDelay};
  };
  const struct {
    const char* name;
    bool signIn;
    const char* setAnswer;
    const char* readBackAnswer;
    WorkingMode values;  // slot B's records after the read-back
  } cases[] = {
      {"signed in", true, "< OK", "< OK 2, 1, 2000, 250, 1000, 1000", {2, 1, 2000, 250, 1000, 1000}},
      {"locked", false, "< ERROR", "< OK 0, 0, 5000, 1000, 100, 100", {0, 0, 5000, 1000, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    // The start-up read of slot B is in: the unit's own values.
    ASSERT_TRUE(waitFor([this] { return state.CiSlot[1].TimeoutTimer == 5000; }, 20000));
    if (c.signIn) {
      menu("cmdLoginPassword", "frmLogin", [&](ModalDriver& d) {
        ActivateDialog(d);
        int leftmost = 0;
        EXPECT_TRUE(signIn(d, "Secret7", leftmost));
      });
      ASSERT_TRUE(waitFor([this] { return free(); }, 5000));
    }
    state.AdvancedMode = 1;
    menu("cmdCamConfigB", "frmCamConfig", [&](ModalDriver& d) {
      ActivateDialog(d);
      d.Click("cmdCamDefault");
      d.Type("txtPollingTimer", "250");
      d.Click("optCamMode(2)");
      d.Click("cmdChange");
    });
    EXPECT_EQ(window->StatusBar().panelText("Msg").left(30), "Configuration Common Interface");
    // The line with the slot and its answer, then the read-back of slot B
    // and its answer; the engine sends its next line only once it has
    // handled that answer.
    QStringList lines;
    qsizetype set = -1;
    qsizetype get = -1;
    ASSERT_TRUE(waitFor([&] {
      lines = log().split('\n');
      set = find(lines, "> SETCAMWORKINGMODE", 0);
      get = set < 0 ? -1 : find(lines, "> GETCAMWORKINGMODE 1", set + 1);
      return get >= 0 && find(lines, "> ", get + 1) >= 0;
    }, 20000)) << log().right(1500).toStdString();
    EXPECT_EQ(received("SETCAMWORKINGMODE"), QStringList({"SETCAMWORKINGMODE 1, 2, 1, 2000, 250, 1000, 1000"}));
    EXPECT_EQ(lines.value(set + 1), c.setAnswer);
    EXPECT_EQ(lines.value(get + 1), c.readBackAnswer);
    EXPECT_EQ(workingMode(state.CiSlot[1]), c.values);
  }
}

TEST_F(SecurityEndToEnd, CiViewShowsTheModuleTheTableKnows) {
  ASSERT_NO_FATAL_FAILURE(start());
  // Slot A's CA list comes a few poll rounds after the start-up read: the
  // status poll visits the slots in turn, and a slot's list is asked for only
  // on the visit after its module was read.
  ASSERT_TRUE(waitFor([this] { return state.CiSlot[0].CaSystemIdsValid == kTrue; }, 20000))
      << log().right(600).toStdString();
  menu("cmdCamInfoA", "frmCommonInterface", [&](ModalDriver& d) {
    ActivateDialog(d);
    auto* name = d.Find<QLabel>("lblTrueName");
    EXPECT_TRUE(waitFor([&] { return name->text() == "AstonCrypt"; }, 3000));
    EXPECT_EQ(d.Find<QLabel>("lblCAID")->text(), "0100 0500 0B00 ");
    EXPECT_EQ(d.Find<QLabel>("lblManufacter")->text(), "Manufacturer : 0100");
    d.Click("cmdClose");
  });
  EXPECT_EQ(window->StatusBar().panelText("Msg"), "Common Interface Info ...");
}

}  // namespace
