#pragma once
// The configurator's picture of the connected unit: plain records, one set for
// the whole run, reached through the application's state aggregate.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct InputRecord {
  // Channel-plan selections of the input tuning dialogs (kept in config.ini).
  int16_t SatelliteIndex = 0;
  int16_t TransponderIndex = 0;
  int16_t DttRegionIndex = 0;
  int16_t DttChannelIndex = 0;
};

struct OutputRecord {
  // Channel-plan selections of the DVB-T output dialog (kept in config.ini).
  int16_t DvbtRegionIndex = 0;
  int16_t DvbtChannelIndex = 0;
};

struct DeviceRecords {
  std::array<InputRecord, 2> Input{};
  std::array<OutputRecord, 2> Output{};

  // Device identity.
  QString HardwareVersion = QStringLiteral("0.00");
  QString SoftwareVersion = QStringLiteral("0.00");
};
