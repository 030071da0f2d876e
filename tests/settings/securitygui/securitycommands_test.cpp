// The Password and CI menu commands in a whole window set after start-up:
// the menu items they are wired to, what each hands on after its dialog, the
// status lines and the main window active again.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QAction>

#include "mainwindow/frmmain.h"
#include "ui/widgets/keyedstatusbar.h"
#include "settings/securitygui/frmcamconfig.h"
#include "settings/securitygui/frmcommoninterface.h"
#include "settings/securitygui/frmconfigpassword.h"
#include "settings/securitygui/frmlogin.h"
#include "settings/securitygui/frmresetpassword.h"
#include "settings/securitygui/securitycommands.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"
#include "securityfixture.h"

namespace {

// Each test starts from a fresh fixture with the whole window set started up; the commands under
// test are reached through the main window's menu actions or called directly on the security
// command set.
class SecurityCommandsTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    StartUp();
    // With no unit the link timer clears every request flag on its next
    // tick; these tests read the flags the commands leave.
    Windows().Main().StopLinks();
  }
  // The named dialog must exist and be of type D, because the result of the dynamic_cast is
  // dereferenced without a check.
  template <class D>
  D& dialog(const char* name) {
    return *dynamic_cast<D*>(Windows().Dialog(QString::fromLatin1(name)));
  }
  // Runs a menu command whose dialog `name` the steps drive.
  void run(const char* name, const std::function<void()>& command, const std::function<void(ModalDriver&)>& steps) {
    // The driver is bound to the dialog before the command runs, so the steps can act on it once
    // the command shows it.
    ModalDriver driver(*Windows().Dialog(QString::fromLatin1(name)));
    driver.Run(command, steps);
  }
  // The main status bar's "Msg" panel, where each command writes its status line.
  QString msg() { return Windows().Main().StatusBar().panelText("Msg"); }
};

// Checks both ends of the wiring: each of the nine menu names is among the wired controls, and
// each of the five dialogs they open is registered and loaded after start-up.
TEST_F(SecurityCommandsTest, EveryMenuItemIsWired) {
  const QStringList wired = Windows().WiredControls();
  for (const char* name : {"cmdLoginPassword", "cmdConfigPassword", "cmdResetPassword", "cmdCamInfo", "cmdCamInfoA",
                           "cmdCamInfoB", "cmdCamConfig", "cmdCamConfigA", "cmdCamConfigB"})
    EXPECT_TRUE(wired.contains(name)) << name;
  for (const char* name : {"frmLogin", "frmConfigPassword", "frmResetPassword", "frmCommonInterface", "frmCamConfig"}) {
    // ASSERT_NE ends the test before the next line could call IsLoaded on a null dialog.
    ASSERT_NE(Windows().Dialog(name), nullptr) << name;
    EXPECT_TRUE(Windows().Dialog(name)->IsLoaded()) << name;
  }
}

TEST_F(SecurityCommandsTest, LoginClearsAnEarlierPasswordAndRaisesNothingItself) {
  // A stale value set before the command, so the check inside the dialog shows that opening it
  // cleared the password.
  state.LoginPassword = "stale";
  run("frmLogin", [&] { Windows().Main().Action("cmdLoginPassword")->trigger(); },
      [&](ModalDriver& d) {
    ActivateDialog(d);
        EXPECT_TRUE(state.LoginPassword.isEmpty());
        // Closing without signing in must leave the verify request unraised.
        d.TryCloseCommand();
      });
  EXPECT_EQ(state.RequestVerifyPassword, kFalse);
  EXPECT_TRUE(Windows().Main().isVisible());
}

TEST_F(SecurityCommandsTest, ConfigRaisesSetPasswordOnlyWhenApplied) {
  // The flag is raised first, so its being kFalse after a cancel shows the command cleared it
  // rather than merely leaving it alone.
  state.RequestSetPassword = kTrue;
  run("frmConfigPassword", [&] { Windows().Security().cmdConfigPassword_Click(); },
      [&](ModalDriver& d) {
    ActivateDialog(d); d.TryCloseCommand(); });
  EXPECT_EQ(state.RequestSetPassword, kFalse);
  run("frmConfigPassword", [&] { Windows().Security().cmdConfigPassword_Click(); },
      [&](ModalDriver& d) {
    ActivateDialog(d);
        d.Type("txtPassword", "abc");
        d.Type("txtPasswordAgain", "abc");
        d.Click("cmdApply");
      });
  // Only Apply raises the request and hands the typed password to the state; the dialog's own copy
  // is emptied afterwards.
  EXPECT_EQ(state.RequestSetPassword, kTrue);
  EXPECT_EQ(state.NewAccessPassword, "abc");
  EXPECT_TRUE(dialog<frmConfigPassword>("frmConfigPassword").Password.isEmpty());
}

TEST_F(SecurityCommandsTest, ResetAsksForTheSeedAndClearsAnEarlierCode) {
  // Seeded so the check inside the dialog shows the reset command cleared the code and raised the
  // seed request before the dialog was shown.
  state.RestoreUnlockCode = "0123";
  run("frmResetPassword", [&] { Windows().Main().Action("cmdResetPassword")->trigger(); },
      [&](ModalDriver& d) {
    ActivateDialog(d);
        EXPECT_EQ(state.RequestGetRestorePassword, kTrue);
        EXPECT_TRUE(state.RestoreUnlockCode.isEmpty());
        d.TryCloseCommand();
      });
}

TEST_F(SecurityCommandsTest, CiInfoShowsTheEntrysSlotAndWritesText187) {
  const struct {
    const char* item;
    int16_t slot;
  } cases[] = {{"cmdCamInfo", 0}, {"cmdCamInfoA", 0}, {"cmdCamInfoB", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Reset each round, so the expected status line must be written again by every command.
    Windows().Main().SetStatusMessage("before");
    int16_t shown = -1;
    run("frmCommonInterface", [&] { Windows().Main().Action(c.item)->trigger(); },
        [&](ModalDriver& d) {
    ActivateDialog(d);
          shown = dialog<frmCommonInterface>("frmCommonInterface").Index;
          d.Click("cmdClose");
        });
    EXPECT_EQ(shown, c.slot);
    EXPECT_EQ(msg(), "Common Interface Info ...");
  }
}

TEST_F(SecurityCommandsTest, CamConfigCopiesTheSlotInAndBackOnChangeOnly) {
  state.AdvancedMode = 1;
  for (int slot = 0; slot < 2; ++slot) {
    CiSlotRecord& c = state.CiSlot[slot];
    // The two slots differ, with CamMode 1 against 2 and TimeoutTimer 3000 against 3001, so a
    // dialog that loads the wrong slot is caught.
    c.CamMode = static_cast<uint8_t>(slot + 1);
    c.CamMonitor = 0;
    c.TimeoutTimer = 3000 + slot;
    c.PollingTimer = 200;
    c.PmtToCaPmtDelay = 5;
    c.CaPmtToCaPmtDelay = 6;
  }
  frmCamConfig& cam = dialog<frmCamConfig>("frmCamConfig");
  // Cancel: nothing changes, nothing raised, yet the status line.
  run("frmCamConfig", [&] { Windows().Main().Action("cmdCamConfigB")->trigger(); },
      [&](ModalDriver& d) {
    ActivateDialog(d);
        EXPECT_EQ(cam.Form.TimeoutTimer, 3001);
        d.Click("cmdCamDefault");
        d.Click("cmdCancel");
      });
  // Cancel after Default leaves slot B's records and both set flags as they were, yet the status
  // line is still written.
  EXPECT_EQ(state.CiSlot[1].TimeoutTimer, 3001);
  EXPECT_EQ(state.RequestSetCamWorkingMode, (ChannelFlag{kFalse, kFalse}));
  EXPECT_EQ(msg(), "Configuration Common Interface ...");
  // Slot A after a change of B shows A's values; Default then Change.
  Windows().Main().SetStatusMessage("before");
  // The same command as the B menu item, called directly with slot index 1.
  run("frmCamConfig", [&] { Windows().Security().cmdCamConfig_Click(1); },
      [&](ModalDriver& d) {
    ActivateDialog(d);
        d.Click("cmdCamDefault");
        d.Click("cmdChange");
      });
  run("frmCamConfig", [&] { Windows().Main().Action("cmdCamConfigA")->trigger(); },
      [&](ModalDriver& d) {
    ActivateDialog(d);
        EXPECT_EQ(cam.Form.TimeoutTimer, 3000);
        EXPECT_EQ(cam.Form.Mode, 1);
        d.Click("cmdCancel");
      });
  const CiSlotRecord& b = state.CiSlot[1];
  // Slot B now holds the Default values with the polling timer at 100, only slot B's set flag is
  // raised, and slot A keeps its 3000.
  EXPECT_EQ(b.CamMode, 0);
  EXPECT_EQ(b.CamMonitor, 1);
  EXPECT_EQ(b.TimeoutTimer, 2000);
  EXPECT_EQ(b.PollingTimer, 100);
  EXPECT_EQ(b.PmtToCaPmtDelay, 1000);
  EXPECT_EQ(b.CaPmtToCaPmtDelay, 1000);
  EXPECT_EQ(state.RequestSetCamWorkingMode, (ChannelFlag{kFalse, kTrue}));
  EXPECT_EQ(state.CiSlot[0].TimeoutTimer, 3000);
  EXPECT_EQ(msg(), "Configuration Common Interface ...");
}

TEST_F(SecurityCommandsTest, ARunEndingWhileADialogIsOpenStopsTheCommand) {
  Windows().Main().SetStatusMessage("before");
  run("frmCommonInterface", [&] { Windows().Security().cmdCamInfo_Click(0); },
      [&](ModalDriver&) { app->SaveSettingsAndExit(); });
  EXPECT_TRUE(app->ShuttingDown());
  EXPECT_EQ(msg(), "before");
}

}  // namespace
