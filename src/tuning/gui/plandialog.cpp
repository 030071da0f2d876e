/*
 * The shared showing flow of the plan dialogs. The constructor creates the PlanPanel and routes
 * each pick through Gather, ApplyPick and ShowForm. Activation points the panel at the form's plan
 * choice before rendering. Commit closes the picker, gathers the fields and commits unless
 * cancelled. It then detaches the choice, so the grids ignore moves while the dialog is hidden.
 */
#include "tuning/gui/plandialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "tuning/gui/tuninglayout.h"

PlanDialogBase::PlanDialogBase(AppState& state, const QString& name, tuning::PlanUser user)
    : TuningDialogBase(state, name, QStringLiteral("cmdTuneTV"), QStringLiteral("cmdCancelTV")) {
  plan_ = new PlanPanel(this, state, user);
  plan_->onPick = [this](const std::optional<tuning::ChannelPick>& pick) {
    // Gather before ApplyPick keeps the values typed so far; ShowForm afterwards puts the picked
    // values on screen.
    Gather();
    ApplyPick(pick);
    ShowForm();
  };
}

void PlanDialogBase::ActivateTuning() {
  // OpenForm must run first so that Render and the channel label reflect this channel's choice.
  plan_->SetChoice(&OpenForm());
  plan_->Render();
  ShowForm();
}

void PlanDialogBase::CommitTuning() {
  plan_->Picker().Close();
  Gather();
  // A cancelled showing leaves the record, its names and lists as they were.
  if (!PressCancel) CommitForm();
  // The choice points into the subclass's form, so it is cleared once the showing ends.
  plan_->SetChoice(nullptr);
}

void PlanDialogBase::LoadPlan() {
  plan_->Load();
  // Loading leaves the dialog marked inactive until Form_Activate sets the flag again.
  dialogActive_ = false;
}

void PlanDialogBase::RefreshPlanLanguage(const QString& regionsLabel) {
  CancelButton()->setText(GetLangString(s_.LanguageCode, 4));
  plan_->RefreshLanguage(regionsLabel);
}

PlanDialogBase::FrequencyBand PlanDialogBase::AddFrequencyAndBand(QGridLayout* fields,
                                                                  std::span<const tuning::BoxRule> boxes) {
  FrequencyBand fb;
  fb.lblFrequency = kit::PlainLabel(this, QStringLiteral("lblFrequency"));
  fb.txtFrequencyTV = AddBox(QStringLiteral("txtFrequencyTV"), boxes, u"txtFrequencyTV");
  fb.txtFrequencyTV->setText(QStringLiteral("000.000"));
  auto* mhz = kit::PlainLabel(this, QStringLiteral("lblFrequencyKHz"));
  mhz->setText(QStringLiteral("MHz"));
  fb.lblBand = kit::PlainLabel(this, QStringLiteral("lblBand"));
  fb.cmbBand = AddList(QStringLiteral("cmbBand"), tuninglayout::BandItems());
  fields->addWidget(fb.lblFrequency, 0, 0);
  fields->addWidget(fb.txtFrequencyTV, 0, 1);
  fields->addWidget(mhz, 0, 2);
  fields->addWidget(fb.lblBand, 1, 0);
  fields->addWidget(fb.cmbBand, 1, 1, 1, 2);
  return fb;
}

void PlanDialogBase::RefreshFrequencyBand(const FrequencyBand& fb) {
  fb.lblFrequency->setText(GetLangString(s_.LanguageCode, 16));
  fb.lblBand->setText(GetLangString(s_.LanguageCode, 26));
}
