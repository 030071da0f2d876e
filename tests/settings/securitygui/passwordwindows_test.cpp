// The access-password dialogs as windows, offscreen, on stepped timers: what
// a sign-in, a refusal and a silence do to the window, what Enter, the close
// box and paste do, the set-password checks and the reset's serial, seed and
// unlock code.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "link/commands/linebuilders.h"
#include "ui/kit/textboxfilter.h"
#include "settings/securitygui/frmconfigpassword.h"
#include "settings/securitygui/frmlogin.h"
#include "settings/securitygui/frmresetpassword.h"
#include "support/modaldriver.h"
#include "securityfixture.h"

namespace {

// Fixture for the sign-in dialog on stepped timers; SetUp fetches the password box and the sign-in
// button once, and the ASSERT ends the test there if either name is not found.
class LoginWindow : public SecurityWindow {
 protected:
  void SetUp() override {
    SecurityWindow::SetUp();
    dialog = std::make_unique<frmLogin>(state, timers.Factory());
    dialog->Load();
    box = dialog->findChild<QLineEdit*>("txtPassword");
    button = dialog->findChild<QPushButton*>("cmdSignIn");
    ASSERT_TRUE(box && button);
  }
  // Returned as a callable because ModalDriver::Run takes the opening call apart from the steps
  // run while the window is modal.
  std::function<void()> show() {
    return [this] { dialog->ShowModal(nullptr); };
  }
  // Typing then clicking is what raises the verify request; Enter is shown below not to sign in.
  void signIn(ModalDriver& d, const QString& password) {
    d.Type("txtPassword", password);
    d.Click("cmdSignIn");
  }
  // Both downcasts rely on SetUp having passed timers.Factory(); the wait timer polls for the
  // reply and the graphic timer drives the shake.
  settings::ManualStepTimer& wait() { return static_cast<settings::ManualStepTimer&>(dialog->TimerWait()); }
  settings::ManualStepTimer& shake() { return static_cast<settings::ManualStepTimer&>(dialog->TimerGraphic()); }
  bool inputEnabled() const { return box->isEnabled() && button->isEnabled(); }

  // The window's left edge after each of the shake's ticks, and whether the
  // input was off during them.
  std::vector<int> shakeLefts(bool& inputOffMeanwhile) {
    std::vector<int> lefts;
    inputOffMeanwhile = true;
    // Runs the shake to its end, taking the window's x after each tick that Step reports.
    while (shake().Step()) {
      lefts.push_back(dialog->x());
      // Input is checked only while the shake is still running, because the final tick gives it
      // back.
      if (shake().IsActive() && inputEnabled()) inputOffMeanwhile = false;
    }
    return lefts;
  }

  std::unique_ptr<frmLogin> dialog;
  QLineEdit* box = nullptr;
  QPushButton* button = nullptr;
};

TEST_F(LoginWindow, AcceptedClosesWithinOneTickAndLeavesNoSecret) {
  ModalDriver driver(*dialog);
  EXPECT_TRUE(driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // Signing in copies the typed text to state, raises RequestVerifyPassword, leaves LoginResult
    // at 0, disables the input and starts the wait timer.
    signIn(d, "right");
    EXPECT_EQ(state.LoginPassword, "right");
    EXPECT_EQ(state.RequestVerifyPassword, kTrue);
    EXPECT_EQ(state.LoginResult, 0);
    EXPECT_FALSE(inputEnabled());
    EXPECT_TRUE(wait().IsActive());
    // The engine sends the line and wipes its copy; the unit says yes.
    state.RequestVerifyPassword = kFalse;
    state.LoginPassword.clear();
    // A tick while LoginResult is still 0 keeps the window open; the tick after it becomes 1
    // closes it.
    ASSERT_TRUE(wait().Step());
    EXPECT_TRUE(d.IsOpen());
    state.LoginResult = 1;
    wait().Step();
    EXPECT_FALSE(d.IsOpen());
  }));
  // After an accepted sign-in the wait timer is stopped, the secret is gone from box and member,
  // input is back on and no message box was raised.
  EXPECT_FALSE(wait().IsActive());
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(dialog->Password.isEmpty());
  EXPECT_TRUE(inputEnabled());
  EXPECT_TRUE(notifier.boxes.empty());
}

TEST_F(LoginWindow, RefusedShakesAndComesBackTheSameEachTime) {
  ModalDriver driver(*dialog);
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    // The place before any shake is where every shake must end.
    const int home = dialog->x();
    std::vector<int> first;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      // The second round signs in with an empty text, so the box still holds the first round's
      // text and the same refusal is replayed.
      signIn(d, round == 0 ? "wrong" : "");
      // 2 is the refusal reply: the next wait tick stops the wait timer and starts the shake.
      state.LoginResult = 2;
      wait().Step();
      EXPECT_FALSE(wait().IsActive());
      EXPECT_TRUE(shake().IsActive());
      bool off = false;
      const std::vector<int> lefts = shakeLefts(off);
      // Twelve ticks: eleven moves, then the saved place.
      ASSERT_EQ(lefts.size(), 12u);
      EXPECT_TRUE(off);
      // The first three ticks alternate left, right, left of home, and the twelfth returns exactly
      // to it.
      EXPECT_LT(lefts[0], home);
      EXPECT_GT(lefts[1], home);
      EXPECT_LT(lefts[2], home);
      EXPECT_EQ(lefts.back(), home);
      EXPECT_EQ(dialog->x(), home);
      EXPECT_TRUE(inputEnabled());
      EXPECT_FALSE(shake().IsActive());
      EXPECT_EQ(box->text(), "wrong");  // the typed text stays
      if (round == 0) {
        first = lefts;
      } else {
        // A second refusal replays the same offsets, so the shake's step count starts over for
        // each refusal.
        EXPECT_EQ(lefts, first);
      }
      // The second round types nothing more: the box keeps "wrong".
    }
    EXPECT_TRUE(d.IsOpen());
    dialog->done(QDialog::Rejected);
  });
  EXPECT_TRUE(notifier.boxes.empty());
}

TEST_F(LoginWindow, UnansweredGivesTheInputBackAtTheFiftySecondTickWithoutAMessage) {
  // The tick count below is tied to this reply timeout of 2000 from the fixture.
  ASSERT_EQ(state.ReplyTimeout, 2000);
  ModalDriver driver(*dialog);
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    signIn(d, "abc");
    // With no LoginResult set, ticks 1 to 51 keep the input off; tick 52 gives it back and stops
    // the wait, with the window still open and no message or question.
    for (int tick = 1; tick <= 51; ++tick) {
      wait().Step();
      ASSERT_FALSE(inputEnabled()) << tick;
    }
    wait().Step();
    EXPECT_TRUE(inputEnabled());
    EXPECT_FALSE(wait().IsActive());
    EXPECT_FALSE(shake().IsActive());
    EXPECT_TRUE(d.IsOpen());
    dialog->done(QDialog::Rejected);
  });
  EXPECT_TRUE(notifier.boxes.empty());
  EXPECT_TRUE(notifier.questions.empty());
}

TEST_F(LoginWindow, EnterMovesOnAndSignsInNothing) {
  ModalDriver driver(*dialog);
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    d.Type("txtPassword", "abc");
    // Enter in the box moves focus away; Enter from elsewhere then raises no request and starts no
    // wait.
    d.Key("txtPassword", Qt::Key_Return);
    EXPECT_NE(dialog->focusWidget(), box);
    d.Key(QString(), Qt::Key_Enter);
    EXPECT_EQ(state.RequestVerifyPassword, kFalse);
    EXPECT_TRUE(state.LoginPassword.isEmpty());
    EXPECT_FALSE(wait().IsActive());
    EXPECT_TRUE(d.IsOpen());
    // Leaving the box gave the member its text.
    EXPECT_EQ(dialog->Password, "abc");
    dialog->done(QDialog::Rejected);
  });
}

TEST_F(LoginWindow, TypedAndPastedTextKeepOnlyTheSetAndFifteenCharacters) {
  ModalDriver driver(*dialog);
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    d.Type("txtPassword", "ab.c-D 9");
    // A key event carrying an accented letter is sent straight to the box, so the filter must drop
    // a character outside its set.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u00e8"));
    QCoreApplication::sendEvent(box, &accented);
    // The period, the hyphen and the accented letter are dropped; letters, digits and the blank
    // are kept.
    EXPECT_EQ(box->text(), "abcD 9");
    box->clear();
    kit::TextBoxFilter::Of(box)->Paste(QString::fromUtf8("x!y\u00e0Z 1234567890123456"));
    // Paste drops the exclamation mark and the accented letter and keeps only the first 15
    // characters of the rest, so the trailing digits are cut.
    EXPECT_EQ(box->text(), "xyZ 12345678901");
    EXPECT_EQ(box->text().size(), 15);
    // A full box takes no more typed characters.
    d.Type("txtPassword", "Q");
    EXPECT_EQ(box->text().size(), 15);
    dialog->done(QDialog::Rejected);
  });
}

TEST_F(LoginWindow, ViewPasswordShowsTheCharacters) {
  ModalDriver driver(*dialog);
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    auto* view = d.Find<QCheckBox>("chkViewPassword");
    d.Type("txtPassword", "abc");
    view->setChecked(true);
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    view->setChecked(false);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    dialog->done(QDialog::Rejected);
  });
}

TEST_F(LoginWindow, CloseBoxSendsNothingAndLeavesNoSecret) {
  ModalDriver driver(*dialog);
  EXPECT_TRUE(driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    d.Type("txtPassword", "secret");
    // The close command is accepted here, unlike in the CAM dialog, and raises no request.
    EXPECT_TRUE(d.TryCloseCommand());
  }));
  EXPECT_EQ(state.RequestVerifyPassword, kFalse);
  EXPECT_TRUE(state.LoginPassword.isEmpty());
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(dialog->Password.isEmpty());
}

TEST_F(LoginWindow, CloseMidShakePutsTheWindowBackAndStopsTheTimers) {
  ModalDriver driver(*dialog);
  int home = 0;
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    home = dialog->x();
    signIn(d, "wrong");
    state.RequestVerifyPassword = kFalse;  // sent
    state.LoginPassword.clear();
    state.LoginResult = 2;
    wait().Step();
    // Four shake ticks leave the window off its home place before it is closed.
    for (int k = 0; k < 4; ++k) shake().Step();
    EXPECT_NE(dialog->x(), home);
    EXPECT_TRUE(d.TryCloseCommand());
  });
  // Closing mid-shake puts the window back at home, stops both timers, empties the box and enables
  // the input again.
  EXPECT_EQ(dialog->x(), home);
  EXPECT_FALSE(wait().IsActive());
  EXPECT_FALSE(shake().IsActive());
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(inputEnabled());
  // The next showing starts clean, and a refusal shakes from the first step.
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    EXPECT_TRUE(box->text().isEmpty());
    // Shake step and wait count are back at 0, so a refusal in this showing shakes from the first
    // offset.
    EXPECT_EQ(dialog->Runner().ShakeStep(), 0);
    EXPECT_EQ(dialog->Runner().WaitCount(), 0);
    d.TryCloseCommand();
  });
}

TEST_F(LoginWindow, ClosedWhileWaitingLeavesARaisedRequestToTheEngine) {
  ModalDriver driver(*dialog);
  driver.Run(show(), [&](ModalDriver& d) {
    ActivateDialog(d);
    signIn(d, "abc");
    wait().Step();
    EXPECT_TRUE(d.TryCloseCommand());
  });
  // Still to be sent: the engine needs it, and wipes it with its line.
  EXPECT_EQ(state.RequestVerifyPassword, kTrue);
  EXPECT_EQ(state.LoginPassword, "abc");
  EXPECT_FALSE(wait().IsActive());
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(dialog->Password.isEmpty());
}

// ---- Set or remove -------------------------------------------------------

class ConfigPasswordWindow : public SecurityWindow {
 protected:
  void SetUp() override {
    SecurityWindow::SetUp();
    dialog = std::make_unique<frmConfigPassword>(state);
    dialog->Load();
  }
  // What the Config menu command does around the dialog, without the main window.
  QByteArray run(const std::function<void(ModalDriver&)>& steps) {
    // Opening before and finishing after the modal run mirror the menu command; Finish reads
    // PressCancel and takes the password only once the dialog has closed.
    settings::OpenConfigPassword(state);
    ModalDriver driver(*dialog);
    driver.Run([this] { dialog->ShowModal(nullptr); }, steps);
    settings::FinishConfigPassword(state, dialog->PressCancel, dialog->TakePassword());
    // Without a raised set-password request the run reports "(nothing)"; otherwise it returns the
    // bytes of the line built from state, so each case checks the exact command.
    if (state.RequestSetPassword != kTrue) return "(nothing)";
    return lines::SetPassword(state).bytes;
  }
  QString boxText(const char* name) { return dialog->findChild<QLineEdit*>(name)->text(); }
  std::unique_ptr<frmConfigPassword> dialog;
};

TEST_F(ConfigPasswordWindow, EqualEntriesSetThePassword) {
  EXPECT_EQ(run([](ModalDriver& d) {
    ActivateDialog(d);
              d.Type("txtPassword", "abc");
              d.Type("txtPasswordAgain", "abc");
              d.Click("cmdApply");
            }),
            "SETPASSWORD abc");
  // After Apply, PressCancel stays false and both members and boxes are emptied, so the password
  // lives on only in the request.
  EXPECT_FALSE(dialog->PressCancel);
  EXPECT_TRUE(dialog->Password.isEmpty());
  EXPECT_TRUE(dialog->PasswordAgain.isEmpty());
  EXPECT_TRUE(boxText("txtPassword").isEmpty());
  EXPECT_TRUE(boxText("txtPasswordAgain").isEmpty());
}

TEST_F(ConfigPasswordWindow, DifferentEntriesGiveTheCriticalBoxAndStayAsTyped) {
  EXPECT_EQ(run([&](ModalDriver& d) {
    ActivateDialog(d);
              d.Type("txtPassword", "abc");
              d.Type("txtPasswordAgain", "abC");
              // Entries that differ only in letter case count as different: Apply shows one
              // critical box and keeps the dialog open with both texts.
              d.Click("cmdApply");
              EXPECT_TRUE(d.IsOpen());
              ASSERT_EQ(notifier.boxes.size(), 1u);
              EXPECT_EQ(notifier.boxes[0].kind, "critical");
              EXPECT_EQ(notifier.boxes[0].title, "Error insertion");
              EXPECT_EQ(notifier.boxes[0].text, "The passwords entered are not identical.");
              EXPECT_EQ(boxText("txtPassword"), "abc");
              EXPECT_EQ(boxText("txtPasswordAgain"), "abC");
              // The close command ends the run with PressCancel set, so nothing is sent.
              d.TryCloseCommand();
            }),
            "(nothing)");
}

TEST_F(ConfigPasswordWindow, RemoveAsksAndYesSendsTheWordWithItsBlank) {
  // Answers are used in order: the first question gets No and keeps the dialog open, the second
  // Yes and closes it.
  notifier.answers = {false, true};
  EXPECT_EQ(run([&](ModalDriver& d) {
    ActivateDialog(d);
              d.Type("txtPassword", "abc");
              d.Click("cmdRemove");
              EXPECT_TRUE(d.IsOpen());  // No
              d.Click("cmdRemove");     // Yes
              EXPECT_FALSE(d.IsOpen());
            }),
            "SETPASSWORD ");
  // Each Remove click asked once, so two questions were recorded.
  ASSERT_EQ(notifier.questions.size(), 2u);
  EXPECT_EQ(notifier.questions[0].title, "Remove password");
  EXPECT_EQ(notifier.questions[0].text, "Are you sure you want to remove the access password ?");
}

TEST_F(ConfigPasswordWindow, ApplyWithBothBoxesEmptyRemoves) {
  EXPECT_EQ(run([](ModalDriver& d) {
    // Apply with both boxes empty sends the same blank set-password line as Remove.
    ActivateDialog(d); d.Click("cmdApply"); }), "SETPASSWORD ");
}

TEST_F(ConfigPasswordWindow, CloseSendsNothingAndLeavesNoSecret) {
  EXPECT_EQ(run([](ModalDriver& d) {
    ActivateDialog(d);
              d.Type("txtPassword", "abc");
              d.Type("txtPasswordAgain", "abc");
              // Tab copies the boxes into the members first, so the checks below show that closing
              // clears what was already taken.
              d.Key("txtPasswordAgain", Qt::Key_Tab);
              EXPECT_TRUE(d.TryCloseCommand());
            }),
            "(nothing)");
  EXPECT_TRUE(dialog->PressCancel);
  EXPECT_TRUE(dialog->Password.isEmpty());
  EXPECT_TRUE(dialog->PasswordAgain.isEmpty());
  EXPECT_TRUE(boxText("txtPassword").isEmpty());
  EXPECT_TRUE(boxText("txtPasswordAgain").isEmpty());
  // Finish got PressCancel set, so no new password is left in state.
  EXPECT_TRUE(state.NewAccessPassword.isEmpty());
}

TEST_F(ConfigPasswordWindow, ViewPasswordShowsBothBoxesAndEnterAppliesNothing) {
  run([&](ModalDriver& d) {
    ActivateDialog(d);
    auto* p = d.Find<QLineEdit>("txtPassword");
    auto* again = d.Find<QLineEdit>("txtPasswordAgain");
    d.Find<QCheckBox>("chkViewPassword")->setChecked(true);
    EXPECT_EQ(p->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(again->echoMode(), QLineEdit::Normal);
    d.Type("txtPassword", "abc");
    d.Key("txtPassword", Qt::Key_Return);
    // Enter in the first box moves focus to the second.
    EXPECT_EQ(dialog->focusWidget(), again);
    d.Type("txtPasswordAgain", "abc");
    d.Key("txtPasswordAgain", Qt::Key_Return);
    // Enter in the second box does not apply: the dialog stays open and shows no mismatch box.
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(notifier.boxes.empty());
    d.Find<QCheckBox>("chkViewPassword")->setChecked(false);
    EXPECT_EQ(again->echoMode(), QLineEdit::Password);
    d.TryCloseCommand();
  });
}

// ---- Reset ---------------------------------------------------------------

class ResetPasswordWindow : public SecurityWindow {
 protected:
  void SetUp() override {
    SecurityWindow::SetUp();
    dialog = std::make_unique<frmResetPassword>(state, timers.Factory());
    dialog->Load();
  }
  settings::ManualStepTimer& refresh() { return static_cast<settings::ManualStepTimer&>(dialog->TimerRefresh()); }
  settings::ManualStepTimer& wait() { return static_cast<settings::ManualStepTimer&>(dialog->TimerWait()); }
  QString boxText(const char* name) { return dialog->findChild<QLineEdit*>(name)->text(); }
  std::unique_ptr<frmResetPassword> dialog;
};

TEST_F(ResetPasswordWindow, SerialAndSeedAppearOnTheTickAfterTheReply) {
  state.DeviceSerial = "SIM00002";
  state.SeedCode = "5A3C9E1F0B7D2468";
  ModalDriver driver(*dialog);
  driver.Run([this] { dialog->ShowModal(nullptr); },
             [&](ModalDriver& d) {
    ActivateDialog(d);
               EXPECT_TRUE(refresh().IsActive());
               // The first refresh tick, with RestoreInfoReady still false, fills nothing.
               refresh().Step();
               // No reply yet: the boxes stay empty.
               EXPECT_TRUE(boxText("txtSerial").isEmpty());
               EXPECT_TRUE(boxText("txtSeedCode").isEmpty());
               state.RestoreInfoReady = kTrue;
               // Once the reply flag is set, the next tick copies serial and seed into the boxes,
               // clears the flag and disables both boxes.
               refresh().Step();
               EXPECT_EQ(boxText("txtSerial"), "SIM00002");  // never cut to the box's five
               EXPECT_EQ(boxText("txtSeedCode"), "5A3C9E1F0B7D2468");
               EXPECT_EQ(state.RestoreInfoReady, kFalse);
               EXPECT_FALSE(d.Find<QLineEdit>("txtSerial")->isEnabled());
               EXPECT_FALSE(d.Find<QLineEdit>("txtSeedCode")->isEnabled());
               d.TryCloseCommand();
             });
  // Closing stops the refresh timer and empties the serial box.
  EXPECT_FALSE(refresh().IsActive());
  EXPECT_TRUE(boxText("txtSerial").isEmpty());
}

TEST_F(ResetPasswordWindow, UnlockCodeTypedLowerIsSentUpperAndShortAsIs) {
  ModalDriver driver(*dialog);
  driver.Run([this] { dialog->ShowModal(nullptr); },
             [&](ModalDriver& d) {
    ActivateDialog(d);
               d.Type("txtUnlockCode", "abGcdef-0123");
               // G and the hyphen are not hex and are dropped, the letters are upper-cased, and
               // the ten-digit result is kept short as typed.
               EXPECT_EQ(boxText("txtUnlockCode"), "ABCDEF0123");
               // Apply disables the box and the button, starts the wait timer and raises the
               // request whose line carries the code.
               d.Click("cmdApply");
               EXPECT_FALSE(d.Find<QLineEdit>("txtUnlockCode")->isEnabled());
               EXPECT_FALSE(d.Find<QPushButton>("cmdApply")->isEnabled());
               EXPECT_TRUE(wait().IsActive());
               EXPECT_EQ(state.RequestSetRestorePassword, kTrue);
               EXPECT_EQ(lines::SetRestorePassword(state).bytes, "SETRESTOREPASSWORD ABCDEF0123");
               // Stands in for the engine after sending; result 1 then closes the dialog on the
               // next wait tick.
               state.RequestSetRestorePassword = kFalse;
               state.RestoreUnlockCode.clear();
               state.ResetPasswordResult = 1;
               wait().Step();
               EXPECT_FALSE(d.IsOpen());
             });
  // The code is gone from box and member once the dialog has closed.
  EXPECT_TRUE(boxText("txtUnlockCode").isEmpty());
  EXPECT_TRUE(dialog->UnlockCode.isEmpty());
}

TEST_F(ResetPasswordWindow, PastedCodeKeepsSixteenHexDigits) {
  ModalDriver driver(*dialog);
  driver.Run([this] { dialog->ShowModal(nullptr); },
             [&](ModalDriver& d) {
    ActivateDialog(d);
               auto* box = d.Find<QLineEdit>("txtUnlockCode");
               EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
               kit::TextBoxFilter::Of(box)->Paste("01 23-45:67 89ab cdef xyz 99");
               // Blanks, hyphens, colons and non-hex letters are dropped, hex letters upper-cased,
               // and the text stops at 16 digits, so the trailing 99 is lost.
               EXPECT_EQ(box->text(), "0123456789ABCDEF");
               d.TryCloseCommand();
             });
  // Closing without Apply raises no request and leaves no code in state.
  EXPECT_EQ(state.RequestSetRestorePassword, kFalse);
  EXPECT_TRUE(state.RestoreUnlockCode.isEmpty());
}

// ---- All three -----------------------------------------------------------

// The design's size, and room in it for every control in every language.
TEST_F(SecurityWindow, EachDialogHasItsDesignSizeAndItsControlsFitInEveryLanguage) {
  // Each case names a dialog, makes it as its ModalDialog base and gives the design width and
  // height in twips.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ModalDialog>()> make;
    int widthTwips, heightTwips;
  };
  const Case cases[] = {
      {"frmLogin", [this] { return std::make_unique<frmLogin>(state, timers.Factory()); }, 6000, 2640},
      {"frmConfigPassword", [this] { return std::make_unique<frmConfigPassword>(state); }, 6735, 3270},
      {"frmResetPassword", [this] { return std::make_unique<frmResetPassword>(state, timers.Factory()); }, 6735,
       3480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<ModalDialog> dialog = c.make();
    dialog->Load();
    EXPECT_EQ(dialog->WidthTwips(), c.widthTwips);
    EXPECT_EQ(dialog->HeightTwips(), c.heightTwips);
    // Pixels are twips divided by 15 in integer division: 6000 by 2640 gives 400 by 176, and 6735
    // by 3480 gives 449 by 232.
    EXPECT_EQ(dialog->size(), QSize(c.widthTwips / 15, c.heightTwips / 15));
    for (const char* code : {"eng", "ita", "fra", "deu", "esp"}) {
      SCOPED_TRACE(code);
      state.LanguageCode = code;
      // Activate reapplies the texts for the language code now in state, so the minimum size below
      // is measured with that language's texts.
      dialog->Activate();
      // The layout's minimum for those texts must fit inside the fixed design size in both
      // directions.
      const QSize needed = dialog->layout()->totalMinimumSize();
      EXPECT_LE(needed.width(), dialog->width());
      EXPECT_LE(needed.height(), dialog->height());
    }
  }
}

}  // namespace
