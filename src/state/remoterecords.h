#pragma once
// What the remote-management server told us: its identity, its concentrators
// and the units on the USB ports of the selected concentrator.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct ConcentratorEntry {
  int32_t Id = 0;
  QString Version;
  QString Description;
};

struct UsbDeviceEntry {
  int16_t Present = 0;  // -1: listed by the last "*LISTUSBDEVICE"
  QString HardwareVersion;
  QString SoftwareVersion;
  QString Serial;
};

struct RemoteRecords {
  QString ServerSerial;
  QString ServerVersion;
  QString ServerDescription;
  // Entry n of the server's list (1-based) is element n-1. Before the first
  // list nothing has been received; an empty list after one has.
  std::vector<ConcentratorEntry> ConcentratorList;
  bool ConcentratorListReceived = false;
  std::array<UsbDeviceEntry, 8> UsbDevices{};  // index = USB port 0..7 (A..H)
};
