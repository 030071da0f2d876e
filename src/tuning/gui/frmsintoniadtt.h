#pragma once
// Tune In for a terrestrial input: frequency and bandwidth typed or picked
// from the terrestrial plan; Tune requests them for the input.
#include "tuning/gui/planpanel.h"
#include "tuning/gui/tuningdialog.h"
#include "tuning/terrestrialtuning.h"

class QComboBox;
class QLabel;
class QLineEdit;

class frmSintoniaDTT : public TuningDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaDTT(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-T/T2"); }
  void RefreshLanguage() override;

  PlanPanel& Plan() { return *plan_; }
  QLineEdit* txtFrequencyTV() const { return txtFrequencyTV_; }
  QComboBox* cmbBand() const { return cmbBand_; }

 protected:
  void Form_Load() override;
  void ActivateTuning() override;
  void CommitTuning() override;

 private:
  void Gather();
  void ShowForm();

  tuning::TerrestrialInputForm form_;
  PlanPanel* plan_;
  QLabel* lblFrequency_;
  QLineEdit* txtFrequencyTV_;
  QLabel* lblBand_;
  QComboBox* cmbBand_;
};
