#pragma once
// The password-reset dialog: it shows the unit's serial number and the seed
// the unit reported, and sends the unlock code the user obtained for them;
// the unit alone judges it. Waits and shakes as the sign-in does. It has a
// close box: closing stops its timers and leaves no secret behind.
#include <memory>

#include "settings/securitygui/answerwaitdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmResetPassword : public AnswerWaitDialog {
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

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload() override;
  void UserClosed() override;

 private:
  void setInputEnabled(bool enabled) override;
  void emptyBoxes();
  void stop();

  std::unique_ptr<settings::StepTimer> timerRefresh_;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblSerial_ = nullptr;
  QLabel* lbSeedCode_ = nullptr;
  QLabel* lblUnlockCode_ = nullptr;
  QLineEdit* txtSerial_ = nullptr;
  QLineEdit* txtSeedCode_ = nullptr;
  QLineEdit* txtUnlockCode_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
};
