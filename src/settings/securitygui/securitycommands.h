#pragma once
// The main window's Password and CI menu commands: each opens its dialog
// modally, hands on what the dialog left and writes the status line where
// one is due; then the main window is active again, or, when the run ended
// meanwhile, nothing more happens.
#include <cstdint>

#include "state/appstate.h"
#include "ui/mainwindowhost.h"

class frmLogin;
class frmConfigPassword;
class frmResetPassword;
class frmCommonInterface;
class frmCamConfig;

class SecurityCommands {
 public:
  struct Dialogs {
    frmLogin& login;
    frmConfigPassword& configPassword;
    frmResetPassword& resetPassword;
    frmCommonInterface& commonInterface;
    frmCamConfig& camConfig;
  };
  SecurityCommands(AppState& state, MainWindowHost& main, Dialogs dialogs);

  void cmdLoginPassword_Click();
  void cmdConfigPassword_Click();
  void cmdResetPassword_Click();
  // cmdCamInfo and cmdCamInfoA show slot 0, cmdCamInfoB slot 1.
  void cmdCamInfo_Click(int16_t slot);
  // cmdCamConfig and cmdCamConfigA edit slot 0, cmdCamConfigB slot 1.
  void cmdCamConfig_Click(int slot);

 private:
  AppState& s_;
  MainWindowHost& main_;
  Dialogs d_;
};
