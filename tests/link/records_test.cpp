/*
 * Checks ResetDeviceState on an AppState. FillEverything gives each record a non-start value, and
 * ExpectedAfterReset copies that filled state as DeviceRecords and zeroes exactly the fields the
 * reset should forget. The main test then compares the reset state with it, record by record and
 * as a whole. Other tests pin the start values of a fresh AppState and check that a second reset
 * changes nothing. They also check which fields survive: the DVB-S output settings, the input and
 * output kinds, the satellite oscillator, and engine state such as pending requests, command state
 * and poll index.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "state/appstate.h"
#include "link/devicereset.h"

namespace {

// Gives every field of the records a value other than its start value, so a
// field the reset wrongly touches, or wrongly keeps, shows up.
void FillInput(InputRecord& in, int k) {
  in.SatelliteKeys = {"S19E"};
  // The offset k keeps the two inputs apart: input 0 gets index 3 and frequency 11112, input 1
  // gets index 4 and frequency 11113. A reset that mixed up the records would then fail the
  // comparison.
  in.SatelliteIndex = static_cast<int16_t>(3 + k);
  in.TransponderEntries = {"11112,V,27500", ""};
  in.TransponderIndex = 4;
  in.SatelliteName = "Astra";
  in.SatFrequency = 11112 + k;
  in.SatSymbolRate = 27500;
  in.SatPolarization = 1;
  in.SatTone = 0x11;
  // SatOscillator is a field the reset keeps, while the tuned satellite values above it go to
  // zero.
  in.SatOscillator = 2;
  // The requested Req values are not in ExpectedAfterReset's list, so the reset must leave them as
  // set here.
  in.ReqSatFrequency = 12000;
  in.ReqSatSymbolRate = 22000;
  in.ReqSatPolarization = 1;
  in.ReqSatTone = 1;
  in.ReqSatOscillator = 1;
  in.SatBitrate = 38000000;
  in.SatLocked = 1;
  in.SatLevel = -45;
  in.SatQuality = 80;
  in.SatDownloadState = 2;
  in.SatDownloadPercent = 50;
  in.DttRegionKeys = {"IT"};
  in.DttRegionIndex = 5;
  in.DttChannelEntries = {"K21,474.000,a,b,0", ""};
  in.DttChannelIndex = 6;
  in.DttChannelName = "K21";
  in.DttFrequency = 474.0f;
  in.DttBand = 1;
  in.ReqDttFrequency = 482.0f;
  in.ReqDttBand = 2;
  in.DttOffset = 1.5f;
  in.DttFec = 2;
  in.DttMapping = 2;
  in.DttMode = 1;
  in.DttGuard = 3;
  in.DttCellId = 99;
  in.DttBitrate = 20000000;
  in.DttLocked = 1;
  in.DttLevel = 60;
  in.DttQuality = 70;
  in.DttDownloadState = 1;
  in.DttDownloadPercent = 10;
  in.AsiBitrate = 30000000;
  in.AsiLocked = 1;
  in.AsiPacketSize = 188;
  in.AsiDownloadState = 2;
  in.AsiDownloadPercent = 20;
}

// Output counterpart of FillInput: k shifts DvbtFrequency to 474 for output 0 and 475 for output
// 1, so the two outputs differ.
void FillOutput(OutputRecord& out, int k) {
  out.DvbtRegionKeys = {"IT"};
  out.DvbtRegionIndex = 1;
  out.DvbtChannelEntries = {"K21,474.000,a,b,0", ""};
  out.DvbtChannelIndex = 2;
  out.DvbtChannelName = "K21";
  out.DvbtFrequency = 474.0f + static_cast<float>(k);
  out.DvbtFec = 2;
  out.DvbtMapping = 2;
  out.DvbtMode = 1;
  out.DvbtGuard = 3;
  out.DvbtBand = 1;
  out.DvbtInDepth = 1;
  out.DvbtCellIdStatus = 1;
  out.DvbtCellIdValue = 777;
  out.DvbtOutputBitrate = 1;
  out.DvbtOverflow = 1;
  out.DvbtFifoAverage = 1;
  out.DvbtFifoMax = 1;
  out.DvbtLocked = 1;
  out.DvbcRegionKeys = {"DE"};
  out.DvbcRegionIndex = 3;
  out.DvbcChannelEntries = {"S21,306.000,a,b,0", ""};
  out.DvbcChannelIndex = 4;
  out.DvbcChannelName = "S21";
  out.DvbcFrequency = 306.0f;
  out.DvbcMapping = 2;
  out.DvbcRolloff = 1;
  out.DvbcSymbolRate = 6900;
  out.DvbcOutputBitrate = 2;
  out.DvbcOverflow = 2;
  out.DvbcFifoAverage = 2;
  out.DvbcFifoMax = 2;
  out.DvbcLocked = 1;
  out.DvbsChannelName = "";
  // DVB-S frequency, FEC, rolloff and symbol rate keep these values through the reset, unlike the
  // DVB-T and DVB-C tuning values.
  out.DvbsFrequency = 1550.0f;
  out.DvbsFec = 3;
  out.DvbsRolloff = 2;
  out.DvbsSymbolRate = 27500;
  out.DvbsOutputBitrate = 3;
  out.DvbsOverflow = 3;
  out.DvbsFifoAverage = 3;
  out.DvbsFifoMax = 3;
  out.DvbsLocked = 1;
  // The Ethernet addresses, ports, rate and mode are kept by the reset. Only the bitrate,
  // overflow, FIFO and lock fields after them return to zero.
  out.EthMacAddress = {0, 10, 11, 255, 16, 32};
  out.EthSourceIp = {192, 168, 1, 10};
  out.EthSourcePort = 1234;
  out.EthDestinationIp = {239, 1, 1, 1};
  out.EthDestinationPort = 5000;
  out.EthOutputRate = 20000;
  out.EthOutputMode = 1;
  out.EthOutputBitrate = 4;
  out.EthOverflow = 4;
  out.EthFifoAverage = 4;
  out.EthFifoMax = 4;
  out.EthLocked = 1;
}

// Fills both entries, k 0 and 1, of each per-channel array, then the device-wide fields.
// ExpectedAfterReset and the tests read back these exact values.
void FillEverything(AppState& s) {
  for (int k = 0; k < 2; ++k) {
    FillInput(s.Input[k], k);
    FillOutput(s.Output[k], k);
    // Of the whole selection, only RemuxBitrate is expected to be zeroed by the reset.
    s.Selection[k] = ServiceSelection{"S1", "3", "RAI 1", "P2", "S1", "4", "RAI 1", 30000000, 17};
    CiSlotRecord& slot = s.CiSlot[k];
    slot.ModuleState = 2;
    slot.ModuleKind = 1;
    slot.ModuleName = "CAM";
    // No CI slot field appears in ExpectedAfterReset, so the reset must keep the module state,
    // name, CA system ids and the first audio mask entry as filled here.
    slot.CaSystemIds = {0x100, 0xB00};
    slot.CaSystemIdsValid = -1;
    slot.CamMode = 1;
    slot.TimeoutTimer = 5000;
    slot.AudioMaskList[0] = AudioMaskEntry{"1234", 255};
    // The NIT and NIT generator records are likewise expected to come through the reset unchanged.
    s.Nit[k] = NitRecord{1, 318, 1, 8916, 10, 11, "Net", 1, 319, 1, 8917, "Req"};
    s.NitGenerator[k] = NitGeneratorRecord{1, 2, 3, 4, "Gen", 5, 6, 7, 8, 9, 10, "ReqGen"};
    s.FreeChannelCount[k] = 8;
    s.PositionTable[k][3] = PositionEntry{"RAI 1", 1};
  }
  // Versions, serial, CAM type and working mode are forgotten by the reset, as are the matrix,
  // modulator, table and parental mode. The input and output types and the flags set after them
  // are expected to keep these values.
  s.HardwareVersion = "6.00";
  s.SoftwareVersion = "7.20";
  s.DeviceSerial = "12345";
  s.CamType = "CAMTWIN";
  s.InputType = {"DVB-SAT", "DVB-DTT"};
  s.OutputType = {"DVB-S", "DVB-S"};
  s.HasTwinInput = -1;
  s.WorkingMatrix = 1;
  s.WorkingModulator = 2;
  s.TableMode = 1;
  s.ParentalMode = 1;
  s.PasswordEnabled = -1;
  s.WorkingMode = "REMULTIPLEXER";
  s.HotelMode = -1;
  s.ParentalEnabled = -1;
  s.PasswordAccessFree = 1;
  s.SeedCode = "SEED";
  // LastLockState is engine state that the reset must leave at 1.
  s.LastLockState = 1;
}

// What the reset must leave: the filled state with exactly the forgotten
// fields back at their start values.
DeviceRecords ExpectedAfterReset(const AppState& filled) {
  // Copies the DeviceRecords part of the filled AppState, so only record fields take part in the
  // comparisons. Engine fields such as PollIndex are checked in their own test.
  DeviceRecords e = filled;
  e.HardwareVersion = "0.00";
  e.SoftwareVersion = "0.00";
  e.DeviceSerial = "";
  e.CamType = "";
  e.WorkingMode = "";
  e.WorkingMatrix = e.WorkingModulator = e.TableMode = e.ParentalMode = 0;
  // In each input, the tuned and measured satellite and DTT values, lock flags and download
  // percents go to zero. Key lists, indices, names, requested values, the oscillator, download
  // states and the ASI bitrate and packet size keep their filled values.
  for (InputRecord& in : e.Input) {
    in.SatFrequency = in.SatSymbolRate = 0;
    in.SatPolarization = in.SatTone = 0;
    in.DttFrequency = in.DttOffset = 0;
    in.DttBand = 0;
    in.DttFec = in.DttMapping = in.DttMode = in.DttGuard = 0;
    in.DttCellId = 0;
    in.SatBitrate = in.SatLevel = in.SatQuality = 0;
    in.SatLocked = 0;
    in.SatDownloadPercent = 0;
    in.DttBitrate = in.DttLevel = in.DttQuality = 0;
    in.DttLocked = 0;
    in.DttDownloadPercent = 0;
    in.AsiLocked = 0;
    in.AsiDownloadPercent = 0;
  }
  // Only the DVB-T and DVB-C tuning settings, plus every path's bitrate, overflow, FIFO and lock
  // fields, go to zero. The DVB-T and DVB-C keys, indices and names, the DVB-S tuning and the
  // Ethernet addressing stay.
  for (OutputRecord& out : e.Output) {
    out.DvbtFrequency = out.DvbcFrequency = 0;
    out.DvbtFec = out.DvbtMapping = out.DvbtBand = out.DvbtMode = out.DvbtGuard = 0;
    out.DvbtInDepth = out.DvbtCellIdStatus = 0;
    out.DvbtCellIdValue = 0;
    out.DvbcMapping = out.DvbcRolloff = 0;
    out.DvbcSymbolRate = 0;
    out.DvbtOutputBitrate = out.DvbcOutputBitrate = out.DvbsOutputBitrate = out.EthOutputBitrate = 0;
    out.DvbtOverflow = out.DvbcOverflow = out.DvbsOverflow = out.EthOverflow = 0;
    out.DvbtFifoAverage = out.DvbcFifoAverage = out.DvbsFifoAverage = out.EthFifoAverage = 0;
    out.DvbtFifoMax = out.DvbcFifoMax = out.DvbsFifoMax = out.EthFifoMax = 0;
    out.DvbtLocked = out.DvbcLocked = out.DvbsLocked = out.EthLocked = 0;
  }
  // RemuxBitrate is the one selection field the reset forgets.
  for (ServiceSelection& sel : e.Selection) sel.RemuxBitrate = 0;
  return e;
}

// Pins the start values the reset returns to: "0.00" versions, empty texts and lists, zero flags
// and counts, and audio mask and position tables of 16 entries each.
TEST(DeviceRecords, StartValues) {
  const AppState s;
  EXPECT_EQ(s.HardwareVersion, "0.00");
  EXPECT_EQ(s.SoftwareVersion, "0.00");
  EXPECT_EQ(s.InputType[0], "");
  EXPECT_EQ(s.InputType[1], "");
  EXPECT_EQ(s.OutputType[0], "");
  EXPECT_EQ(s.CamType, "");
  EXPECT_EQ(s.HasTwinInput, 0);
  EXPECT_EQ(s.Output[0].DvbsChannelName, "");
  EXPECT_TRUE(s.Input[1].DttChannelEntries.isEmpty());
  EXPECT_TRUE(s.CiSlot[1].CaSystemIds.empty());
  ASSERT_EQ(s.CiSlot[0].AudioMaskList.size(), 16u);
  // Each audio mask entry starts as an empty text with 0.
  for (const AudioMaskEntry& e : s.CiSlot[1].AudioMaskList) EXPECT_EQ(e, (AudioMaskEntry{"", 0}));
  EXPECT_EQ(s.PositionTable[1].size(), 16u);
  EXPECT_EQ(s.FreeChannelCount[1], 0);
}

// The expected records are built from the filled state before the reset runs, so they cannot pick
// up anything the reset did.
TEST(DeviceReset, ForgetsExactlyTheUnitsReportedState) {
  AppState s;
  FillEverything(s);
  const DeviceRecords expected = ExpectedAfterReset(s);
  ResetDeviceState(s);
  // Record by record first, so a failure names the record.
  for (int k = 0; k < 2; ++k) {
    // SCOPED_TRACE adds k to each failure message, telling channel 0 from channel 1.
    SCOPED_TRACE(k);
    EXPECT_EQ(s.Input[k], expected.Input[k]);
    EXPECT_EQ(s.Output[k], expected.Output[k]);
    EXPECT_EQ(s.Selection[k], expected.Selection[k]);
    EXPECT_EQ(s.CiSlot[k], expected.CiSlot[k]);
    EXPECT_EQ(s.Nit[k], expected.Nit[k]);
    EXPECT_EQ(s.NitGenerator[k], expected.NitGenerator[k]);
  }
  // The whole comparison also covers the device-wide fields and any record the loop above did not
  // compare.
  EXPECT_EQ(static_cast<const DeviceRecords&>(s), expected);
}

// A reset of already-reset state must change nothing, so the reset may not depend on any field it
// clears.
TEST(DeviceReset, TwoResetsEqualOne) {
  AppState s;
  FillEverything(s);
  ResetDeviceState(s);
  const DeviceRecords once = s;
  ResetDeviceState(s);
  EXPECT_EQ(static_cast<const DeviceRecords&>(s), once);
}

// DvbsLocked still goes to 0 as a status flag, and DvbtChannelName stays "K21" although its
// frequency is cleared.
TEST(DeviceReset, KeepsDvbsOutputWhileDvbtAndDvbcGoToZero) {
  AppState s;
  FillEverything(s);
  ResetDeviceState(s);
  for (const OutputRecord& out : s.Output) {
    EXPECT_EQ(out.DvbsFrequency, 1550.0f);
    EXPECT_EQ(out.DvbsFec, 3);
    EXPECT_EQ(out.DvbsRolloff, 2);
    EXPECT_EQ(out.DvbsSymbolRate, 27500);
    EXPECT_EQ(out.DvbsLocked, 0);
    EXPECT_EQ(out.DvbtFrequency, 0.0f);
    EXPECT_EQ(out.DvbtCellIdValue, 0);
    EXPECT_EQ(out.DvbcFrequency, 0.0f);
    EXPECT_EQ(out.DvbcSymbolRate, 0);
    EXPECT_EQ(out.DvbtChannelName, "K21");
  }
}

// Sets engine state that FillEverything leaves alone: pending per-channel requests, the command
// state and the poll index. Checks that the reset keeps it, along with the kinds and the
// oscillator, while the tuned satellite values of the same input go to zero.
TEST(DeviceReset, KeepsKindsOscillatorAndEngineState) {
  AppState s;
  FillEverything(s);
  s.RequestGetTuner = {-1, -1};
  s.RequestServiceAddLcnTable = {-1, 0};
  s.CommandState = cmd::GetListChannel;
  s.PollIndex = 12;
  ResetDeviceState(s);
  EXPECT_EQ(s.InputType[0], "DVB-SAT");
  EXPECT_EQ(s.InputType[1], "DVB-DTT");
  EXPECT_EQ(s.OutputType[1], "DVB-S");
  EXPECT_EQ(s.HasTwinInput, -1);
  EXPECT_EQ(s.HotelMode, -1);
  EXPECT_EQ(s.Input[0].SatOscillator, 2);
  EXPECT_EQ(s.Input[0].SatFrequency, 0);
  EXPECT_EQ(s.Input[0].SatSymbolRate, 0);
  EXPECT_EQ(s.Input[0].SatPolarization, 0);
  EXPECT_EQ(s.Input[0].SatTone, 0);
  EXPECT_EQ(s.SoftwareVersion, "0.00");
  EXPECT_EQ(s.DeviceSerial, "");
  EXPECT_EQ(s.RequestGetTuner, (ChannelFlag{-1, -1}));
  EXPECT_EQ(s.RequestServiceAddLcnTable, (ChannelFlag{-1, 0}));
  EXPECT_EQ(s.CommandState, cmd::GetListChannel);
  EXPECT_EQ(s.PollIndex, 12);
  EXPECT_EQ(s.LastLockState, 1);
}

}  // namespace
