/*
 * Maps a channel's input or output type to the tuning dialog it opens, and, once that dialog has
 * closed, raises or withdraws the matching tune request in the app state and builds the status
 * text. TuneInDialog or TuneOutDialog picks the dialog; FinishTuning then uses IsInputDialog to
 * choose between the channel's own tuner request and the single channel request that both outputs
 * share.
 */
#include "tuning/tunecommands.h"

#include "app/filehelpers.h"

namespace tuning {

TuningDialog TuneInDialog(const QString& inputType) {
  if (inputType.isEmpty() || inputType == u"SAT" || inputType == u"DVB-SAT") return TuningDialog::SatelliteInput;
  if (inputType == u"DTT" || inputType == u"DVB-DTT") return TuningDialog::TerrestrialInput;
  return TuningDialog::None;
}

TuningDialog TuneOutDialog(const QString& outputType) {
  if (outputType.isEmpty() || outputType == u"DVB-T") return TuningDialog::DvbtOutput;
  if (outputType == u"DVB-C") return TuningDialog::DvbcOutput;
  if (outputType == u"DVB-S") return TuningDialog::DvbsOutput;
  if (outputType == u"DVB-ETH") return TuningDialog::IpOutput;
  return TuningDialog::None;
}

bool IsInputDialog(TuningDialog dialog) {
  return dialog == TuningDialog::SatelliteInput || dialog == TuningDialog::TerrestrialInput;
}

int StatusTextNumber(TuningDialog dialog) {
  switch (dialog) {
    case TuningDialog::SatelliteInput: return 110;
    case TuningDialog::TerrestrialInput: return 178;
    case TuningDialog::DvbtOutput: return 111;
    case TuningDialog::DvbcOutput: return 184;
    case TuningDialog::DvbsOutput: return 211;
    case TuningDialog::IpOutput: return 332;
    case TuningDialog::None: break;
  }
  return 0;
}

QString FinishTuning(AppState& s, TuningDialog dialog, int channel, bool pressCancel, const QString& lang) {
  // Only channels 0 and 1 are accepted, and this check comes before RequestSetTuner is indexed;
  // channel 2, for example, returns an empty string and leaves the state untouched.
  if (dialog == TuningDialog::None || (channel != 0 && channel != 1)) return QString();
  const Flag request = pressCancel ? kFalse : kTrue;
  if (IsInputDialog(dialog))
    s.RequestSetTuner[static_cast<std::size_t>(channel)] = request;
  else
    s.RequestSetChannel = request;
  return GetLangString(lang, StatusTextNumber(dialog)) + QStringLiteral(" ...");
}

}  // namespace tuning
