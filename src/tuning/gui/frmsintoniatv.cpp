/*
 * Tune Out dialog for a DVB-T output over the terrestrial plan. The constructor adds the
 * modulation lists and cell-id controls beside the shared frequency and bandwidth rows, and places
 * them above the plan picker. PlanDialogBase drives each showing through these overrides. OpenForm
 * loads form_ from the channel's record. ShowForm copies form_ into the controls and sets which of
 * them are enabled. Gather copies the controls back, and CommitForm writes form_ to the record. A
 * plan pick or a cell-id click runs Gather, changes form_ and then runs ShowForm, so typed values
 * survive the redraw.
 */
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
    : PlanDialogBase(state, QStringLiteral("frmSintoniaTV"), tuning::PlanUser::DvbtOutput) {
  const auto boxes = tuning::DvbtOutputBoxes();
  auto* fields = new QGridLayout;
  fb_ = AddFrequencyAndBand(fields, boxes);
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
  // The cell-id box starts as "0" and disabled; ShowForm later enables it from
  // form_.CellIdTextEnabled.
  txtCellID_ = AddBox(QStringLiteral("txtCellID"), boxes, u"txtCellID");
  txtCellID_->setText(QStringLiteral("0"));
  txtCellID_->setEnabled(false);

  fields->addWidget(lblFEC_, 0, 3);
  fields->addWidget(cmbFEC_, 0, 4);
  fields->addWidget(lblMapping_, 1, 3);
  fields->addWidget(cmbMapping_, 1, 4);
  fields->addWidget(lblMode_, 2, 3);
  fields->addWidget(cmbMode_, 2, 4);
  fields->addWidget(lblGuard_, 3, 3);
  fields->addWidget(cmbGuard_, 3, 4);
  // The two checkboxes span columns 0 to 2 under the frequency and band rows. The 40-pixel minimum
  // on column 2 separates them from the lists in columns 3 and 4.
  fields->addWidget(chkInDepth_, 2, 0, 1, 3);
  fields->addWidget(chkCellID_, 3, 0, 1, 3);
  fields->addWidget(lblCellID_, 4, 0);
  fields->addWidget(txtCellID_, 4, 1);
  fields->setColumnMinimumWidth(2, 40);
  tuninglayout::WithPicker(this, fields, *plan_, TuneButton(), CancelButton());

  connect(chkCellID_, &QCheckBox::clicked, this, &frmSintoniaTV::chkCellID_Click);
  // A click only marks the box as the user's choice; its state reaches form_ at the next Gather.
  connect(chkInDepth_, &QCheckBox::clicked, this, [this] { tuninglayout::UserChoice(chkInDepth_); });
}

// Start-up positions are band 3, "1/2", "QPSK", mode "4K" (position 2) and guard "1/4".
// SetListPosition blocks signals, so no handler runs. LoadPlan comes last, as PlanDialogBase asks.
void frmSintoniaTV::Form_Load() {
  SetListPosition(fb_.cmbBand, 3);
  SetListPosition(cmbFEC_, 0);
  SetListPosition(cmbMapping_, 0);
  SetListPosition(cmbMode_, 2);
  SetListPosition(cmbGuard_, 3);
  LoadPlan();
}

// The picker is passed in so the form's plan choice is read against the loaded plan. The returned
// reference points into form_, and the panel edits it while the dialog is shown.
tuning::PlanChoice& frmSintoniaTV::OpenForm() {
  form_ = tuning::OpenDvbtOutput(s_, ChannelSelect, plan_->Picker(), s_.DecimalSeparator);
  return form_.Plan;
}

void frmSintoniaTV::ApplyPick(const std::optional<tuning::ChannelPick>& pick) { tuning::ApplyPick(form_, pick); }

void frmSintoniaTV::chkCellID_Click() {
  tuninglayout::UserChoice(chkCellID_);
  // Gather runs first so text typed into the boxes is kept when ShowForm rewrites every control
  // from form_. SetCellId then works out the cell-id values from the checked state and the
  // advanced mode.
  Gather();
  tuning::SetCellId(form_, chkCellID_->checkState() == Qt::Checked, s_.AdvancedMode);
  ShowForm();
}

void frmSintoniaTV::CommitForm() {
  tuning::CommitDvbtOutput(s_, ChannelSelect, form_, plan_->Picker(), s_.DecimalSeparator);
}

void frmSintoniaTV::Gather() {
  form_.FrequencyText = Text(fb_.txtFrequencyTV);
  form_.Band = fb_.cmbBand->currentIndex();
  form_.Fec = cmbFEC_->currentIndex();
  form_.Mapping = cmbMapping_->currentIndex();
  form_.Mode = cmbMode_->currentIndex();
  form_.Guard = cmbGuard_->currentIndex();
  form_.InDepth = tuninglayout::CodeOf(chkInDepth_, form_.InDepth);
  form_.CellId = tuninglayout::CodeOf(chkCellID_, form_.CellId);
  form_.CellIdText = Text(txtCellID_);
}

void frmSintoniaTV::ShowForm() {
  SetText(fb_.txtFrequencyTV, form_.FrequencyText);
  SetListPosition(fb_.cmbBand, form_.Band);
  SetListPosition(cmbFEC_, form_.Fec);
  SetListPosition(cmbMapping_, form_.Mapping);
  SetListPosition(cmbMode_, form_.Mode);
  SetListPosition(cmbGuard_, form_.Guard);
  tuninglayout::ShowCode(chkInDepth_, form_.InDepth);
  tuninglayout::ShowCode(chkCellID_, form_.CellId);
  SetText(txtCellID_, form_.CellIdText);
  // FEC, mapping, guard and the cell-id checkbox follow ModulationEnabled. Mode and in-depth
  // follow ModeEnabled. The cell-id box has its own flag.
  for (QWidget* w : {static_cast<QWidget*>(cmbFEC_), static_cast<QWidget*>(cmbMapping_),
                     static_cast<QWidget*>(cmbGuard_), static_cast<QWidget*>(chkCellID_)})
    w->setEnabled(form_.ModulationEnabled);
  cmbMode_->setEnabled(form_.ModeEnabled);
  chkInDepth_->setEnabled(form_.ModeEnabled);
  txtCellID_->setEnabled(form_.CellIdTextEnabled);
}

void frmSintoniaTV::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblFEC_->setText(GetLangString(lc, 27));
  lblMode_->setText(GetLangString(lc, 28));
  lblMapping_->setText(GetLangString(lc, 34));
  lblGuard_->setText(GetLangString(lc, 35));
  chkCellID_->setText(GetLangString(lc, 56));
  RefreshFrequencyBand(fb_);
  // With no argument, the region grid's label keeps text 57.
  RefreshPlanLanguage();
}
