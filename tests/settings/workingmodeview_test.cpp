// The working-mode dialog's live view: input rows and bars, the pipes and
// frames of the chosen matrix, the output labels and the spectrum picture.
#include "settings_test_support.h"

#include "settings/workingmodeview.h"

namespace {
using namespace settings;
using display::BarScale;

// Fixture over SettingsTest that reports software 7.20, hardware 2.00, two satellite inputs and
// two DVB-T outputs, so each test changes only what it checks.
class WorkingModeView : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    s.SoftwareVersion = "7.20";
    s.HardwareVersion = "2.00";
    s.InputType = {"SAT", "SAT"};
    s.OutputType = {"DVB-T", "DVB-T"};
  }
  // Sets link type 0 with status icon 5, the pair the bitrate test relies on for the figures to
  // appear.
  void connect() {
    s.LinkType = 0;
    s.StatusIcon = 5;
  }
  // Flattens the five optional rows, writing "<kept>" where the view leaves a row alone. This lets
  // a whole row set be compared at once and tells a kept row apart from an empty one.
  static std::array<QString, 5> rows(const InputStatusView& v) {
    std::array<QString, 5> out;
    for (std::size_t r = 0; r < 5; ++r) out[r] = v.rows[r].value_or("<kept>");
    return out;
  }
};

// Polarization 0 and oscillator 1 give the "Vertical / +13V" and "10600 MHz" rows. The fourth row
// shows the tone alone up to software 6.15 and appends the DiSEqC port from 6.16 on, the same
// boundary as the HasDiseqc gate.
TEST_F(WorkingModeView, SatelliteRowsAndDiseqcByVersion) {
  InputRecord& in = s.Input[0];
  in.SatFrequency = 11766;
  in.SatSymbolRate = 27500;
  in.SatPolarization = 0;
  in.SatTone = 0x31;  // tone on, DiSEqC C
  in.SatOscillator = 1;
  const struct {
    const char* version;
    const char* row4;
  } cases[] = {{"6.15", "Enabled"}, {"6.16", "Enabled - DiSEqC : C"}, {"7.20", "Enabled - DiSEqC : C"}};
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    const InputStatusView v = ComputeInputStatus(s, 0);
    // touched tells that the input's kind matched and its rows were written.
    ASSERT_TRUE(v.touched);
    EXPECT_EQ(rows(v), (std::array<QString, 5>{"11766 MHz", "27500 Ksym/s", "Vertical / +13V", c.row4,
                                                "10600 MHz"}))
        << c.version;
  }
  // Computed afresh each tick: the port part never piles up.
  EXPECT_EQ(ComputeInputStatus(s, 0).rows[3], ComputeInputStatus(s, 0).rows[3]);
  // Ports beyond D and other codes fall back.
  in.SatTone = 0x50;
  in.SatPolarization = 7;
  in.SatOscillator = 3;
  // Tone 0x50 reads as disabled with port OFF. Polarization 7 falls to "No LNB Power" like any
  // code above 1, and oscillator 3 has no text.
  const InputStatusView v = ComputeInputStatus(s, 0);
  EXPECT_EQ(v.rows[3], std::optional<QString>("Disabled - DiSEqC : OFF"));
  EXPECT_EQ(v.rows[2], std::optional<QString>("No LNB Power"));
  EXPECT_EQ(v.rows[4], std::nullopt);  // an unknown oscillator keeps the row
}

// Terrestrial rows show frequency with three decimals, band 1 as "7 MHz", code rate 8 as "2/5",
// mapping 3 as "256QAM" and the offset with one decimal.
TEST_F(WorkingModeView, TerrestrialAndAsiRows) {
  s.InputType = {"DTT", "ASI"};
  InputRecord& t = s.Input[0];
  t.DttFrequency = 474.0f;
  t.DttBand = 1;
  t.DttFec = 8;
  t.DttMapping = 3;
  t.DttOffset = 166.5f;
  EXPECT_EQ(rows(ComputeInputStatus(s, 0)),
            (std::array<QString, 5>{"474.000 MHz", "7 MHz", "2/5", "256QAM", "166.5 KHz"}));
  // A channel name is bracketed before the frequency. Band 4, code rate 9 and mapping 4 lie
  // outside their lists and show the "None" fallback rather than keeping the row.
  t.DttChannelName = "C21";
  t.DttBand = 4;
  t.DttFec = 9;
  t.DttMapping = 4;
  EXPECT_EQ(rows(ComputeInputStatus(s, 0)),
            (std::array<QString, 5>{"[C21] 474.000 MHz", "None", "None", "None", "166.5 KHz"}));

  // An ASI input writes its first four rows as empty strings, not kept ones. Packet size 0 reads
  // "N.D." and the bars stay hidden.
  s.Input[1].AsiPacketSize = 0;
  EXPECT_EQ(rows(ComputeInputStatus(s, 1)), (std::array<QString, 5>{"", "", "", "", "N.D."}));
  s.Input[1].AsiPacketSize = 204;
  EXPECT_EQ(ComputeInputStatus(s, 1).rows[4], std::optional<QString>("204 bytes"));
  EXPECT_FALSE(ComputeInputStatus(s, 1).barsVisible);
}

// With kind NONE the view must equal a default-built one, so no row, bar or flag is set.
TEST_F(WorkingModeView, AnInputOfAnotherKindIsLeftAlone) {
  s.InputType = {"SAT", "NONE"};
  const InputStatusView v = ComputeInputStatus(s, 1);
  EXPECT_FALSE(v.touched);
  EXPECT_EQ(v, InputStatusView{});
}

// The scales follow the input kind and hardware version: satellite below 3.00 has separate level
// and quality scales, from 3.00 it shares one, and terrestrial uses another shared scale. On
// satellite below 3.00 a level under 25 is shown at 25. Quality 77 passes through unchanged even
// though that quality scale's first value is 1000.
TEST_F(WorkingModeView, BarScalesAndPositions) {
  const struct {
    const char* type;
    const char* hardware;
    int32_t level;
    BarScale levelScale;
    BarScale qualityScale;
    int32_t levelPosition;
  } cases[] = {
      {"SAT", "2.99", 0, {25, 230, 45, 70}, {1000, 9300, 1800, 2800}, 25},
      {"SAT", "2.99", 100, {25, 230, 45, 70}, {1000, 9300, 1800, 2800}, 100},
      {"SAT", "3.00", 0, {0, 65535, 13107, 19660}, {0, 65535, 13107, 19660}, 0},
      {"DTT", "2.00", 0, {0, 100, 22, 34}, {0, 100, 22, 34}, 0},
      {"DTT", "2.00", 40, {0, 100, 22, 34}, {0, 100, 22, 34}, 40},
  };
  for (const auto& c : cases) {
    s.InputType = {c.type, "NONE"};
    s.HardwareVersion = c.hardware;
    s.Input[0].SatLevel = s.Input[0].DttLevel = c.level;
    s.Input[0].SatQuality = s.Input[0].DttQuality = 77;
    const InputStatusView v = ComputeInputStatus(s, 0);
    EXPECT_TRUE(v.barsVisible) << c.type << c.hardware;
    EXPECT_EQ(v.levelScale, c.levelScale) << c.type << c.hardware;
    EXPECT_EQ(v.qualityScale, c.qualityScale) << c.type << c.hardware;
    EXPECT_EQ(v.levelPosition, c.levelPosition) << c.type << c.hardware << " level " << c.level;
    EXPECT_EQ(v.qualityPosition, 77) << c.type;
  }
}

TEST_F(WorkingModeView, LockAndBitrateOnlyWhileConnected) {
  s.InputType = {"SAT", "ASI"};
  s.Input[0].SatLocked = 1;
  s.Input[0].SatBitrate = 38500000;
  s.Input[1].AsiLocked = 0;
  s.Input[1].AsiBitrate = 1234567;
  // Link down: the rows still refresh, the bitrate keeps its last text.
  s.StatusIcon = 1;
  // With the link down the lock flag and the rows are still computed, but the bitrate stays
  // nullopt so its label keeps the last text.
  EXPECT_TRUE(ComputeInputStatus(s, 0).locked);
  EXPECT_EQ(ComputeInputStatus(s, 0).bitrate, std::nullopt);
  EXPECT_TRUE(ComputeInputStatus(s, 0).rows[0].has_value());
  // Once connected, 38500000 bits read "38.500 Mbps". 1234567 rounds half up to "1.235 Mbps", and
  // the lock flag follows each input's own locked field.
  connect();
  EXPECT_EQ(ComputeInputStatus(s, 0).bitrate, std::optional<QString>("38.500 Mbps"));
  EXPECT_EQ(ComputeInputStatus(s, 1).bitrate, std::optional<QString>("1.235 Mbps"));
  EXPECT_FALSE(ComputeInputStatus(s, 1).locked);
  // A remote unit counts only once selected.
  s.LinkType = 1;
  s.RemoteDeviceSelected = 0;
  EXPECT_EQ(ComputeInputStatus(s, 0).bitrate, std::nullopt);
  s.RemoteDeviceSelected = kTrue;
  EXPECT_TRUE(ComputeInputStatus(s, 0).bitrate.has_value());
  // The separator of the locale.
  s.DecimalSeparator = ",";
  EXPECT_EQ(ComputeInputStatus(s, 0).bitrate, std::optional<QString>("38,500 Mbps"));
}

// Pipes, frames and picture by Twin and Matrix, for each modulator.
TEST_F(WorkingModeView, RoutingFramesAndPictures) {
  // Each case is run for modulators 0 to 2. The pipes and frames depend only on Twin and Matrix,
  // and the picture also on the modulator. Twin with matrix 1 uses twin pipes and the single
  // frame. Twin with matrix 0 or 2 uses both single pipes and the twin frames. Without twin, input
  // B is hidden and only the first pipe shows, whatever the matrix. Modulator 2 always gets
  // picture 5.
  const struct {
    bool twin;
    uint8_t matrix;
    bool inputB, single0, single1, twinPipes, selectMode;
    bool twinFrames, singleFrame;
    std::array<int, 3> pictures;  // modulator 0, 1, 2
  } cases[] = {
      {true, 1, true, false, false, true, true, false, true, {1, 3, 5}},
      {true, 0, true, true, true, false, true, true, false, {2, 4, 5}},
      {true, 2, true, true, true, false, true, true, false, {2, 4, 5}},
      {false, 0, false, true, false, false, false, false, true, {1, 3, 5}},
      {false, 1, false, true, false, false, false, false, true, {1, 3, 5}},
  };
  for (const auto& c : cases) {
    for (uint8_t m = 0; m < 3; ++m) {
      const WorkingModeForm form{c.twin, c.matrix, m};
      const WorkingModeStatusView v = ComputeWorkingModeStatus(s, form);
      // Labels each failure with the case and modulator, since the loops share one body.
      const std::string at = "twin " + std::to_string(c.twin) + " matrix " + std::to_string(c.matrix) +
                             " modulator " + std::to_string(m);
      EXPECT_EQ(v.routing.inputBVisible, c.inputB) << at;
      EXPECT_EQ(v.routing.pipeSingle[0], c.single0) << at;
      EXPECT_EQ(v.routing.pipeSingle[1], c.single1) << at;
      EXPECT_EQ(v.routing.twinPipes, c.twinPipes) << at;
      EXPECT_EQ(v.routing.selectModeVisible, c.selectMode) << at;
      EXPECT_EQ(v.output.twinFramesVisible, c.twinFrames) << at;
      EXPECT_EQ(v.output.singleFrameVisible, c.singleFrame) << at;
      EXPECT_EQ(v.output.picture, std::optional<int>(c.pictures[m])) << at;
    }
  }
}

// The maximum bitrate and the caption follow the chosen modulator, not the unit's output type:
// modulator 1 is captioned DVB-C even though both outputs report DVB-T. Modulator 3 has neither,
// so both labels are kept.
TEST_F(WorkingModeView, ModulatorFiguresAndCaptions) {
  const struct {
    uint8_t modulator;
    const char* bitrate;  // nullptr: kept
    const char* caption;  // nullptr: kept
  } cases[] = {{0, "31.668 Mbit/s", "DVB-T - Output"},
               {1, "51.290 Mbit/s", "DVB-C - Output"},
               {2, "25.804 Mbit/s", "DVB-S - Output"},
               {3, nullptr, nullptr}};
  for (const auto& c : cases) {
    const OutputStatusView v = ComputeOutputStatus(s, {true, 0, c.modulator});
    EXPECT_EQ(v.maxBitrate, c.bitrate ? std::optional<QString>(c.bitrate) : std::nullopt) << int(c.modulator);
    EXPECT_EQ(v.outputCaption, c.caption ? std::optional<QString>(c.caption) : std::nullopt) << int(c.modulator);
  }
  // Modulator 3: frames set as usual, the picture kept.
  const OutputStatusView v = ComputeOutputStatus(s, {true, 0, 3});
  EXPECT_EQ(v.picture, std::nullopt);
  EXPECT_TRUE(v.twinFramesVisible);
}

// The modulator choice appears from software 7.10, the same boundary as the OffersModulatorChoice
// gate.
TEST_F(WorkingModeView, ModulatorChoiceFromSoftware71) {
  const struct {
    const char* version;
    bool shown;
  } cases[] = {{"7.00", false}, {"7.09", false}, {"7.10", true}, {"7.20", true}};
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    EXPECT_EQ(ComputeOutputStatus(s, {}).modulatorVisible, c.shown) << c.version;
  }
}

TEST_F(WorkingModeView, OutputLabelsByType) {
  s.Output[0].DvbtFrequency = 474.0f;
  s.Output[0].DvbtChannelName = "C21";
  s.Output[1].DvbtFrequency = 482.0f;
  OutputStatusView v = ComputeOutputStatus(s, {});
  EXPECT_EQ(v.twinA, (OutputChannelText{"474.000 MHz", "C21"}));
  // The one-channel frame repeats output A's text.
  EXPECT_EQ(v.single, v.twinA);
  EXPECT_EQ(v.twinB, (OutputChannelText{"482.000 MHz", ""}));

  s.OutputType = {"DVB-C", "DVB-C"};
  s.Output[0].DvbcFrequency = 306.0f;
  s.Output[0].DvbcChannelName = "S21";
  s.DecimalSeparator = ",";
  // The frequency uses the locale's decimal separator.
  EXPECT_EQ(ComputeOutputStatus(s, {}).twinA, (OutputChannelText{"306,000 MHz", "S21"}));

  s.OutputType = {"DVB-S", "DVB-S"};
  s.Output[0].DvbsFrequency = 1550.5f;
  // The comma set for the cable case is still in effect, hence "1550,500".
  EXPECT_EQ(ComputeOutputStatus(s, {}).twinA, (OutputChannelText{"1550,500 MHz", ""}));

  // IP output: the destination in dotted form and no channel; output B's
  // address never reaches the one-channel frame.
  s.OutputType = {"DVB-ETH", "DVB-ETH"};
  s.Output[0].EthDestinationIp = {239, 1, 2, 3};
  s.Output[1].EthDestinationIp = {239, 9, 9, 9};
  // Twin with matrix 1, where the single frame is in use, still shows output A's address there.
  v = ComputeOutputStatus(s, {true, 1, 0});
  EXPECT_EQ(v.twinA, (OutputChannelText{"239.1.2.3", ""}));
  EXPECT_EQ(v.single, (OutputChannelText{"239.1.2.3", ""}));
  EXPECT_EQ(v.twinB, (OutputChannelText{"239.9.9.9", ""}));

  // An unknown type keeps all four labels.
  s.OutputType = {"DVB-X", "DVB-X"};
  v = ComputeOutputStatus(s, {});
  EXPECT_EQ(v.twinA, OutputChannelText{});
  EXPECT_EQ(v.single, OutputChannelText{});
  EXPECT_EQ(v.twinB, OutputChannelText{});
}

}  // namespace
