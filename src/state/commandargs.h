#pragma once
// The arguments a window or dialog leaves for a command before it raises the
// request; the engine reads them when it builds the line.
#include <QString>
#include <array>
#include <cstdint>

struct CommandArguments {
  // SERVICEADD, per channel; cleared once the line is sent.
  std::array<QString, 2> AddSid;  // decimal service id
  std::array<int16_t, 2> AddLcn{};
  std::array<uint8_t, 2> AddDecrypt{};
  std::array<int16_t, 2> AddPosition{};
  std::array<int16_t, 2> AddParental{};
  std::array<int16_t, 2> AddHasLcn{};  // -1: the line carries AddLcn

  // SERVICEADDAUDIO: kept until its reply settles them.
  QString AudioService;
  int16_t AudioMask = 0;  // bit n: audio track n descrambled; 255 all tracks

  // SERVICEADDLCNTABLE, one table per channel so one channel's numbers never
  // reach the other.
  std::array<std::array<int16_t, 16>, 2> LcnTable{};
  // The serial of the unit the pending LCN requests were made for.
  QString LcnTableSerial;

  // Remote-management server and concentrator commands.
  QString PendingUser;
  QString PendingPassword;  // cleared once sent
  int32_t SelectedConcentratorId = 0;
  int16_t SelectedConcentratorRow = 0;
  int16_t SelectedUsbPort = 0;  // 0..7
};
