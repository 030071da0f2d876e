#pragma once
// The free-channel count of one output (ChannelSelect) in hotel mode. Each
// showing takes FreeChannel from the output's count; Apply stores the code
// and asks for the counts line.
#include <cstdint>

#include "ui/kit/modaldialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmFreeChannel : public ModalDialog, public PressCancelMember, public ChannelSelectMember {
  Q_OBJECT
 public:
  explicit frmFreeChannel(AppState& state);

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmbFreeChannel_Click(int index);
  void cmdReset_Click();
  void cmdApply_Click();
  void cmdExit_Click();

  // The count code of the output being edited; 0 none chosen.
  uint8_t FreeChannel = 0;
  bool PressExit = false;

  QComboBox* cmbFreeChannel() const { return cmbFreeChannel_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  QGroupBox* frameFreeChannel_ = nullptr;
  QLabel* lblFreeChannel_ = nullptr;
  QComboBox* cmbFreeChannel_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdReset_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
};
