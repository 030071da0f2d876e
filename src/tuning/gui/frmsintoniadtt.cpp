/*
 * Runs the terrestrial input dialog on the plan dialog base with a frequency box and a band list.
 * OpenForm fills form_ from the record, Gather and ShowForm move its two fields between form_ and
 * the widgets, and CommitForm writes it back.
 */
#include "tuning/gui/frmsintoniadtt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "tuning/gui/tuninglayout.h"

frmSintoniaDTT::frmSintoniaDTT(AppState& state)
    : PlanDialogBase(state, QStringLiteral("frmSintoniaDTT"), tuning::PlanUser::TerrestrialInput) {
  auto* fields = new QGridLayout;
  fb_ = AddFrequencyAndBand(fields, tuning::TerrestrialInputBoxes());
  tuninglayout::WithPicker(this, fields, *plan_, TuneButton(), CancelButton());
}

void frmSintoniaDTT::Form_Load() {
  // The band list starts at its first entry before the plan loads.
  SetListPosition(fb_.cmbBand, 0);
  LoadPlan();
}

tuning::PlanChoice& frmSintoniaDTT::OpenForm() {
  form_ = tuning::OpenTerrestrialInput(s_, ChannelSelect, plan_->Picker(), s_.DecimalSeparator);
  return form_.Plan;
}

// Unlike the cable dialog, this dialog applies the pick without the decimal separator.
void frmSintoniaDTT::ApplyPick(const std::optional<tuning::ChannelPick>& pick) { tuning::ApplyPick(form_, pick); }

void frmSintoniaDTT::CommitForm() {
  tuning::CommitTerrestrialInput(s_, ChannelSelect, form_, plan_->Picker(), s_.DecimalSeparator);
}

void frmSintoniaDTT::Gather() {
  form_.FrequencyText = Text(fb_.txtFrequencyTV);
  form_.Band = fb_.cmbBand->currentIndex();
}

void frmSintoniaDTT::ShowForm() {
  SetText(fb_.txtFrequencyTV, form_.FrequencyText);
  SetListPosition(fb_.cmbBand, form_.Band);
}

void frmSintoniaDTT::RefreshLanguage() {
  RefreshFrequencyBand(fb_);
  RefreshPlanLanguage();
}
