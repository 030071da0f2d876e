#pragma once
// The DVB-C, DVB-S and IP outputs: each dialog's form, its opening from the
// output record and its commit. The DVB-C output also shows the terrestrial
// plan; its picks set the frequency and, through the band, the symbol rate.
#include <QString>
#include <array>
#include <cstdint>

#include "state/appstate.h"
#include "tuning/planpicker.h"
#include "tuning/rateband.h"

namespace tuning {

struct CableOutputForm {
  QString FrequencyText;
  RateBand Rate;
  int Mapping = -1;  // cmbMapping
  int Rolloff = -1;  // cmbRolloff
  bool AdvancedEnabled = false;  // cmbMapping, cmbRolloff, txtSymbolRate
  PlanChoice Plan;
  uint8_t OpeningMapping = 0, OpeningRolloff = 0;

  bool operator==(const CableOutputForm&) const = default;
};

CableOutputForm OpenCableOutput(const AppState& s, int channel, PlanPicker& picker, const QString& decimalSeparator);
void ApplyPick(CableOutputForm& form, const std::optional<ChannelPick>& pick, const QString& decimalSeparator);
void CommitCableOutput(AppState& s, int channel, const CableOutputForm& form, const PlanPicker& picker,
                       const QString& decimalSeparator);

struct SatelliteOutputForm {
  QString FrequencyText;
  RateBand Rate;
  int Fec = -1;      // cmbFEC
  int Rolloff = -1;  // cmbRolloff
  bool AdvancedEnabled = false;  // cmbFEC, cmbRolloff, txtSymbolRate
  uint8_t OpeningFec = 0, OpeningRolloff = 0;

  bool operator==(const SatelliteOutputForm&) const = default;
};

SatelliteOutputForm OpenSatelliteOutput(const AppState& s, int channel, const QString& decimalSeparator);
// The frequency box after it loses the focus: 950..2150 MHz on the rounded
// value, written "#.##0".
QString LeaveSatelliteOutputFrequency(const QString& text, const QString& decimalSeparator);
void CommitSatelliteOutput(AppState& s, int channel, const SatelliteOutputForm& form,
                           const QString& decimalSeparator);

struct IpOutputForm {
  std::array<QString, 6> Mac;  // txtMACAddress(0..5); 0..2 not editable
  std::array<QString, 4> SourceIp;
  QString SourcePort;
  std::array<QString, 4> DestinationIp;
  QString DestinationPort;
  QString OutputRate;
  int OutputMode = 0;  // optOutputMode: 0 RTP, 1 UDP

  bool operator==(const IpOutputForm&) const = default;
};

// The MAC bytes the user sets; the first three are the unit's own.
constexpr int kFirstEditableMacByte = 3;

IpOutputForm OpenIpOutput(const AppState& s, int channel);
void CommitIpOutput(AppState& s, int channel, const IpOutputForm& form);

}  // namespace tuning
