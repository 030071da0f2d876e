#pragma once
// The command engine's globals: request flags (one per poll slot), result
// variables read by dialogs, display-dirty flags read by the status display,
// and the engine and link state. Flags hold -1 for true and 0 for false.
#include <QString>
#include <array>
#include <cstdint>

#include "state/commandids.h"
#include "state/pictures.h"

using Flag = int16_t;
using ChannelFlag = std::array<Flag, 2>;  // element 0 = channel A, 1 = channel B
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

struct RequestFlags {
  Flag RequestReset = 0;                    // slot 0
  Flag RequestVersion = 0;                  // slot 1
  ChannelFlag RequestGetTuner{};            // slot 2
  ChannelFlag RequestSetTuner{};            // slot 3
  Flag RequestGetChannel = 0;               // slot 4
  Flag RequestSetChannel = 0;               // slot 5
  ChannelFlag RequestListChannel{};         // slot 6
  ChannelFlag RequestListTuner{};           // slot 7
  ChannelFlag RequestServiceAdd{};          // slot 8
  ChannelFlag RequestServiceRemove{};       // slot 9
  ChannelFlag RequestServiceReset{};        // slot 10
  ChannelFlag RequestInputReload{};         // slot 11
  ChannelFlag RequestCamModuleInfo{};       // slot 12
  ChannelFlag RequestCamModuleSupport{};    // slot 13
  ChannelFlag RequestGetNit{};              // slot 14
  ChannelFlag RequestSetNit{};              // slot 15
  ChannelFlag RequestGetCamWorkingMode{};   // slot 16
  ChannelFlag RequestSetCamWorkingMode{};   // slot 17
  Flag RequestSetMode = 0;                  // slot 18
  Flag RequestGetMode = 0;                  // slot 19
  ChannelFlag RequestListChannelAudio{};    // slot 20
  ChannelFlag RequestServiceAddAudio{};     // slot 21
  Flag RequestSetPassword = 0;              // slot 22
  Flag RequestVerifyPassword = 0;           // slot 23
  Flag RequestSetRestorePassword = 0;       // slot 24
  Flag RequestGetRestorePassword = 0;       // slot 25
  // Slots 26-36 together: the remote-server requests.
  Flag RequestRemoteLogin = 0;              // slot 26
  Flag RequestServerVersion = 0;            // slot 27
  Flag RequestConcentratorList = 0;         // slot 28
  Flag RequestSelectConcentrator = 0;       // slot 29
  Flag RequestConcentratorVersion = 0;      // slot 30
  Flag RequestUsbDeviceList = 0;            // slot 31
  Flag RequestSelectUsbDevice = 0;          // slot 32
  Flag RequestUsbDeviceVersion = 0;         // slot 33
  Flag RequestCyclePower = 0;               // slot 34
  Flag RequestCycleUsbConnection = 0;       // slot 35
  Flag RequestRemoteReboot = 0;             // slot 36
  // slot 37 is the periodic STATUS poll
  ChannelFlag RequestServiceAddLcnTable{};  // slot 38
  ChannelFlag RequestServiceResetLcn{};     // slot 39
  Flag RequestSetFreeChannel = 0;           // slot 40
  Flag RequestGetFreeChannel = 0;           // slot 41
};

struct ResultVariables {
  int32_t ApplyResult = 0;        // 1 accepted, 2 refused, 3 time-out, 4 unit asks to wait
  int32_t ListTunerResult = 0;    // 1 read, 2 failed, 3 no transponder, 4 no service yet, 5 downloading
  int32_t ServiceAddResult = 0;   // 1 accepted, 2 refused, 3 already on the channel
  int32_t AudioAddResult = 0;     // 1 accepted, 2 refused
  uint8_t LoginResult = 0;        // 1 accepted, 2 refused
  uint8_t ResetPasswordResult = 0;
  uint8_t RemoteResult = 0;       // 1 accepted, 2 refused, 0 time-out
  Flag RestoreInfoReady = 0;
};

struct DisplayFlags {
  ChannelFlag InputDisplayDirty{};
  ChannelFlag OutputDisplayDirty{};
  ChannelFlag NitDisplayDirty{};
  Flag ModeMenusDirty = 0;
  Flag PasswordDisplayDirty = 0;
  Flag HotelDisplayDirty = 0;
  ChannelFlag InputTreeRebuild{};
  // The failure of a command the user started is on the status line and
  // stays there (link/statusline.h): set by the command states, cleared by
  // the windows when the user starts another command or opens a dialog.
  Flag StatusFailureHeld = 0;
};

// Command states: 0 idle, 1..41 the command in flight (cmd::State), 99 parked (no link).
constexpr int32_t kStateIdle = cmd::Idle;
constexpr int32_t kStateParked = cmd::Parked;

struct EngineGlobals {
  int32_t CommandState = kStateParked;
  Flag CommandPhase = 0;       // true once the line is sent
  Flag ReplyReady = 0;
  QString LastReply;
  int16_t PollIndex = 0;       // next poll slot 0..41
  int16_t CurrentInput = 0;    // channel the current command serves
  int16_t StatusPollToggle = 0;
  int32_t StatusIcon = picture::kOffline;  // the link status picture: offline, sending, awaiting, good
  int32_t LinkType = 0;        // 0 serial, 1 TCP

  std::array<Flag, 16> PortPresent{};  // COM1..COM16
  int16_t DetectedPort = 0;
  Flag NetworkConnected = 0;
  Flag RemoteDeviceSelected = 0;
};
