#pragma once
// The main window's device-settings commands: working mode, table mode,
// parental mode, free channels, NIT and LCN table. Each shows its dialog over
// the main window (the dialog takes its values from the shared records and,
// when applied, writes them back and raises the engine's request); then the
// main window is activated again. When the run ended while the dialog was
// shown, the command returns at once.
#include "state/appstate.h"
#include "ui/mainwindowhost.h"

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
  SettingsCommands(AppState& state, MainWindowHost& main, Dialogs dialogs);

  void cmdWorkingMode_Click();
  void cmdTableMode_Click();
  void cmdParentalMode_Click();
  void menuFreeChannel_Click();
  void cmdNIT_Click();
  void menuLcnTable_Click();

 private:
  AppState& s_;
  MainWindowHost& main_;
  Dialogs d_;
};
