#pragma once
// Tune Out for a DVB-T output: frequency and bandwidth typed or picked from
// the terrestrial plan, and in the advanced view the modulation and cell id.
#include "tuning/gui/plandialog.h"
#include "tuning/terrestrialtuning.h"

class QCheckBox;

class frmSintoniaTV : public PlanDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaTV(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-T"); }
  void RefreshLanguage() override;

  void chkCellID_Click();

 protected:
  void Form_Load() override;
  tuning::PlanChoice& OpenForm() override;
  void ApplyPick(const std::optional<tuning::ChannelPick>& pick) override;
  void CommitForm() override;
  void Gather() override;
  void ShowForm() override;

 private:
  tuning::DvbtOutputForm form_;
  FrequencyBand fb_;
  QLabel *lblFEC_, *lblMapping_, *lblMode_, *lblGuard_, *lblCellID_;
  QLineEdit* txtCellID_;
  QComboBox *cmbFEC_, *cmbMapping_, *cmbMode_, *cmbGuard_;
  QCheckBox *chkInDepth_, *chkCellID_;
};
