/*
 * Checks the output panel and network-ID computations. ComputeOutputStatic gives per-channel texts
 * for the modulator row labels, chosen by the output type, plus a width for the third modulator
 * label. ComputeOutputLive gives FIFO levels, lock and overflow state, bitrate texts and an
 * overflow count. ComputeNetworkIds decides which NIT controls show, which ID texts to write and
 * whether the NIT dirty flag is consumed. Views hold lists of named texts, read back with TextOf,
 * and a label missing from a list is left unchanged.
 */
#include "display_test_support.h"

#include <limits>

#include "ui/display/controlnames.h"
#include "ui/display/networkids.h"
#include "ui/display/outputpanel.h"

namespace {

using namespace display;

class OutputPanelTest : public DisplayTest {
 protected:
  // Returns one channel's eight row texts in OutputNames order, with "<kept>" where the view
  // writes nothing to that label.
  std::vector<QString> rowTexts(const OutputStaticView& v, int ch = 0) const {
    std::vector<QString> out;
    for (const QString& name : OutputNames(ch).rows) out.push_back(TextOf(v.rows, name).value_or("<kept>"));
    return out;
  }
};

// An empty type is handled as DVB-T, so both type strings must give the same rows and width.
TEST_F(OutputPanelTest, DvbtRows) {
  OutputRecord& o = s.Output[0];
  o.DvbtChannelName = "K21";
  o.DvbtFrequency = 474.0f;
  o.DvbtBand = 1;
  o.DvbtFec = 8;
  o.DvbtMode = 4;
  o.DvbtCellIdStatus = 1;
  o.DvbtCellIdValue = 0;
  o.DvbtMapping = 1;
  o.DvbtGuard = 5;
  o.DvbtInDepth = 1;
  for (const char* type : {"", "DVB-T"}) {
    s.OutputType[0] = type;
    const OutputStaticView v = ComputeOutputStatic(s, 0);
    ASSERT_TRUE(v.drawn) << type;
    // The frequency prints with three decimals after the bracketed channel name, and cell ID
    // status 1 shows "Enabled - " followed by the value.
    EXPECT_EQ(rowTexts(v), (std::vector<QString>{"[K21] 474.000 MHz", "7 MHz", "2/5", "16K", "Enabled - 0", "16QAM",
                                                 "19/128", "Enabled"}));
    // The third modulator label gets 1335 twips for DVB-T and DVB-C; Ethernet gets 1700.
    EXPECT_EQ(v.modulator3WidthTwips, 1335);
  }
  // Codes outside the tables (band 4, FEC 9, mode 6, mapping 4, guard 7) show "None". Cell ID
  // status 0 shows "Disabled" without the value, and in-depth 0 shows "Disabled".
  o.DvbtBand = 4;
  o.DvbtFec = 9;
  o.DvbtMode = 6;
  o.DvbtCellIdStatus = 0;
  o.DvbtCellIdValue = 1234;
  o.DvbtMapping = 4;
  o.DvbtGuard = 7;
  o.DvbtInDepth = 0;
  EXPECT_EQ(rowTexts(ComputeOutputStatic(s, 0)),
            (std::vector<QString>{"[K21] 474.000 MHz", "None", "None", "None", "Disabled", "None", "None",
                                  "Disabled"}));
}

// The band row is the symbol rate times one plus the rolloff: 6900 Ksym/s × 1.12 = 7728, shown as
// "7.73 MHz"; 16000 × 1.35 = 21600, shown as "21.60 MHz".
TEST_F(OutputPanelTest, CableAndSatelliteRowsWithTheOccupiedBand) {
  s.OutputType = {"DVB-C", "DVB-S"};
  OutputRecord& c = s.Output[0];
  c.DvbcChannelName = "S05";
  c.DvbcFrequency = 137.25f;
  c.DvbcMapping = 2;
  c.DvbcRolloff = 0;
  c.DvbcSymbolRate = 6900;
  OutputRecord& d = s.Output[1];
  d.DvbsFrequency = 1550.5f;
  d.DvbsFec = 2;
  d.DvbsRolloff = 2;
  d.DvbsSymbolRate = 16000;

  OutputStaticView v = ComputeOutputStatic(s, 0);
  // DVB-C leaves rows 6 to 8 as they are.
  EXPECT_EQ(rowTexts(v), (std::vector<QString>{"[S05] 137.250 MHz", "64QAM", "0.12", "6900 Ksym/s", "7.73 MHz",
                                               "<kept>", "<kept>", "<kept>"}));
  EXPECT_EQ(v.modulator3WidthTwips, 1335);

  // DVB-S writes its unused rows 6 to 8 as empty strings, unlike DVB-C, which leaves them out.
  v = ComputeOutputStatic(s, 1);
  EXPECT_EQ(rowTexts(v, 1), (std::vector<QString>{"1550.500 MHz", "3/4", "0.35", "16000 Ksym/s", "21.60 MHz", "", "",
                                                  ""}));
  // Channel B's rows use the _B label names.
  EXPECT_EQ(v.rows.front().name, "lblModulator1_B");

  // The state's decimal separator replaces "." in the rolloff and band texts.
  s.DecimalSeparator = ",";
  v = ComputeOutputStatic(s, 1);
  EXPECT_EQ(TextOf(v.rows, "lblModulator3_B"), std::optional<QString>("0,35"));
  EXPECT_EQ(TextOf(v.rows, "lblModulator5_B"), std::optional<QString>("21,60 MHz"));
}

// An unknown rolloff code (3 for DVB-S, 255 for DVB-C) shows "None" and leaves the band row empty,
// since no band can be derived; the symbol rate still shows.
TEST_F(OutputPanelTest, UnknownRolloffShowsNoneAndNoBand) {
  s.OutputType = {"DVB-S", "DVB-C"};
  s.Output[0].DvbsRolloff = 3;
  s.Output[0].DvbsSymbolRate = 27500;
  // FEC code 5 has no satellite text, so row 2 shows "None".
  s.Output[0].DvbsFec = 5;
  s.Output[1].DvbcRolloff = 255;
  s.Output[1].DvbcSymbolRate = 6900;
  OutputStaticView v = ComputeOutputStatic(s, 0);
  EXPECT_EQ(TextOf(v.rows, "lblModulator2_A"), std::optional<QString>("None"));
  EXPECT_EQ(TextOf(v.rows, "lblModulator3_A"), std::optional<QString>("None"));
  EXPECT_EQ(TextOf(v.rows, "lblModulator4_A"), std::optional<QString>("27500 Ksym/s"));
  EXPECT_EQ(TextOf(v.rows, "lblModulator5_A"), std::optional<QString>(""));
  v = ComputeOutputStatic(s, 1);
  EXPECT_EQ(TextOf(v.rows, "lblModulator3_B"), std::optional<QString>("None"));
  EXPECT_EQ(TextOf(v.rows, "lblModulator5_B"), std::optional<QString>(""));
}

// Ethernet leaves row 1 empty. MAC bytes print as two upper-case hex digits joined by colons (10
// gives 0A, 53 gives 35), addresses as dotted decimals, and the ports and rate as plain numbers.
TEST_F(OutputPanelTest, EthernetRows) {
  s.OutputType = {"DVB-ETH", "DVB-ETH"};
  OutputRecord& o = s.Output[1];
  o.EthMacAddress = {0, 10, 53, 1, 2, 3};
  o.EthSourceIp = {192, 168, 1, 10};
  o.EthDestinationIp = {239, 1, 1, 1};
  o.EthOutputRate = 38000;
  o.EthSourcePort = 5000;
  o.EthDestinationPort = 1234;
  o.EthOutputMode = 1;
  const OutputStaticView v = ComputeOutputStatic(s, 1);
  EXPECT_EQ(rowTexts(v, 1), (std::vector<QString>{"", "00:0A:35:01:02:03", "192.168.1.10", "239.1.1.1",
                                                  "38000 Kbps", "5000", "1234", "UDP"}));
  EXPECT_EQ(v.modulator3WidthTwips, 1700);
  // Output mode 1 shows "UDP" and 0 shows "RTP".
  o.EthOutputMode = 0;
  EXPECT_EQ(TextOf(ComputeOutputStatic(s, 1).rows, "lblModulator8_B"), std::optional<QString>("RTP"));
}

// An unknown type gives drawn false, no rows and no width, so the panel keeps what it showed
// before.
TEST_F(OutputPanelTest, UnknownTypeWritesNothing) {
  s.OutputType[0] = "DVB-X";
  const OutputStaticView v = ComputeOutputStatic(s, 0);
  EXPECT_FALSE(v.drawn);
  EXPECT_TRUE(v.rows.empty());
  EXPECT_EQ(v.modulator3WidthTwips, std::nullopt);
}

// One OutputRecord holds a separate FIFO, lock, overflow and bitrate set per type, with different
// values here, so the view must read the set that matches the type.
TEST_F(OutputPanelTest, LiveStatusOfEachType) {
  OutputRecord& o = s.Output[0];
  o.DvbtFifoAverage = 11; o.DvbtFifoMax = 12; o.DvbtLocked = 1; o.DvbtOverflow = 0; o.DvbtOutputBitrate = 1000000;
  o.DvbcFifoAverage = 21; o.DvbcFifoMax = 22; o.DvbcLocked = 0; o.DvbcOverflow = 1; o.DvbcOutputBitrate = 2000000;
  o.DvbsFifoAverage = 31; o.DvbsFifoMax = 32; o.DvbsLocked = 1; o.DvbsOverflow = 1; o.DvbsOutputBitrate = 3000000;
  o.EthFifoAverage = 41; o.EthFifoMax = 142; o.EthLocked = 0; o.EthOverflow = 0; o.EthOutputBitrate = 4000000;
  s.Selection[0].RemuxBitrate = 38500000;
  // Bitrate texts are given only for a connected unit.
  connect();
  const struct {
    const char* type;
    int16_t average, max;
    bool locked, overflow;
    const char* output;
  } cases[] = {{"", 11, 12, true, false, "1.000 Mbps"},     {"DVB-T", 11, 12, true, false, "1.000 Mbps"},
               {"DVB-C", 21, 22, false, true, "2.000 Mbps"}, {"DVB-S", 31, 32, true, true, "3.000 Mbps"},
               {"DVB-ETH", 41, 142, false, false, "4.000 Mbps"}};
  // Bitrates are divided by one million and printed with three decimals: 38500000 gives "38.500
  // Mbps".
  for (const auto& c : cases) {
    s.OutputType[0] = c.type;
    const OutputLiveView v = ComputeOutputLive(s, 0);
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(v.hasStatus);
    EXPECT_EQ(v.fifoAverage, c.average);
    EXPECT_EQ(v.fifoMax, c.max);  // raw: the bar clamps to its 0..100
    EXPECT_EQ(v.locked, c.locked);
    EXPECT_EQ(v.overflow, c.overflow);
    EXPECT_EQ(v.remuxBitrate, std::optional<QString>("38.500 Mbps"));
    EXPECT_EQ(v.outputBitrate, std::optional<QString>(c.output));
  }
  // Another type: no bars, no output bitrate; the remux bitrate still goes out.
  s.OutputType[0] = "DVB-X";
  const OutputLiveView v = ComputeOutputLive(s, 0);
  EXPECT_FALSE(v.hasStatus);
  EXPECT_EQ(v.remuxBitrate, std::optional<QString>("38.500 Mbps"));
  EXPECT_EQ(v.outputBitrate, std::nullopt);
}

// Status icon 1 on link type 0 is not connected, so both bitrates are nullopt while the overflow
// count of 42 is still given.
TEST_F(OutputPanelTest, BitratesWaitForAUnitButTheCounterDoesNot) {
  s.Selection[1].RemuxBitrate = 0;
  s.Selection[1].OverflowCount = 42;
  s.StatusIcon = 1;
  OutputLiveView v = ComputeOutputLive(s, 1);
  EXPECT_EQ(v.remuxBitrate, std::nullopt);
  EXPECT_EQ(v.outputBitrate, std::nullopt);
  EXPECT_EQ(v.overflowCount, 42);
  // Link type 1 with a selected remote device counts as connected; a zero remux bitrate then shows
  // "0.000 Mbps" rather than nothing.
  s.LinkType = 1;
  s.RemoteDeviceSelected = kTrue;
  v = ComputeOutputLive(s, 1);
  EXPECT_EQ(v.remuxBitrate, std::optional<QString>("0.000 Mbps"));
  EXPECT_EQ(v.outputBitrate, std::optional<QString>("0.000 Mbps"));
}

// The overflow count is clamped to 0..99999: 100000 and INT32_MAX show 99999, and negative values
// down to INT32_MIN show 0.
TEST_F(OutputPanelTest, OverflowCounterIsClampedToFiveDigits) {
  const struct {
    int32_t count, shown;
  } cases[] = {{0, 0},
               {99999, 99999},
               {100000, 99999},
               {std::numeric_limits<int32_t>::max(), 99999},
               {-1, 0},
               {std::numeric_limits<int32_t>::min(), 0}};
  for (const auto& c : cases) {
    s.Selection[0].OverflowCount = c.count;
    EXPECT_EQ(ComputeOutputLive(s, 0).overflowCount, c.shown) << c.count;
  }
}

// Generator and NIT records get different values per channel, so each expected text shows which
// record it came from.
class NetworkIdTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // ComputeNetworkIds needs both the hardware and the software version to be non-empty before it
    // runs.
    s.HardwareVersion = "3.00";
    for (int i = 0; i < 2; ++i) {
      s.NitGenerator[i] = {};
      s.NitGenerator[i].InputNetworkId = 100 + i;
      s.NitGenerator[i].InputTransportId = 200 + i;
      s.NitGenerator[i].NetworkId = 300 + i;
      s.NitGenerator[i].TransportId = 400 + i;
      s.Nit[i].InputNetworkId = 10 + i;
      s.Nit[i].InputTransportId = 20 + i;
      s.Nit[i].NetworkId = 30 + i;
      s.Nit[i].TransportId = 40 + i;
      // NetworkIdState 1 with TransportIdState 0 makes the transport ID read "Bypass" outside
      // hotel mode.
      s.Nit[i].NetworkIdState = 1;
      s.Nit[i].TransportIdState = 0;
    }
  }
};

// Below 7.20 the NIT menu and IDs appear only in the advanced view (AdvancedMode 1), and the Nit
// record's IDs are written only while NitDisplayDirty is set. From 7.20 on, the generator record
// is shown without the advanced view, while input IDs still need it. consumeNitDirty is true only
// where the advanced view meets a set dirty flag, and "7.2" compares equal to "7.20".
TEST_F(NetworkIdTest, GatesAndAdvancedView) {
  const IdTexts generatorA{"100", "200", "300", "400"};
  const IdTexts nitA{"10", "20", "30", "Bypass"};
  const IdTexts nitHotelA{"10", "20", "30", "40"};
  const struct {
    const char* version;
    int16_t advanced;
    Flag dirty;
    Flag hotel;
    bool menu, outputIds, inputIds;
    std::optional<IdTexts> ids;
    bool consumed;
  } cases[] = {
      {"7.19", 0, kTrue, 0, false, false, false, std::nullopt, false},  // the flag waits for the advanced view
      {"7.19", 1, kFalse, 0, true, true, true, std::nullopt, false},
      {"7.19", 1, kTrue, 0, true, true, true, nitA, true},
      {"7.19", 1, kTrue, kTrue, true, true, true, nitHotelA, true},
      {"7.2", 0, kFalse, 0, true, true, false, generatorA, false},
      {"7.20", 0, kTrue, 0, true, true, false, generatorA, false},
      {"7.20", 1, kTrue, 0, true, true, true, generatorA, true},
      {"6.00", 2, kTrue, 0, false, false, false, std::nullopt, false},  // only 1 is the advanced view
  };
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    s.AdvancedMode = c.advanced;
    // Only channel A's dirty flag varies, since channel 0 is computed.
    s.NitDisplayDirty = {c.dirty, kFalse};
    s.HotelMode = c.hotel;
    const NetworkIdView v = ComputeNetworkIds(s, 0);
    SCOPED_TRACE(std::string(c.version) + " advanced " + std::to_string(c.advanced));
    // run is true in each case because SetUp sets the hardware version and each case a software
    // version.
    EXPECT_TRUE(v.run);
    EXPECT_EQ(v.nitMenu, c.menu);
    EXPECT_EQ(v.outputIdsVisible, c.outputIds);
    EXPECT_EQ(v.inputIdsVisible, c.inputIds);
    EXPECT_EQ(v.ids, c.ids);
    EXPECT_EQ(v.consumeNitDirty, c.consumed);
  }
}

// Channel 1 reads the second generator record, each value one above channel A's.
TEST_F(NetworkIdTest, ChannelBReadsItsOwnRecords) {
  s.SoftwareVersion = "7.20";
  const NetworkIdView v = ComputeNetworkIds(s, 1);
  EXPECT_EQ(v.ids, (IdTexts{"101", "201", "301", "401"}));
  EXPECT_EQ(v.workingModeVisible, std::nullopt);  // channel A's block decides the menu
}

// A DVB-S or DVB-ETH output hides the working-mode menu. Otherwise a twin-input unit shows it at
// any version, "0.00" included, and a single-input unit needs 7.10 or later; "7.1" counts as 7.10,
// and an empty output type behaves like DVB-T.
TEST_F(NetworkIdTest, WorkingModeMenu) {
  const struct {
    Flag twin;
    const char* version;
    const char* output;
    bool visible;
  } cases[] = {
      {0, "7.10", "DVB-T", true},  {0, "7.1", "", true},        {0, "7.00", "DVB-T", false},
      {0, "7.09", "DVB-C", false}, {kTrue, "5.00", "DVB-C", true}, {kTrue, "7.20", "DVB-ETH", false},
      {kTrue, "7.20", "DVB-S", false}, {0, "7.20", "DVB-S", false}, {kTrue, "0.00", "", true},
  };
  for (const auto& c : cases) {
    s.HasTwinInput = c.twin;
    s.SoftwareVersion = c.version;
    s.OutputType[0] = c.output;
    EXPECT_EQ(ComputeNetworkIds(s, 0).workingModeVisible, c.visible)
        << "twin " << c.twin << " sw " << c.version << " " << c.output;
  }
}

// An empty hardware or software version stops the computation: run is false and nothing is written
// or consumed, despite the advanced view and both dirty flags.
TEST_F(NetworkIdTest, NothingWithoutBothVersions) {
  s.AdvancedMode = 1;
  s.NitDisplayDirty = {kTrue, kTrue};
  for (auto [hardware, software] : {std::pair{"", "7.20"}, std::pair{"3.00", ""}}) {
    s.HardwareVersion = hardware;
    s.SoftwareVersion = software;
    const NetworkIdView v = ComputeNetworkIds(s, 0);
    EXPECT_FALSE(v.run);
    EXPECT_EQ(v.workingModeVisible, std::nullopt);
    EXPECT_EQ(v.ids, std::nullopt);
    EXPECT_FALSE(v.consumeNitDirty);
  }
}

}  // namespace
