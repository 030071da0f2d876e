#pragma once
// What the three dialogs over the terrestrial plan share: the plan's picker
// under the fields, the picker editing the form's plan choice while the
// dialog is shown, a pick going into the form, and the commit after the
// picker is closed. The terrestrial input and DVB-T output dialogs also share
// their first two rows: the frequency and the bandwidth list.
#include <optional>
#include <span>

#include "tuning/boxrules.h"
#include "tuning/gui/planpanel.h"
#include "tuning/gui/tuningdialog.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

class PlanDialogBase : public TuningDialogBase {
  Q_OBJECT
 public:
  PlanDialogBase(AppState& state, const QString& name, tuning::PlanUser user);

  PlanPanel& Plan() { return *plan_; }

 protected:
  // The form opened from the record; returns the plan choice it holds.
  virtual tuning::PlanChoice& OpenForm() = 0;
  virtual void ApplyPick(const std::optional<tuning::ChannelPick>& pick) = 0;
  // Runs unless the showing was cancelled.
  virtual void CommitForm() = 0;
  virtual void Gather() = 0;
  virtual void ShowForm() = 0;

  void ActivateTuning() final;
  void CommitTuning() final;
  // The plan's grids, at the end of Form_Load.
  void LoadPlan();
  // Cancel's caption and the picker's texts; `regionsLabel` as PlanPanel takes it.
  void RefreshPlanLanguage(const QString& regionsLabel = QString());

  struct FrequencyBand {
    QLabel* lblFrequency;
    QLineEdit* txtFrequencyTV;
    QLabel* lblBand;
    QComboBox* cmbBand;
  };
  // The frequency box ("000.000" until a showing fills it) with its unit, and
  // the bandwidth list below it, as rows 0 and 1 of `fields`.
  FrequencyBand AddFrequencyAndBand(QGridLayout* fields, std::span<const tuning::BoxRule> boxes);
  void RefreshFrequencyBand(const FrequencyBand& fb);

  PlanPanel* plan_;
};
