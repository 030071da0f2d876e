#pragma once
// Tune Out for a DVB-C output: frequency, constellation, roll-off and symbol
// rate, the occupied band as a second way to the symbol rate, and the
// terrestrial plan whose picks set frequency, band and symbol rate.
#include "tuning/gui/plandialog.h"
#include "tuning/gui/ratefields.h"
#include "tuning/outputtuning.h"

class frmSintoniaCable : public PlanDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaCable(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-C"); }
  void RefreshLanguage() override;

  void cmbRolloff_Click(int position) { rate_->cmbRolloff_Click(position); }

 protected:
  void Form_Load() override;
  tuning::PlanChoice& OpenForm() override;
  void ApplyPick(const std::optional<tuning::ChannelPick>& pick) override;
  void CommitForm() override;
  void Gather() override { rate_->Gather(); }
  void ShowForm() override { rate_->ShowForm(); }

 private:
  tuning::CableOutputForm form_;
  RateFields* rate_;
};
