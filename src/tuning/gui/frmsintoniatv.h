#pragma once
// Tune Out for a DVB-T output: frequency and bandwidth typed or picked from
// the terrestrial plan, and in the advanced view the modulation and cell id.
#include "tuning/gui/planpanel.h"
#include "tuning/gui/tuningdialog.h"
#include "tuning/terrestrialtuning.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class frmSintoniaTV : public TuningDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaTV(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-T"); }
  void RefreshLanguage() override;

  void chkCellID_Click();
  PlanPanel& Plan() { return *plan_; }

 protected:
  void Form_Load() override;
  void ActivateTuning() override;
  void CommitTuning() override;

 private:
  void Gather();
  void ShowForm();

  tuning::DvbtOutputForm form_;
  PlanPanel* plan_;
  QLabel *lblFrequency_, *lblBand_, *lblFEC_, *lblMapping_, *lblMode_, *lblGuard_, *lblCellID_;
  QLineEdit *txtFrequencyTV_, *txtCellID_;
  QComboBox *cmbBand_, *cmbFEC_, *cmbMapping_, *cmbMode_, *cmbGuard_;
  QCheckBox *chkInDepth_, *chkCellID_;
};
