#pragma once
// The NIT generator of units from software 7.2: original network id,
// transport stream id, network id, private data and network name of one
// output channel, with country presets for the three network values and a
// default transport stream id from the unit's serial number.
#include <array>

#include "ui/kit/modaldialog.h"
#include "settings/nitforms.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNITgenerator : public ModalDialog, public PressCancelMember, public ChannelSelectMember {
  Q_OBJECT
 public:
  explicit frmNITgenerator(AppState& state);

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmbPreset_Click(int index);
  void cmdDefault_Click();
  void cmdChange_Click();
  void cmdCancel_Click();

  const settings::NitGeneratorForm& Form() const { return form_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  enum Box { OriginalNetworkId, TransportId, NetworkId, PrivateData };
  int32_t& Working(Box b);
  void ShowAll();
  void ShowLocks();
  void NumberLeave(Box b);
  void LeaveFocusedBox();

  settings::NitGeneratorForm form_;
  QComboBox* cmbPreset_ = nullptr;
  std::array<QLineEdit*, 4> numbers_{};
  QLineEdit* txtNetworkName_ = nullptr;
  QPushButton* cmdChange_ = nullptr;
  QPushButton* cmdDefault_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
