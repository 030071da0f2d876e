#pragma once
// The main window's Tune In and Tune Out buttons: the channel's input or
// output type picks the dialog, which edits that channel's record; once it
// has closed, the request is raised (or withdrawn when cancelled) and the
// status line says what is pending.
#include "state/appstate.h"
#include "tuning/tunecommands.h"
#include "ui/mainwindowhost.h"

class TuningDialogBase;

class TuneCommand {
 public:
  struct Dialogs {
    TuningDialogBase* satelliteInput = nullptr;
    TuningDialogBase* terrestrialInput = nullptr;
    TuningDialogBase* dvbtOutput = nullptr;
    TuningDialogBase* dvbcOutput = nullptr;
    TuningDialogBase* dvbsOutput = nullptr;
    TuningDialogBase* ipOutput = nullptr;
  };

  TuneCommand(AppState& state, MainWindowHost& main, Dialogs dialogs);

  void cmdTuneIn_Click(int index);
  void cmdTuneOut_Click(int index);

  TuningDialogBase* DialogOf(tuning::TuningDialog kind) const;

 private:
  void Run(tuning::TuningDialog kind, int index);

  AppState& s_;
  MainWindowHost& main_;
  Dialogs dialogs_;
};
