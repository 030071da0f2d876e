#pragma once
// What the sign-in and password-reset dialogs share: a close box, the wait
// and shake timers, the window's hold for the shake and the runner that sends
// the text, waits for the unit's answer and shakes on a refusal. A derived
// dialog resets the runner first in its destructor, while its controls (which
// the runner may switch) still exist.
#include <QString>
#include <memory>

#include "ui/kit/modaldialog.h"
#include "settings/password.h"
#include "settings/securitygui/securityparts.h"

class AnswerWaitDialog : public ModalDialog {
  Q_OBJECT
 public:
  settings::StepTimer& TimerWait() { return *timerWait_; }
  settings::StepTimer& TimerGraphic() { return *timerGraphic_; }
  const settings::AnswerWaitRunner& Runner() const { return *runner_; }

 protected:
  AnswerWaitDialog(AppState& state, const QString& name, settings::AnswerWaitRunner::Kind kind,
                   const securitygui::TimerFactory& timers);
  // The controls that take input: off while an answer is awaited.
  virtual void setInputEnabled(bool enabled) = 0;

  std::unique_ptr<settings::StepTimer> timerWait_;
  std::unique_ptr<settings::StepTimer> timerGraphic_;
  securitygui::ShakeWindow window_;
  std::unique_ptr<settings::AnswerWaitRunner> runner_;
};
