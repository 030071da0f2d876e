/*
 * Checks the lines:: builders that turn AppState into one command line for the unit. Each returns
 * a CommandSet::Line that is either Send with the exact bytes or Refused when a value cannot be
 * sent. Parameterised tables cover the TUNER and CHANNEL layouts for each input and output type,
 * and all sixteen flag combinations of SERVICEADD. The other tests cover channel prefixes on
 * twin-input units, the SETNIT, SETMODE and SETCAMWORKINGMODE layouts that depend on the version,
 * and the refusal of values holding commas, line breaks or non-digits.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link/commands/linebuilders.h"
#include "qtprinters.h"

namespace {
using Line = CommandSet::Line;

struct LineCase {
  const char* name;
  std::function<void(AppState&)> setup;
  std::function<Line(const AppState&)> build;
  const char* expected;  // nullptr: refused
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Makes the state a twin-input unit with two satellite inputs. Per these tests, the twin form puts
// the input number first in the TUNER, SERVICEADD and SERVICEREMOVE lines.
void twin(AppState& s) {
  s.HasTwinInput = -1;
  s.InputType = {"SAT", "SAT"};
}

// Requests a satellite tune on input i with a fixed symbol rate of 27500, tone 1 and polarisation
// 1. mhz and osc are the only values the tuner cases vary.
void satRequest(AppState& s, int i, int32_t mhz, uint8_t osc) {
  s.Input[i].ReqSatFrequency = mhz;
  s.Input[i].ReqSatSymbolRate = 27500;
  s.Input[i].ReqSatTone = 1;
  s.Input[i].ReqSatPolarization = 1;
  s.Input[i].ReqSatOscillator = osc;
}

void dvbt(AppState& s, const char* hw) {
  s.HardwareVersion = hw;
  auto& o = s.Output[0];
  o.DvbtFrequency = 474.0f;
  o.DvbtFec = 2;
  o.DvbtMapping = 2;
  o.DvbtBand = 0;
  o.DvbtMode = 1;
  o.DvbtGuard = 3;
  o.DvbtInDepth = 1;
  o.DvbtCellIdStatus = 1;
  o.DvbtCellIdValue = 513;
}

class LineTable : public ::testing::TestWithParam<LineCase> {};

// Every case starts from a single satellite input, and setup changes only what it needs. A refused
// line prints its bytes to help diagnose a failure.
TEST_P(LineTable, BuildsTheLineTheUnitExpects) {
  const LineCase& c = GetParam();
  AppState s;
  s.InputType = {"SAT", "NONE"};
  c.setup(s);
  const Line line = c.build(s);
  if (c.expected == nullptr) {
    EXPECT_EQ(line.kind, Line::Refused) << line.bytes.toStdString();
  } else {
    EXPECT_EQ(line.kind, Line::Send);
    EXPECT_EQ(line.bytes, QByteArray(c.expected));
  }
}

const auto tuner0 = [](const AppState& s) { return lines::Tuner(s, 0); };
const auto tuner1 = [](const AppState& s) { return lines::Tuner(s, 1); };

// The expected TUNER values are frequencies in kHz offset by the oscillator choice. 11747 with
// oscillator 1 gives (11747 − 10600) × 1000 = 1147000. 10700 with oscillator 0 gives (10700 −
// 9750) × 1000 = 950000, and 9700 goes negative. With oscillator 2, 3800 gives (5150 − 3800) ×
// 1000 = 1350000. Oscillator 3 yields 0, and a result that does not fit 32 bits is refused.
INSTANTIATE_TEST_SUITE_P(
    Tuner, LineTable,
    ::testing::Values(
        LineCase{"SatBand1", [](AppState& s) { satRequest(s, 0, 11747, 1); }, tuner0, "TUNER 1147000, 27500, 999, 1, 1, 1"},
        LineCase{"SatInputB", [](AppState& s) { twin(s); satRequest(s, 1, 11747, 1); }, tuner1,
                 "TUNER 1, 1147000, 27500, 999, 1, 1, 1"},
        LineCase{"CBand", [](AppState& s) { satRequest(s, 0, 3800, 2); }, tuner0, "TUNER 1350000, 27500, 999, 1, 1, 2"},
        LineCase{"Band0", [](AppState& s) { satRequest(s, 0, 10700, 0); }, tuner0, "TUNER 950000, 27500, 999, 1, 1, 0"},
        LineCase{"NegativeIf", [](AppState& s) { satRequest(s, 0, 9700, 0); }, tuner0, "TUNER -50000, 27500, 999, 1, 1, 0"},
        LineCase{"UnknownOscillator", [](AppState& s) { satRequest(s, 0, 11747, 3); }, tuner0, "TUNER 0, 27500, 999, 1, 1, 3"},
        LineCase{"IfBeyond32Bits", [](AppState& s) { satRequest(s, 0, 2000000000, 1); }, tuner0, nullptr},
        LineCase{"Terrestrial",
                 [](AppState& s) {
                   // A terrestrial input sends the requested MHz times 1000 followed by the band,
                   // so 474.0 becomes 474000.
                   s.InputType[0] = "DTT";
                   s.Input[0].ReqDttFrequency = 474.0f;
                   s.Input[0].ReqDttBand = 0;
                 },
                 tuner0, "TUNER 474000, 0"},
        LineCase{"TerrestrialHalfToEven",
                 [](AppState& s) {
                   // The expected 2 for 0.0025 MHz follows the round-half-to-even rule named by
                   // the case. An input type of DVB-DTT is built as terrestrial too.
                   s.InputType[0] = "DVB-DTT";
                   s.Input[0].ReqDttFrequency = 0.0025f;
                   s.Input[0].ReqDttBand = 1;
                 },
                 tuner0, "TUNER 2, 1"},
        LineCase{"AsiOnTwoInputs", [](AppState& s) { twin(s); s.InputType[1] = "ASI"; }, tuner1, "TUNER"}));

const auto channel = [](const AppState& s) { return lines::Channel(s); };

// dvbt() leaves OutputType unset, so the default output builds the DVB-T form. That form has nine
// fields for hardware 2.99 and for an unidentified 0.00, but seven for 7.00. DVB-C sends frequency
// × 1000, mapping, rolloff and symbol rate. DVB-ETH sends the rate, dotted addresses, the MAC in
// upper-case hex joined by colons, the two ports and the mode.
INSTANTIATE_TEST_SUITE_P(
    Channel, LineTable,
    ::testing::Values(
        LineCase{"DvbtNewHardware", [](AppState& s) { dvbt(s, "7.00"); }, channel, "CHANNEL 474000, 2, 2, 0, 3, 1, 513"},
        LineCase{"DvbtOldHardware", [](AppState& s) { dvbt(s, "2.99"); }, channel,
                 "CHANNEL 474000, 2, 2, 0, 1, 3, 1, 1, 513"},
        LineCase{"DvbtUnidentified", [](AppState& s) { dvbt(s, "0.00"); }, channel,
                 "CHANNEL 474000, 2, 2, 0, 1, 3, 1, 1, 513"},
        LineCase{"Dvbc",
                 [](AppState& s) {
                   s.OutputType[0] = "DVB-C";
                   s.Output[0].DvbcFrequency = 306.0f;
                   s.Output[0].DvbcMapping = 2;
                   s.Output[0].DvbcRolloff = 0;
                   s.Output[0].DvbcSymbolRate = 6900;
                 },
                 channel, "CHANNEL 306000, 2, 0, 6900"},
        LineCase{"Ip",
                 [](AppState& s) {
                   s.OutputType[0] = "DVB-ETH";
                   auto& o = s.Output[0];
                   o.EthOutputRate = 40000;
                   o.EthSourceIp = {192, 168, 1, 10};
                   o.EthDestinationIp = {239, 0, 0, 1};
                   o.EthMacAddress = {0, 17, 170, 187, 204, 255};
                   o.EthSourcePort = 1234;
                   o.EthDestinationPort = 5000;
                   o.EthOutputMode = 1;
                 },
                 channel, "CHANNEL 40000, 192.168.1.10, 239.0.0.1, 00:11:AA:BB:CC:FF, 1234, 5000, 1"}));

// One SERVICEADD combination: the four flags and the argument text expected after the command
// word.
struct AddForm {
  bool hasLcn, cam, hotel, parental;
  const char* args;
};

class ServiceAddForms : public ::testing::TestWithParam<AddForm> {};

// The case takes service id 1234, LCN 7, decrypt 1, position 3 and parental level 2. For example,
// LCN, CAM and parental without hotel mode give 1234, 7, 1, 2. Hotel mode instead puts position 3
// first and leaves the LCN out.
TEST_P(ServiceAddForms, PickTheArgumentsByLcnCamHotelAndParental) {
  const AddForm& f = GetParam();
  AppState s;
  s.AddSid[0] = "1234";
  s.AddLcn[0] = 7;
  s.AddDecrypt[0] = 1;
  s.AddPosition[0] = 3;
  s.AddParental[0] = 2;
  s.AddHasLcn[0] = f.hasLcn ? -1 : 0;
  s.CamType = f.cam ? "CAMTWIN" : "FREE";
  s.HotelMode = f.hotel ? -1 : 0;
  s.ParentalEnabled = f.parental ? -1 : 0;
  const Line line = lines::ServiceAdd(s, 0);
  EXPECT_EQ(line.bytes, QByteArray("SERVICEADD ") + f.args)
      << f.hasLcn << f.cam << f.hotel << f.parental;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServiceAddForms,
    ::testing::Values(AddForm{true, true, false, false, "1234, 7, 1"}, AddForm{true, true, false, true, "1234, 7, 1, 2"},
                      AddForm{true, true, true, false, "3, 1234, 1"}, AddForm{true, true, true, true, "3, 1234, 1, 2"},
                      AddForm{true, false, false, false, "1234, 7"}, AddForm{true, false, false, true, "1234, 7, 0, 2"},
                      AddForm{true, false, true, false, "3, 1234"}, AddForm{true, false, true, true, "3, 1234, 0, 2"},
                      AddForm{false, true, false, false, "1234, 0, 1"},
                      AddForm{false, true, false, true, "1234, 0, 1, 2"},
                      AddForm{false, true, true, false, "3, 1234, 1"}, AddForm{false, true, true, true, "3, 1234, 1, 2"},
                      AddForm{false, false, false, false, "1234, 0"}, AddForm{false, false, false, true, "1234, 0, 2"},
                      AddForm{false, false, true, false, "3, 1234, 0"},
                      AddForm{false, false, true, true, "3, 1234, 0, 2"}));

// On a twin unit the input number leads each service line. ServiceRemove takes the service id from
// the selection's OutputKey after its two-character prefix, so S11234 and S01234 both give 1234. A
// remainder that is not digits, as in S1P03, is refused.
TEST(ServiceLines, ChannelPrefixAndRemoveKeyAndRefusals) {
  AppState s;
  twin(s);
  s.CamType = "CAM";
  s.ParentalEnabled = -1;
  s.AddSid[1] = "1234";
  s.AddLcn[1] = 7;
  s.AddDecrypt[1] = 1;
  s.AddParental[1] = 2;
  s.AddHasLcn[1] = -1;
  EXPECT_EQ(lines::ServiceAdd(s, 1).bytes, "SERVICEADD 1, 1234, 7, 1, 2");
  s.Selection[1].OutputKey = "S11234";
  EXPECT_EQ(lines::ServiceRemove(s, 1).bytes, "SERVICEREMOVE 1, 1234");
  AppState one;
  one.Selection[0].OutputKey = "S01234";
  EXPECT_EQ(lines::ServiceRemove(one, 0).bytes, "SERVICEREMOVE 1234");
  // A service id that is not decimal digits never reaches the unit.
  for (const char* bad : {"", "12a", "1, 2", "1\r\nRESET", "-5"}) {
    s.AddSid[1] = bad;
    EXPECT_EQ(lines::ServiceAdd(s, 1).kind, Line::Refused) << bad;
  }
  s.Selection[1].OutputKey = "S1P03";
  EXPECT_EQ(lines::ServiceRemove(s, 1).kind, Line::Refused);
  // An audio service id holding a comma is refused. A digit id is sent after the input number,
  // followed by the mask.
  s.AudioService = "12,3";
  EXPECT_EQ(lines::ServiceAddAudio(s, 1).kind, Line::Refused);
  s.AudioService = "4321";
  s.AudioMask = 255;
  EXPECT_EQ(lines::ServiceAddAudio(s, 1).bytes, "SERVICEADDAUDIO 1, 4321, 255");
}

// Up to 6.12 SETNIT has four fields. Versions 6.13 through 7.00 add a trailing name field, empty
// here because Nit[0].ReqNetworkName is unset. From 7.2 the NIT generator's five fields take their
// place. 7.2 and 7.20 are treated as the same version.
TEST(ModeLines, NitLayoutsByVersion) {
  AppState s;
  s.Nit[0].ReqNetworkIdState = 1;
  s.Nit[0].ReqNetworkId = 12;
  s.Nit[0].ReqTransportIdState = 0;
  s.Nit[0].ReqTransportId = 5;
  s.NitGenerator[0].ReqOriginalNetworkId = 8916;
  s.NitGenerator[0].ReqTransportId = 3;
  s.NitGenerator[0].ReqNetworkId = 12;
  s.NitGenerator[0].ReqPrivateData = 40;
  s.NitGenerator[0].ReqNetworkName = "Hotel Net";
  const std::pair<const char*, const char*> cases[] = {
      {"0.00", "SETNIT 1, 12, 0, 5"},
      {"6.12", "SETNIT 1, 12, 0, 5"},
      {"6.13", "SETNIT 1, 12, 0, 5, "},
      {"7.00", "SETNIT 1, 12, 0, 5, "},
      {"7.2", "SETNIT 8916, 3, 12, 40, Hotel Net"},
      {"7.20", "SETNIT 8916, 3, 12, 40, Hotel Net"}};
  for (const auto& [version, expected] : cases) {
    s.SoftwareVersion = version;
    EXPECT_EQ(lines::SetNit(s, 0).bytes, QByteArray(expected)) << version;
  }
  // The version is still 7.20 from the loop, so the generator's name is the one checked, and its
  // comma gets the line refused.
  s.NitGenerator[0].ReqNetworkName = "Net, evil";
  EXPECT_EQ(lines::SetNit(s, 0).kind, Line::Refused);
  s.SoftwareVersion = "7.00";
  s.Nit[0].ReqNetworkName = "a\rb";
  // At 7.00 the name comes from Nit instead, and a carriage return in it is refused as well.
  EXPECT_EQ(lines::SetNit(s, 0).kind, Line::Refused);
  s.SoftwareVersion = "6.00";
  EXPECT_EQ(lines::SetNit(s, 0).kind, Line::Send);  // the name is not sent at all
}

// SETMODE gains the table mode at 6.00 and the parental mode at 7.00. On a twin unit
// SETCAMWORKINGMODE starts with the slot number, and from 6.00 CamMode is inserted right after it,
// ahead of the 0.
TEST(ModeLines, SetModeAndCamWorkingModeByVersion) {
  AppState s;
  s.WorkingMatrix = 1;
  s.WorkingModulator = 2;
  s.TableMode = 1;
  s.ParentalMode = 1;
  const std::pair<const char*, const char*> modes[] = {{"5.99", "SETMODE microchip, 1, 2"},
                                                       {"6.00", "SETMODE microchip, 1, 2, 1"},
                                                       {"7.00", "SETMODE microchip, 1, 2, 1, 1"}};
  for (const auto& [version, expected] : modes) {
    s.SoftwareVersion = version;
    EXPECT_EQ(lines::SetMode(s).bytes, QByteArray(expected)) << version;
  }
  twin(s);
  s.CiSlot[1] = CiSlotRecord{};
  s.CiSlot[1].CamMode = 1;
  s.CiSlot[1].TimeoutTimer = 3000;
  s.CiSlot[1].PollingTimer = 500;
  s.CiSlot[1].PmtToCaPmtDelay = 100;
  s.CiSlot[1].CaPmtToCaPmtDelay = 50;
  s.SoftwareVersion = "5.50";
  EXPECT_EQ(lines::SetCamWorkingMode(s, 1).bytes, "SETCAMWORKINGMODE 1, 0, 3000, 500, 100, 50");
  s.SoftwareVersion = "6.00";
  EXPECT_EQ(lines::SetCamWorkingMode(s, 1).bytes, "SETCAMWORKINGMODE 1, 1, 0, 3000, 500, 100, 50");
}

// The LCN table line lists the input index and then sixteen entries, with 0 for any entry not set.
// On this twin unit GETLISTCHANNEL carries 0, or 1 once the working mode is REMULTIPLEXER. On a
// single-input unit it has no argument at all.
TEST(OtherLines, ListsLcnPasswordsFreeChannelsRemote) {
  AppState s;
  EXPECT_EQ(lines::ServiceAddLcnTable(s, 0).bytes,
            "SERVICEADDLCNTABLE 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
  twin(s);
  s.LcnTable[1][0] = 101;
  s.LcnTable[1][15] = 116;
  EXPECT_EQ(lines::ServiceAddLcnTable(s, 1).bytes,
            "SERVICEADDLCNTABLE 1, 101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 116");
  EXPECT_EQ(lines::ListChannel(s, 1).bytes, "GETLISTCHANNEL 0");
  s.WorkingMode = "REMULTIPLEXER";
  EXPECT_EQ(lines::ListChannel(s, 1).bytes, "GETLISTCHANNEL 1");
  AppState one;
  EXPECT_EQ(lines::ListChannel(one, 0).bytes, "GETLISTCHANNEL");
  s.FreeChannelCount = {3, 4};
  EXPECT_EQ(lines::SetFreeChannel(s).bytes, "SETFREECHANNEL 3, 4");
  s.NewAccessPassword = "1234";
  EXPECT_EQ(lines::SetPassword(s).bytes, "SETPASSWORD 1234");
  // A password holding CR LF is refused, as is a login user name holding a comma.
  s.LoginPassword = "12\r\n34";
  EXPECT_EQ(lines::VerifyPassword(s).kind, Line::Refused);
  s.PendingUser = "user";
  s.PendingPassword = "pw";
  EXPECT_EQ(lines::RemoteLogin(s).bytes, "#LOGIN CONFIGURATOR, user, pw");
  s.PendingUser = "us,er";
  EXPECT_EQ(lines::RemoteLogin(s).kind, Line::Refused);
  s.SelectedConcentratorId = 17;
  EXPECT_EQ(lines::SelectConcentrator(s).bytes, "#SELECTDEVICE 17");
  // A USB port of 7 is accepted and 8 is refused. Plain sends its text unchanged, trailing space
  // included.
  s.SelectedUsbPort = 7;
  EXPECT_EQ(lines::SelectUsbDevice(s).bytes, "*SELECTUSBDEVICE 7");
  s.SelectedUsbPort = 8;
  EXPECT_EQ(lines::SelectUsbDevice(s).kind, Line::Refused);
  EXPECT_EQ(lines::Plain("*GETVERSION ").bytes, "*GETVERSION ");
}
}  // namespace
