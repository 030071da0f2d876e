#pragma once
// The sign-in dialog: the password goes to the unit to verify, and the
// dialog waits for the answer on its own 100 ms timer; a refusal shakes the
// window. It has a close box: closing stops the wait, puts a shaking window
// back and leaves no secret behind; the request already raised is still
// served, its answer no longer awaited.
#include "settings/securitygui/answerwaitdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public AnswerWaitDialog {
  Q_OBJECT
 public:
  frmLogin(AppState& state, securitygui::TimerFactory timers = securitygui::QtTimers());
  ~frmLogin() override;

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmdSignIn_Click();
  void chkViewPassword_Click();

  // The password box's text, taken when the box loses the focus.
  QString Password;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void UserClosed() override;
  void Form_Unload() override { UserClosed(); }

 private:
  void setInputEnabled(bool enabled) override;
  void wipe();

  QLabel* lblTitle_ = nullptr;
  QLabel* lblPassword_ = nullptr;
  QLineEdit* txtPassword_ = nullptr;
  QPushButton* cmdSignIn_ = nullptr;
  QCheckBox* chkViewPassword_ = nullptr;
};
