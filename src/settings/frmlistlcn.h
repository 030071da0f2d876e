#pragma once
// The LCN table of one output channel in hotel mode: a row per position with
// the service placed there and a list of LCNs. Apply hands the sixteen values
// to the engine; Reset, once confirmed, asks the unit to remove them all.
#include <array>

#include "ui/kit/modaldialog.h"
#include "settings/lcntable.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmListLcn : public ModalDialog, public PressCancelMember {
  Q_OBJECT
 public:
  explicit frmListLcn(AppState& state);

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmbLcnService_Click(int row, int index);
  void cmdApply_Click();
  void cmdReset_Click();
  void cmdCancel_Click();

  // The channel the table belongs to: 0 = A, 1 = B.
  int16_t ChannelSelectList = 0;

  const settings::LcnForm& Form() const { return form_; }
  QPushButton* cmdApply() const { return cmdApply_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  settings::LcnForm form_;
  std::array<QLabel*, settings::kLcnRows> lblLcnService_{};
  std::array<QLabel*, settings::kLcnRows> lblIndex_{};
  std::array<QComboBox*, settings::kLcnRows> cmbLcnService_{};
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdReset_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
