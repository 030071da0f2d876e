#pragma once
// The main window's device-settings commands: working mode, table mode,
// parental mode, free channels, NIT and LCN table. Each shows its dialog over
// the main window and, unless the dialog was left without applying, copies
// the values into the shared records and raises the engine's request; then
// the main window is activated again. When the run ended while the dialog was
// shown, the command returns at once.
#include "app/application.h"
#include "state/appstate.h"

class frmMain;
class frmWorkingMode;
class frmTableMode;
class frmParentalMode;
class frmFreeChannel;
class frmNIT;
class frmNITgenerator;
class frmListLcn;

class SettingsCommands {
 public:
  struct Dialogs {
    frmWorkingMode& workingMode;
    frmTableMode& tableMode;
    frmParentalMode& parentalMode;
    frmFreeChannel& freeChannel;
    frmNIT& nit;
    frmNITgenerator& nitGenerator;
    frmListLcn& listLcn;
  };
  SettingsCommands(AppState& state, Application& app, frmMain& main, Dialogs dialogs);

  void cmdWorkingMode_Click();
  void cmdTableMode_Click();
  void cmdParentalMode_Click();
  void menuFreeChannel_Click();
  void cmdNIT_Click();
  void menuLcnTable_Click();

 private:
  // After a dialog: false when the run has ended meanwhile.
  bool RunGoesOn() const;

  AppState& s_;
  Application& app_;
  frmMain& main_;
  Dialogs d_;
};
