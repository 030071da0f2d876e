#include "tuning/gui/frmsintoniacable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "tuning/gui/tuninglayout.h"

namespace {
QLabel* Unit(QWidget* parent, const QString& name, const QString& text) {
  QLabel* l = kit::PlainLabel(parent, name);
  l->setText(text);
  return l;
}
}  // namespace

frmSintoniaCable::frmSintoniaCable(AppState& state)
    : TuningDialogBase(state, QStringLiteral("frmSintoniaCable"), QStringLiteral("cmdTuneTV"),
                       QStringLiteral("cmdCancelTV")) {
  plan_ = new PlanPanel(this, state, tuning::PlanUser::DvbcOutput);
  const auto boxes = tuning::DvbcOutputBoxes();
  lblFrequency_ = kit::PlainLabel(this, QStringLiteral("lblFrequency"));
  txtFrequencyTV_ = AddBox(QStringLiteral("txtFrequencyTV"), boxes, u"txtFrequencyTV");
  lblBand_ = kit::PlainLabel(this, QStringLiteral("lblBand"));
  txtBand_ = AddBox(QStringLiteral("txtBand"), boxes, u"txtBand");
  lblSymbolRate_ = kit::PlainLabel(this, QStringLiteral("lblSymbolRate"));
  txtSymbolRate_ = AddBox(QStringLiteral("txtSymbolRate"), boxes, u"txtSymbolRate");
  lblRolloff_ = kit::PlainLabel(this, QStringLiteral("lblRolloff"));
  cmbRolloff_ = AddList(QStringLiteral("cmbRolloff"),
                        tuninglayout::RolloffItems({"0.12", "0.15", "0.18"}, state.DecimalSeparator));
  lblMapping_ = kit::PlainLabel(this, QStringLiteral("lblMapping"));
  cmbMapping_ = AddList(QStringLiteral("cmbMapping"), {"16QAM", "32QAM", "64QAM", "128QAM", "256QAM"});
  cmbMapping_->setEnabled(false);

  // The band's bounds follow the roll-off selected when the box is left.
  kit::TextBoxFilter* band = kit::TextBoxFilter::Of(txtBand_);
  kit::BoxSetup boxSetup = band->Setup();
  boxSetup.boundsAtLeave = [this]() -> std::optional<kit::BoxBounds> {
    const auto& limits = tuning::CableRateLimits();
    const int p = cmbRolloff_->currentIndex() >= 0 && cmbRolloff_->currentIndex() < 3 ? cmbRolloff_->currentIndex() : 0;
    return kit::BoxBounds{limits.BandMin[p], limits.BandMax[p]};
  };
  band->SetSetup(boxSetup);

  auto* fields = new QGridLayout;
  fields->addWidget(lblFrequency_, 0, 0);
  fields->addWidget(txtFrequencyTV_, 0, 1);
  fields->addWidget(Unit(this, QStringLiteral("lblFrequencyMHz"), QStringLiteral("MHz")), 0, 2);
  fields->addWidget(lblBand_, 1, 0);
  fields->addWidget(txtBand_, 1, 1);
  fields->addWidget(Unit(this, QStringLiteral("lblBandMHz"), QStringLiteral("MHz")), 1, 2);
  fields->setColumnMinimumWidth(3, 20);
  fields->addWidget(lblSymbolRate_, 0, 4);
  fields->addWidget(txtSymbolRate_, 0, 5);
  fields->addWidget(Unit(this, QStringLiteral("lblSymbolRateUnit"), QStringLiteral("Ksym/s")), 0, 6);
  fields->addWidget(lblRolloff_, 1, 4);
  fields->addWidget(cmbRolloff_, 1, 5);
  fields->addWidget(lblMapping_, 2, 4);
  fields->addWidget(cmbMapping_, 2, 5);
  tuninglayout::WithPicker(this, fields, *plan_, TuneButton(), CancelButton());

  connect(kit::TextBoxFilter::Of(txtSymbolRate_), &kit::TextBoxFilter::LostFocus, this, [this] {
    Gather();
    tuning::LeaveSymbolRate(form_.Rate, tuning::CableRateLimits(), form_.Rolloff, s_.DecimalSeparator);
    ShowForm();
  });
  connect(band, &kit::TextBoxFilter::LostFocus, this, [this] {
    Gather();
    tuning::LeaveBand(form_.Rate, tuning::CableRateLimits(), form_.Rolloff, s_.DecimalSeparator);
    ShowForm();
  });
  connect(cmbRolloff_, &QComboBox::activated, this, &frmSintoniaCable::cmbRolloff_Click);
  plan_->onPick = [this](const std::optional<tuning::ChannelPick>& pick) {
    Gather();
    tuning::ApplyPick(form_, pick, s_.DecimalSeparator);
    ShowForm();
  };
}

void frmSintoniaCable::Form_Load() {
  plan_->Load();
  SetListPosition(cmbMapping_, 2);
  SetListPosition(cmbRolloff_, 1);
  cmbRolloff_Click(1);
  dialogActive_ = false;
}

void frmSintoniaCable::ActivateTuning() {
  form_ = tuning::OpenCableOutput(s_, ChannelSelect, plan_->Picker(), s_.DecimalSeparator);
  plan_->SetChoice(&form_.Plan);
  plan_->Render();
  ShowForm();
}

void frmSintoniaCable::cmbRolloff_Click(int position) {
  Gather();
  tuning::ChangeRolloff(form_.Rate, tuning::CableRateLimits(), position, s_.DecimalSeparator);
  form_.Rolloff = position;
  ShowForm();
}

void frmSintoniaCable::CommitTuning() {
  plan_->Picker().Close();
  Gather();
  if (!PressCancel) tuning::CommitCableOutput(s_, ChannelSelect, form_, plan_->Picker(), s_.DecimalSeparator);
  plan_->SetChoice(nullptr);
}

void frmSintoniaCable::Gather() {
  form_.FrequencyText = Text(txtFrequencyTV_);
  form_.Rate.BandText = Text(txtBand_);
  form_.Rate.SymbolRateText = Text(txtSymbolRate_);
  form_.Mapping = cmbMapping_->currentIndex();
  form_.Rolloff = cmbRolloff_->currentIndex();
}

void frmSintoniaCable::ShowForm() {
  SetText(txtFrequencyTV_, form_.FrequencyText);
  SetText(txtBand_, form_.Rate.BandText);
  SetText(txtSymbolRate_, form_.Rate.SymbolRateText);
  SetListPosition(cmbMapping_, form_.Mapping);
  SetListPosition(cmbRolloff_, form_.Rolloff);
  if (dialogActive_) {
    cmbMapping_->setEnabled(form_.AdvancedEnabled);
    cmbRolloff_->setEnabled(form_.AdvancedEnabled);
    txtSymbolRate_->setEnabled(form_.AdvancedEnabled);
  }
}

void frmSintoniaCable::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblFrequency_->setText(GetLangString(lc, 16));
  lblBand_->setText(GetLangString(lc, 26));
  lblMapping_->setText(GetLangString(lc, 34));
  lblRolloff_->setText(GetLangString(lc, 183));
  lblSymbolRate_->setText(GetLangString(lc, 17));
  CancelButton()->setText(GetLangString(lc, 4));
  plan_->RefreshLanguage(QStringLiteral("Regions"));
}
