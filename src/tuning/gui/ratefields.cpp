/*
 * Builds the frequency, band, symbol rate, roll-off and extra list controls on the owning dialog.
 * The values live in the dialog's form through the pointers in RateValues. Each change runs the
 * same steps. Gather copies the controls into the form. A tuning rule (LeaveSymbolRate, LeaveBand
 * or ChangeRolloff) updates the RateBand. ShowForm copies the form back. Each box's text check
 * comes from the dialog's TextBoxFilter; the band box's bounds are also worked out again on every
 * leave.
 */
#include "tuning/gui/ratefields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/filehelpers.h"
#include "tuning/gui/tuningdialog.h"
#include "tuning/gui/tuninglayout.h"

namespace {
// A fixed unit caption beside a value box.
QLabel* Unit(QWidget* parent, const QString& name, const QString& text) {
  QLabel* l = kit::PlainLabel(parent, name);
  l->setText(text);
  return l;
}
}  // namespace

RateFields::RateFields(TuningDialogBase& dialog, const tuning::RateLimits& limits,
                       std::span<const tuning::BoxRule> boxes, const QStringList& rolloffs, const RateChoice& choice,
                       RateValues values)
    : QObject(&dialog), dialog_(dialog), limits_(limits), v_(values), choiceCaption_(choice.captionText) {
  QWidget* d = &dialog;
  lblFrequency_ = kit::PlainLabel(d, QStringLiteral("lblFrequency"));
  txtFrequencyTV_ = dialog.AddBox(QStringLiteral("txtFrequencyTV"), boxes, u"txtFrequencyTV");
  lblBand_ = kit::PlainLabel(d, QStringLiteral("lblBand"));
  txtBand_ = dialog.AddBox(QStringLiteral("txtBand"), boxes, u"txtBand");
  lblSymbolRate_ = kit::PlainLabel(d, QStringLiteral("lblSymbolRate"));
  txtSymbolRate_ = dialog.AddBox(QStringLiteral("txtSymbolRate"), boxes, u"txtSymbolRate");
  lblRolloff_ = kit::PlainLabel(d, QStringLiteral("lblRolloff"));
  cmbRolloff_ = dialog.AddList(QStringLiteral("cmbRolloff"),
                               tuninglayout::RolloffItems(rolloffs, dialog.DecimalSeparator()));
  lblChoice_ = kit::PlainLabel(d, choice.labelName);
  choice_ = dialog.AddList(choice.listName, choice.items);

  // The band's bounds follow the roll-off selected when the box is left.
  kit::TextBoxFilter* band = kit::TextBoxFilter::Of(txtBand_);
  kit::BoxSetup boxSetup = band->Setup();
  boxSetup.boundsAtLeave = [this]() -> std::optional<kit::BoxBounds> {
    // Only roll-off positions 0 to 2 index the limits. Any other position, such as -1 with nothing
    // selected, uses position 0. Position 1, for example, bounds the band to
    // BandMin[1]..BandMax[1].
    const int p = cmbRolloff_->currentIndex() >= 0 && cmbRolloff_->currentIndex() < 3 ? cmbRolloff_->currentIndex() : 0;
    return kit::BoxBounds{limits_.BandMin[p], limits_.BandMax[p]};
  };
  band->SetSetup(boxSetup);

  grid_ = new QGridLayout;
  grid_->addWidget(lblFrequency_, 0, 0);
  grid_->addWidget(txtFrequencyTV_, 0, 1);
  grid_->addWidget(Unit(d, QStringLiteral("lblFrequencyMHz"), QStringLiteral("MHz")), 0, 2);
  grid_->addWidget(lblBand_, 1, 0);
  grid_->addWidget(txtBand_, 1, 1);
  grid_->addWidget(Unit(d, QStringLiteral("lblBandMHz"), QStringLiteral("MHz")), 1, 2);
  grid_->setColumnMinimumWidth(3, 20);
  grid_->addWidget(lblSymbolRate_, 0, 4);
  grid_->addWidget(txtSymbolRate_, 0, 5);
  grid_->addWidget(Unit(d, QStringLiteral("lblSymbolRateUnit"), QStringLiteral("Ksym/s")), 0, 6);
  grid_->addWidget(lblRolloff_, 1, 4);
  grid_->addWidget(cmbRolloff_, 1, 5);
  grid_->addWidget(lblChoice_, 2, 4);
  grid_->addWidget(choice_, 2, 5);

  // Leaving either box first gathers every field, so the rule sees the current texts. It then
  // redraws from the rule's result.
  connect(kit::TextBoxFilter::Of(txtSymbolRate_), &kit::TextBoxFilter::LostFocus, this, [this] {
    Gather();
    tuning::LeaveSymbolRate(*v_.Rate, limits_, *v_.Rolloff, dialog_.DecimalSeparator());
    ShowForm();
  });
  connect(band, &kit::TextBoxFilter::LostFocus, this, [this] {
    Gather();
    tuning::LeaveBand(*v_.Rate, limits_, *v_.Rolloff, dialog_.DecimalSeparator());
    ShowForm();
  });
  // activated fires only on a user's selection. Positions set by code go through SetListPosition,
  // which blocks signals.
  connect(cmbRolloff_, &QComboBox::activated, this, &RateFields::cmbRolloff_Click);
}

void RateFields::Load(int choicePosition, int rolloffPosition) {
  TuningDialogBase::SetListPosition(choice_, choicePosition);
  TuningDialogBase::SetListPosition(cmbRolloff_, rolloffPosition);
  // Running the handler makes the rate texts match the start roll-off.
  cmbRolloff_Click(rolloffPosition);
}

void RateFields::cmbRolloff_Click(int position) {
  Gather();
  tuning::ChangeRolloff(*v_.Rate, limits_, position, dialog_.DecimalSeparator());
  *v_.Rolloff = position;
  ShowForm();
}

void RateFields::Gather() {
  *v_.FrequencyText = TuningDialogBase::Text(txtFrequencyTV_);
  v_.Rate->BandText = TuningDialogBase::Text(txtBand_);
  v_.Rate->SymbolRateText = TuningDialogBase::Text(txtSymbolRate_);
  *v_.Choice = choice_->currentIndex();
  *v_.Rolloff = cmbRolloff_->currentIndex();
}

void RateFields::ShowForm() {
  TuningDialogBase::SetText(txtFrequencyTV_, *v_.FrequencyText);
  TuningDialogBase::SetText(txtBand_, v_.Rate->BandText);
  TuningDialogBase::SetText(txtSymbolRate_, v_.Rate->SymbolRateText);
  TuningDialogBase::SetListPosition(choice_, *v_.Choice);
  TuningDialogBase::SetListPosition(cmbRolloff_, *v_.Rolloff);
  // Before the first showing (Load runs from Form_Load), the enabled states are left as they are.
  // Only an active dialog applies AdvancedEnabled.
  if (dialog_.DialogActive()) {
    choice_->setEnabled(*v_.AdvancedEnabled);
    cmbRolloff_->setEnabled(*v_.AdvancedEnabled);
    txtSymbolRate_->setEnabled(*v_.AdvancedEnabled);
  }
}

void RateFields::RefreshLanguage(const QString& lc) {
  lblFrequency_->setText(GetLangString(lc, 16));
  lblBand_->setText(GetLangString(lc, 26));
  // The extra list's caption number comes from RateChoice.captionText, for example 27 for the
  // DVB-S code rate.
  lblChoice_->setText(GetLangString(lc, choiceCaption_));
  lblRolloff_->setText(GetLangString(lc, 183));
  lblSymbolRate_->setText(GetLangString(lc, 17));
}
