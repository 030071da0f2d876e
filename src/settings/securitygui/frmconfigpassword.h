#pragma once
// The set-password dialog: the same password typed twice sets it, Remove
// (after a Yes) takes it away. Its opener reads PressCancel and the password
// after it closes. It has a close box: closing sends nothing.
#include "ui/kit/modaldialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmConfigPassword : public ModalDialog, public PressCancelMember {
  Q_OBJECT
 public:
  explicit frmConfigPassword(AppState& state);

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmdApply_Click();
  void cmdRemove_Click();
  void chkViewPassword_Click();

  // Each takes its box's text when the box loses the focus.
  QString Password;
  QString PasswordAgain;
  // The password to send, once; both copies are wiped.
  QString TakePassword();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void UserClosed() override;
  void Form_Unload() override { emptyBoxes(); }

 private:
  void emptyBoxes();

  QLabel* lblTitle_ = nullptr;
  QLabel* lblPassword_ = nullptr;
  QLabel* lblPasswordAgain_ = nullptr;
  QLineEdit* txtPassword_ = nullptr;
  QLineEdit* txtPasswordAgain_ = nullptr;
  QCheckBox* chkViewPassword_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdRemove_ = nullptr;
};
