#pragma once
// One channel's configuration as read from a configuration file, staged
// between the file and the window that shows it or applies it to the unit.
// The record does not say which channel or which kinds it holds: whoever fills
// it tells the window beside it. Codes are the unit's own, as in the device
// records, because the file stores them unchanged.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One service to put on the output.
struct LoadedService {
  int16_t Position = 0;   // hotel layout: the line's position; else the entry's place, 0-based
  int32_t ServiceId = 0;
  int16_t Lcn = 0;        // 0 none
  int16_t Decrypt = 0;    // non-zero: descramble through the CAM
  int16_t Parental = 0;   // the DVB rating: minimum age minus 3; 0 none
  QString Name;           // as the line holds it after its comma, leading blank included

  bool operator==(const LoadedService&) const = default;
};

// One service's descrambled audio tracks.
struct LoadedCamAudio {
  int32_t ServiceId = 0;
  int16_t Mask = 0;  // bit n: audio track n descrambled; 255 all tracks

  bool operator==(const LoadedCamAudio&) const = default;
};

struct LoadedConfigRecord {
  // Input.
  float InFrequency = 0;        // MHz, satellite or terrestrial
  int32_t InSymbolRate = 0;     // ksym/s
  uint8_t InPolarization = 0;   // as InputRecord.SatPolarization
  uint8_t InTone = 0;           // as InputRecord.SatTone
  uint8_t InOscillator = 0;     // as InputRecord.SatOscillator
  uint8_t InBand = 0;           // as InputRecord.DttBand
  QString InChannelName;        // plan entry of InFrequency, "" none

  // Output. For channel B of a two-input unit OutFrequency holds output A's
  // frequency and the B fields output B's.
  float OutFrequency = 0;       // MHz
  float OutFrequencyB = 0;
  QString OutChannelName;
  QString OutChannelNameB;
  uint8_t Fec = 0;              // DVB-T or DVB-S code rate
  uint8_t Mapping = 0;          // DVB-T or DVB-C constellation
  uint8_t Mode = 0;
  uint8_t Guard = 0;
  uint8_t Band = 0;
  uint8_t InDepth = 0;
  uint8_t CellIdStatus = 0;
  int32_t CellIdValue = 0;
  uint8_t Rolloff = 0;          // DVB-C or DVB-S roll-off code
  int32_t OutSymbolRate = 0;    // ksym/s; wider than the output record's
  std::array<int16_t, 6> MacAddress{};
  std::array<int16_t, 4> SourceIp{};
  int32_t SourcePort = 0;
  std::array<int16_t, 4> DestinationIp{};
  int32_t DestinationPort = 0;
  int32_t OutputRate = 0;       // kbit/s
  uint8_t OutputMode = 0;       // 0 RTP, 1 UDP

  // Working mode of the CI slot that serves the channel.
  uint8_t CamMode = 0;
  uint8_t CamMonitor = 0;
  int32_t CamTimeoutTimer = 0;       // ms
  int32_t CamPollingTimer = 0;
  int32_t CamPmtToCaPmtDelay = 0;
  int32_t CamCaPmtToCaPmtDelay = 0;

  // NIT: the generator form (software 7.2 on) uses the original network id
  // and private data, the old form the two states; both use the ids and name.
  int32_t OriginalNetworkId = 0;
  int32_t PrivateData = 0;
  uint8_t NetworkIdState = 0;    // 0 bypass, 1 set
  int32_t NetworkId = 0;
  uint8_t TransportIdState = 0;
  int32_t TransportId = 0;
  QString NetworkName;

  // In the file's key order. Absent until the first fill; after a fill never
  // empty: a file without keys gives one all-zero entry.
  std::vector<LoadedService> Services;
  std::vector<LoadedCamAudio> CamAudio;

  bool operator==(const LoadedConfigRecord&) const = default;
};

// Every reader looks at the first entry only: service id 0 there means the
// whole list holds nothing, whatever follows.
inline bool IsEmptyServiceList(const std::vector<LoadedService>& list) {
  return list.empty() || list.front().ServiceId == 0;
}
inline bool IsEmptyAudioList(const std::vector<LoadedCamAudio>& list) {
  return list.empty() || list.front().ServiceId == 0;
}

// The one staged configuration of the run, in the state aggregate.
struct ConfigFileRecords {
  LoadedConfigRecord LoadedConfig;
};
