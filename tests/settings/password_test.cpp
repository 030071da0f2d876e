// The access-password dialogs without a window: the openers, the set-password
// check, the reset refresh, and the answer wait and shake on stepped timers,
// also against the real engine and command states.
#include "settings_test_support.h"

#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "link/commands/commandstates.h"
#include "link/engine.h"
#include "support/enginefakes.h"
#include "support/engineharness.h"
#include "services/servicetreelists.h"
#include "services/servicetree.h"
#include "settings/password.h"

namespace {
using namespace settings;

// The window as the runner sees it: input state and position, recorded.
class FakeWaitWindow : public AnswerWaitWindow {
 public:
  void SetInputEnabled(bool enabled) override { inputEnabled = enabled; }
  int WindowLeft() const override { return left; }
  void SetWindowLeft(int twips) override {
    left = twips;
    positions.push_back(twips);
  }
  void HideDialog() override { ++hides; }

  bool inputEnabled = true;
  int left = 3000;
  std::vector<int> positions;
  int hides = 0;
};

class PasswordWait : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    s.ReplyTimeout = 2000;
  }
  // Ticks until the wait timer stops or `max` ticks; the ticks taken.
  int waitTicks(int max = 1000) { return wait.RunUntilStopped(max); }

  FakeWaitWindow window;
  ManualStepTimer wait{kWaitIntervalMs};
  ManualStepTimer shake{kShakeIntervalMs};
};

TEST_F(PasswordWait, SubmitLeavesTheTextAndRaisesTheRequest) {
  AnswerWaitRunner signIn(s, AnswerWaitRunner::Kind::SignIn, window, wait, shake);
  s.LoginResult = 2;
  signIn.Submit("abc");
  EXPECT_EQ(s.LoginResult, 0);
  EXPECT_EQ(s.LoginPassword, "abc");
  EXPECT_EQ(s.RequestVerifyPassword, kTrue);
  EXPECT_FALSE(window.inputEnabled);
  EXPECT_TRUE(signIn.Waiting());
  EXPECT_EQ(Bytes(lines::VerifyPassword(s)), QByteArray("VERIFYPASSWORD abc"));
}

TEST_F(PasswordWait, ResetSendsTheCodeUpperCasedAndFiltered) {
  AnswerWaitRunner reset(s, AnswerWaitRunner::Kind::Reset, window, wait, shake);
  const struct {
    const char* typed;
    const char* sent;
  } cases[] = {{"0123456789abcdef", "0123456789ABCDEF"},
               {"abG1", "AB1"},
               {"12", "12"},
               {"0123456789ABCDEF0", "0123456789ABCDEF"}};
  for (const auto& c : cases) {
    s.ResetPasswordResult = 1;
    reset.Submit(c.typed);
    EXPECT_EQ(s.ResetPasswordResult, 0) << c.typed;
    EXPECT_EQ(s.RequestSetRestorePassword, kTrue) << c.typed;
    EXPECT_EQ(Bytes(lines::SetRestorePassword(s)), QByteArray("SETRESTOREPASSWORD ") + c.sent) << c.typed;
    reset.Stop();
  }
}

TEST_F(PasswordWait, AcceptedClosesWithinATick) {
  AnswerWaitRunner signIn(s, AnswerWaitRunner::Kind::SignIn, window, wait, shake);
  signIn.Submit("right");
  for (int i = 0; i < 3; ++i) wait.Step();
  EXPECT_EQ(window.hides, 0);
  EXPECT_EQ(signIn.WaitCount(), 3);
  s.LoginResult = 1;
  EXPECT_TRUE(wait.Step());
  EXPECT_EQ(window.hides, 1);
  EXPECT_FALSE(signIn.Waiting());
  EXPECT_FALSE(signIn.Shaking());
  EXPECT_EQ(signIn.WaitCount(), 0);
  EXPECT_TRUE(window.inputEnabled);
}

// A refusal: twelve steps, 200 twips left, five swings of 400 each way, back
// where it stood; the input comes back with the last step.
TEST_F(PasswordWait, RefusedShakesAndRestores) {
  AnswerWaitRunner signIn(s, AnswerWaitRunner::Kind::SignIn, window, wait, shake);
  const std::vector<int> expected = {2800, 3200, 2800, 3200, 2800, 3200, 2800, 3200, 2800, 3200, 2800, 3000};
  for (int attempt = 0; attempt < 2; ++attempt) {
    window.positions.clear();
    signIn.Submit("wrong");
    wait.Step();
    s.LoginResult = 2;
    wait.Step();
    EXPECT_FALSE(signIn.Waiting());
    ASSERT_TRUE(signIn.Shaking()) << attempt;
    for (int step = 0; step < kShakeSteps; ++step) {
      EXPECT_FALSE(window.inputEnabled) << attempt << " step " << step;
      EXPECT_TRUE(shake.Step());
    }
    EXPECT_FALSE(signIn.Shaking()) << attempt;
    EXPECT_EQ(window.positions, expected) << attempt;
    EXPECT_EQ(window.left, 3000);
    EXPECT_TRUE(window.inputEnabled);
    EXPECT_EQ(signIn.ShakeStep(), 0);
    EXPECT_EQ(window.hides, 0);
  }
}

TEST_F(PasswordWait, ShakeMovesAsData) {
  int net = 0;
  for (int m : kShakeMoves) net += m;
  EXPECT_EQ(net, -200);
  EXPECT_EQ(static_cast<int>(kShakeMoves.size()) + 1, kShakeSteps);
}

// No answer: the input comes back at the give-up tick and nothing else
// happens. At the default time-out that is the 52nd tick.
TEST_F(PasswordWait, UnansweredGivesUp) {
  const struct {
    int16_t timeout;
    int limit;
    int ticks;
  } cases[] = {{2000, 50, 52}, {1000, 50, 52}, {0, 50, 52}, {2001, 50, 52}, {2100, 52, 54}, {5000, 110, 112}};
  for (const auto& c : cases) {
    s.ReplyTimeout = c.timeout;
    FakeWaitWindow w;
    ManualStepTimer t{kWaitIntervalMs};
    ManualStepTimer g{kShakeIntervalMs};
    AnswerWaitRunner signIn(s, AnswerWaitRunner::Kind::SignIn, w, t, g);
    EXPECT_EQ(signIn.Limit(), c.limit) << c.timeout;
    signIn.Submit("x");
    s.RequestVerifyPassword = kFalse;  // the link went down: never served
    int ticks = 0;
    while (t.IsActive() && ticks < 1000) {
      EXPECT_FALSE(w.inputEnabled) << c.timeout << " tick " << ticks;
      t.Step();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks) << c.timeout;
    EXPECT_TRUE(w.inputEnabled);
    EXPECT_FALSE(g.IsActive());
    EXPECT_EQ(w.hides, 0);
    EXPECT_TRUE(w.positions.empty());
    EXPECT_EQ(signIn.WaitCount(), 0);
  }
}

// A text the engine will never send does not outlive the wait; one still to
// be sent stays for the engine.
TEST_F(PasswordWait, UnsentSecretsAreWiped) {
  AnswerWaitRunner signIn(s, AnswerWaitRunner::Kind::SignIn, window, wait, shake);
  signIn.Submit("secret");
  signIn.Stop();  // closed while the request waits for the engine
  EXPECT_EQ(s.LoginPassword, "secret");
  EXPECT_EQ(s.RequestVerifyPassword, kTrue);

  // Taken by the engine but not yet built: still needed.
  s.RequestVerifyPassword = kFalse;
  s.CommandState = kVerifyPasswordState;
  signIn.Stop();
  EXPECT_EQ(s.LoginPassword, "secret");

  // Dropped unserved with the link: gone at the close.
  s.CommandState = kStateParked;
  signIn.Stop();
  EXPECT_TRUE(s.LoginPassword.isEmpty());

  // And at the give-up.
  AnswerWaitRunner reset(s, AnswerWaitRunner::Kind::Reset, window, wait, shake);
  reset.Submit("ABCDEF");
  s.RequestSetRestorePassword = kFalse;
  EXPECT_EQ(waitTicks(), 52);
  EXPECT_TRUE(s.RestoreUnlockCode.isEmpty());
}

// Closing the dialog mid-shake puts the window back and leaves no timer
// running; the next refusal shakes from the first step.
TEST_F(PasswordWait, StopMidShake) {
  AnswerWaitRunner reset(s, AnswerWaitRunner::Kind::Reset, window, wait, shake);
  reset.Submit("ABC");
  s.ResetPasswordResult = 2;
  wait.Step();
  for (int i = 0; i < 4; ++i) shake.Step();
  EXPECT_NE(window.left, 3000);
  reset.Stop();
  EXPECT_EQ(window.left, 3000);
  EXPECT_FALSE(wait.IsActive());
  EXPECT_FALSE(shake.IsActive());
  EXPECT_TRUE(window.inputEnabled);
  EXPECT_EQ(reset.ShakeStep(), 0);

  window.left = 1000;
  window.positions.clear();
  reset.Submit("ABC");
  s.ResetPasswordResult = 2;
  wait.Step();
  shake.Step();
  EXPECT_EQ(window.positions, std::vector<int>{800});
}

TEST_F(PasswordWait, OpenersClearEarlierSecrets) {
  s.LoginPassword = "old";
  OpenLogin(s);
  EXPECT_TRUE(s.LoginPassword.isEmpty());
  s.NewAccessPassword = "old";
  OpenConfigPassword(s);
  EXPECT_TRUE(s.NewAccessPassword.isEmpty());
  s.RestoreUnlockCode = "ABCD";
  OpenResetPassword(s);
  EXPECT_TRUE(s.RestoreUnlockCode.isEmpty());
  EXPECT_EQ(s.RequestGetRestorePassword, kTrue);
}

TEST_F(PasswordWait, SetOrRemoveThePassword) {
  const struct {
    const char* password;
    const char* again;
    PasswordApply outcome;
  } checks[] = {{"abc", "abc", PasswordApply::Accept},
                {"abc", "ABC", PasswordApply::Mismatch},
                {"abc", "abc ", PasswordApply::Mismatch},
                {"", "", PasswordApply::Accept}};
  for (const auto& c : checks) EXPECT_EQ(CheckPasswordApply(c.password, c.again), c.outcome) << c.password;

  // Equal entries: the password goes out.
  FinishConfigPassword(s, false, "abc");
  EXPECT_EQ(s.RequestSetPassword, kTrue);
  EXPECT_EQ(Bytes(lines::SetPassword(s)), QByteArray("SETPASSWORD abc"));
  // Remove (or an empty Apply): the word and its blank, nothing after.
  FinishConfigPassword(s, false, QString());
  EXPECT_EQ(Bytes(lines::SetPassword(s)), QByteArray("SETPASSWORD "));
  // Closed or cancelled: nothing is set, an earlier request included.
  s.NewAccessPassword = "left";
  FinishConfigPassword(s, true, "abc");
  EXPECT_EQ(s.RequestSetPassword, kFalse);
  EXPECT_EQ(s.NewAccessPassword, "left");

  const MessageText mismatch = PasswordMismatchMessage("eng");
  EXPECT_EQ(mismatch.title, "Error insertion");
  EXPECT_EQ(mismatch.text, "The passwords entered are not identical.");
  const MessageText remove = PasswordRemoveQuestion("eng");
  EXPECT_EQ(remove.title, "Remove password");
  EXPECT_EQ(remove.text, "Are you sure you want to remove the access password ?");
}

TEST_F(PasswordWait, ResetRefreshShowsSerialAndSeedOnce) {
  s.DeviceSerial = "5001";
  s.SeedCode = "1A2B3C4D";
  EXPECT_EQ(TakeRestoreInfo(s), std::nullopt);
  s.RestoreInfoReady = kTrue;
  EXPECT_EQ(TakeRestoreInfo(s), (std::optional<RestoreInfo>(RestoreInfo{"5001", "1A2B3C4D"})));
  EXPECT_EQ(s.RestoreInfoReady, kFalse);
  EXPECT_EQ(TakeRestoreInfo(s), std::nullopt);
}

TEST_F(PasswordWait, Captions) {
  EXPECT_EQ(CaptionOf(LoginCaptions("eng"), "frmLogin"), "Sign in");
  EXPECT_EQ(CaptionOf(LoginCaptions("eng"), "lblTitle"), "Sign in to your device");
  EXPECT_EQ(CaptionOf(ConfigPasswordCaptions("eng"), "lblPasswordAgain"), "Password (again)");
  EXPECT_EQ(CaptionOf(ConfigPasswordCaptions("deu"), "lblPasswordAgain"),
            "Password (" + GetLangString("deu", 260) + ")");
  EXPECT_EQ(CaptionOf(ResetPasswordCaptions("eng"), "lblSerial"), "Serial :");
  EXPECT_EQ(CaptionOf(ResetPasswordCaptions("eng"), "lbSeedCode"), "Seed Code :");
}

// The sign-in against the engine and its command states on virtual time.
class PasswordOverEngine : public PasswordWait {
 protected:
  void SetUp() override {
    PasswordWait::SetUp();
    s.CommandState = kStateIdle;
    s.StatusIcon = 5;
    s.InputType = {"SAT", "NONE"};
    states.SetEngine(&engine);
  }
  // Lets the engine take the sign-in request and send its line; the line.
  QByteArray sendSignIn() {
    s.PollIndex = 23;
    const size_t before = host.sent.size();
    for (int i = 0; i < 3 && host.sent.size() == before; ++i) engine.Tick();
    return host.sent.size() > before ? host.sent.back().chopped(2) : QByteArray();
  }

  FakeEngineHost host;
  ServiceTrees trees;
  ServiceListWindow listWindow;
  ServiceTreeLists lists{s, trees, listWindow};
  enginetest::VirtualClock clock;
  CommandStates states{s, host, lists, {"HALLOR TMX"}, clock};
  CommandEngine engine{s, host, states, clock};
};

TEST_F(PasswordOverEngine, WrongThenRight) {
  AnswerWaitRunner signIn(s, AnswerWaitRunner::Kind::SignIn, window, wait, shake);
  signIn.Submit("wrong");
  wait.Step();
  EXPECT_EQ(sendSignIn(), QByteArray("VERIFYPASSWORD wrong"));
  // The secret leaves memory with its line.
  EXPECT_TRUE(s.LoginPassword.isEmpty());
  wait.Step();
  EXPECT_TRUE(signIn.Waiting());
  engine.OnDataArrived("ERROR 5\r\n");
  wait.Step();
  EXPECT_TRUE(signIn.Shaking());
  shake.RunUntilStopped(100);
  EXPECT_TRUE(window.inputEnabled);
  EXPECT_EQ(window.hides, 0);

  signIn.Submit("right");
  EXPECT_EQ(sendSignIn(), QByteArray("VERIFYPASSWORD right"));
  engine.OnDataArrived("OK\r\n");  // handled as it comes
  EXPECT_EQ(s.LoginResult, 1);
  wait.Step();
  EXPECT_EQ(window.hides, 1);
  // The unit is read again: the engine goes straight on to its identity,
  // and the password state follows at slot 25.
  EXPECT_EQ(host.sent.back(), QByteArray("VERSION\r\n"));
  EXPECT_EQ(s.RequestGetRestorePassword, kTrue);
}

// A reply time-out counts as a refusal: the window shakes.
TEST_F(PasswordOverEngine, TimeOutShakesLikeARefusal) {
  AnswerWaitRunner signIn(s, AnswerWaitRunner::Kind::SignIn, window, wait, shake);
  signIn.Submit("abc");
  EXPECT_EQ(sendSignIn(), QByteArray("VERIFYPASSWORD abc"));
  for (int i = 0; i < 20; ++i) wait.Step();
  engine.OnReplyTimeout();
  engine.Tick();
  wait.Step();
  EXPECT_TRUE(signIn.Shaking());
  EXPECT_EQ(shake.RunUntilStopped(100), kShakeSteps);
  EXPECT_EQ(window.left, 3000);
}

}  // namespace

namespace {
// The program's timers: a QtStepTimer ticks from the event loop until stopped.
TEST(QtStepTimerTest, TicksFromTheEventLoopUntilStopped) {
  settings::QtStepTimer timer(0);
  QEventLoop loop;
  int ticks = 0;
  timer.onTick = [&] {
    if (++ticks == 3) {
      timer.Stop();
      loop.quit();
    }
  };
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(5000);
  timer.Start();
  EXPECT_TRUE(timer.IsActive());
  loop.exec();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_EQ(timer.IntervalMs(), 0);
}
}  // namespace
