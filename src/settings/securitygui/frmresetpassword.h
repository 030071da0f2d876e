#pragma once
// The password-reset dialog: it shows the unit's serial number and the seed
// the unit reported, and sends the unlock code the user obtained for them;
// the unit alone judges it. Waits and shakes as the sign-in does. It has a
// close box: closing stops its timers and leaves no secret behind.
#include <memory>

#include "mainwindow/kit/modaldialog.h"
#include "settings/password.h"
#include "settings/securitygui/securityparts.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmResetPassword : public ModalDialog {
  Q_OBJECT
 public:
  frmResetPassword(AppState& state, securitygui::TimerFactory timers = securitygui::QtTimers());
  ~frmResetPassword() override;

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmdApply_Click();
  void TimerRefresh_Timer();

  // The unlock-code box's text, taken when the box loses the focus.
  QString UnlockCode;

  settings::StepTimer& TimerRefresh() { return *timerRefresh_; }
  settings::StepTimer& TimerWait() { return *timerWait_; }
  settings::StepTimer& TimerGraphic() { return *timerGraphic_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload() override;
  void UserClosed() override;

 private:
  void setInputEnabled(bool enabled);
  void emptyBoxes();
  void stop();

  std::unique_ptr<settings::StepTimer> timerRefresh_;
  std::unique_ptr<settings::StepTimer> timerWait_;
  std::unique_ptr<settings::StepTimer> timerGraphic_;
  securitygui::ShakeWindow window_;
  std::unique_ptr<settings::AnswerWaitRunner> runner_;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblSerial_ = nullptr;
  QLabel* lbSeedCode_ = nullptr;
  QLabel* lblUnlockCode_ = nullptr;
  QLineEdit* txtSerial_ = nullptr;
  QLineEdit* txtSeedCode_ = nullptr;
  QLineEdit* txtUnlockCode_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
};
