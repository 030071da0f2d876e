#pragma once
// The configurator's picture of the connected unit: plain records, one set for
// the whole run, reached through the application's state aggregate.
//
// Widths follow the unit's protocol: uint8_t codes 0..255, int16_t and int32_t
// signed values, float MHz and kHz. Flags are int16_t, -1 true and 0 false.
// Index 0 of every pair is channel A, index 1 channel B. Records compare equal
// field by field.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// One input. The satellite, terrestrial and ASI parts all exist; InputType of
// the same channel says which one is meaningful. Fields named Req... are what a
// dialog wants sent; the others are what the unit last reported.
struct InputRecord {
  // Satellite plan selection, filled by the satellite tuning dialog.
  QStringList SatelliteKeys;
  int16_t SatelliteIndex = 0;  // kept in config.ini
  QStringList TransponderEntries;  // "MHz,V|H,symbol rate"
  int16_t TransponderIndex = 0;    // kept in config.ini
  QString SatelliteName;

  // Satellite tuning as reported.
  int32_t SatFrequency = 0;    // MHz
  int32_t SatSymbolRate = 0;   // ksym/s
  uint8_t SatPolarization = 0; // 0 13 V, 1 18 V, 2 no LNB power
  uint8_t SatTone = 0;         // bit 0 22 kHz tone; bits 4..6 DiSEqC port, 0 off, 1..4 A..D
  uint8_t SatOscillator = 0;   // 0 9750, 1 10600, 2 5150 MHz

  // Satellite tuning as requested.
  int32_t ReqSatFrequency = 0;
  int32_t ReqSatSymbolRate = 0;
  uint8_t ReqSatPolarization = 0;
  uint8_t ReqSatTone = 0;
  uint8_t ReqSatOscillator = 0;

  // Satellite live status.
  int32_t SatBitrate = 0;  // bit/s
  uint8_t SatLocked = 0;
  int32_t SatLevel = 0;
  int32_t SatQuality = 0;
  int16_t SatDownloadState = 0;  // 1 or 2: service-list download running
  int16_t SatDownloadPercent = 0;

  // Terrestrial plan selection, filled by the terrestrial tuning dialog. The
  // entries are "name,MHz,x,y,band" followed by one empty element.
  QStringList DttRegionKeys;
  int16_t DttRegionIndex = 0;  // kept in config.ini
  QStringList DttChannelEntries;
  int16_t DttChannelIndex = 0;  // kept in config.ini
  QString DttChannelName;

  // Terrestrial tuning as reported.
  float DttFrequency = 0;  // MHz
  uint8_t DttBand = 0;     // 0 8, 1 7, 2 6, 3 5 MHz
  float ReqDttFrequency = 0;
  uint8_t ReqDttBand = 0;
  float DttOffset = 0;     // kHz
  int16_t DttFec = 0;      // 0 1/2, 1 2/3, 2 3/4, 3 5/6, 4 7/8, 5 3/5, 6 4/5, 7 1/3, 8 2/5
  int16_t DttMapping = 0;  // 0 QPSK, 1 16QAM, 2 64QAM, 3 256QAM
  int16_t DttMode = 0;     // 0 2K, 1 8K, 2 4K, 3 1K, 4 16K, 5 32K
  int16_t DttGuard = 0;    // 0 1/32, 1 1/16, 2 1/8, 3 1/4, 4 1/128, 5 19/128, 6 19/256
  int32_t DttCellId = 0;

  // Terrestrial live status.
  int32_t DttBitrate = 0;
  uint8_t DttLocked = 0;
  int32_t DttLevel = 0;
  int32_t DttQuality = 0;
  int16_t DttDownloadState = 0;
  int16_t DttDownloadPercent = 0;

  // ASI.
  int32_t AsiBitrate = 0;
  uint8_t AsiLocked = 0;
  int16_t AsiPacketSize = 0;  // bytes, 0 none reported
  int16_t AsiDownloadState = 0;
  int16_t AsiDownloadPercent = 0;

  bool operator==(const InputRecord&) const = default;
};

// One output channel. One set of values serves both the dialogs and the
// read-back; OutputType says which part is meaningful. Each part ends with the
// live status the STATUS reply fills.
struct OutputRecord {
  // DVB-T.
  QStringList DvbtRegionKeys;
  int16_t DvbtRegionIndex = 0;  // kept in config.ini
  QStringList DvbtChannelEntries;
  int16_t DvbtChannelIndex = 0;  // kept in config.ini
  QString DvbtChannelName;
  float DvbtFrequency = 0;  // MHz
  uint8_t DvbtFec = 0;
  uint8_t DvbtMapping = 0;
  uint8_t DvbtMode = 0;
  uint8_t DvbtGuard = 0;
  uint8_t DvbtBand = 0;
  uint8_t DvbtInDepth = 0;
  uint8_t DvbtCellIdStatus = 0;
  int32_t DvbtCellIdValue = 0;
  int32_t DvbtOutputBitrate = 0;
  uint8_t DvbtOverflow = 0;
  int16_t DvbtFifoAverage = 0;
  int16_t DvbtFifoMax = 0;
  uint8_t DvbtLocked = 0;

  // DVB-C.
  QStringList DvbcRegionKeys;
  int16_t DvbcRegionIndex = 0;
  QStringList DvbcChannelEntries;
  int16_t DvbcChannelIndex = 0;
  QString DvbcChannelName;
  float DvbcFrequency = 0;
  uint8_t DvbcMapping = 0;  // 0 16QAM, 1 32QAM, 2 64QAM, 3 128QAM, 4 256QAM
  uint8_t DvbcRolloff = 0;  // 0 0.12, 1 0.15, 2 0.18
  int16_t DvbcSymbolRate = 0;
  int32_t DvbcOutputBitrate = 0;
  uint8_t DvbcOverflow = 0;
  int16_t DvbcFifoAverage = 0;
  int16_t DvbcFifoMax = 0;
  uint8_t DvbcLocked = 0;

  // DVB-S: no channel plan, so the name stays empty.
  QString DvbsChannelName;
  float DvbsFrequency = 0;
  uint8_t DvbsFec = 0;      // 0 1/2, 1 2/3, 2 3/4, 3 5/6, 4 7/8
  uint8_t DvbsRolloff = 0;  // 0 0.20, 1 0.25, 2 0.35
  int16_t DvbsSymbolRate = 0;
  int32_t DvbsOutputBitrate = 0;
  uint8_t DvbsOverflow = 0;
  int16_t DvbsFifoAverage = 0;
  int16_t DvbsFifoMax = 0;
  uint8_t DvbsLocked = 0;

  // IP output. Addresses keep their first byte or octet at index 0.
  std::array<int16_t, 6> EthMacAddress{};
  std::array<int16_t, 4> EthSourceIp{};
  int32_t EthSourcePort = 0;
  std::array<int16_t, 4> EthDestinationIp{};
  int32_t EthDestinationPort = 0;
  int32_t EthOutputRate = 0;  // kbit/s
  uint8_t EthOutputMode = 0;  // 0 RTP, 1 UDP
  int32_t EthOutputBitrate = 0;
  uint8_t EthOverflow = 0;
  int16_t EthFifoAverage = 0;
  int16_t EthFifoMax = 0;
  uint8_t EthLocked = 0;

  bool operator==(const OutputRecord&) const = default;
};

// One channel's tree selection and remultiplexer counters.
struct ServiceSelection {
  QString InputKey;
  QString InputImage;  // "0" none
  QString InputText;
  QString OutputPositionKey;  // hotel mode: the key from its first "P" on
  QString OutputKey;          // hotel mode: from the first "S" up to the first "P"
  QString OutputImage;
  QString OutputText;
  int32_t RemuxBitrate = 0;
  int32_t OverflowCount = 0;

  bool operator==(const ServiceSelection&) const = default;
};

struct AudioMaskEntry {
  QString Service;   // decimal service id, "" free entry
  int16_t Mask = 0;  // bit n: audio track n descrambled; 255 all tracks

  bool operator==(const AudioMaskEntry&) const = default;
};

// One Common Interface slot. The module is ready when ModuleState is 2 and
// ModuleKind is 1.
struct CiSlotRecord {
  int32_t ModuleState = 0;
  int32_t ModuleKind = 0;
  int32_t LinkBufferSize = 0;
  int32_t ManufacturerId = 0;
  int32_t DeviceId = 0;
  int32_t Application = 0;
  int32_t Manufacturer = 0;
  QString ModuleName;
  std::vector<int32_t> CaSystemIds;  // ascending, no duplicates
  int16_t CaSystemIdsValid = 0;
  uint8_t CamMode = 0;  // 0 ONLY - ADD, 1 FIRST - MORE - LAST, 2 UPDATE
  uint8_t CamMonitor = 0;
  int32_t TimeoutTimer = 0;  // ms
  int32_t PollingTimer = 0;
  int32_t PmtToCaPmtDelay = 0;
  int32_t CaPmtToCaPmtDelay = 0;
  std::array<AudioMaskEntry, 16> AudioMaskList{};

  bool operator==(const CiSlotRecord&) const = default;
};

// NIT of one output channel for software below 7.2.
struct NitRecord {
  uint8_t NetworkIdState = 0;  // 0 bypass, 1 set
  int32_t NetworkId = 0;
  uint8_t TransportIdState = 0;
  int32_t TransportId = 0;
  int32_t InputNetworkId = 0;
  int32_t InputTransportId = 0;
  QString NetworkName;
  uint8_t ReqNetworkIdState = 0;
  int32_t ReqNetworkId = 0;
  uint8_t ReqTransportIdState = 0;
  int32_t ReqTransportId = 0;
  QString ReqNetworkName;

  bool operator==(const NitRecord&) const = default;
};

// Generated NIT of one output channel from software 7.2 on. SETNIT sends the
// requested fields in this order.
struct NitGeneratorRecord {
  int32_t OriginalNetworkId = 0;
  int32_t TransportId = 0;
  int32_t NetworkId = 0;
  int32_t PrivateData = 0;
  QString NetworkName;
  int32_t InputTransportId = 0;
  int32_t InputNetworkId = 0;
  int32_t ReqOriginalNetworkId = 0;
  int32_t ReqTransportId = 0;
  int32_t ReqNetworkId = 0;
  int32_t ReqPrivateData = 0;
  QString ReqNetworkName;

  bool operator==(const NitGeneratorRecord&) const = default;
};

struct PositionEntry {
  QString Description;  // trimmed service name, or the free-position text
  int16_t Lcn = 0;      // 0 none

  bool operator==(const PositionEntry&) const = default;
};

struct DeviceRecords {
  std::array<InputRecord, 2> Input{};
  std::array<OutputRecord, 2> Output{};
  std::array<ServiceSelection, 2> Selection{};
  std::array<CiSlotRecord, 2> CiSlot{};
  std::array<NitRecord, 2> Nit{};
  std::array<NitGeneratorRecord, 2> NitGenerator{};

  // Device identity, from the VERSION reply. "0.00" means no version known.
  QString HardwareVersion = QStringLiteral("0.00");
  QString SoftwareVersion = QStringLiteral("0.00");
  QString DeviceSerial;
  QString CamType;  // "" or "FREE" none, "CAM" slot A, "CAMTWIN" two slots
  std::array<QString, 2> InputType;   // "" counts as satellite; element 1 "NONE" = no input B
  std::array<QString, 2> OutputType;  // "" counts as "DVB-T"

  // Modes and device options.
  int16_t HasTwinInput = 0;
  uint8_t WorkingMatrix = 0;     // 0 single remultiplexer, 1 twin multiplexer
  uint8_t WorkingModulator = 0;  // 0 DVB-T, 1 DVB-C, 2 DVB-S
  uint8_t TableMode = 0;         // 0 normal, 1 hotel
  uint8_t ParentalMode = 0;      // 0 off, 1 on
  int16_t PasswordEnabled = 0;
  QString WorkingMode;  // without "_HOTEL"; "REMULTIPLEXER" = one output per input
  int16_t HotelMode = 0;
  int16_t ParentalEnabled = 0;
  uint8_t PasswordAccessFree = 0;  // 0 access reserved
  QString SeedCode;
  // Typed by the user, sent once, never stored elsewhere.
  QString NewAccessPassword;
  QString LoginPassword;
  QString RestoreUnlockCode;
  std::array<uint8_t, 2> FreeChannelCount{};

  // Output positions of each channel, from the GETLISTCHANNEL reply.
  std::array<std::array<PositionEntry, 16>, 2> PositionTable{};

  // Input lock last seen by the STATUS parser for the input tab shown; one value
  // for both channels, never reset.
  uint8_t LastLockState = 0;

  bool operator==(const DeviceRecords&) const = default;
};
