#pragma once
// The main window's Reset Serial Port command ("?" menu) with what it needs:
// the USB-serial registry, the main window's COM-port map placing the
// registry's adapters, and the dialog, registered to load with the others.
// Made once, after the application and the main window (and so gone before
// them), and before start-up loads the windows and scans the ports.
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

#include "state/appstate.h"
#include "app/application.h"
#include "link/usbserialregistry.h"

class frmMain;
class frmResetSerialPort;

class ResetSerialPortCommand {
 public:
  // With the registry file in the config folder.
  ResetSerialPortCommand(AppState& state, Application& app, frmMain& main);
  // With the given registry and ports attached to the machine.
  ResetSerialPortCommand(AppState& state, Application& app, frmMain& main, UsbSerialRegistry& registry,
                         std::function<QList<AttachedSerialPort>()> attached = &AttachedSerialPorts);
  ~ResetSerialPortCommand();

  // The port is closed, the dialog shown modally and its outcome reported;
  // then, whatever it was, the link timer runs at PollInterval again, the
  // ports are scanned, the Serial menu rebuilt and its Click run with
  // SerialPort, as at start-up.
  void cmdResetSerialPort_Click();

  frmResetSerialPort& Dialog();
  UsbSerialRegistry& Registry() { return registry_; }

 private:
  void Attach(std::function<QList<AttachedSerialPort>()> attached);
  void RebuildSerialMenu();

  AppState& s_;
  Application& app_;
  frmMain& main_;
  std::unique_ptr<FileUsbSerialRegistry> ownRegistry_;
  UsbSerialRegistry& registry_;
  // A child of the main window, so it may go with it.
  QPointer<frmResetSerialPort> dialog_;
};
