/*
 * Builds the sign-in dialog on AnswerWaitDialog, whose runner_ of Kind SignIn carries the
 * submitted password and the wait for the answer. This class supplies the widgets, the password it
 * submits and setInputEnabled, which switches the box and the sign-in button together. Each load,
 * showing, deactivation, close-box press and unload wipes the box and Password; deactivation and
 * the close box also stop the runner first.
 */
#include "settings/securitygui/frmlogin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "settings/selector.h"
#include "settings/textrules.h"

using securitygui::ShakeWindow;

frmLogin::frmLogin(AppState& state, securitygui::TimerFactory timers)
    : AnswerWaitDialog(state, QStringLiteral("frmLogin"), settings::AnswerWaitRunner::Kind::SignIn, timers) {
  QGridLayout* grid = securitygui::TitledGrid(this, &lblTitle_);
  lblPassword_ = kit::PlainLabel(this, QStringLiteral("lblPassword"));
  txtPassword_ = securitygui::SecretBox(this, QStringLiteral("txtPassword"), securitygui::PasswordBoxSpec(), true);
  chkViewPassword_ = securitygui::ViewPasswordBox(this);
  cmdSignIn_ = kit::CommandButton(this, QStringLiteral("cmdSignIn"));

  grid->addWidget(lblPassword_, 1, 0);
  grid->addWidget(txtPassword_, 1, 1);
  grid->addWidget(cmdSignIn_, 1, 2);
  grid->addWidget(chkViewPassword_, 2, 1);
  SetSizeTwips(6000, 2640);
  setTabOrder(txtPassword_, chkViewPassword_);
  setTabOrder(chkViewPassword_, cmdSignIn_);

  connect(cmdSignIn_, &QPushButton::clicked, this, &frmLogin::cmdSignIn_Click);
  connect(chkViewPassword_, &QCheckBox::toggled, this, &frmLogin::chkViewPassword_Click);
  securitygui::TakeTextOnLeave(this, txtPassword_, Password);
}

// Drops the runner while this class's overrides and widgets still exist.
frmLogin::~frmLogin() { runner_.reset(); }

QString frmLogin::DesignCaption() const { return GetLangString(s_.LanguageCode, 255); }

void frmLogin::RefreshLanguage() {
  const auto captions = settings::LoginCaptions(s_.LanguageCode);
  lblTitle_->setText(settings::CaptionOf(captions, QStringLiteral("lblTitle")));
  lblPassword_->setText(settings::CaptionOf(captions, QStringLiteral("lblPassword")));
  cmdSignIn_->setText(settings::CaptionOf(captions, QStringLiteral("cmdSignIn")));
  chkViewPassword_->setText(settings::CaptionOf(captions, QStringLiteral("chkViewPassword")));
}

void frmLogin::Form_Load() { wipe(); }

void frmLogin::Form_Activate() {
  wipe();
  txtPassword_->setFocus();
}

void frmLogin::Form_Deactivate() {
  // The wait ends before the secret is wiped.
  runner_->Stop();
  wipe();
}

void frmLogin::UserClosed() {
  runner_->Stop();
  wipe();
}

void frmLogin::wipe() {
  securitygui::WipeBox(txtPassword_);
  settings::WipeSecret(Password);
}

void frmLogin::setInputEnabled(bool enabled) {
  txtPassword_->setEnabled(enabled);
  cmdSignIn_->setEnabled(enabled);
}

void frmLogin::cmdSignIn_Click() {
  // The button acts on what the box shows now.
  Password = txtPassword_->text();
  // Submits the same string just read from the box.
  runner_->Submit(Password);
}

void frmLogin::chkViewPassword_Click() {
  // The same view check box helper, here over one box.
  securitygui::ShowPasswords(chkViewPassword_, {txtPassword_});
}
