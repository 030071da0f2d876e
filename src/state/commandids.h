#pragma once
// The values CommandState takes: idle, parked, and the 41 commands the engine
// can have in flight. The numbers are the engine's own and must not change:
// the poll slots, the framer's counted replies and the result tables key on them.
#include <cstdint>

namespace cmd {

enum State : int32_t {
  Idle = 0,
  Reset = 1,
  GetTuner = 2,
  Tuner = 3,
  GetChannel = 4,
  Channel = 5,
  GetListTuner = 6,
  GetListChannel = 7,
  ServiceAdd = 8,
  ServiceRemove = 9,
  ServiceReset = 10,
  Status = 11,
  CamModuleInfo = 12,
  CamModuleSupport = 13,
  GetNit = 14,
  SetNit = 15,
  GetCamWorkingMode = 16,
  SetCamWorkingMode = 17,
  SetMode = 18,
  GetMode = 19,
  GetListChannelAudio = 20,
  ServiceAddAudio = 21,
  SetPassword = 22,
  VerifyPassword = 23,
  SetRestorePassword = 24,
  GetRestorePassword = 25,
  // 26-36: the remote-management server and its concentrators.
  RemoteLogin = 26,
  ServerVersion = 27,
  ConcentratorList = 28,
  SelectConcentrator = 29,
  ConcentratorVersion = 30,
  UsbDeviceList = 31,
  SelectUsbDevice = 32,
  UsbDeviceVersion = 33,
  CyclePower = 34,
  CycleUsbConnection = 35,
  RemoteReboot = 36,
  ServiceAddLcnTable = 37,
  ServiceResetLcn = 38,
  SetFreeChannel = 39,
  GetFreeChannel = 40,
  Version = 41,
  Parked = 99,  // no usable link: nothing runs
};

constexpr int32_t kFirst = Reset;
constexpr int32_t kLast = Version;
constexpr int32_t kCount = kLast - kFirst + 1;

// A command is in flight (as opposed to idle, parked or a stray value).
constexpr bool IsCommand(int32_t state) { return state >= kFirst && state <= kLast; }
constexpr bool IsRemote(int32_t state) { return state >= RemoteLogin && state <= RemoteReboot; }
// The states whose reply is a header "OK n" followed by n lines.
constexpr bool IsCounted(int32_t state) {
  return state == GetListTuner || state == GetListChannel || state == CamModuleSupport ||
         state == GetListChannelAudio;
}

}  // namespace cmd
