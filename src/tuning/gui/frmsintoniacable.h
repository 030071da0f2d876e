#pragma once
// Tune Out for a DVB-C output: frequency, constellation, roll-off and symbol
// rate, the occupied band as a second way to the symbol rate, and the
// terrestrial plan whose picks set frequency, band and symbol rate.
#include "tuning/gui/planpanel.h"
#include "tuning/gui/tuningdialog.h"
#include "tuning/outputtuning.h"

class QComboBox;
class QLabel;
class QLineEdit;

class frmSintoniaCable : public TuningDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaCable(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-C"); }
  void RefreshLanguage() override;

  void cmbRolloff_Click(int position);
  PlanPanel& Plan() { return *plan_; }

 protected:
  void Form_Load() override;
  void ActivateTuning() override;
  void CommitTuning() override;

 private:
  void Gather();
  void ShowForm();

  tuning::CableOutputForm form_;
  PlanPanel* plan_;
  QLabel *lblFrequency_, *lblBand_, *lblSymbolRate_, *lblRolloff_, *lblMapping_;
  QLineEdit *txtFrequencyTV_, *txtBand_, *txtSymbolRate_;
  QComboBox *cmbRolloff_, *cmbMapping_;
};
