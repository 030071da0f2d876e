/*
 * Tests the indicator views computed from AppState: the title bar, the version-gated mode and
 * network-id menus, the hotel and parental pictures, the CAM LEDs, the password menu and the
 * per-tick status frame. IndicatorTest fixes the application title and company, so every title
 * starts with one known prefix. StatusTickTest adds a TickContext that describes the window's
 * input trees and shown tab. ComputeStatusTick only reports what is to be done and leaves the
 * state as it is. TakeStatusTick serves the raised dirty flags, clears them and raises request
 * flags in the state.
 */
#include "display_test_support.h"

#include "app/utility.h"
#include "ui/display/indicators.h"
#include "ui/display/languagelayout.h"
#include "ui/display/networkids.h"
#include "ui/display/statustick.h"

namespace {

using namespace display;

class IndicatorTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    s.AppTitle = "Tamsu Configurator";
    s.CompanyName = "Tamsu S.r.L.";
  }
  // Every title bar starts with this prefix. The version comes from GetVersionString, so no case
  // hard-codes it.
  QString titleStart() const { return "Tamsu Configurator " + GetVersionString() + " - Tamsu S.r.L. - "; }
};

TEST_F(IndicatorTest, TitleBar) {
  const struct {
    const char* partner;
    const char* hardware;
    const char* software;
    const char* cam;
    const char* serial;
    Flag password;
    uint8_t accessFree;
    const char* tail;
  } cases[] = {
      {"", "0.00", "0.00", "", "", 0, 0, "Hard: 0.00 / Soft: 0.00 / Model: FTA"},
      {"", "3.00", "7.20", "FREE", "", 0, 1, "Hard: 3.00 / Soft: 7.20 / Model: FTA"},
      {"", "3.00", "7.20", "CAM", "A123", 0, 0, "Hard: 3.00 / Soft: 7.20 / Model: CI / Serial : A123"},
      {"", "3.00", "7.20", "CAMTWIN", "", kTrue, 1, "Hard: 3.00 / Soft: 7.20 / Model: CI Twin / Free Access"},
      {"", "3.00", "7.20", "XYZ", "9", kTrue, 0, "Hard: 3.00 / Soft: 7.20 / Model: CI / Serial : 9 / Reserved Access"},
      {"", "3.00", "7.20", "", "", 1, 0, "Hard: 3.00 / Soft: 7.20 / Model: FTA"},  // only -1 is true here
  };
  // "FREE" and an empty type read as FTA. "CAM" and the unknown "XYZ" both read as CI. A serial is
  // appended only when it is non-empty. An access note appears only with PasswordEnabled at kTrue:
  // a nonzero accessFree gives Free Access and zero gives Reserved Access.
  for (const auto& c : cases) {
    s.PartnerCompanyName = c.partner;
    s.HardwareVersion = c.hardware;
    s.SoftwareVersion = c.software;
    s.CamType = c.cam;
    s.DeviceSerial = c.serial;
    s.PasswordEnabled = c.password;
    s.PasswordAccessFree = c.accessFree;
    EXPECT_EQ(TitleBarText(s), titleStart() + c.tail);
  }
  // A partner name is joined to the company with " and ".
  s.PartnerCompanyName = "Partner S.p.A.";
  s.CamType = "";
  s.DeviceSerial = "";
  s.PasswordEnabled = 0;
  EXPECT_EQ(TitleBarText(s), "Tamsu Configurator " + GetVersionString() +
                                 " - Tamsu S.r.L. and Partner S.p.A. - Hard: 3.00 / Soft: 7.20 / Model: FTA");
}

// Versions compare as numbers, so "6.2" equals "6.20" and "7.19" sits below "7.2". Table mode and
// the hotel picture change at 6.2. Parental mode and its picture change at 7.0, and the
// free-channel menu at 7.2. The advanced view shows the NIT menu and both id sets. Outside it, the
// NIT menu and output ids appear only from 7.2, and input ids never appear.
TEST_F(IndicatorTest, MenusGatedByVersionWithAndWithoutTheAdvancedView) {
  s.HardwareVersion = "3.00";
  s.HotelMode = kTrue;
  s.ParentalEnabled = kTrue;
  const struct {
    const char* version;
    int16_t advanced;
    bool tableMode, freeChannel;
    int hotel;
    bool parentalMode;
    int parental;
    bool nit, outputIds, inputIds;
  } cases[] = {
      {"6.19", 0, false, false, 6, false, 6, false, false, false},
      {"6.19", 1, false, false, 6, false, 6, true, true, true},
      {"6.2", 0, true, false, 27, false, 6, false, false, false},
      {"6.20", 1, true, false, 27, false, 6, true, true, true},
      {"6.99", 0, true, false, 27, false, 6, false, false, false},
      {"7.0", 0, true, false, 27, true, 26, false, false, false},
      {"7.00", 1, true, false, 27, true, 26, true, true, true},
      {"7.19", 0, true, false, 27, true, 26, false, false, false},
      {"7.19", 1, true, false, 27, true, 26, true, true, true},
      {"7.2", 0, true, true, 27, true, 26, true, true, false},
      {"7.20", 1, true, true, 27, true, 26, true, true, true},
  };
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    s.AdvancedMode = c.advanced;
    SCOPED_TRACE(std::string(c.version) + " advanced " + std::to_string(c.advanced));
    const ModeMenusView m = ComputeModeMenus(s);
    EXPECT_EQ(m.tableModeVisible, c.tableMode);
    EXPECT_EQ(m.freeChannelVisible, c.freeChannel);
    EXPECT_EQ(m.hotelPicture, c.hotel);
    EXPECT_EQ(m.parentalModeVisible, c.parentalMode);
    EXPECT_EQ(m.parentalPicture, c.parental);
    const NetworkIdView n = ComputeNetworkIds(s, 0);
    EXPECT_EQ(n.nitMenu, c.nit);
    EXPECT_EQ(n.outputIdsVisible, c.outputIds);
    EXPECT_EQ(n.inputIdsVisible, c.inputIds);
  }
}

// At 7.20 with hotel and parental modes off, the expected view carries picture::kEmpty for the
// pictures.
TEST_F(IndicatorTest, HotelAndParentalPicturesFollowTheModes) {
  s.SoftwareVersion = "7.20";
  s.HotelMode = 0;
  s.ParentalEnabled = 0;
  const ModeMenusView m = ComputeModeMenus(s);
  EXPECT_EQ(m, (ModeMenusView{true, false, picture::kEmpty, true, picture::kEmpty}));
}

// Only "CAMTWIN" lights both slots, and "CAM" lights slot A only. "FREE", an empty type and
// lowercase "cam" hide both, so the match is case-sensitive. Slot A, monitored, shows green and
// slot B shows red. The second field falls to false only when neither link is up.
TEST_F(IndicatorTest, CamLeds) {
  s.CiSlot[0].CamMonitor = 1;
  s.CiSlot[1].CamMonitor = 0;
  const CamLedView hidden{};
  const struct {
    const char* cam;
    LinkUp link;
    CamLedView a, b;
  } cases[] = {
      {"CAMTWIN", {true, false}, {true, true, true, kGreen}, {true, true, true, kRed}},
      {"CAMTWIN", {false, true}, {true, true, true, kGreen}, {true, true, true, kRed}},
      {"CAMTWIN", {false, false}, {true, false, true, kGreen}, {true, false, true, kRed}},
      {"CAM", {true, false}, {true, true, true, kGreen}, hidden},
      {"FREE", {true, false}, hidden, hidden},
      {"", {true, false}, hidden, hidden},
      {"cam", {true, false}, hidden, hidden},
  };
  for (const auto& c : cases) {
    s.CamType = c.cam;
    const auto leds = ComputeCamLeds(s, c.link);
    EXPECT_EQ(leds[0], c.a) << c.cam;
    EXPECT_EQ(leds[1], c.b) << c.cam;
  }
  // Both colours are ARGB with full alpha.
  EXPECT_EQ(kGreen, 0xFF00FF00u);
  EXPECT_EQ(kRed, 0xFFFF0000u);
}

// Any nonzero access-free byte, even 200, counts as free and removes the padlock. A disabled
// password hides the menu and leaves the free state as nullopt.
TEST_F(IndicatorTest, PasswordMenuAndPadlock) {
  const struct {
    Flag enabled;
    uint8_t free;
    PasswordMenuView expected;
  } cases[] = {
      {kTrue, 0, {true, false, picture::kPadlock}},
      {kTrue, 1, {true, true, picture::kEmpty}},
      {kTrue, 200, {true, true, picture::kEmpty}},
      {kFalse, 0, {false, std::nullopt, picture::kEmpty}},
  };
  for (const auto& c : cases) {
    s.PasswordEnabled = c.enabled;
    s.PasswordAccessFree = c.free;
    EXPECT_EQ(ComputePasswordMenu(s), c.expected) << c.enabled << "/" << int(c.free);
  }
}

// With hotel mode on, the third field turns true only from 7.20, not at 7.19. With hotel mode off,
// the picture becomes kTelevision.
TEST_F(IndicatorTest, HotelDisplay) {
  const struct {
    Flag hotel;
    const char* version;
    HotelView expected;
  } cases[] = {
      {kTrue, "6.10", {true, picture::kHotel, false}},
      {kTrue, "7.19", {true, picture::kHotel, false}},
      {kTrue, "7.20", {true, picture::kHotel, true}},
      {kFalse, "7.20", {false, picture::kTelevision, false}},
  };
  for (const auto& c : cases) {
    s.HotelMode = c.hotel;
    s.SoftwareVersion = c.version;
    EXPECT_EQ(ComputeHotelDisplay(s), c.expected) << c.version;
  }
}

class StatusTickTest : public IndicatorTest {
 protected:
  TickContext ctx;
};

// Nothing is flagged, so no static section is drawn and no effect is asked for.
TEST_F(StatusTickTest, OfflineFirstShow) {
  // A fresh state as the window finds it at its first show, no unit found.
  const StatusFrame f = ComputeStatusTick(s, ctx);
  EXPECT_EQ(f.title, titleStart() + "Hard: 0.00 / Soft: 0.00 / Model: FTA");
  EXPECT_FALSE(f.inputStatic[0].has_value());
  EXPECT_TRUE(f.inputLive[0].hasInput);  // an empty type counts as satellite
  EXPECT_TRUE(f.inputLive[1].hasInput);
  EXPECT_EQ(f.inputLive[0].bitrate, std::nullopt);
  EXPECT_EQ(f.outputLive[0].remuxBitrate, std::nullopt);
  EXPECT_TRUE(f.networkIds[0].run);
  EXPECT_EQ(f.networkIds[0].workingModeVisible, false);
  EXPECT_EQ(f.camLeds[0], CamLedView{});
  // An offline fresh state produces no effects at all.
  EXPECT_EQ(f.effects, TickEffects{});

  // The refresh of the first show marks nothing and asks for nothing offline.
  const LanguageLayout l = ComputeLanguageLayout(s, UnitConnected(s));
  EXPECT_FALSE(l.requests.any());
}

TEST_F(StatusTickTest, FlaggedSectionsAreServedOnceAndCleared) {
  s.SoftwareVersion = "7.20";
  s.HardwareVersion = "3.00";
  s.InputType = {"SAT", "NONE"};
  s.InputDisplayDirty = {kTrue, kTrue};
  s.OutputDisplayDirty = {kTrue, kFalse};
  s.NitDisplayDirty = {kTrue, kTrue};
  s.ModeMenusDirty = kTrue;
  s.PasswordDisplayDirty = kTrue;
  s.HotelDisplayDirty = kTrue;
  s.HotelMode = kTrue;
  ctx.inputTrees[0].hasRoot = true;

  // One tick serves every raised section flag except the NIT ones, which wait for the advanced
  // view.
  StatusFrame f = TakeStatusTick(s, ctx);
  ASSERT_TRUE(f.inputStatic[0].has_value());
  EXPECT_EQ(f.inputStatic[0]->rootText, std::optional<QString>("DVB-S/S2 - []"));
  // No input B: its flag is served all the same, with nothing drawn.
  ASSERT_TRUE(f.inputStatic[1].has_value());
  EXPECT_FALSE(f.inputStatic[1]->hasInput);
  EXPECT_TRUE(f.outputStatic[0].has_value());
  EXPECT_FALSE(f.outputStatic[1].has_value());
  EXPECT_TRUE(f.modeMenus.has_value());
  EXPECT_TRUE(f.passwordMenu.has_value());
  ASSERT_TRUE(f.hotel.has_value());

  EXPECT_EQ(s.InputDisplayDirty, (ChannelFlag{kFalse, kFalse}));
  EXPECT_EQ(s.OutputDisplayDirty, (ChannelFlag{kFalse, kFalse}));
  // Outside the advanced view the NIT flags stay raised.
  EXPECT_EQ(s.NitDisplayDirty, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.ModeMenusDirty, kFalse);
  EXPECT_EQ(s.PasswordDisplayDirty, kFalse);
  EXPECT_EQ(s.HotelDisplayDirty, kFalse);
  // With hotel mode on at 7.20, serving the hotel flag raises the free-channel request in the
  // state.
  EXPECT_EQ(s.RequestGetFreeChannel, kTrue);

  // The next tick draws only the live parts.
  s.RequestGetFreeChannel = kFalse;
  f = TakeStatusTick(s, ctx);
  EXPECT_FALSE(f.inputStatic[0].has_value());
  EXPECT_FALSE(f.outputStatic[0].has_value());
  EXPECT_FALSE(f.modeMenus.has_value());
  EXPECT_FALSE(f.passwordMenu.has_value());
  EXPECT_FALSE(f.hotel.has_value());
  EXPECT_EQ(s.RequestGetFreeChannel, kFalse);

  // Switching the advanced view on serves the waiting NIT flags.
  s.AdvancedMode = 1;
  // Turning on the advanced view lets the still-raised NIT flags be served. This shows both in the
  // effects and in the cleared state.
  f = TakeStatusTick(s, ctx);
  EXPECT_TRUE(f.effects.clearNitDirty[0]);
  EXPECT_TRUE(f.effects.clearNitDirty[1]);
  EXPECT_EQ(s.NitDisplayDirty, (ChannelFlag{kFalse, kFalse}));
}

// Both trees are identical and both inputs locked, yet only input A's tab is shown. So only A's
// tuner and channel lists are requested, both in effects and in the state.
TEST_F(StatusTickTest, ListRequestsOfTheShownInput) {
  s.InputType = {"SAT", "SAT"};
  s.Input[0].SatLocked = 1;
  s.Input[1].SatLocked = 1;
  ctx.inputTrees[0] = {true, false, 1, 0, 0};
  ctx.inputTrees[1] = {true, false, 1, 0, 0};
  ctx.inputTabShown = 0;
  const StatusFrame f = TakeStatusTick(s, ctx);
  EXPECT_EQ(f.effects.requestLists, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(s.RequestListTuner, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.RequestListChannel, (ChannelFlag{kTrue, kFalse}));
}

// Computing puts the free-channel request in effects only. The dirty flags and the request flag in
// the state stay as they were.
TEST_F(StatusTickTest, ComputingChangesNothing) {
  s.InputDisplayDirty = {kTrue, kTrue};
  s.HotelDisplayDirty = kTrue;
  s.HotelMode = kTrue;
  s.SoftwareVersion = "7.20";
  const AppState before = s;
  const StatusFrame f = ComputeStatusTick(s, ctx);
  EXPECT_TRUE(f.effects.requestFreeChannel);
  EXPECT_EQ(s.InputDisplayDirty, before.InputDisplayDirty);
  EXPECT_EQ(s.HotelDisplayDirty, before.HotelDisplayDirty);
  EXPECT_EQ(s.RequestGetFreeChannel, before.RequestGetFreeChannel);
}

}  // namespace
