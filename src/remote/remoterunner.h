#pragma once
// The remote-server dialog's state machine, without widgets: one step per
// 10 ms tick while the dialog is shown. Buttons and grid clicks only set
// pending flags that the machine takes up; every server command is a request
// flag for the command engine, whose outcome the machine waits for on the
// clock. The window copies the form onto its controls (RemoteView).
#include <QString>
#include <cstdint>

#include "app/waitclock.h"
#include "remote/remoteview.h"
#include "state/appstate.h"

// The machine's states, numbered as the dialog has always numbered them.
enum class RemoteStep : int32_t {
  // Connecting and signing in.
  Idle = 0,
  Connect = 1,
  WaitConnected = 2,
  Login = 10,
  WaitLogin = 11,
  ServerVersion = 12,
  WaitServerVersion = 13,
  // Listing the concentrators, then each one's version.
  ConcentratorList = 14,
  WaitConcentratorList = 15,
  NextConcentrator = 16,
  SelectConcentrator = 17,
  WaitSelectConcentrator = 18,
  ConcentratorVersion = 19,
  WaitConcentratorVersion = 20,
  ConcentratorsListed = 21,
  // Listing the units on the chosen concentrator's USB ports.
  OpenConcentrator = 22,
  WaitOpenConcentrator = 23,
  UsbList = 24,
  WaitUsbList = 25,
  NextPort = 26,
  SelectPort = 27,
  WaitSelectPort = 28,
  UnitVersion = 29,
  WaitUnitVersion = 30,
  PortsListed = 31,
  // Choosing the unit to hand the link over to.
  SelectUnit = 32,
  WaitSelectUnit = 33,
  // The concentrator's power, USB and reboot actions.
  PowerCycle = 34,
  WaitPowerCycle = 35,
  UsbCycle = 36,
  WaitUsbCycle = 37,
  Reboot = 38,
  RebootSettle = 39,
  // Waiting for the user.
  Ready = 90,
  Refused = 98,
  Disconnect = 99,
};

class RemoteRunner {
 public:
  static constexpr int kTickMs = 10;
  static constexpr int kStepTimeoutMs = 3000;
  static constexpr int kUnitVersionTimeoutMs = 5000;
  static constexpr int kSettleMs = 3000;
  // A step waits at least the engine's reply time-out and this much more, so
  // the engine has written its outcome before the step gives up.
  static constexpr int kEngineMarginMs = 500;

  RemoteRunner(AppState& state, WaitClock& clock, RemoteView& view, RemoteLink& link);

  // Form_Load (once), Form_Activate (each showing), Form_Deactivate.
  void Load();
  void Activate();
  void Deactivate();
  // TimerStateMachine; does nothing while the dialog is hidden or while a
  // step of its own is still waiting inside.
  void Tick();

  void cmdConnect_Click() { ConnectPending = true; }
  void cmdDisconnect_Click() { DisconnectPending = true; }
  void cmdRefresh_Click() { RefreshPending = true; }
  void cmdCyclePower_Click();
  void cmdCycleUSB_Click();
  void cmdReboot_Click();
  void cmdSelect_Click();
  void cmdCancel_Click();
  // The grids' current row after a click (0 = the header row).
  void gridClient_RowColChange(int row);
  void gridDevice_RowColChange(int row);
  // The text boxes as typed.
  void SetUserText(const QString& text) { form_.userText = text; }
  void SetPasswordText(const QString& text) { form_.passwordText = text; }

  RemoteStep RemoteState() const { return state_; }
  bool Ticking() const { return ticking_; }
  const RemoteForm& Form() const { return form_; }
  // USB port (0..7) of the unit row the user chose, for the main window.
  int16_t ChosenUsbRow() const { return chosenUsbRow_; }

  // The marks shown in grid cells.
  QString FetchingMark() const;
  QString ErrorMark() const;
  QString TimeoutMark() const;

 private:
  enum class Outcome { Pending, Accepted, Refused, TimedOut };

  QString text(int n) const;
  void show();
  void step();
  void sendRequest(Flag RequestFlags::*flag, int32_t commandState, const QString& status, int ms, RemoteStep next);
  Outcome outcome();
  void StartTimeout(int ms);
  bool GetTimedOut();
  void StopTimeout() { timeoutOn_ = false; }
  void settleAndCountDown(int textNumber, int seconds);
  void resetClientGrid();
  void dashDeviceRows();
  void markDeviceRows(const QString& mark);
  void gridsEnabled(bool on);
  void disconnectState();
  // One step of each stage of the machine.
  void connectStep();
  void loginStep();
  void listConcentratorsStep();
  void walkConcentratorsStep();
  void walkPortsStep();
  void selectUnitStep();
  void actionStep();
  void readyStep();

  AppState& s_;
  WaitClock& clock_;
  RemoteView& view_;
  RemoteLink& link_;
  RemoteForm form_;

  RemoteStep state_ = RemoteStep::Idle;
  bool ticking_ = false;
  bool inTick_ = false;
  bool dirty_ = false;

  // The step time-out on the clock.
  bool timeoutOn_ = false;
  uint32_t timeoutStart_ = 0;
  uint32_t timeoutMs_ = 0;
  // The request in flight: its flag and the engine state that serves it.
  Flag RequestFlags::*waitFlag_ = nullptr;
  int32_t waitCommand_ = 0;

  // The typed credentials from the connect step until the login's outcome.
  QString loginUser_, loginPassword_;
  int16_t chosenUsbRow_ = 0;
  int16_t ListIndex = 0;

 public:
  // Button presses and clicks not yet taken up.
  bool ConnectPending = false, DisconnectPending = false, RefreshPending = false, PowerCyclePending = false,
       UsbCyclePending = false, RebootPending = false, ConcentratorChosen = false, DeviceChosen = false;
};
