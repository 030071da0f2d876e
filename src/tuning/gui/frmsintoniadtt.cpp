#include "tuning/gui/frmsintoniadtt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "tuning/gui/tuninglayout.h"

frmSintoniaDTT::frmSintoniaDTT(AppState& state)
    : TuningDialogBase(state, QStringLiteral("frmSintoniaDTT"), QStringLiteral("cmdTuneTV"),
                       QStringLiteral("cmdCancelTV")) {
  plan_ = new PlanPanel(this, state, tuning::PlanUser::TerrestrialInput);
  lblFrequency_ = kit::PlainLabel(this, QStringLiteral("lblFrequency"));
  txtFrequencyTV_ = AddBox(QStringLiteral("txtFrequencyTV"), tuning::TerrestrialInputBoxes(), u"txtFrequencyTV");
  txtFrequencyTV_->setText(QStringLiteral("000.000"));
  auto* mhz = kit::PlainLabel(this, QStringLiteral("lblFrequencyKHz"));
  mhz->setText(QStringLiteral("MHz"));
  lblBand_ = kit::PlainLabel(this, QStringLiteral("lblBand"));
  cmbBand_ = AddList(QStringLiteral("cmbBand"), tuninglayout::BandItems());

  auto* fields = new QGridLayout;
  fields->addWidget(lblFrequency_, 0, 0);
  fields->addWidget(txtFrequencyTV_, 0, 1);
  fields->addWidget(mhz, 0, 2);
  fields->addWidget(lblBand_, 1, 0);
  fields->addWidget(cmbBand_, 1, 1, 1, 2);
  tuninglayout::WithPicker(this, fields, *plan_, TuneButton(), CancelButton());

  plan_->onPick = [this](const std::optional<tuning::ChannelPick>& pick) {
    Gather();
    tuning::ApplyPick(form_, pick);
    ShowForm();
  };
}

void frmSintoniaDTT::Form_Load() {
  SetListPosition(cmbBand_, 0);
  plan_->Load();
  dialogActive_ = false;
}

void frmSintoniaDTT::ActivateTuning() {
  form_ = tuning::OpenTerrestrialInput(s_, ChannelSelect, plan_->Picker(), s_.DecimalSeparator);
  plan_->SetChoice(&form_.Plan);
  plan_->Render();
  ShowForm();
}

void frmSintoniaDTT::CommitTuning() {
  plan_->Picker().Close();
  Gather();
  // A cancelled showing leaves the record, its names and lists as they were.
  if (!PressCancel) tuning::CommitTerrestrialInput(s_, ChannelSelect, form_, plan_->Picker(), s_.DecimalSeparator);
  plan_->SetChoice(nullptr);
}

void frmSintoniaDTT::Gather() {
  form_.FrequencyText = Text(txtFrequencyTV_);
  form_.Band = cmbBand_->currentIndex();
}

void frmSintoniaDTT::ShowForm() {
  SetText(txtFrequencyTV_, form_.FrequencyText);
  SetListPosition(cmbBand_, form_.Band);
}

void frmSintoniaDTT::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblFrequency_->setText(GetLangString(lc, 16));
  lblBand_->setText(GetLangString(lc, 26));
  CancelButton()->setText(GetLangString(lc, 4));
  plan_->RefreshLanguage();
}
