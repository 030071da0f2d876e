#pragma once
// The main window's Save Config and Generate Report commands: the shared file
// dialog shown once per file, then the whole file written at once from the
// records and the output service trees as they are when the user confirms.
#include <QDateTime>
#include <QLocale>
#include <functional>

#include "configfiles/filenames.h"
#include "services/servicetree.h"
#include "state/appstate.h"
#include "ui/mainwindowhost.h"

class SaveConfigCommands {
 public:
  // What the default file names are stamped with; the system's by default.
  struct Clock {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    std::function<QLocale()> locale = [] { return QLocale::system(); };
  };

  SaveConfigCommands(AppState& state, MainWindowHost& main, ServiceTrees& trees);
  SaveConfigCommands(AppState& state, MainWindowHost& main, ServiceTrees& trees, Clock clock);

  // One Save dialog per channel (A then B on a two-input unit, B also after
  // A was cancelled), each followed by that channel's file. The CI-menu
  // timer is paused throughout and given back its state on the way out.
  void cmdSave_Click();
  // The Save dialog of one channel and, unless cancelled, its file.
  void SaveConfigFile(const ConfigSaveStep& step);
  // The report's Save dialog and, unless cancelled, the report.
  void cmdReport_Click();

 private:
  QString StampText() const;

  AppState& s_;
  MainWindowHost& main_;
  ServiceTrees& trees_;
  Clock clock_;
};
