// The CAM working-mode dialog: openers, clamps on leave, Default, colours and
// the line the engine then sends.
#include "settings_test_support.h"

#include "settings/camconfig.h"

namespace {
using namespace settings;

class CamConfig : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    s.SoftwareVersion = "7.20";
    s.CamType = "CAMTWIN";
    CiSlotRecord& b = s.CiSlot[1];
    b.CamMode = 1;
    b.CamMonitor = 0;
    b.TimeoutTimer = 5;
    b.PollingTimer = 300;
    b.PmtToCaPmtDelay = 20000;
    b.CaPmtToCaPmtDelay = 0;
  }
};

TEST_F(CamConfig, OpenShowsTheSlotsValuesUnchecked) {
  const CamConfigForm f = LoadCamConfig(s, 1);
  EXPECT_EQ(f, (CamConfigForm{1, 0, 5, 300, 20000, 0}));
  EXPECT_EQ(CamTimerTexts(f), (std::array<QString, 4>{"5", "300", "20000", "0"}));
  EXPECT_EQ(LoadCamConfig(s, 0), (CamConfigForm{0, 0, 0, 0, 0, 0}));
}

TEST_F(CamConfig, TimerBoxesOnLeave) {
  const CamConfigForm f = LoadCamConfig(s, 1);
  const struct {
    CamTimer timer;
    const char* typed;
    const char* shown;
  } cases[] = {
      {CamTimer::Timeout, "5", "10"},
      {CamTimer::Polling, "9", "10"},
      {CamTimer::Polling, "10", "10"},
      {CamTimer::PmtToCaPmt, "0", "0"},
      {CamTimer::CaPmtToCaPmt, "20000", "10000"},
      {CamTimer::Timeout, "10000", "10000"},
      {CamTimer::Timeout, "10001", "10000"},
      {CamTimer::Polling, "", "300"},        // empty: the value it opened with
      {CamTimer::CaPmtToCaPmt, "", "0"},
      {CamTimer::Timeout, "", "10"},         // the member's 5, then the range
      {CamTimer::PmtToCaPmt, "", "10000"},   // the member's 20000, then the range
      {CamTimer::Polling, "12x4", "124"},    // pasted: only digits arrive
  };
  for (const auto& c : cases) EXPECT_EQ(CamTimerLeave(c.typed, c.timer, f), c.shown) << c.typed;
}

// Change sends all six values, the ones the user never touched as they came.
TEST_F(CamConfig, ChangeSendsSixValues) {
  s.HasTwinInput = kTrue;
  CamConfigForm f = LoadCamConfig(s, 1);
  CamTimersFromTexts(f, CamTimerTexts(f));
  CommitCamConfig(s, 1, f);
  EXPECT_EQ(s.RequestSetCamWorkingMode, (ChannelFlag{kFalse, kTrue}));
  EXPECT_EQ(Bytes(lines::SetCamWorkingMode(s, 1)), QByteArray("SETCAMWORKINGMODE 1, 1, 0, 5, 300, 20000, 0"));

  // Default then Change.
  f = kCamDefaults;
  CamTimersFromTexts(f, CamTimerTexts(f));
  CommitCamConfig(s, 1, f);
  EXPECT_EQ(Bytes(lines::SetCamWorkingMode(s, 1)),
            QByteArray("SETCAMWORKINGMODE 1, 0, 1, 2000, 100, 1000, 1000"));
  // Slot B below 6.00 keeps the line without a slot number.
  s.SoftwareVersion = "5.99";
  EXPECT_EQ(Bytes(lines::SetCamWorkingMode(s, 1)), QByteArray("SETCAMWORKINGMODE 0, 1, 2000, 100, 1000, 1000"));
}

TEST_F(CamConfig, TextsIntoMembers) {
  CamConfigForm f = LoadCamConfig(s, 1);
  CamTimersFromTexts(f, {"10", "", "9999999", "abc"});
  EXPECT_EQ(f.TimeoutTimer, 10);
  EXPECT_EQ(f.PollingTimer, 300);  // nothing readable: the member stays
  EXPECT_EQ(f.PmtToCaPmtDelay, 9999999);
  EXPECT_EQ(f.CaPmtToCaPmtDelay, 0);
}

TEST_F(CamConfig, ModeOptionsAndMonitor) {
  EXPECT_EQ(CamModeOption(0), std::optional<int>(0));
  EXPECT_EQ(CamModeOption(2), std::optional<int>(2));
  EXPECT_EQ(CamModeOption(3), std::nullopt);
  // A mode with no option goes back as it came.
  s.CiSlot[0].CamMode = 7;
  CommitCamConfig(s, 0, LoadCamConfig(s, 0));
  EXPECT_EQ(s.CiSlot[0].CamMode, 7);

  EXPECT_EQ(CamMonitorColours(1), (MonitorColours{ButtonColour::Green, ButtonColour::Face}));
  EXPECT_EQ(CamMonitorColours(5), (MonitorColours{ButtonColour::Green, ButtonColour::Face}));
  EXPECT_EQ(CamMonitorColours(0), (MonitorColours{ButtonColour::Face, ButtonColour::Red}));
}

TEST_F(CamConfig, AdvancedViewAndTexts) {
  s.AdvancedMode = 0;
  EXPECT_FALSE(CamAdvancedFramesVisible(s));
  s.AdvancedMode = 1;
  EXPECT_TRUE(CamAdvancedFramesVisible(s));
  EXPECT_EQ(CamConfigStatusText("eng"), "Configuration Common Interface ...");
  const auto c = CamConfigCaptions("eng");
  EXPECT_EQ(CaptionOf(c, "frmCamConfig"), "Configuration Common Interface");
  EXPECT_EQ(CaptionOf(c, "optCamMode(1)"), "use command FIRST - MORE - LAST");
  EXPECT_EQ(CaptionOf(c, "lblPmtToCaPmtDelay"), "PMT To CAPMT delay :");
  EXPECT_EQ(CaptionOf(c, "lblCaPmtToCaPmtDelay"), "CAPMT To CAPMT delay :");
  EXPECT_EQ(CaptionOf(c, "cmdCamDefault"), "Default");
  EXPECT_EQ(CamTimerLowerBound(CamTimer::Timeout), 10);
  EXPECT_EQ(CamTimerLowerBound(CamTimer::CaPmtToCaPmt), 0);
}

}  // namespace
