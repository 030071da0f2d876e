/*
 * Classifies the unit's type texts into enums and answers feature questions from its software and
 * hardware versions and its link state. Every version question goes through one of three local
 * helpers. These differ in whether the gate must be reached or exceeded, and in whether software
 * or hardware is checked.
 */
#include "state/capabilities.h"

#include "app/utility.h"
#include "state/appstate.h"

namespace {
// Reaching means the gate value itself passes, so 7.2 passes a 7.2 gate.
bool SoftwareReaches(const DeviceRecords& s, float gate) { return VersionAtLeast(s.SoftwareVersion, gate); }
// Exceeding means the gate value itself fails, so 6.15 does not pass a 6.15 gate.
bool SoftwareExceeds(const DeviceRecords& s, float gate) { return VersionAbove(s.SoftwareVersion, gate); }
bool HardwareReaches(const DeviceRecords& s, float gate) { return VersionAtLeast(s.HardwareVersion, gate); }
}  // namespace

InputKind InputKindOf(const QString& type) {
  // An empty type counts as satellite so panels read as satellite before the first VERSION reply.
  // Comparisons are exact, so "sat" is None.
  if (type.isEmpty() || type == u"SAT" || type == u"DVB-SAT") return InputKind::Satellite;
  if (type == u"DTT" || type == u"DVB-DTT") return InputKind::Terrestrial;
  if (type == u"ASI" || type == u"DVB-ASI") return InputKind::Asi;
  return InputKind::None;
}

OutputKind OutputKindOf(const QString& type) {
  if (type.isEmpty() || type == u"DVB-T") return OutputKind::Dvbt;
  if (type == u"DVB-C") return OutputKind::Dvbc;
  if (type == u"DVB-S") return OutputKind::Dvbs;
  if (type == u"DVB-ETH") return OutputKind::Eth;
  return OutputKind::Other;
}

CamKind CamKindOf(const QString& camType) {
  // An empty text and "FREE" both mean no slot; any other unlisted text is Unknown, which
  // CiSlotCount treats as zero slots.
  if (camType.isEmpty() || camType == u"FREE") return CamKind::NoSlot;
  if (camType == u"CAM") return CamKind::OneSlot;
  if (camType == u"CAMTWIN") return CamKind::TwoSlots;
  return CamKind::Unknown;
}

int CiSlotCount(const QString& camType) {
  switch (CamKindOf(camType)) {
    case CamKind::OneSlot: return 1;
    case CamKind::TwoSlots: return 2;
    case CamKind::NoSlot:
    case CamKind::Unknown: break;
  }
  return 0;
}

// The comparison is exact, so an empty type before any reply counts as a second input being
// present.
bool HasSecondInput(const DeviceRecords& s) { return s.InputType[1] != u"NONE"; }
bool IsRemultiplexer(const DeviceRecords& s) { return s.WorkingMode == u"REMULTIPLEXER"; }
bool InHotelMode(const DeviceRecords& s) { return s.HotelMode != 0; }

bool UnitConnected(const EngineGlobals& s) {
  // On link type 0, a connection needs a status icon other than offline; on link type 1, it needs
  // a selected remote device. Any other link type is never connected.
  return (s.LinkType == 0 && s.StatusIcon != picture::kOffline) || (s.LinkType == 1 && s.RemoteDeviceSelected != 0);
}

bool TunesDvbT2(const DeviceRecords& s) { return SoftwareReaches(s, 6.0f); }
bool ModeCarriesTableMode(const DeviceRecords& s) { return SoftwareReaches(s, 6.0f); }
bool CamWorkingModeNamesSlot(const DeviceRecords& s) { return s.HasTwinInput != 0 && SoftwareReaches(s, 6.0f); }
bool HasPasswordReset(const DeviceRecords& s) { return SoftwareReaches(s, 6.02f); }
bool NitCarriesNetworkName(const DeviceRecords& s) { return SoftwareExceeds(s, 6.12f); }
bool HasDiseqc(const DeviceRecords& s) { return SoftwareExceeds(s, 6.15f); }
bool OffersTableMode(const DeviceRecords& s) { return SoftwareReaches(s, 6.2f); }
bool HasParentalMode(const DeviceRecords& s) { return SoftwareReaches(s, 7.0f); }
bool OffersModulatorChoice(const DeviceRecords& s) { return SoftwareReaches(s, 7.1f); }
bool GeneratesNit(const DeviceRecords& s) { return SoftwareReaches(s, 7.2f); }
bool HasFreeChannelCount(const DeviceRecords& s) { return SoftwareReaches(s, 7.2f); }
// Unlike the gates above, these two check the hardware version.
bool DvbtWithoutModeAndInDepth(const DeviceRecords& s) { return HardwareReaches(s, 3.0f); }
bool WideSatelliteScale(const DeviceRecords& s) { return HardwareReaches(s, 3.0f); }

// The advanced view opens the menu even on software below 7.2.
bool OffersNitMenu(const AppState& s) { return GeneratesNit(s) || s.AdvancedMode == 1; }
