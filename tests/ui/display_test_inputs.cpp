/*
 * Tests the input panel views. ComputeInputStatic builds the named label rows and the tree's root
 * text for satellite, terrestrial and ASI inputs. ComputeInputLive builds bar scales and
 * positions, the download LED and bar, list requests, the bitrate and the ASI row from the state
 * and a TickContext. InputPanelTest starts each case at software 7.20 and hardware 2.00.
 */
#include "display_test_support.h"

#include "ui/display/controlnames.h"
#include "ui/display/inputpanel.h"

namespace {

using namespace display;

class InputPanelTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    s.SoftwareVersion = "7.20";
    s.HardwareVersion = "2.00";
  }
  // Reads the rows in the order InputNames gives for the channel. A label the view leaves
  // untouched shows as "<kept>", so skipped rows stay visible in comparisons.
  std::vector<QString> rowTexts(const InputStaticView& v, int ch = 0) const {
    std::vector<QString> out;
    for (const QString& name : InputNames(ch).rows) out.push_back(TextOf(v.rows, name).value_or("<kept>"));
    return out;
  }
  InputLiveView live(int ch = 0) const { return ComputeInputLive(s, ch, ctx); }

  TickContext ctx;
};

TEST_F(InputPanelTest, SatelliteRows) {
  InputRecord& in = s.Input[0];
  in.SatelliteName = "Hot Bird";
  in.SatFrequency = 11766;
  in.SatSymbolRate = 27500;
  in.SatPolarization = 1;
  in.SatTone = 0x21;  // tone on, DiSEqC B
  in.SatOscillator = 1;
  // The third argument says a root node exists. Only then is rootText filled.
  const InputStaticView v = ComputeInputStatic(s, 0, true);
  ASSERT_TRUE(v.hasInput);
  EXPECT_EQ(v.rootText, std::optional<QString>("DVB-S/S2 - [Hot Bird]"));
  EXPECT_EQ(rowTexts(v), (std::vector<QString>{"11766 MHz", "27500 Ksym/s", "Horizontal / +18V", "Enabled",
                                               "10600 MHz", "B", "", ""}));
  // Rows go out in row order.
  ASSERT_EQ(v.rows.size(), 8u);
  EXPECT_EQ(v.rows.front().name, "lblTuner1_A");
  EXPECT_EQ(v.rows.back().name, "lblTuner8_A");
}

// Input B's DiSEqC letter D appears only from 6.16, and at 6.15 the row is blank. Oscillator 3 is
// outside the list, so its row is left out and seven rows remain.
TEST_F(InputPanelTest, SatelliteDiseqcAndOscillatorEdges) {
  s.InputType = {"SAT", "SAT"};
  s.Input[1].SatTone = 0x40;
  s.Input[1].SatOscillator = 3;
  const struct {
    const char* version;
    const char* row6;
  } cases[] = {{"6.15", ""}, {"6.16", "D"}};
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    const InputStaticView v = ComputeInputStatic(s, 1, false);
    EXPECT_EQ(TextOf(v.rows, "lblTuner6_B"), std::optional<QString>(c.row6)) << c.version;
    // An oscillator outside the list leaves the row as it is.
    EXPECT_EQ(TextOf(v.rows, "lblTuner5_B"), std::nullopt);
    EXPECT_EQ(v.rows.size(), 7u);
    // No "Root" node: the tree is left alone.
    EXPECT_EQ(v.rootText, std::nullopt);
  }
}

// At 7.20 the root reads "DVB-T/T2" and names the plan channel. Band 0, FEC 2, mapping 2, mode 1
// and guard 3 read as 8 MHz, 3/4, 64QAM, 8K and 1/4. A nonzero cell id reads as enabled with its
// number.
TEST_F(InputPanelTest, TerrestrialRows) {
  s.InputType = {"DVB-DTT", "NONE"};
  InputRecord& in = s.Input[0];
  in.DttChannelName = "K21";
  in.DttFrequency = 474.166f;
  in.DttBand = 0;
  in.DttFec = 2;
  in.DttMapping = 2;
  in.DttOffset = -166.6667f;
  in.DttMode = 1;
  in.DttGuard = 3;
  in.DttCellId = 1234;
  InputStaticView v = ComputeInputStatic(s, 0, true);
  EXPECT_EQ(v.rootText, std::optional<QString>("DVB-T/T2 - [K21 - 474.166 MHz]"));
  EXPECT_EQ(rowTexts(v), (std::vector<QString>{"[K21] 474.166 MHz", "8 MHz", "3/4", "64QAM", "-166.6667 KHz", "8K",
                                               "1/4", "Enabled - 1234"}));

  // Below 6.0, without a plan name, with codes outside their lists, ",".
  s.SoftwareVersion = "5.9";
  s.DecimalSeparator = ",";
  in.DttChannelName = "";
  in.DttBand = 9;
  in.DttFec = -1;
  in.DttMapping = 4;
  in.DttOffset = 0.5f;
  in.DttMode = 6;
  in.DttGuard = 7;
  in.DttCellId = 0;
  // Below 6.0 the root drops "/T2". An empty channel name drops the brackets. The comma separator
  // gives "474,166". Every code outside its list reads "None", and cell id 0 reads "Disabled".
  v = ComputeInputStatic(s, 0, true);
  EXPECT_EQ(v.rootText, std::optional<QString>("DVB-T - [474,166 MHz]"));
  EXPECT_EQ(rowTexts(v), (std::vector<QString>{"474,166 MHz", "None", "None", "None", "0,5 KHz", "None", "None",
                                               "Disabled"}));
}

// ASI fills only row 8 with the packet size, and a size of 0 reads "N.D.". Input B of type "NONE"
// gets no rows, no root and no live input.
TEST_F(InputPanelTest, AsiRowsAndNoInput) {
  s.InputType = {"ASI", "NONE"};
  s.Input[0].AsiPacketSize = 188;
  InputStaticView v = ComputeInputStatic(s, 0, true);
  EXPECT_EQ(v.rootText, std::optional<QString>("DVB-ASI"));
  EXPECT_EQ(rowTexts(v), (std::vector<QString>{"", "", "", "", "", "", "", "188 bytes"}));
  s.Input[0].AsiPacketSize = 0;
  EXPECT_EQ(TextOf(ComputeInputStatic(s, 0, false).rows, "lblTuner8_A"), std::optional<QString>("N.D."));

  v = ComputeInputStatic(s, 1, true);
  EXPECT_FALSE(v.hasInput);
  EXPECT_TRUE(v.rows.empty());
  EXPECT_EQ(v.rootText, std::nullopt);
  EXPECT_FALSE(live(1).hasInput);
}

// Satellite scales switch to the wide 0–65535 range from hardware 3.0, compared as a number
// against "2.99". An empty type and "DVB-SAT" count as satellite. Terrestrial uses 0–100 on any
// hardware, and ASI shows no bars.
TEST_F(InputPanelTest, BarScalesByKindAndHardware) {
  const BarScale satLevel{25, 230, 45, 70}, satQuality{1000, 9300, 1800, 2800};
  const BarScale wide{0, 65535, 13107, 19660}, terrestrial{0, 100, 22, 34};
  const struct {
    const char* type;
    const char* hardware;
    bool bars;
    BarScale level, quality;
  } cases[] = {
      {"SAT", "2.99", true, satLevel, satQuality},
      {"", "0.00", true, satLevel, satQuality},
      {"SAT", "3.0", true, wide, wide},
      {"DVB-SAT", "3.10", true, wide, wide},
      {"DTT", "2.00", true, terrestrial, terrestrial},
      {"DTT", "3.00", true, terrestrial, terrestrial},
      {"ASI", "3.00", false, {}, {}},
  };
  for (const auto& c : cases) {
    s.InputType[0] = c.type;
    s.HardwareVersion = c.hardware;
    const InputLiveView v = live();
    SCOPED_TRACE(std::string(c.type) + " hw " + c.hardware);
    EXPECT_TRUE(v.hasInput);
    EXPECT_EQ(v.barsVisible, c.bars);
    if (c.bars) {
      EXPECT_EQ(v.levelScale, c.level);
      EXPECT_EQ(v.qualityScale, c.quality);
    }
  }
}

// Satellite level 0 is lifted to the scale floor of 25. Values outside the scale, such as 300 or
// -5, pass through unchanged. Terrestrial level 0 stays 0.
TEST_F(InputPanelTest, ZeroLevelSitsAtTheFloor) {
  s.Input[0].SatLevel = 0;
  s.Input[0].SatQuality = 0;
  InputLiveView v = live();
  EXPECT_EQ(v.levelPosition, 25);
  EXPECT_EQ(v.qualityPosition, 0);
  s.Input[0].SatLevel = 300;  // beyond the scale: kept raw, the bar clamps
  s.Input[0].SatQuality = -5;
  v = live();
  EXPECT_EQ(v.levelPosition, 300);
  EXPECT_EQ(v.qualityPosition, -5);

  s.InputType[0] = "DTT";
  s.Input[0].DttLevel = 0;
  s.Input[0].DttQuality = 40;
  v = live();
  EXPECT_EQ(v.levelPosition, 0);
  EXPECT_EQ(v.qualityPosition, 40);
}

TEST_F(InputPanelTest, DownloadLedAndListRequests) {
  const struct {
    int tabShown;
    uint8_t locked;
    int16_t state;
    InputTreeFacts tree;
    LedAction led;
    bool request;
  } cases[] = {
      // Download running: blink; ask again only while a placeholder is shown.
      {0, 1, 1, {true, false, 5, 0, 0}, LedAction::Toggle, false},
      {0, 1, 2, {true, true, 2, 0, 0}, LedAction::Toggle, true},
      // Locked, no download: an empty tree with both filters at All asks again.
      {0, 1, 0, {true, false, 1, 0, 0}, LedAction::Off, true},
      {0, 1, 3, {false, false, 0, 0, 0}, LedAction::Off, true},
      {0, 1, 0, {true, false, 2, 0, 0}, LedAction::Off, false},
      {0, 1, 0, {true, false, 1, 2, 0}, LedAction::Off, false},
      {0, 1, 0, {true, false, 1, 0, 1}, LedAction::Off, false},
      // Not locked.
      {0, 0, 1, {true, true, 1, 0, 0}, LedAction::Off, false},
      // The other input's tab is shown: nothing changes.
      {1, 1, 1, {true, true, 1, 0, 0}, LedAction::Keep, false},
      {1, 1, 0, {true, false, 1, 0, 0}, LedAction::Keep, false},
  };
  for (const auto& c : cases) {
    ctx.inputTabShown = c.tabShown;
    ctx.inputTrees[0] = c.tree;
    s.Input[0].SatLocked = c.locked;
    s.Input[0].SatDownloadState = c.state;
    const InputLiveView v = live();
    EXPECT_EQ(v.downloadLed, c.led) << "tab " << c.tabShown << " locked " << int(c.locked) << " state " << c.state;
    EXPECT_EQ(v.requestLists, c.request) << "tab " << c.tabShown << " locked " << int(c.locked) << " state "
                                         << c.state;
    EXPECT_EQ(v.locked, c.locked != 0);
  }
}

// Input B answers to tab index 1. When tab 0 is shown, B keeps its LED and requests nothing.
TEST_F(InputPanelTest, ChannelBFollowsItsOwnTab) {
  s.InputType = {"SAT", "DTT"};
  s.Input[1].DttLocked = 1;
  ctx.inputTrees[1] = {true, false, 1, 0, 0};
  ctx.inputTabShown = 1;
  EXPECT_TRUE(live(1).requestLists);
  EXPECT_EQ(live(1).downloadLed, LedAction::Off);
  ctx.inputTabShown = 0;
  EXPECT_FALSE(live(1).requestLists);
  EXPECT_EQ(live(1).downloadLed, LedAction::Keep);
}

// Colours by percent: 5 or less is red, 6 to 95 is yellow, 96 and above is light blue. The bar
// position is always the raw percent, even -1 or 1000.
TEST_F(InputPanelTest, DownloadBarColours) {
  const struct {
    int16_t percent;
    uint32_t colour;
  } cases[] = {{-1, kRed}, {0, kRed}, {5, kRed}, {6, kYellow}, {95, kYellow}, {96, kLightBlue}, {100, kLightBlue},
               {1000, kLightBlue}};
  for (const auto& c : cases) {
    s.Input[0].SatDownloadPercent = c.percent;
    const InputLiveView v = live();
    EXPECT_EQ(v.downloadBarColour, c.colour) << c.percent;
    EXPECT_EQ(v.downloadBarPosition, c.percent);
  }
  EXPECT_EQ(kLightBlue, 0xFF69BCE9u);
}

// The bit rate is shown in Mbps with three decimals, so 19905882 becomes "19.906 Mbps". It appears
// only after connect(), follows the decimal separator, and disappears again with LinkType 1.
TEST_F(InputPanelTest, BitrateOnlyWhileConnected) {
  s.InputType = {"SAT", "DTT"};
  s.Input[0].SatBitrate = 38500000;
  s.Input[1].DttBitrate = 19905882;
  EXPECT_EQ(live(0).bitrate, std::nullopt);
  connect();
  EXPECT_EQ(live(0).bitrate, std::optional<QString>("38.500 Mbps"));
  EXPECT_EQ(live(1).bitrate, std::optional<QString>("19.906 Mbps"));
  s.DecimalSeparator = ",";
  EXPECT_EQ(live(0).bitrate, std::optional<QString>("38,500 Mbps"));
  s.LinkType = 1;  // TCP, no unit selected on the server
  EXPECT_EQ(live(0).bitrate, std::nullopt);
}

// ASI refreshes row 8 live. While the serial port is closed, a packet size of 0 leaves the row's
// text alone. Once the port is open, it reads "N.D.".
TEST_F(InputPanelTest, AsiLiveRow) {
  s.InputType[0] = "DVB-ASI";
  s.Input[0].AsiPacketSize = 204;
  s.Input[0].AsiLocked = 1;
  EXPECT_EQ(live().row8, std::optional<QString>("204 bytes"));
  EXPECT_TRUE(live().locked);
  s.Input[0].AsiPacketSize = 0;
  EXPECT_EQ(live().row8, std::nullopt);  // port closed: the row keeps its text
  ctx.link.serialPortOpen = true;
  EXPECT_EQ(live().row8, std::optional<QString>("N.D."));
  // Satellite and terrestrial panels do not touch row 8 on every tick.
  s.InputType[0] = "SAT";
  EXPECT_EQ(live().row8, std::nullopt);
}

}  // namespace
