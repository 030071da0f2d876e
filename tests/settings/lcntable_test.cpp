// The LCN table dialog: rows shown, window size, what Apply and Reset leave
// for the engine and the lines they lead to.
#include "settings_test_support.h"

#include "settings/lcntable.h"

namespace {
using namespace settings;

// Fixture: a 7.20 remultiplexer with serial 5001, with every position on both channels filled so
// any row read back traces to its channel and index.
class LcnTable : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    s.SoftwareVersion = "7.20";
    s.WorkingMode = "REMULTIPLEXER";
    s.DeviceSerial = "5001";
    for (int ch = 0; ch < 2; ++ch) {
      for (int i = 0; i < kLcnRows; ++i) {
        // Channel A gets "Svc A1".."Svc A16" with LCNs 1..16, and channel B gets "Svc B1".. with
        // 101..116, so channel 1 row 4 holds LCN 105.
        s.PositionTable[ch][i] = {QStringLiteral("Svc %1%2").arg(ch ? 'B' : 'A').arg(i + 1),
                                  static_cast<int16_t>(ch * 100 + i + 1)};
      }
    }
  }
};

TEST_F(LcnTable, RowsShownAndSize) {
  const struct {
    const char* version;
    const char* mode;
    std::array<uint8_t, 2> counts;
    int channel;
    int rows;
    int height;
    int buttons;
  } cases[] = {
      {"7.10", "REMULTIPLEXER", {0, 0}, 0, 16, 7050, 5775},
      {"6.00", "MULTIPLEXER", {3, 0}, 0, 16, 7050, 5775},
      {"7.20", "MULTIPLEXER", {3, 0}, 0, 6, 3900, 2625},
      {"7.20", "MULTIPLEXER", {9, 0}, 0, 16, 7050, 5775},
      {"7.20", "REMULTIPLEXER", {0, 5}, 1, 5, 3585, 2310},
      {"7.20", "REMULTIPLEXER", {0, 5}, 0, 0, 2010, 735},
      {"7.20", "REMULTIPLEXER", {200, 0}, 0, 16, 7050, 5775},
  };
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    s.WorkingMode = c.mode;
    s.FreeChannelCount = c.counts;
    const LcnForm f = LoadLcnTable(s, c.channel);
    const std::string at = std::string(c.version) + " " + c.mode + " ch " + std::to_string(c.channel);
    EXPECT_EQ(f.shownRows, c.rows) << at;
    // Exactly the first shownRows rows are visible, and none after them.
    for (int i = 0; i < kLcnRows; ++i) EXPECT_EQ(f.rows[i].visible, i < c.rows) << at << " row " << i;
    EXPECT_EQ(LcnHeightTwips(f.shownRows), c.height) << at;
    EXPECT_EQ(LcnButtonTopTwips(f.shownRows), c.buttons) << at;
  }
}

// All 16 rows carry the asked channel's positions, even when only 5 of them are shown.
TEST_F(LcnTable, RowsTakeTheChannelsPositions) {
  s.FreeChannelCount = {0, 5};
  const LcnForm f = LoadLcnTable(s, 1);
  EXPECT_EQ(f.rows[0].description, "Svc B1");
  EXPECT_EQ(f.rows[0].lcn, 101);
  EXPECT_EQ(f.rows[15].description, "Svc B16");
  // The list index of an LCN is the LCN itself, so 105 reads back as "LCN 105".
  EXPECT_EQ(LcnItemText(LcnItemIndex(f.rows[4].lcn)), "LCN 105");
}

// Hidden rows go out as the unit reported them; a position without LCN shows
// "-" and goes out as 0; the serial of the unit is stamped on the request.
TEST_F(LcnTable, ApplySendsSixteenValues) {
  s.HasTwinInput = kTrue;
  s.InputType = {"SAT", "SAT"};
  s.WorkingMode = "MULTIPLEXER";
  s.FreeChannelCount = {3, 0};
  s.PositionTable[0][1].Lcn = 0;
  LcnForm f = LoadLcnTable(s, 0);
  EXPECT_EQ(LcnItemText(LcnItemIndex(f.rows[1].lcn)), "-");
  f.rows[0].lcn = 7;  // picked "LCN 7"
  CommitLcnTable(s, 0, f);
  // Only channel A's request flag goes up, and the table is stamped with the fixture's serial.
  EXPECT_EQ(s.RequestServiceAddLcnTable, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.LcnTableSerial, "5001");
  // The line is channel 0, then row 0's picked 7, row 1's 0 for "-", then rows 2 to 15 as the
  // fixture set them.
  EXPECT_EQ(Bytes(lines::ServiceAddLcnTable(s, 0)),
            QByteArray("SERVICEADDLCNTABLE 0, 7, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16"));
  // Channel B's table is not touched.
  EXPECT_EQ(s.LcnTable[1], (std::array<int16_t, 16>{}));
}

// A reported LCN the list has no item for: no item selected, sent back as it
// came unless the user picks one.
TEST_F(LcnTable, NumbersTheListCannotShow) {
  const struct {
    int16_t lcn;
    int index;
  } cases[] = {{0, 0}, {1, 1}, {999, 999}, {1000, -1}, {-1, -1}, {-32768, -1}};
  for (const auto& c : cases) EXPECT_EQ(LcnItemIndex(c.lcn), c.index) << c.lcn;
  s.PositionTable[0][2].Lcn = 1200;
  s.PositionTable[0][3].Lcn = -4;
  // Loading and committing with no pick keeps the reported numbers, even those the list cannot
  // show.
  CommitLcnTable(s, 0, LoadLcnTable(s, 0));
  EXPECT_EQ(s.LcnTable[0][2], 1200);
  EXPECT_EQ(s.LcnTable[0][3], -4);
}

// Reset raises only channel B's reset flag, leaves the table request down, and still stamps the
// serial.
TEST_F(LcnTable, ResetSendsOnlyTheReset) {
  s.DeviceSerial = "777";
  CommitLcnReset(s, 1);
  EXPECT_EQ(s.RequestServiceResetLcn, (ChannelFlag{kFalse, kTrue}));
  EXPECT_EQ(s.RequestServiceAddLcnTable, (ChannelFlag{kFalse, kFalse}));
  EXPECT_EQ(s.LcnTableSerial, "777");
}

// In the fixture's remultiplexer mode the tab is the command channel; in multiplexer mode tab B
// also goes to channel 0.
TEST_F(LcnTable, CommandChannel) {
  EXPECT_EQ(LcnChannel(s, 1), 1);
  EXPECT_EQ(LcnChannel(s, 0), 0);
  s.WorkingMode = "MULTIPLEXER";
  EXPECT_EQ(LcnChannel(s, 1), 0);
}

// The item list opens with "-" for no LCN, then runs "LCN 1" to "LCN 999".
TEST_F(LcnTable, ItemsAndTexts) {
  const QStringList items = LcnItems();
  ASSERT_EQ(items.size(), kLcnItems);
  EXPECT_EQ(items.first(), "-");
  EXPECT_EQ(items.at(1), "LCN 1");
  EXPECT_EQ(items.last(), "LCN 999");
  const auto c = LcnCaptions("eng");
  EXPECT_EQ(CaptionOf(c, "frmListLcn"), "Logical Channel Number");
  EXPECT_EQ(CaptionOf(c, "lblDescription"), "Description");
  EXPECT_EQ(CaptionOf(c, "lblLCN"), "LCN");
  EXPECT_EQ(LcnResetTitle("eng"), "Allocation LCN");
  EXPECT_EQ(LcnResetQuestion("eng"), "Are you sure you want to remove all LCNs ?");
}

}  // namespace
