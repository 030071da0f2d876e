/*
 * Builds the well-filled AppState the fuzz targets start from and lets input bytes pick its kinds
 * and versions. It also supplies the checks that every target runs on the records afterwards.
 * MakeBaseline fills both channels through Input, Output and Slot, so a field that was left alone
 * can be told apart from one that was cleared. BaselineState builds that state once and returns a
 * copy on each call. ChooseKinds and ChooseVersions then overwrite a few text fields from bit
 * fields of the input. FloatsFinite, CaSystemIdsSound and SameRemote judge the state after a
 * parser has run.
 */
#include "fuzz_records.h"

#include <algorithm>
#include <cmath>

namespace fuzz {
namespace {
// Each of these two tables has eight entries, so any 3-bit field reaches every entry. They hold
// repeated and lowercase spellings as well as the expected ones.
const char* const kInputTypes[] = {"", "SAT", "DVB-SAT", "DTT", "DVB-DTT", "ASI", "DVB-ASI", "NONE"};
const char* const kOutputTypes[] = {"", "DVB-T", "DVB-C", "DVB-S", "DVB-ETH", "DVB-C", "QAM", "dvb-t"};
const char* const kCamTypes[] = {"", "FREE", "CAM", "CAMTWIN"};
// The raw 1 is neither kTrue nor kFalse, so a parser also meets a twin flag that IsFlagValue would
// reject.
constexpr int16_t kTwinInput[] = {kFalse, kTrue, 1, kFalse};
// Both sides of the gates at 6.0, 6.12, 7.0 and 7.2 (software) and 3.0
// (hardware), the bounds a VERSION reply is held to, and unreadable texts.
const char* const kSoftwareVersions[] = {"0.00", "5.10", "6.00", "6.12", "6.13", "6.15", "7.00", "7.10",
                                         "7.19", "7.20", "7.2",  "8.01", "10.00", "",   "x.y",  "7,20"};
const char* const kHardwareVersions[] = {"0.00", "2.00", "2.99", "3.00", "5.00", "9.50", "", "3,00"};

// A channel plan as the tuning dialogs lay it out, one empty element last,
// with an entry whose frequency does not read.
QStringList Plan() {
  // The entries have different shapes: a frequency with and without decimals, one whose frequency
  // is not a number, and an empty last element.
  return {QStringLiteral("E21,474.000,1,0,0"), QStringLiteral("E22,482,1,0,0"), QStringLiteral("BAD,abc"),
          QStringLiteral("E69,858.000,1,0,0"), QString()};
}

// n shifts the frequency so the two inputs differ: n=1 gives 11363.
InputRecord Input(int n) {
  InputRecord in;
  in.SatelliteName = QStringLiteral("Astra 19.2E");
  in.SatFrequency = 11362 + n;
  in.SatSymbolRate = 22000;
  in.SatOscillator = 1;
  in.SatLocked = 1;
  in.SatLevel = 70;
  in.DttChannelEntries = Plan();
  in.DttChannelName = QStringLiteral("E21");
  in.DttFrequency = 474.0f;
  in.DttOffset = 0.125f;
  in.DttFec = 2;
  in.DttCellId = 7;
  in.AsiBitrate = 38000000;
  in.AsiPacketSize = 188;
  return in;
}

OutputRecord Output(int n) {
  OutputRecord out;
  out.DvbtChannelEntries = Plan();
  out.DvbtChannelName = QStringLiteral("E22");
  // n=0 gives 482.0 and n=1 gives 490.0, one 8 MHz step apart.
  out.DvbtFrequency = 482.0f + 8.0f * static_cast<float>(n);
  out.DvbtFec = 1;
  out.DvbtCellIdValue = 12;
  out.DvbcChannelEntries = Plan();
  out.DvbcFrequency = 314.0f;
  out.DvbcSymbolRate = 6900;
  out.DvbsFrequency = 1550.5f;
  out.DvbsSymbolRate = 27500;
  out.EthMacAddress = {0, 17, 34, 51, 68, 85};
  out.EthSourceIp = {192, 168, 1, 10};
  out.EthDestinationIp = {239, 0, 0, 1};
  out.EthDestinationPort = 1234;
  return out;
}

CiSlotRecord Slot(int n) {
  CiSlotRecord slot;
  slot.ModuleState = 2;
  slot.ModuleKind = 1;
  slot.ModuleName = QStringLiteral("Module %1").arg(n);
  // The ids are ascending and positive for n=0 and n=1 (0x1800+n is greater than 0x0500), so the
  // baseline passes CaSystemIdsSound.
  slot.CaSystemIds = {0x0100, 0x0500, 0x1800 + n};
  slot.CaSystemIdsValid = kTrue;
  slot.TimeoutTimer = 3000;
  slot.AudioMaskList[0] = {QStringLiteral("201"), 255};
  slot.AudioMaskList[1] = {QStringLiteral("202"), 3};
  return slot;
}

AppState MakeBaseline() {
  AppState s;
  s.LanguageCode = QStringLiteral("eng");
  s.DecimalSeparator = QStringLiteral(".");
  for (int n = 0; n < 2; ++n) {
    s.Input[static_cast<size_t>(n)] = Input(n);
    s.Output[static_cast<size_t>(n)] = Output(n);
    s.CiSlot[static_cast<size_t>(n)] = Slot(n);
    s.Nit[static_cast<size_t>(n)].NetworkId = 318;
    s.Nit[static_cast<size_t>(n)].NetworkName = QStringLiteral("Net");
    s.NitGenerator[static_cast<size_t>(n)].OriginalNetworkId = 8400 + n;
    s.NitGenerator[static_cast<size_t>(n)].NetworkName = QStringLiteral("Gen");
    s.Selection[static_cast<size_t>(n)].RemuxBitrate = 1000;
    s.PositionTable[static_cast<size_t>(n)][0] = {QStringLiteral("Alpha TV"), 1};
  }
  s.HardwareVersion = QStringLiteral("5.00");
  s.SoftwareVersion = QStringLiteral("7.20");
  s.DeviceSerial = QStringLiteral("SIM00002");
  s.WorkingMode = QStringLiteral("REMULTIPLEXER");
  s.SeedCode = QStringLiteral("1234");
  s.FreeChannelCount = {16, 16};
  s.LastLockState = 1;
  s.ServerSerial = QStringLiteral("SRV1");
  s.ServerVersion = QStringLiteral("1.0");
  // The second row has empty texts, so a parser also meets a row whose version has not been read.
  s.ConcentratorList = {{11, QStringLiteral("2.1"), QStringLiteral("Hall")}, {12, QString(), QString()}};
  s.ConcentratorListReceived = true;
  // Only port 2 is filled, so the other ports show whether a parser wrote beyond the port it was
  // given.
  s.UsbDevices[2] = {kTrue, QStringLiteral("5.00"), QStringLiteral("7.20"), QStringLiteral("SIM00002")};
  return s;
}
}  // namespace

AppState BaselineState() {
  // Built once on the first call and returned by value, so each caller can change its copy without
  // affecting later callers.
  static const AppState baseline = MakeBaseline();
  return baseline;
}

QStringList MakerIdentities() { return {QStringLiteral("HALLOR TMX"), QStringLiteral("TAMSU TMX")}; }

void ChooseKinds(AppState& s, uint8_t inputs, uint8_t outputs) {
  // Bits 0-2 choose input A, bits 3-5 input B, and bits 6-7 the twin flag. For example,
  // inputs=0x4B gives "DTT", "SAT" and kTrue.
  s.InputType[0] = QLatin1String(Pick(kInputTypes, inputs & 7));
  s.InputType[1] = QLatin1String(Pick(kInputTypes, (inputs >> 3) & 7));
  s.HasTwinInput = Pick(kTwinInput, inputs >> 6);
  s.OutputType[0] = QLatin1String(Pick(kOutputTypes, outputs & 7));
  s.OutputType[1] = QLatin1String(Pick(kOutputTypes, (outputs >> 3) & 7));
  s.CamType = QLatin1String(Pick(kCamTypes, outputs >> 6));
}

void ChooseVersions(AppState& s, uint8_t versions) {
  // The low nibble chooses the software version and bits 4-6 the hardware version; bit 7 is
  // ignored. For example, versions=0x39 gives "7.20" and "3.00".
  s.SoftwareVersion = QLatin1String(Pick(kSoftwareVersions, versions & 15));
  s.HardwareVersion = QLatin1String(Pick(kHardwareVersions, (versions >> 4) & 7));
}

bool FloatsFinite(const DeviceRecords& d) {
  for (const InputRecord& in : d.Input)
    for (float v : {in.DttFrequency, in.ReqDttFrequency, in.DttOffset})
      if (!std::isfinite(v)) return false;
  for (const OutputRecord& out : d.Output)
    for (float v : {out.DvbtFrequency, out.DvbcFrequency, out.DvbsFrequency})
      if (!std::isfinite(v)) return false;
  return true;
}

bool CaSystemIdsSound(const DeviceRecords& d) {
  for (const CiSlotRecord& slot : d.CiSlot) {
    const auto& ids = slot.CaSystemIds;
    // The lambda matches the first pair that is not strictly rising, so {5,5} fails and so does
    // {7,3}.
    if (std::adjacent_find(ids.begin(), ids.end(), [](int32_t a, int32_t b) { return a >= b; }) != ids.end())
      return false;
    // Once the order is known to be ascending, the front id is the smallest, so checking it alone
    // is enough to rule out negatives.
    if (!ids.empty() && ids.front() < 0) return false;
  }
  return true;
}

bool SameRemote(const RemoteRecords& a, const RemoteRecords& b) {
  // The list sizes are compared first, so the loop below can index both lists at the same
  // positions.
  if (a.ServerSerial != b.ServerSerial || a.ServerVersion != b.ServerVersion ||
      a.ServerDescription != b.ServerDescription || a.ConcentratorListReceived != b.ConcentratorListReceived ||
      a.ConcentratorList.size() != b.ConcentratorList.size())
    return false;
  for (size_t k = 0; k < a.ConcentratorList.size(); ++k) {
    const ConcentratorEntry& x = a.ConcentratorList[k];
    const ConcentratorEntry& y = b.ConcentratorList[k];
    if (x.Id != y.Id || x.Version != y.Version || x.Description != y.Description) return false;
  }
  // Every port entry is compared field by field.
  for (size_t k = 0; k < a.UsbDevices.size(); ++k) {
    const UsbDeviceEntry& x = a.UsbDevices[k];
    const UsbDeviceEntry& y = b.UsbDevices[k];
    if (x.Present != y.Present || x.HardwareVersion != y.HardwareVersion || x.SoftwareVersion != y.SoftwareVersion ||
        x.Serial != y.Serial)
      return false;
  }
  return true;
}

}  // namespace fuzz
