/*
 * Runs the device-settings menu commands. Each one fills the channel or output its dialog needs
 * from the main window's current tab, then shows that dialog modally over the main window.
 */
#include "settings/settingscommands.h"

#include "settings/frmfreechannel.h"
#include "settings/frmlistlcn.h"
#include "settings/frmmodeswitch.h"
#include "settings/frmnit.h"
#include "settings/frmnitgenerator.h"
#include "settings/frmworkingmode.h"
#include "settings/lcntable.h"
#include "settings/modeforms.h"
#include "settings/nitforms.h"

using namespace settings;

SettingsCommands::SettingsCommands(AppState& state, MainWindowHost& main, Dialogs dialogs)
    : s_(state), main_(main), d_(dialogs) {}

void SettingsCommands::cmdWorkingMode_Click() { main_.ShowModalAndActivate(d_.workingMode); }

void SettingsCommands::cmdTableMode_Click() { main_.ShowModalAndActivate(d_.tableMode); }

void SettingsCommands::cmdParentalMode_Click() { main_.ShowModalAndActivate(d_.parentalMode); }

void SettingsCommands::menuFreeChannel_Click() {
  // The output comes from the main window's output tab through FreeChannelOutput, narrowed to
  // int16_t for ChannelSelect.
  d_.freeChannel.ChannelSelect = static_cast<int16_t>(FreeChannelOutput(main_.OutputTab()));
  main_.ShowModalAndActivate(d_.freeChannel);
}

void SettingsCommands::cmdNIT_Click() {
  // The channel is worked out once and serves both whichever dialog is shown and FinishNitCommand.
  const int ch = NitChannel(s_, main_.InputTab());
  // Both branches overwrite this with the shown dialog's result.
  bool pressCancel = true;
  // UsesNitGenerator picks the generator dialog or the plain NIT dialog; both take the same
  // channel and report PressCancel.
  if (UsesNitGenerator(s_)) {
    d_.nitGenerator.ChannelSelect = static_cast<int16_t>(ch);
    main_.ShowModal(d_.nitGenerator);
    pressCancel = d_.nitGenerator.PressCancel;
  } else {
    d_.nit.ChannelSelect = static_cast<int16_t>(ch);
    main_.ShowModal(d_.nit);
    pressCancel = d_.nit.PressCancel;
  }
  // Returns before FinishNitCommand and Activate when the run ended while the dialog was shown.
  if (main_.RunEnding()) return;
  // A status line is written only when FinishNitCommand returns one.
  if (const auto status = FinishNitCommand(s_, ch, pressCancel)) main_.SetStatusMessage(*status);
  main_.Activate();
}

void SettingsCommands::menuLcnTable_Click() {
  // The LCN dialog's channel comes from the input tab, as the NIT channel does.
  d_.listLcn.ChannelSelectList = static_cast<int16_t>(LcnChannel(s_, main_.InputTab()));
  // Apply has written the table and raised its request (for this unit only);
  // a confirmed Reset has raised its own and reports a cancel.
  main_.ShowModalAndActivate(d_.listLcn);
}
