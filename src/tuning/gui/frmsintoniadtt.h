#pragma once
// Tune In for a terrestrial input: frequency and bandwidth typed or picked
// from the terrestrial plan; Tune requests them for the input.
#include "tuning/gui/plandialog.h"
#include "tuning/terrestrialtuning.h"

class frmSintoniaDTT : public PlanDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaDTT(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-T/T2"); }
  void RefreshLanguage() override;

  QLineEdit* txtFrequencyTV() const { return fb_.txtFrequencyTV; }
  QComboBox* cmbBand() const { return fb_.cmbBand; }

 protected:
  void Form_Load() override;
  tuning::PlanChoice& OpenForm() override;
  void ApplyPick(const std::optional<tuning::ChannelPick>& pick) override;
  void CommitForm() override;
  void Gather() override;
  void ShowForm() override;

 private:
  tuning::TerrestrialInputForm form_;
  FrequencyBand fb_;
};
