/*
 * Runs the DVB-C output dialog on the plan dialog base. The base drives opening, picks and commit
 * through the overrides here, while RateFields owns the frequency, symbol rate, mapping, roll-off
 * and band widgets. RateFields is given pointers into form_, so form_ must outlive it, and it
 * holds the values that Gather and ShowForm move.
 */
#include "tuning/gui/frmsintoniacable.h"

#include <QComboBox>
#include <QGridLayout>

#include "tuning/gui/tuninglayout.h"

frmSintoniaCable::frmSintoniaCable(AppState& state)
    : PlanDialogBase(state, QStringLiteral("frmSintoniaCable"), tuning::PlanUser::DvbcOutput) {
  rate_ = new RateFields(
      *this, tuning::CableRateLimits(), tuning::DvbcOutputBoxes(), {"0.12", "0.15", "0.18"},
      {QStringLiteral("lblMapping"), QStringLiteral("cmbMapping"), {"16QAM", "32QAM", "64QAM", "128QAM", "256QAM"}, 34},
      {&form_.FrequencyText, &form_.Rate, &form_.Mapping, &form_.Rolloff, &form_.AdvancedEnabled});
  rate_->ChoiceList()->setEnabled(false);
  tuninglayout::WithPicker(this, rate_->Grid(), *plan_, TuneButton(), CancelButton());
}

void frmSintoniaCable::Form_Load() {
  rate_->Load(2, 1);
  LoadPlan();
}

tuning::PlanChoice& frmSintoniaCable::OpenForm() {
  // form_ is replaced whole; the base works on the returned plan choice, which lives inside form_.
  form_ = tuning::OpenCableOutput(s_, ChannelSelect, plan_->Picker(), s_.DecimalSeparator);
  return form_.Plan;
}

void frmSintoniaCable::ApplyPick(const std::optional<tuning::ChannelPick>& pick) {
  tuning::ApplyPick(form_, pick, s_.DecimalSeparator);
}

void frmSintoniaCable::CommitForm() {
  tuning::CommitCableOutput(s_, ChannelSelect, form_, plan_->Picker(), s_.DecimalSeparator);
}

void frmSintoniaCable::RefreshLanguage() {
  rate_->RefreshLanguage(s_.LanguageCode);
  RefreshPlanLanguage(QStringLiteral("Regions"));
}
