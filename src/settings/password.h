#pragma once
// The access-password dialogs as data and runners: what the three menu
// commands and the dialogs leave for the engine, the set-password checks, and
// the answer wait and shake of the sign-in and reset dialogs on step timers.
// Secrets are handed on once and wiped; none is logged or shown.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/appstate.h"
#include "settings/selector.h"
#include "settings/steptimer.h"

namespace settings {

// ---- Menu commands and dialog outcomes -------------------------------------

// Login: no earlier password lingers.
void OpenLogin(AppState& s);
// Config: likewise; after the dialog SETPASSWORD follows the outcome, with the
// password (empty removes it) when applied.
void OpenConfigPassword(AppState& s);
void FinishConfigPassword(AppState& s, bool pressCancel, const QString& password);
// Reset: the unit is asked for its serial and seed first.
void OpenResetPassword(AppState& s);

// Apply in the set-password dialog: equal entries (case counting; two empty
// ones remove the password) close it; different ones ask for the error box.
enum class PasswordApply { Accept, Mismatch };
PasswordApply CheckPasswordApply(const QString& password, const QString& again);

struct MessageText {
  QString title;
  QString text;
};
MessageText PasswordMismatchMessage(const QString& lang);  // critical box, texts 262 / 261
MessageText PasswordRemoveQuestion(const QString& lang);   // Yes/No, No default, texts 267 / 268

// The reset dialog's refresh: once a GETRESTOREPASSWORD reply is stored, the
// serial and seed to show (and the reply taken).
struct RestoreInfo {
  QString serial;
  QString seed;
  bool operator==(const RestoreInfo&) const = default;
};
std::optional<RestoreInfo> TakeRestoreInfo(AppState& s);

std::vector<NamedText> LoginCaptions(const QString& lang);
std::vector<NamedText> ConfigPasswordCaptions(const QString& lang);
std::vector<NamedText> ResetPasswordCaptions(const QString& lang);

// ---- The answer wait and the shake ----------------------------------------

// Twips moved at shake steps 0..10; step 11 puts the window back.
inline constexpr std::array<int, 11> kShakeMoves = {-200, 400, -400, 400, -400, 400,
                                                     -400, 400, -400, 400, -400};
constexpr int kShakeSteps = 12;
constexpr int kWaitIntervalMs = 100;
constexpr int kShakeIntervalMs = 100;
constexpr int kRefreshIntervalMs = 200;
constexpr int kAnswerWaitMs = 5000;
// The engine's command states that carry the two secrets.
constexpr int32_t kVerifyPasswordState = 23;
constexpr int32_t kSetRestorePasswordState = 24;

// How long a dialog waits for its answer: 5000 ms, or twice the reply
// time-out plus a second when that is longer (a command already in flight and
// the dialog's own may each take the whole time-out), in ticks of the wait
// timer. The wait gives up on the tick after the count exceeds this.
int AnswerWaitLimit(int16_t replyTimeoutMs, int intervalMs);

// What the runner asks of its window.
class AnswerWaitWindow {
 public:
  virtual ~AnswerWaitWindow() = default;
  // The input box and the button (Sign in or Apply).
  virtual void SetInputEnabled(bool enabled) = 0;
  // The window's left edge, in twips.
  virtual int WindowLeft() const = 0;
  virtual void SetWindowLeft(int twips) = 0;
  // Accepted: the dialog hides, ending its modal showing.
  virtual void HideDialog() = 0;
};

// The sign-in or reset dialog's two 100 ms timers: TimerWait polls the result
// variable, TimerGraphic shakes a refused window. The counter and the step
// live as long as the dialog.
class AnswerWaitRunner {
 public:
  enum class Kind { SignIn, Reset };
  AnswerWaitRunner(AppState& s, Kind kind, AnswerWaitWindow& window, StepTimer& wait, StepTimer& shake);
  ~AnswerWaitRunner();

  // Sign in / Apply: the result goes pending, the text (through the box's
  // character set) is left for the engine and the request raised; the input is
  // disabled until the answer.
  void Submit(const QString& text);
  void TimerWait_Timer();
  void TimerGraphic_Timer();
  // The dialog closed or hid: both timers stop, a shaking window goes back to
  // where it stood, the input is enabled again. A text the engine will never
  // send (its request dropped while the link was down) is wiped; one still to
  // be sent stays for the engine, which wipes it with its line.
  void Stop();

  int WaitCount() const { return waitCount_; }
  int ShakeStep() const { return shakeStep_; }
  bool Waiting() const { return wait_.IsActive(); }
  bool Shaking() const { return shake_.IsActive(); }
  int Limit() const;

 private:
  uint8_t result() const;
  void wipeUnsentSecret();

  AppState& s_;
  Kind kind_;
  AnswerWaitWindow& window_;
  StepTimer& wait_;
  StepTimer& shake_;
  int waitCount_ = 0;
  int shakeStep_ = 0;
  int savedLeft_ = 0;
};

}  // namespace settings
