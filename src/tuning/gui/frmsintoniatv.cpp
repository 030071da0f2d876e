#include "tuning/gui/frmsintoniatv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "tuning/gui/checkcode.h"
#include "tuning/gui/tuninglayout.h"

frmSintoniaTV::frmSintoniaTV(AppState& state)
    : TuningDialogBase(state, QStringLiteral("frmSintoniaTV"), QStringLiteral("cmdTuneTV"),
                       QStringLiteral("cmdCancelTV")) {
  plan_ = new PlanPanel(this, state, tuning::PlanUser::DvbtOutput);
  const auto boxes = tuning::DvbtOutputBoxes();
  lblFrequency_ = kit::PlainLabel(this, QStringLiteral("lblFrequency"));
  txtFrequencyTV_ = AddBox(QStringLiteral("txtFrequencyTV"), boxes, u"txtFrequencyTV");
  txtFrequencyTV_->setText(QStringLiteral("000.000"));
  auto* mhz = kit::PlainLabel(this, QStringLiteral("lblFrequencyKHz"));
  mhz->setText(QStringLiteral("MHz"));
  lblBand_ = kit::PlainLabel(this, QStringLiteral("lblBand"));
  cmbBand_ = AddList(QStringLiteral("cmbBand"), tuninglayout::BandItems());
  lblFEC_ = kit::PlainLabel(this, QStringLiteral("lblFEC"));
  cmbFEC_ = AddList(QStringLiteral("cmbFEC"), {"1/2", "2/3", "3/4", "5/6", "7/8"});
  lblMapping_ = kit::PlainLabel(this, QStringLiteral("lblMapping"));
  cmbMapping_ = AddList(QStringLiteral("cmbMapping"), {"QPSK", "16QAM", "64QAM"});
  lblMode_ = kit::PlainLabel(this, QStringLiteral("lblMode"));
  cmbMode_ = AddList(QStringLiteral("cmbMode"), {"2K", "8K", "4K"});
  lblGuard_ = kit::PlainLabel(this, QStringLiteral("lblGuard"));
  cmbGuard_ = AddList(QStringLiteral("cmbGuard"), {"1/32", "1/16", "1/8", "1/4"});
  chkInDepth_ = new QCheckBox(QStringLiteral("In-depth Interleaver"), this);
  chkInDepth_->setObjectName(QStringLiteral("chkInDepth"));
  chkCellID_ = new QCheckBox(this);
  chkCellID_->setObjectName(QStringLiteral("chkCellID"));
  lblCellID_ = kit::PlainLabel(this, QStringLiteral("lblCellID"));
  lblCellID_->setText(QStringLiteral("Cell ID"));
  txtCellID_ = AddBox(QStringLiteral("txtCellID"), boxes, u"txtCellID");
  txtCellID_->setText(QStringLiteral("0"));
  txtCellID_->setEnabled(false);

  auto* fields = new QGridLayout;
  fields->addWidget(lblFrequency_, 0, 0);
  fields->addWidget(txtFrequencyTV_, 0, 1);
  fields->addWidget(mhz, 0, 2);
  fields->addWidget(lblBand_, 1, 0);
  fields->addWidget(cmbBand_, 1, 1, 1, 2);
  fields->addWidget(lblFEC_, 0, 3);
  fields->addWidget(cmbFEC_, 0, 4);
  fields->addWidget(lblMapping_, 1, 3);
  fields->addWidget(cmbMapping_, 1, 4);
  fields->addWidget(lblMode_, 2, 3);
  fields->addWidget(cmbMode_, 2, 4);
  fields->addWidget(lblGuard_, 3, 3);
  fields->addWidget(cmbGuard_, 3, 4);
  fields->addWidget(chkInDepth_, 2, 0, 1, 3);
  fields->addWidget(chkCellID_, 3, 0, 1, 3);
  fields->addWidget(lblCellID_, 4, 0);
  fields->addWidget(txtCellID_, 4, 1);
  fields->setColumnMinimumWidth(2, 40);
  tuninglayout::WithPicker(this, fields, *plan_, TuneButton(), CancelButton());

  connect(chkCellID_, &QCheckBox::clicked, this, &frmSintoniaTV::chkCellID_Click);
  connect(chkInDepth_, &QCheckBox::clicked, this, [this] { tuninglayout::UserChoice(chkInDepth_); });
  plan_->onPick = [this](const std::optional<tuning::ChannelPick>& pick) {
    Gather();
    tuning::ApplyPick(form_, pick);
    ShowForm();
  };
}

void frmSintoniaTV::Form_Load() {
  SetListPosition(cmbBand_, 3);
  SetListPosition(cmbFEC_, 0);
  SetListPosition(cmbMapping_, 0);
  SetListPosition(cmbMode_, 2);
  SetListPosition(cmbGuard_, 3);
  plan_->Load();
  dialogActive_ = false;
}

void frmSintoniaTV::ActivateTuning() {
  form_ = tuning::OpenDvbtOutput(s_, ChannelSelect, plan_->Picker(), s_.DecimalSeparator);
  plan_->SetChoice(&form_.Plan);
  plan_->Render();
  ShowForm();
}

void frmSintoniaTV::chkCellID_Click() {
  tuninglayout::UserChoice(chkCellID_);
  Gather();
  tuning::SetCellId(form_, chkCellID_->checkState() == Qt::Checked, s_.AdvancedMode);
  ShowForm();
}

void frmSintoniaTV::CommitTuning() {
  plan_->Picker().Close();
  Gather();
  if (!PressCancel) tuning::CommitDvbtOutput(s_, ChannelSelect, form_, plan_->Picker(), s_.DecimalSeparator);
  plan_->SetChoice(nullptr);
}

void frmSintoniaTV::Gather() {
  form_.FrequencyText = Text(txtFrequencyTV_);
  form_.Band = cmbBand_->currentIndex();
  form_.Fec = cmbFEC_->currentIndex();
  form_.Mapping = cmbMapping_->currentIndex();
  form_.Mode = cmbMode_->currentIndex();
  form_.Guard = cmbGuard_->currentIndex();
  form_.InDepth = tuninglayout::CodeOf(chkInDepth_, form_.InDepth);
  form_.CellId = tuninglayout::CodeOf(chkCellID_, form_.CellId);
  form_.CellIdText = Text(txtCellID_);
}

void frmSintoniaTV::ShowForm() {
  SetText(txtFrequencyTV_, form_.FrequencyText);
  SetListPosition(cmbBand_, form_.Band);
  SetListPosition(cmbFEC_, form_.Fec);
  SetListPosition(cmbMapping_, form_.Mapping);
  SetListPosition(cmbMode_, form_.Mode);
  SetListPosition(cmbGuard_, form_.Guard);
  tuninglayout::ShowCode(chkInDepth_, form_.InDepth);
  tuninglayout::ShowCode(chkCellID_, form_.CellId);
  SetText(txtCellID_, form_.CellIdText);
  for (QWidget* w : {static_cast<QWidget*>(cmbFEC_), static_cast<QWidget*>(cmbMapping_),
                     static_cast<QWidget*>(cmbGuard_), static_cast<QWidget*>(chkCellID_)})
    w->setEnabled(form_.ModulationEnabled);
  cmbMode_->setEnabled(form_.ModeEnabled);
  chkInDepth_->setEnabled(form_.ModeEnabled);
  txtCellID_->setEnabled(form_.CellIdTextEnabled);
}

void frmSintoniaTV::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblFrequency_->setText(GetLangString(lc, 16));
  lblBand_->setText(GetLangString(lc, 26));
  lblFEC_->setText(GetLangString(lc, 27));
  lblMode_->setText(GetLangString(lc, 28));
  lblMapping_->setText(GetLangString(lc, 34));
  lblGuard_->setText(GetLangString(lc, 35));
  chkCellID_->setText(GetLangString(lc, 56));
  CancelButton()->setText(GetLangString(lc, 4));
  plan_->RefreshLanguage();
}
