/*
 * Builds the shared base of the sign-in and reset dialogs: the factory makes both step timers at
 * their fixed intervals, and the runner is created in the body, after the timers and the shake
 * window it holds by reference.
 */
#include "settings/securitygui/answerwaitdialog.h"

AnswerWaitDialog::AnswerWaitDialog(AppState& state, const QString& name, settings::AnswerWaitRunner::Kind kind,
                                   const securitygui::TimerFactory& timers)
    : ModalDialog(state, name, Rules{.closeBox = true, .userMayClose = true, .captionWithAppTitle = false}),
      timerWait_(timers(settings::kWaitIntervalMs)),
      timerGraphic_(timers(settings::kShakeIntervalMs)),
      window_(*this, [this](bool on) { setInputEnabled(on); }) {
  runner_ = std::make_unique<settings::AnswerWaitRunner>(state, kind, window_, *timerWait_, *timerGraphic_);
}
