/*
 * Handles the main window's Tune In and Tune Out buttons. The index (0 or 1) selects the channel,
 * and that channel's input or output type chooses the dialog kind. The dialog is given the channel
 * index and shown modally. After it closes, FinishTuning produces the status message unless the
 * run is ending.
 */
#include "tuning/gui/tunecommand.h"

#include "tuning/gui/tuningdialog.h"

TuneCommand::TuneCommand(AppState& state, MainWindowHost& main, Dialogs dialogs)
    : s_(state), main_(main), dialogs_(dialogs) {}

void TuneCommand::cmdTuneIn_Click(int index) {
  // Only channels 0 and 1 exist here; any other index is ignored.
  if (index < 0 || index > 1) return;
  Run(tuning::TuneInDialog(s_.InputType[static_cast<std::size_t>(index)]), index);
}

void TuneCommand::cmdTuneOut_Click(int index) {
  if (index < 0 || index > 1) return;
  Run(tuning::TuneOutDialog(s_.OutputType[static_cast<std::size_t>(index)]), index);
}

TuningDialogBase* TuneCommand::DialogOf(tuning::TuningDialog kind) const {
  switch (kind) {
    case tuning::TuningDialog::SatelliteInput: return dialogs_.satelliteInput;
    case tuning::TuningDialog::TerrestrialInput: return dialogs_.terrestrialInput;
    case tuning::TuningDialog::DvbtOutput: return dialogs_.dvbtOutput;
    case tuning::TuningDialog::DvbcOutput: return dialogs_.dvbcOutput;
    case tuning::TuningDialog::DvbsOutput: return dialogs_.dvbsOutput;
    case tuning::TuningDialog::IpOutput: return dialogs_.ipOutput;
    case tuning::TuningDialog::None: break;
  }
  // None, or a kind with no dialog set, gives nullptr, and Run then does nothing.
  return nullptr;
}

void TuneCommand::Run(tuning::TuningDialog kind, int index) {
  TuningDialogBase* dialog = DialogOf(kind);
  if (!dialog) return;
  // Must be set before ShowModal because activation opens the selected channel's record.
  dialog->ChannelSelect = static_cast<int16_t>(index);
  main_.ShowModal(*dialog);
  // The run ended while the dialog was open (the shutdown unloads it).
  if (main_.RunEnding()) return;
  // The request is set only now, after the commit, so the engine never sends
  // a half-edited record.
  const QString text = tuning::FinishTuning(s_, kind, index, dialog->PressCancel, s_.LanguageCode);
  main_.SetStatusMessage(text);
  // Returns focus to the main window after the status line is updated.
  main_.Activate();
}
