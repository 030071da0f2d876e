#pragma once
// The main window's Remote command: it moves the configurator from the serial
// port to the remote-management server's link, shows the remote-server dialog
// and, once it is hidden, hands the link over to the chosen unit, parks the
// engine, or goes back to the serial port that was in use.
#include "state/appstate.h"
#include "ui/mainwindowhost.h"

class frmRemote;

class RemoteCommand {
 public:
  RemoteCommand(AppState& state, MainWindowHost& main, frmRemote& dialog);

  void menuRemote_Click();

  frmRemote& Dialog() { return dialog_; }

 private:
  AppState& s_;
  MainWindowHost& main_;
  frmRemote& dialog_;
};
