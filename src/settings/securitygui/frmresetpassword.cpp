/*
 * Builds the reset dialog: two read-only boxes for the serial and the seed, a secret box for the
 * unlock code, and Apply, which submits the code through runner_ of Kind Reset. A second timer,
 * timerRefresh_, calls TakeRestoreInfo on each tick and fills the two read-only boxes whenever it
 * yields a value. Activation empties every box and starts that timer; deactivation, unload and the
 * close box all go through stop, which halts the timer and the runner and wipes the code.
 */
#include "settings/securitygui/frmresetpassword.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "ui/kit/textboxfilter.h"
#include "settings/selector.h"
#include "settings/textrules.h"

namespace {
// Disabled, so the user cannot edit it while the code still sets its text.
QLineEdit* ShownBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setEnabled(false);
  return box;
}
}  // namespace

frmResetPassword::frmResetPassword(AppState& state, securitygui::TimerFactory timers)
    : AnswerWaitDialog(state, QStringLiteral("frmResetPassword"), settings::AnswerWaitRunner::Kind::Reset, timers),
      timerRefresh_(timers(settings::kRefreshIntervalMs)) {
  // The tick captures this; the destructor clears it before the runner is dropped.
  timerRefresh_->onTick = [this] { TimerRefresh_Timer(); };

  QGridLayout* grid = securitygui::TitledGrid(this, &lblTitle_);
  lblSerial_ = kit::PlainLabel(this, QStringLiteral("lblSerial"));
  lbSeedCode_ = kit::PlainLabel(this, QStringLiteral("lbSeedCode"));
  lblUnlockCode_ = kit::PlainLabel(this, QStringLiteral("lblUnlockCode"));
  // Shown as the unit sent them, never cut.
  txtSerial_ = ShownBox(this, QStringLiteral("txtSerial"));
  txtSeedCode_ = ShownBox(this, QStringLiteral("txtSeedCode"));
  txtUnlockCode_ =
      securitygui::SecretBox(this, QStringLiteral("txtUnlockCode"), securitygui::UnlockCodeBoxSpec(), false);
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));

  grid->addWidget(lblSerial_, 1, 0);
  grid->addWidget(txtSerial_, 1, 1);
  grid->addWidget(lbSeedCode_, 2, 0);
  grid->addWidget(txtSeedCode_, 2, 1);
  grid->addWidget(lblUnlockCode_, 3, 0);
  grid->addWidget(txtUnlockCode_, 3, 1);
  grid->addWidget(cmdApply_, 3, 2);
  SetSizeTwips(6735, 3480);

  connect(cmdApply_, &QPushButton::clicked, this, &frmResetPassword::cmdApply_Click);
  securitygui::TakeTextOnLeave(this, txtUnlockCode_, UnlockCode);
}

frmResetPassword::~frmResetPassword() {
  // Cleared first so no tick reaches this object during destruction.
  timerRefresh_->onTick = nullptr;
  runner_.reset();
}

QString frmResetPassword::DesignCaption() const { return GetLangString(s_.LanguageCode, 263); }

void frmResetPassword::RefreshLanguage() {
  const auto captions = settings::ResetPasswordCaptions(s_.LanguageCode);
  lblTitle_->setText(settings::CaptionOf(captions, QStringLiteral("lblTitle")));
  lblSerial_->setText(settings::CaptionOf(captions, QStringLiteral("lblSerial")));
  lbSeedCode_->setText(settings::CaptionOf(captions, QStringLiteral("lbSeedCode")));
  lblUnlockCode_->setText(settings::CaptionOf(captions, QStringLiteral("lblUnlockCode")));
  cmdApply_->setText(settings::CaptionOf(captions, QStringLiteral("cmdApply")));
}

void frmResetPassword::Form_Load() { emptyBoxes(); }

void frmResetPassword::Form_Activate() {
  // Emptied before polling starts, so last showing's serial and seed never reappear before fresh
  // ones arrive.
  emptyBoxes();
  timerRefresh_->Start();
  txtUnlockCode_->setFocus();
}

void frmResetPassword::Form_Deactivate() { stop(); }
void frmResetPassword::Form_Unload() { stop(); }
void frmResetPassword::UserClosed() { stop(); }

void frmResetPassword::stop() {
  timerRefresh_->Stop();
  // Both the poll and the answer wait end before the code is wiped.
  runner_->Stop();
  emptyBoxes();
}

void frmResetPassword::emptyBoxes() {
  txtSerial_->clear();
  txtSeedCode_->clear();
  securitygui::WipeBox(txtUnlockCode_);
  settings::WipeSecret(UnlockCode);
}

void frmResetPassword::setInputEnabled(bool enabled) {
  txtUnlockCode_->setEnabled(enabled);
  cmdApply_->setEnabled(enabled);
}

void frmResetPassword::TimerRefresh_Timer() {
  // With no value the two boxes keep whatever they last showed.
  if (const auto info = settings::TakeRestoreInfo(s_)) {
    txtSerial_->setText(info->serial);
    txtSeedCode_->setText(info->seed);
  }
}

void frmResetPassword::cmdApply_Click() {
  // Reads the box as it stands now rather than waiting for a focus change.
  UnlockCode = txtUnlockCode_->text();
  runner_->Submit(UnlockCode);
}
