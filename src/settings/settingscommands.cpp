#include "settings/settingscommands.h"

#include "mainwindow/frmmain.h"
#include "ui/widgets/channeltabs.h"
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

SettingsCommands::SettingsCommands(AppState& state, Application& app, frmMain& main, Dialogs dialogs)
    : s_(state), app_(app), main_(main), d_(dialogs) {}

bool SettingsCommands::RunGoesOn() const { return !app_.ShuttingDown(); }

void SettingsCommands::cmdWorkingMode_Click() {
  const WorkingModeForm form = LoadWorkingMode(s_);
  frmWorkingMode& d = d_.workingMode;
  d.Modulator = form.Modulator;
  d.Matrix = form.Matrix;
  d.Twin = form.Twin;
  d.ShowModal(&main_);
  if (!RunGoesOn()) return;
  if (!d.PressCancel) CommitWorkingMode(s_, {d.Twin, d.Matrix, d.Modulator});
  main_.Activate();
}

namespace {
template <class D>
void runModeSwitch(AppState& s, frmMain& main, D& d, ModeSwitch which, const std::function<bool()>& goesOn) {
  d.Value = LoadModeSwitch(s, which).Value;
  d.ShowModal(&main);
  if (!goesOn()) return;
  if (!d.PressCancel) CommitModeSwitch(s, which, {d.Value});
  main.Activate();
}
}  // namespace

void SettingsCommands::cmdTableMode_Click() {
  runModeSwitch(s_, main_, d_.tableMode, ModeSwitch::Table, [this] { return RunGoesOn(); });
}

void SettingsCommands::cmdParentalMode_Click() {
  runModeSwitch(s_, main_, d_.parentalMode, ModeSwitch::Parental, [this] { return RunGoesOn(); });
}

void SettingsCommands::menuFreeChannel_Click() {
  const int output = FreeChannelOutput(main_.TableOutput().Tab());
  frmFreeChannel& d = d_.freeChannel;
  d.FreeChannel = s_.FreeChannelCount[output];
  d.ShowModal(&main_);
  if (!RunGoesOn()) return;
  if (!d.PressCancel) CommitFreeChannel(s_, output, {d.FreeChannel});
  main_.Activate();
}

void SettingsCommands::cmdNIT_Click() {
  const int ch = NitChannel(s_, main_.TableInput().Tab());
  bool pressCancel = true;
  if (UsesNitGenerator(s_)) {
    d_.nitGenerator.ChannelSelect = static_cast<int16_t>(ch);
    d_.nitGenerator.ShowModal(&main_);
    pressCancel = d_.nitGenerator.PressCancel;
  } else {
    d_.nit.ChannelSelect = static_cast<int16_t>(ch);
    d_.nit.ShowModal(&main_);
    pressCancel = d_.nit.PressCancel;
  }
  if (!RunGoesOn()) return;
  if (const auto status = FinishNitCommand(s_, ch, pressCancel))
    main_.SetStatusMessage(*status);
  main_.Activate();
}

void SettingsCommands::menuLcnTable_Click() {
  frmListLcn& d = d_.listLcn;
  d.ChannelSelectList = static_cast<int16_t>(LcnChannel(s_, main_.TableInput().Tab()));
  d.ShowModal(&main_);
  if (!RunGoesOn()) return;
  // Apply has written the table and raised its request (for this unit only);
  // a confirmed Reset has raised its own and reports a cancel.
  main_.Activate();
}
