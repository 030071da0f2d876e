#include "configfiles/gui/saveconfig.h"

#include <QTimer>

#include "app/commondialog.h"
#include "configfiles/configwriter.h"
#include "configfiles/report.h"
#include "mainwindow/frmmain.h"

namespace {
// Pauses the CI-menu timer for as long as it lives and gives it back its
// earlier state on every way out, unless the run ended meanwhile (the
// shutdown stopped it for good).
class TimerPause {
 public:
  TimerPause(QTimer& timer, const Application& app) : timer_(timer), app_(app), wasActive_(timer.isActive()) {
    timer_.stop();
  }
  ~TimerPause() {
    if (wasActive_ && !app_.ShuttingDown()) timer_.start();
  }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  QTimer& timer_;
  const Application& app_;
  const bool wasActive_;
};
}  // namespace

SaveConfigCommands::SaveConfigCommands(AppState& state, Application& app, frmMain& main)
    : SaveConfigCommands(state, app, main, Clock{}) {}

SaveConfigCommands::SaveConfigCommands(AppState& state, Application& app, frmMain& main, Clock clock)
    : s_(state), app_(app), main_(main), clock_(std::move(clock)) {}

QString SaveConfigCommands::StampText() const { return DateTimeText(clock_.now(), clock_.locale()); }

void SaveConfigCommands::cmdSave_Click() {
  const TimerPause pause(main_.TimerCam(), app_);
  for (const ConfigSaveStep& step : ConfigSaveSteps(s_)) {
    SaveConfigFile(step);
    if (app_.ShuttingDown()) return;
  }
}

void SaveConfigCommands::SaveConfigFile(const ConfigSaveStep& step) {
  CommonDialog& dialog = main_.Dialog();
  ApplyDialogSetup(dialog, ConfigSaveDialogSetup(s_, step, SaveFolder(s_), StampText()));
  if (!dialog.ShowSave()) return;
  // The run ended while the dialog was open: the records are being torn down.
  if (app_.ShuttingDown()) return;
  WriteConfigFile(dialog.FileName, s_, main_.Trees(), step.Channel);
}

void SaveConfigCommands::cmdReport_Click() {
  CommonDialog& dialog = main_.Dialog();
  ApplyDialogSetup(dialog, ReportDialogSetup(s_, SaveFolder(s_), StampText()));
  if (!dialog.ShowSave()) return;
  if (app_.ShuttingDown()) return;
  WriteReportFile(dialog.FileName, s_, main_.Trees());
}
