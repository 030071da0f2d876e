#include "settings/securitygui/frmconfigpassword.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "app/platform.h"
#include "mainwindow/kit/textboxfilter.h"
#include "settings/password.h"
#include "settings/securitygui/securityparts.h"
#include "settings/selector.h"
#include "settings/textrules.h"

frmConfigPassword::frmConfigPassword(AppState& state)
    : ModalDialog(state, QStringLiteral("frmConfigPassword"),
                  Rules{.closeBox = true, .userMayClose = true, .captionWithAppTitle = false}) {
  QLabel* picTitle = securitygui::TitlePicture(this);
  lblTitle_ = securitygui::TitleLabel(this);
  lblPassword_ = kit::PlainLabel(this, QStringLiteral("lblPassword"));
  lblPasswordAgain_ = kit::PlainLabel(this, QStringLiteral("lblPasswordAgain"));
  const kit::BoxSetup boxSetup = securitygui::PasswordBoxSpec();
  txtPassword_ = securitygui::SecretBox(this, QStringLiteral("txtPassword"), boxSetup, true);
  txtPasswordAgain_ = securitygui::SecretBox(this, QStringLiteral("txtPasswordAgain"), boxSetup, true);
  chkViewPassword_ = new QCheckBox(this);
  chkViewPassword_->setObjectName(QStringLiteral("chkViewPassword"));
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdRemove_ = kit::CommandButton(this, QStringLiteral("cmdRemove"));

  auto* grid = new QGridLayout(this);
  auto* title = new QHBoxLayout;
  title->addWidget(picTitle);
  title->addWidget(lblTitle_, 1);
  grid->addLayout(title, 0, 0, 1, 3);
  grid->addWidget(lblPassword_, 1, 0);
  grid->addWidget(txtPassword_, 1, 1);
  grid->addWidget(cmdApply_, 1, 2);
  grid->addWidget(lblPasswordAgain_, 2, 0);
  grid->addWidget(txtPasswordAgain_, 2, 1);
  grid->addWidget(cmdRemove_, 2, 2);
  grid->addWidget(chkViewPassword_, 3, 1);
  grid->setColumnStretch(1, 1);
  setMinimumWidth(kit::TwipsToPixels(6735));
  setTabOrder(txtPassword_, txtPasswordAgain_);
  setTabOrder(txtPasswordAgain_, chkViewPassword_);
  setTabOrder(chkViewPassword_, cmdApply_);
  setTabOrder(cmdApply_, cmdRemove_);

  connect(cmdApply_, &QPushButton::clicked, this, &frmConfigPassword::cmdApply_Click);
  connect(cmdRemove_, &QPushButton::clicked, this, &frmConfigPassword::cmdRemove_Click);
  connect(chkViewPassword_, &QCheckBox::toggled, this, &frmConfigPassword::chkViewPassword_Click);
  connect(kit::TextBoxFilter::Of(txtPassword_), &kit::TextBoxFilter::LostFocus, this,
          [this] { Password = txtPassword_->text(); });
  connect(kit::TextBoxFilter::Of(txtPasswordAgain_), &kit::TextBoxFilter::LostFocus, this,
          [this] { PasswordAgain = txtPasswordAgain_->text(); });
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
  PressCancel = true;
}

void frmConfigPassword::Form_Activate() {
  emptyBoxes();
  PressCancel = true;
  txtPassword_->setFocus();
}

// The boxes never keep a secret once the dialog is gone; the members wait for
// the opener, which takes the password and wipes them.
void frmConfigPassword::Form_Deactivate() {
  securitygui::WipeBox(txtPassword_);
  securitygui::WipeBox(txtPasswordAgain_);
}

void frmConfigPassword::UserClosed() {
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
  const QString taken = Password;
  settings::WipeSecret(Password);
  settings::WipeSecret(PasswordAgain);
  return taken;
}

void frmConfigPassword::cmdApply_Click() {
  Password = txtPassword_->text();
  PasswordAgain = txtPasswordAgain_->text();
  if (settings::CheckPasswordApply(Password, PasswordAgain) == settings::PasswordApply::Mismatch) {
    const settings::MessageText m = settings::PasswordMismatchMessage(s_.LanguageCode);
    platform::notifier().critical(m.title, m.text);
    return;
  }
  done(QDialog::Accepted);
  PressCancel = false;
}

void frmConfigPassword::cmdRemove_Click() {
  const settings::MessageText q = settings::PasswordRemoveQuestion(s_.LanguageCode);
  if (!platform::notifier().question(q.title, q.text)) return;
  settings::WipeSecret(Password);
  settings::WipeSecret(PasswordAgain);
  done(QDialog::Accepted);
  PressCancel = false;
}

void frmConfigPassword::chkViewPassword_Click() {
  const auto mode = chkViewPassword_->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
  txtPassword_->setEchoMode(mode);
  txtPasswordAgain_->setEchoMode(mode);
}
