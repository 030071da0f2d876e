#include "tuning/gui/frmsintoniasatout.h"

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

frmSintoniaSATout::frmSintoniaSATout(AppState& state)
    : TuningDialogBase(state, QStringLiteral("frmSintoniaSATout"), QStringLiteral("cmdTuneTV"),
                       QStringLiteral("cmdCancelTV")) {
  const auto boxes = tuning::DvbsOutputBoxes();
  lblFrequency_ = kit::PlainLabel(this, QStringLiteral("lblFrequency"));
  txtFrequencyTV_ = AddBox(QStringLiteral("txtFrequencyTV"), boxes, u"txtFrequencyTV");
  lblBand_ = kit::PlainLabel(this, QStringLiteral("lblBand"));
  txtBand_ = AddBox(QStringLiteral("txtBand"), boxes, u"txtBand");
  lblSymbolRate_ = kit::PlainLabel(this, QStringLiteral("lblSymbolRate"));
  txtSymbolRate_ = AddBox(QStringLiteral("txtSymbolRate"), boxes, u"txtSymbolRate");
  lblRolloff_ = kit::PlainLabel(this, QStringLiteral("lblRolloff"));
  cmbRolloff_ = AddList(QStringLiteral("cmbRolloff"),
                        tuninglayout::RolloffItems({"0.20", "0.25", "0.35"}, state.DecimalSeparator));
  lblFEC_ = kit::PlainLabel(this, QStringLiteral("lblFEC"));
  cmbFEC_ = AddList(QStringLiteral("cmbFEC"), {"1/2", "2/3", "3/4", "5/6", "7/8"});

  kit::TextBoxFilter* band = kit::TextBoxFilter::Of(txtBand_);
  kit::BoxSetup boxSetup = band->Setup();
  boxSetup.boundsAtLeave = [this]() -> std::optional<kit::BoxBounds> {
    const auto& limits = tuning::SatelliteRateLimits();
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
  fields->addWidget(lblFEC_, 2, 4);
  fields->addWidget(cmbFEC_, 2, 5);
  tuninglayout::WithButtons(this, fields, TuneButton(), CancelButton());

  connect(kit::TextBoxFilter::Of(txtSymbolRate_), &kit::TextBoxFilter::LostFocus, this, [this] {
    Gather();
    tuning::LeaveSymbolRate(form_.Rate, tuning::SatelliteRateLimits(), form_.Rolloff, s_.DecimalSeparator);
    ShowForm();
  });
  connect(band, &kit::TextBoxFilter::LostFocus, this, [this] {
    Gather();
    tuning::LeaveBand(form_.Rate, tuning::SatelliteRateLimits(), form_.Rolloff, s_.DecimalSeparator);
    ShowForm();
  });
  connect(cmbRolloff_, &QComboBox::activated, this, &frmSintoniaSATout::cmbRolloff_Click);
}

void frmSintoniaSATout::Form_Load() {
  SetListPosition(cmbFEC_, 4);
  SetListPosition(cmbRolloff_, 2);
  cmbRolloff_Click(2);
}

void frmSintoniaSATout::ActivateTuning() {
  form_ = tuning::OpenSatelliteOutput(s_, ChannelSelect, s_.DecimalSeparator);
  ShowForm();
}

void frmSintoniaSATout::cmbRolloff_Click(int position) {
  Gather();
  tuning::ChangeRolloff(form_.Rate, tuning::SatelliteRateLimits(), position, s_.DecimalSeparator);
  form_.Rolloff = position;
  ShowForm();
}

void frmSintoniaSATout::CommitTuning() {
  Gather();
  if (!PressCancel) tuning::CommitSatelliteOutput(s_, ChannelSelect, form_, s_.DecimalSeparator);
}

void frmSintoniaSATout::Gather() {
  form_.FrequencyText = Text(txtFrequencyTV_);
  form_.Rate.BandText = Text(txtBand_);
  form_.Rate.SymbolRateText = Text(txtSymbolRate_);
  form_.Fec = cmbFEC_->currentIndex();
  form_.Rolloff = cmbRolloff_->currentIndex();
}

void frmSintoniaSATout::ShowForm() {
  SetText(txtFrequencyTV_, form_.FrequencyText);
  SetText(txtBand_, form_.Rate.BandText);
  SetText(txtSymbolRate_, form_.Rate.SymbolRateText);
  SetListPosition(cmbFEC_, form_.Fec);
  SetListPosition(cmbRolloff_, form_.Rolloff);
  if (dialogActive_) {
    cmbFEC_->setEnabled(form_.AdvancedEnabled);
    cmbRolloff_->setEnabled(form_.AdvancedEnabled);
    txtSymbolRate_->setEnabled(form_.AdvancedEnabled);
  }
}

void frmSintoniaSATout::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblFrequency_->setText(GetLangString(lc, 16));
  lblBand_->setText(GetLangString(lc, 26));
  lblFEC_->setText(GetLangString(lc, 27));
  lblRolloff_->setText(GetLangString(lc, 183));
  lblSymbolRate_->setText(GetLangString(lc, 17));
  CancelButton()->setText(GetLangString(lc, 4));
}
