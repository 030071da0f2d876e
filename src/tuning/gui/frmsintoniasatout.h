#pragma once
// Tune Out for a DVB-S output: frequency, code rate, roll-off and symbol
// rate, with the occupied band as a second way to the symbol rate.
#include "tuning/gui/ratefields.h"
#include "tuning/gui/tuningdialog.h"
#include "tuning/outputtuning.h"

class frmSintoniaSATout : public TuningDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaSATout(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-S"); }
  void RefreshLanguage() override;

  void cmbRolloff_Click(int position) { rate_->cmbRolloff_Click(position); }

 protected:
  void Form_Load() override;
  void ActivateTuning() override;
  void CommitTuning() override;

 private:
  tuning::SatelliteOutputForm form_;
  RateFields* rate_;
};
