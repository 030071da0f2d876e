/*
 * Carries out the access-password dialogs on AppState. Opening a dialog wipes the secret it will
 * fill; finishing one leaves the filtered text and raises a request flag for the engine.
 * AnswerWaitRunner drives the sign-in and reset dialogs through two StepTimers. Submit raises the
 * request and starts the wait timer, and each wait tick reads the result variable: 1 hides the
 * dialog, any other nonzero value starts the shake, and running past the limit gives the input
 * back. A secret is wiped only once the engine will no longer send it.
 */
#include "settings/password.h"

#include <algorithm>

#include "app/filehelpers.h"
#include "settings/textrules.h"

namespace settings {
namespace {
QString text(const QString& lang, int n) { return GetLangString(lang, n); }
}  // namespace

void OpenLogin(AppState& s) { WipeSecret(s.LoginPassword); }

void OpenConfigPassword(AppState& s) { WipeSecret(s.NewAccessPassword); }

// Cancel lowers SETPASSWORD and leaves NewAccessPassword as OpenConfigPassword wiped it. Change
// stores the text filtered to the password character set and length.
void FinishConfigPassword(AppState& s, bool pressCancel, const QString& password) {
  s.RequestSetPassword = pressCancel ? kFalse : kTrue;
  if (!pressCancel) s.NewAccessPassword = FilterText(CharSet::Password, password, kPasswordMaxLength);
}

// TakeRestoreInfo later reports when the reply to this get request has been stored.
void OpenResetPassword(AppState& s) {
  s.RequestGetRestorePassword = kTrue;
  WipeSecret(s.RestoreUnlockCode);
}

// This is plain QString equality, so case counts and two empty entries give Accept.
PasswordApply CheckPasswordApply(const QString& password, const QString& again) {
  return password == again ? PasswordApply::Accept : PasswordApply::Mismatch;
}

MessageText PasswordMismatchMessage(const QString& lang) { return {text(lang, 262), text(lang, 261)}; }
MessageText PasswordRemoveQuestion(const QString& lang) { return {text(lang, 267), text(lang, 268)}; }

// The ready flag is cleared as the reply is read, so each reply is handed out once. Later calls
// return nothing until the flag is set again.
std::optional<RestoreInfo> TakeRestoreInfo(AppState& s) {
  if (s.RestoreInfoReady == 0) return std::nullopt;
  s.RestoreInfoReady = kFalse;
  return RestoreInfo{s.DeviceSerial, s.SeedCode};
}

std::vector<NamedText> LoginCaptions(const QString& lang) {
  return {{QStringLiteral("frmLogin"), text(lang, 255)},
          {QStringLiteral("lblTitle"), text(lang, 256)},
          {QStringLiteral("lblPassword"), QStringLiteral("Password :")},
          {QStringLiteral("cmdSignIn"), text(lang, 255)},
          {QStringLiteral("chkViewPassword"), text(lang, 257)}};
}

std::vector<NamedText> ConfigPasswordCaptions(const QString& lang) {
  return {{QStringLiteral("frmConfigPassword"), text(lang, 258)},
          {QStringLiteral("lblTitle"), text(lang, 259)},
          {QStringLiteral("lblPassword"), QStringLiteral("Password :")},
          {QStringLiteral("lblPasswordAgain"), QStringLiteral("Password (") + text(lang, 260) + u')'},
          {QStringLiteral("chkViewPassword"), text(lang, 257)},
          {QStringLiteral("cmdApply"), text(lang, 75)},
          {QStringLiteral("cmdRemove"), text(lang, 266)}};
}

std::vector<NamedText> ResetPasswordCaptions(const QString& lang) {
  return {{QStringLiteral("frmResetPassword"), text(lang, 263)},
          {QStringLiteral("lblTitle"), text(lang, 264)},
          {QStringLiteral("lblSerial"), text(lang, 265) + QStringLiteral(" :")},
          {QStringLiteral("lbSeedCode"), QStringLiteral("Seed Code :")},
          {QStringLiteral("lblUnlockCode"), QStringLiteral("Unlock Code :")},
          {QStringLiteral("cmdApply"), text(lang, 75)}};
}

// Example with interval 100: a reply timeout of 3000 gives max(5000, 7000) / 100 = 70 ticks, and a
// timeout of 1000 gives 5000 / 100 = 50. The count starts at 0, so the wait gives up on the 72nd
// tick for a limit of 70. An interval of 0 or less falls back to kWaitIntervalMs.
int AnswerWaitLimit(int16_t replyTimeoutMs, int intervalMs) {
  const int budget = std::max(kAnswerWaitMs, 2 * static_cast<int>(replyTimeoutMs) + 1000);
  return budget / (intervalMs > 0 ? intervalMs : kWaitIntervalMs);
}

// Routes both timers' ticks to this runner. The destructor clears the callbacks so that a later
// tick cannot reach a destroyed runner.
AnswerWaitRunner::AnswerWaitRunner(AppState& s, Kind kind, AnswerWaitWindow& window, StepTimer& wait,
                                   StepTimer& shake)
    : s_(s), kind_(kind), window_(window), wait_(wait), shake_(shake) {
  wait_.onTick = [this] { TimerWait_Timer(); };
  shake_.onTick = [this] { TimerGraphic_Timer(); };
}

AnswerWaitRunner::~AnswerWaitRunner() {
  wait_.onTick = nullptr;
  shake_.onTick = nullptr;
}

int AnswerWaitRunner::Limit() const { return AnswerWaitLimit(s_.ReplyTimeout, wait_.IntervalMs()); }

// 0 means no answer yet. 1 is accepted, and any other value is a refusal.
uint8_t AnswerWaitRunner::result() const {
  return kind_ == Kind::SignIn ? s_.LoginResult : s_.ResetPasswordResult;
}

// The result is zeroed before the request is raised, so an earlier answer cannot be taken as this
// one's.
void AnswerWaitRunner::Submit(const QString& text) {
  if (kind_ == Kind::SignIn) {
    s_.LoginResult = 0;
    s_.LoginPassword = FilterText(CharSet::Password, text, kPasswordMaxLength);
    s_.RequestVerifyPassword = kTrue;
  } else {
    s_.ResetPasswordResult = 0;
    s_.RestoreUnlockCode = FilterText(CharSet::UnlockCode, text, kUnlockCodeMaxLength);
    s_.RequestSetRestorePassword = kTrue;
  }
  window_.SetInputEnabled(false);
  wait_.Start();
}

void AnswerWaitRunner::TimerWait_Timer() {
  const uint8_t r = result();
  if (r != 0) {
    wait_.Stop();
    waitCount_ = 0;
    // Stop runs before the hide, so both timers halt, the input comes back and the secret is wiped
    // unless the engine still needs it.
    if (r == 1) {
      Stop();
      window_.HideDialog();
    } else {
      // Every shake starts from its first step; the input stays off until
      // the last one.
      shakeStep_ = 0;
      shake_.Start();
    }
    return;
  }
  // On time-out the dialog stays open and its input is enabled again for another try.
  if (waitCount_ > Limit()) {
    waitCount_ = 0;
    wait_.Stop();
    wipeUnsentSecret();
    window_.SetInputEnabled(true);
    return;
  }
  ++waitCount_;
}

// Step 0 saves the left edge, and steps 0 to 10 apply the moves. The moves sum to −200 twips, so
// the window swings between 200 left and 200 right of where it stood. On the twelfth tick the
// saved edge is restored and the input is enabled again.
void AnswerWaitRunner::TimerGraphic_Timer() {
  if (shakeStep_ == 0) savedLeft_ = window_.WindowLeft();
  if (shakeStep_ < static_cast<int>(kShakeMoves.size())) {
    window_.SetWindowLeft(window_.WindowLeft() + kShakeMoves[static_cast<std::size_t>(shakeStep_)]);
    ++shakeStep_;
    return;
  }
  window_.SetWindowLeft(savedLeft_);
  shake_.Stop();
  shakeStep_ = 0;
  window_.SetInputEnabled(true);
}

void AnswerWaitRunner::wipeUnsentSecret() {
  const bool signIn = kind_ == Kind::SignIn;
  const Flag raised = signIn ? s_.RequestVerifyPassword : s_.RequestSetRestorePassword;
  const int32_t state = signIn ? kVerifyPasswordState : kSetRestorePasswordState;
  // Raised, or taken and about to be built: the engine still needs it.
  if (raised != 0 || s_.CommandState == state) return;
  WipeSecret(signIn ? s_.LoginPassword : s_.RestoreUnlockCode);
}

// A nonzero step means the window is displaced mid-shake, so only then is the saved left edge put
// back.
void AnswerWaitRunner::Stop() {
  wipeUnsentSecret();
  wait_.Stop();
  waitCount_ = 0;
  if (shakeStep_ != 0) window_.SetWindowLeft(savedLeft_);
  shake_.Stop();
  shakeStep_ = 0;
  window_.SetInputEnabled(true);
}

}  // namespace settings
