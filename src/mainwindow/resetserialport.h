#pragma once
// The main window's Reset Serial Port command ("?" menu). It places the
// registry's adapters in the main window's COM-port map, so it is made before
// start-up scans the ports.
#include <QList>
#include <functional>

#include "app/application.h"
#include "link/usbserialregistry.h"
#include "state/appstate.h"

class frmMain;
class frmResetSerialPort;

class ResetSerialPortCommand {
 public:
  ResetSerialPortCommand(AppState& state, Application& app, frmMain& main, frmResetSerialPort& dialog,
                         UsbSerialRegistry& registry,
                         std::function<QList<AttachedSerialPort>()> attached = &AttachedSerialPorts);

  // The port is closed, the dialog shown modally and its outcome reported;
  // then, whatever it was, the link timer runs at PollInterval again, the
  // ports are scanned, the Serial menu rebuilt and its Click run with
  // SerialPort, as at start-up.
  void cmdResetSerialPort_Click();

  frmResetSerialPort& Dialog() { return dialog_; }
  UsbSerialRegistry& Registry() { return registry_; }

 private:
  void RebuildSerialMenu();

  AppState& s_;
  Application& app_;
  frmMain& main_;
  frmResetSerialPort& dialog_;
  UsbSerialRegistry& registry_;
};
