/*
 * Runs the Save Config and report commands: each fills the main window's shared file dialog from
 * the state, the save folder and a date stamp from clock_. It writes its file only if the dialog
 * was confirmed and the run is not ending.
 */
#include "configfiles/gui/saveconfig.h"

#include "app/commondialog.h"
#include "configfiles/configwriter.h"
#include "configfiles/gui/campause.h"
#include "configfiles/report.h"

SaveConfigCommands::SaveConfigCommands(AppState& state, MainWindowHost& main, ServiceTrees& trees)
    : SaveConfigCommands(state, main, trees, Clock{}) {}

SaveConfigCommands::SaveConfigCommands(AppState& state, MainWindowHost& main, ServiceTrees& trees, Clock clock)
    : s_(state), main_(main), trees_(trees), clock_(std::move(clock)) {}

QString SaveConfigCommands::StampText() const { return DateTimeText(clock_.now(), clock_.locale()); }

void SaveConfigCommands::cmdSave_Click() {
  // The pause lasts until the function returns, early returns included.
  const CamTimerPause pause(main_);
  for (const ConfigSaveStep& step : ConfigSaveSteps(s_)) {
    SaveConfigFile(step);
    // A cancelled dialog does not stop the loop; only an ending run skips the remaining channels.
    if (main_.RunEnding()) return;
  }
}

void SaveConfigCommands::SaveConfigFile(const ConfigSaveStep& step) {
  CommonDialog& dialog = main_.Dialog();
  ApplyDialogSetup(dialog, ConfigSaveDialogSetup(s_, step, SaveFolder(s_), StampText()));
  if (!dialog.ShowSave()) return;
  // The run ended while the dialog was open: the records are being torn down.
  if (main_.RunEnding()) return;
  WriteConfigFile(dialog.FileName, s_, trees_, step.Channel);
}

void SaveConfigCommands::cmdReport_Click() {
  CommonDialog& dialog = main_.Dialog();
  ApplyDialogSetup(dialog, ReportDialogSetup(s_, SaveFolder(s_), StampText()));
  if (!dialog.ShowSave()) return;
  if (main_.RunEnding()) return;
  WriteReportFile(dialog.FileName, s_, trees_);
}
