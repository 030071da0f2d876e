/*
 * Builds the set-password dialog and keeps its two kinds of secret copy, the box texts and the
 * Password and PasswordAgain members, from lasting past their use. Apply reads both boxes into the
 * members and closes accepted unless CheckPasswordApply reports a mismatch; Remove, after a Yes,
 * wipes both members and closes accepted. Each load, showing, close-box press and unload sets
 * PressCancel true and wipes all four copies; only Apply and Remove clear PressCancel.
 * TakePassword then hands the opener a single copy.
 */
#include "settings/securitygui/frmconfigpassword.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "app/platform.h"
#include "settings/password.h"
#include "settings/securitygui/securityparts.h"
#include "settings/selector.h"
#include "settings/textrules.h"

frmConfigPassword::frmConfigPassword(AppState& state)
    : ModalDialog(state, QStringLiteral("frmConfigPassword"),
                  Rules{.closeBox = true, .userMayClose = true, .captionWithAppTitle = false}) {
  QGridLayout* grid = securitygui::TitledGrid(this, &lblTitle_);
  lblPassword_ = kit::PlainLabel(this, QStringLiteral("lblPassword"));
  lblPasswordAgain_ = kit::PlainLabel(this, QStringLiteral("lblPasswordAgain"));
  // One setup for both boxes, so the two entries follow the same input rules.
  const kit::BoxSetup boxSetup = securitygui::PasswordBoxSpec();
  txtPassword_ = securitygui::SecretBox(this, QStringLiteral("txtPassword"), boxSetup, true);
  txtPasswordAgain_ = securitygui::SecretBox(this, QStringLiteral("txtPasswordAgain"), boxSetup, true);
  chkViewPassword_ = securitygui::ViewPasswordBox(this);
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdRemove_ = kit::CommandButton(this, QStringLiteral("cmdRemove"));

  grid->addWidget(lblPassword_, 1, 0);
  grid->addWidget(txtPassword_, 1, 1);
  grid->addWidget(cmdApply_, 1, 2);
  grid->addWidget(lblPasswordAgain_, 2, 0);
  grid->addWidget(txtPasswordAgain_, 2, 1);
  grid->addWidget(cmdRemove_, 2, 2);
  grid->addWidget(chkViewPassword_, 3, 1);
  SetSizeTwips(6735, 3270);
  // Tab runs through both boxes, the view check box, Apply, then Remove.
  setTabOrder(txtPassword_, txtPasswordAgain_);
  setTabOrder(txtPasswordAgain_, chkViewPassword_);
  setTabOrder(chkViewPassword_, cmdApply_);
  setTabOrder(cmdApply_, cmdRemove_);

  connect(cmdApply_, &QPushButton::clicked, this, &frmConfigPassword::cmdApply_Click);
  connect(cmdRemove_, &QPushButton::clicked, this, &frmConfigPassword::cmdRemove_Click);
  connect(chkViewPassword_, &QCheckBox::toggled, this, &frmConfigPassword::chkViewPassword_Click);
  // The members also follow each box whenever it loses the focus.
  securitygui::TakeTextOnLeave(this, txtPassword_, Password);
  securitygui::TakeTextOnLeave(this, txtPasswordAgain_, PasswordAgain);
}

QString frmConfigPassword::DesignCaption() const { return GetLangString(s_.LanguageCode, 258); }

void frmConfigPassword::RefreshLanguage() {
  const auto captions = settings::ConfigPasswordCaptions(s_.LanguageCode);
  lblTitle_->setText(settings::CaptionOf(captions, QStringLiteral("lblTitle")));
  lblPassword_->setText(settings::CaptionOf(captions, QStringLiteral("lblPassword")));
  lblPasswordAgain_->setText(settings::CaptionOf(captions, QStringLiteral("lblPasswordAgain")));
  chkViewPassword_->setText(settings::CaptionOf(captions, QStringLiteral("chkViewPassword")));
  cmdApply_->setText(settings::CaptionOf(captions, QStringLiteral("cmdApply")));
  cmdRemove_->setText(settings::CaptionOf(captions, QStringLiteral("cmdRemove")));
}

void frmConfigPassword::Form_Load() {
  emptyBoxes();
  // Any exit other than Apply or Remove reads as a cancel to the opener.
  PressCancel = true;
}

void frmConfigPassword::Form_Activate() {
  emptyBoxes();
  PressCancel = true;
  // Focus on the first box so typing starts there.
  txtPassword_->setFocus();
}

// The boxes never keep a secret once the dialog is gone; the members wait for
// the opener, which takes the password and wipes them.
void frmConfigPassword::Form_Deactivate() {
  securitygui::WipeBox(txtPassword_);
  securitygui::WipeBox(txtPasswordAgain_);
}

void frmConfigPassword::UserClosed() {
  // The close box counts as a cancel and wipes both boxes and both members.
  PressCancel = true;
  emptyBoxes();
}

void frmConfigPassword::emptyBoxes() {
  securitygui::WipeBox(txtPassword_);
  securitygui::WipeBox(txtPasswordAgain_);
  settings::WipeSecret(Password);
  settings::WipeSecret(PasswordAgain);
}

QString frmConfigPassword::TakePassword() {
  // Copied before both members are wiped, so the returned value is the only copy left here.
  const QString taken = Password;
  settings::WipeSecret(Password);
  settings::WipeSecret(PasswordAgain);
  return taken;
}

void frmConfigPassword::cmdApply_Click() {
  // Reads the boxes as they stand now rather than waiting for a focus change.
  Password = txtPassword_->text();
  PasswordAgain = txtPasswordAgain_->text();
  // Only Mismatch blocks; the dialog then stays open with the typed text, and every other result
  // closes accepted.
  if (settings::CheckPasswordApply(Password, PasswordAgain) == settings::PasswordApply::Mismatch) {
    const settings::MessageText m = settings::PasswordMismatchMessage(s_.LanguageCode);
    platform::notifier().critical(m.title, m.text);
    return;
  }
  done(QDialog::Accepted);
  // Cleared after done returns; Form_Deactivate wipes only the boxes, so the members stay for the
  // opener.
  PressCancel = false;
}

void frmConfigPassword::cmdRemove_Click() {
  const settings::MessageText q = settings::PasswordRemoveQuestion(s_.LanguageCode);
  if (!platform::notifier().question(q.title, q.text)) return;
  // After a Remove the opener finds PressCancel false and both members wiped.
  settings::WipeSecret(Password);
  settings::WipeSecret(PasswordAgain);
  done(QDialog::Accepted);
  PressCancel = false;
}

void frmConfigPassword::chkViewPassword_Click() {
  // One check box reveals or hides both boxes together.
  securitygui::ShowPasswords(chkViewPassword_, {txtPassword_, txtPasswordAgain_});
}
