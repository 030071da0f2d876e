#pragma once
// The table-mode and parental-mode dialogs: twins with one drop-down list of
// two entries and a picture of the chosen mode. Each showing takes the value
// from the records; Apply writes it back and asks for the mode line.
#include <cstdint>

#include "ui/kit/modaldialog.h"
#include "settings/modeforms.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace settings {
class PictureBox;
}

class frmModeSwitch : public ModalDialog, public PressCancelMember {
  Q_OBJECT
 public:
  frmModeSwitch(AppState& state, settings::ModeSwitch which);

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  settings::ModeSwitch Which() const { return which_; }
  // The selector's index was chosen by the user.
  void Selector_Click(int index);
  void cmdApply_Click();
  void cmdExit_Click();

  // Table: 0 normal, 1 hotel; Parental: 0 disabled, 1 enabled. A value the
  // list has no entry for shows no entry and stays as it is until one is picked.
  uint8_t Value = 0;
  bool PressExit = false;

  QComboBox* Selector() const { return selector_; }
  settings::PictureBox* imgTable() const { return imgTable_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void ShowValue();

  settings::ModeSwitch which_;
  QGroupBox* frmSelectMode_ = nullptr;
  QComboBox* selector_ = nullptr;
  settings::PictureBox* imgTable_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
};

class frmTableMode : public frmModeSwitch {
  Q_OBJECT
 public:
  explicit frmTableMode(AppState& state) : frmModeSwitch(state, settings::ModeSwitch::Table) {}
  uint8_t& Table = Value;
};

class frmParentalMode : public frmModeSwitch {
  Q_OBJECT
 public:
  explicit frmParentalMode(AppState& state) : frmModeSwitch(state, settings::ModeSwitch::Parental) {}
  uint8_t& Parental = Value;
};
