#pragma once
// Tune In and Tune Out: which dialog a channel's input or output type opens,
// and what the command does once the dialog has closed.
#include <QString>
#include <cstdint>

#include "state/appstate.h"

namespace tuning {

enum class TuningDialog : uint8_t {
  None,
  SatelliteInput,    // frmSintoniaSAT
  TerrestrialInput,  // frmSintoniaDTT
  DvbtOutput,        // frmSintoniaTV
  DvbcOutput,        // frmSintoniaCable
  DvbsOutput,        // frmSintoniaSATout
  IpOutput,          // frmSintoniaETHout
};

// "", "SAT", "DVB-SAT": satellite; "DTT", "DVB-DTT": terrestrial; else none.
TuningDialog TuneInDialog(const QString& inputType);
// "", "DVB-T"; "DVB-C"; "DVB-S"; "DVB-ETH"; else none.
TuningDialog TuneOutDialog(const QString& outputType);
bool IsInputDialog(TuningDialog dialog);

// The status text number the command shows after its dialog; 0 for none.
int StatusTextNumber(TuningDialog dialog);

// After the dialog of `channel` has closed: the input's tune request (or the
// one channel request of both outputs) is set to the opposite of pressCancel,
// so a cancel also withdraws a request still pending. Returns the "Msg" text,
// the dialog's text and " ...", shown whether or not it was cancelled; "" for
// no dialog, which changes nothing.
QString FinishTuning(AppState& s, TuningDialog dialog, int channel, bool pressCancel, const QString& lang);

}  // namespace tuning
