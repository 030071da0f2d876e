#pragma once
// What the subsystems' commands and views need of the main window. The main
// window implements it; a command holds this, never the window itself, so
// that no subsystem reaches the main window's folder and a test can stand in
// for the window with a small fake.
#include <QString>
#include <cstdint>

#include "link/commands/commandhost.h"

class QTimer;
class CommonDialog;
class ModalDialog;

class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;

  // Shows the dialog modally, centred on the main window; returns once it is hidden.
  virtual void ShowModal(ModalDialog& dialog) = 0;
  // The main window is the active one again: a modal dialog over it closed.
  virtual void Activate() = 0;
  // The shutdown is under way: a command back from its dialog then does nothing more.
  virtual bool RunEnding() const = 0;

  // A command's dialog over the main window: shown modally, then the main
  // window activated again; false, and nothing activated, when the run ended
  // while the dialog was shown.
  bool ShowModalAndActivate(ModalDialog& dialog) {
    ShowModal(dialog);
    if (RunEnding()) return false;
    Activate();
    return true;
  }
  // The status bar's message panel.
  virtual void SetStatusMessage(const QString& text) = 0;
  // TableInput.Tab and TableOutput.Tab: the input and the output channel in
  // front, -1 while a strip shows no tab.
  virtual int InputTab() const = 0;
  virtual int OutputTab() const = 0;

  // The channel panels' buttons (the routing commands' service buttons).
  virtual void SetChannelButtonEnabled(ChannelButton button, int channel, bool enabled) = 0;
  virtual bool ChannelButtonEnabled(ChannelButton button, int channel) const = 0;

  // The one file dialog of the file commands; its settings outlive each use.
  virtual CommonDialog& Dialog() = 0;
  // The CI menu's timer, paused while a file command's dialog is open.
  virtual QTimer& TimerCam() = 0;

  // What the Remote command changes when it takes the link over from the
  // serial port and hands it back.
  virtual void SetHourglass(bool on) = 0;
  // The Serial menu's ticked item (0 = none, 1..16 = COMn); -1 when none is ticked.
  virtual int CheckedSerialMenuItem() const = 0;
  virtual void CheckSerialMenuItem(int index) = 0;
  // The Serial menu's item of that index chosen, as by the user.
  virtual void cmdCOM_Click(int index) = 0;
  virtual void CloseSerialPort() = 0;
  // The on-screen part of forgetting the unit: labels, bars, trees, menus.
  virtual void ClearDeviceDisplay() = 0;
  // The status bar's panel of that key.
  virtual void SetPanelText(const QString& key, const QString& text) = 0;
  // Load Config, Save Config and Generate Report.
  virtual void SetFileCommandsEnabled(bool enabled) = 0;
  // The remote-management server the socket was last connected to.
  virtual QString ServerHost() const = 0;
  virtual int32_t ServerPort() const = 0;
};
