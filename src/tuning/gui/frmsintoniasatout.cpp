/*
 * Tune Out dialog for a DVB-S output. Its controls are a RateFields group that reads and writes
 * form_. A showing opens form_ from the selected channel's record and fills the fields. Closing
 * gathers the fields back into form_ and, unless cancelled, commits form_ to the record.
 */
#include "tuning/gui/frmsintoniasatout.h"

#include <QGridLayout>
#include <QPushButton>

#include "app/filehelpers.h"
#include "tuning/gui/tuninglayout.h"

frmSintoniaSATout::frmSintoniaSATout(AppState& state)
    : TuningDialogBase(state, QStringLiteral("frmSintoniaSATout"), QStringLiteral("cmdTuneTV"),
                       QStringLiteral("cmdCancelTV")) {
  // The extra list is the code rate, captioned by text 27. The group keeps pointers into form_;
  // the assignment in ActivateTuning replaces form_'s contents in place, so those pointers stay
  // valid.
  rate_ = new RateFields(*this, tuning::SatelliteRateLimits(), tuning::DvbsOutputBoxes(), {"0.20", "0.25", "0.35"},
                         {QStringLiteral("lblFEC"), QStringLiteral("cmbFEC"), {"1/2", "2/3", "3/4", "5/6", "7/8"}, 27},
                         {&form_.FrequencyText, &form_.Rate, &form_.Fec, &form_.Rolloff, &form_.AdvancedEnabled});
  tuninglayout::WithButtons(this, rate_->Grid(), TuneButton(), CancelButton());
}

// Code rate position 4 ("7/8") and roll-off position 2; Load also runs the roll-off handler.
void frmSintoniaSATout::Form_Load() { rate_->Load(4, 2); }

void frmSintoniaSATout::ActivateTuning() {
  form_ = tuning::OpenSatelliteOutput(s_, ChannelSelect, s_.DecimalSeparator);
  rate_->ShowForm();
}

void frmSintoniaSATout::CommitTuning() {
  rate_->Gather();
  if (!PressCancel) tuning::CommitSatelliteOutput(s_, ChannelSelect, form_, s_.DecimalSeparator);
}

void frmSintoniaSATout::RefreshLanguage() {
  rate_->RefreshLanguage(s_.LanguageCode);
  CancelButton()->setText(GetLangString(s_.LanguageCode, 4));
}
