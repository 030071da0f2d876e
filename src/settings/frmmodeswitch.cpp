/*
 * One dialog class serves both table mode and parental mode, chosen by which. That choice sets the
 * object name, the list's name and the picture list, and through which_ it also picks the
 * captions, entries, load and commit. Form_Load fills the list once. Each Form_Activate loads
 * Value and shows it in the list and the picture. A choice by the user stores its index and swaps
 * the picture. Apply commits Value and is the only path that leaves PressCancel false.
 */
#include "settings/frmmodeswitch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/settingswidgets.h"

using namespace settings;

frmModeSwitch::frmModeSwitch(AppState& state, ModeSwitch which)
    : ModalDialog(state, which == ModeSwitch::Table ? QStringLiteral("frmTableMode") : QStringLiteral("frmParentalMode"),
                  Rules{.captionWithAppTitle = false}),
      which_(which) {
  frmSelectMode_ = Frame(this, QStringLiteral("frmSelectMode"));
  selector_ = DropDown(frmSelectMode_, which == ModeSwitch::Table ? QStringLiteral("cmbTableMode")
                                                                  : QStringLiteral("cmbParentalMode"));
  // Both variants use the imgTable picture box; only the picture list behind it differs.
  imgTable_ = new PictureBox(this, QStringLiteral("imgTable"),
                             which == ModeSwitch::Table ? PictureList::TableMode : PictureList::Parental);
  imgTable_->setMinimumSize(100, 76);
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdExit_ = kit::CommandButton(this, QStringLiteral("cmdExit"));

  auto* inFrame = new QVBoxLayout(frmSelectMode_);
  inFrame->addWidget(selector_);
  inFrame->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(frmSelectMode_, 1);
  top->addWidget(imgTable_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdApply_);
  buttons->addWidget(cmdExit_);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(buttons);
  selector_->setMinimumWidth(170);

  connect(selector_, &QComboBox::activated, this, &frmModeSwitch::Selector_Click);
  connect(cmdApply_, &QPushButton::clicked, this, &frmModeSwitch::cmdApply_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmModeSwitch::cmdExit_Click);
}

QString frmModeSwitch::DesignCaption() const {
  return CaptionOf(ModeSwitchCaptions(which_, s_.LanguageCode), objectName());
}

void frmModeSwitch::RefreshLanguage() { ApplyCaptions(this, ModeSwitchCaptions(which_, s_.LanguageCode)); }

void frmModeSwitch::Form_Load() {
  Value = 0;
  selector_->clear();
  // The entries depend only on which_, so they are filled once per load and not on each showing.
  selector_->addItems(ModeSwitchEntries(which_));
  ShowValue();
  PressExit = false;
}

void frmModeSwitch::Form_Activate() {
  // Only Apply reports a value to send; any other way out is a cancel.
  PressCancel = true;
  PressExit = false;
  Value = LoadModeSwitch(s_, which_).Value;
  ShowValue();
}

void frmModeSwitch::ShowValue() {
  SelectQuietly(selector_, SelectorIndex(Value, selector_->count()));
  // When ModeSwitchPicture has no picture for Value, picture 0 is shown instead.
  imgTable_->SetPicture(ModeSwitchPicture(Value).value_or(0));
}

void frmModeSwitch::Selector_Click(int index) {
  if (index < 0) return;
  // The index is used as the value itself: picking the second entry (index 1) gives Value 1.
  Value = static_cast<uint8_t>(index);
  imgTable_->SetPicture(ModeSwitchPicture(Value).value_or(0));
}

void frmModeSwitch::cmdApply_Click() {
  PressExit = false;
  done(QDialog::Accepted);
  PressCancel = false;
  // The commit runs after the dialog has been closed as accepted, with the Value chosen last.
  CommitModeSwitch(s_, which_, {Value});
}

void frmModeSwitch::cmdExit_Click() {
  PressExit = true;
  done(QDialog::Rejected);
  PressCancel = true;
}
