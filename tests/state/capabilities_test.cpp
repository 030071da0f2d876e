/*
 * Checks how the unit's reported texts map to input, output and CAM kinds. It also checks which
 * records count as having a second input, being a remultiplexer, being in hotel mode or being
 * connected, and at which software or hardware version each feature gate opens. Texts are matched
 * exactly and with case, and an empty text takes a default kind. The version gates run as one
 * parameterized suite over kGates: PassesAt sets only the gate's own version and pins the other at
 * 9.99. A second test shows the parse ignores the default QLocale.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "state/appstate.h"
#include "state/capabilities.h"

namespace {

// Both the bare and the "DVB-" prefixed texts are accepted. Lowercase, a leading space, or an
// output text such as "DVB-T" give None.
TEST(Capabilities, InputKindsFromTheUnitsTexts) {
  const struct {
    const char* type;
    InputKind kind;
  } cases[] = {
      {"", InputKind::Satellite},  // no VERSION reply yet
      {"SAT", InputKind::Satellite},
      {"DVB-SAT", InputKind::Satellite},
      {"DTT", InputKind::Terrestrial},
      {"DVB-DTT", InputKind::Terrestrial},
      {"ASI", InputKind::Asi},
      {"DVB-ASI", InputKind::Asi},
      {"NONE", InputKind::None},
      {"sat", InputKind::None},  // compared with case
      {"DVB-T", InputKind::None},
      {" SAT", InputKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(InputKindOf(QString::fromLatin1(c.type)), c.kind) << c.type;
}

// Empty text gives DVB-T. Lowercase, or a text that only begins with a known one such as "DVB-S2",
// gives Other.
TEST(Capabilities, OutputKindsFromTheUnitsTexts) {
  const struct {
    const char* type;
    OutputKind kind;
  } cases[] = {
      {"", OutputKind::Dvbt},      {"DVB-T", OutputKind::Dvbt}, {"DVB-C", OutputKind::Dvbc},
      {"DVB-S", OutputKind::Dvbs}, {"DVB-ETH", OutputKind::Eth}, {"dvb-t", OutputKind::Other},
      {"DVB-S2", OutputKind::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(OutputKindOf(QString::fromLatin1(c.type)), c.kind) << c.type;
}

// CiSlotCount matches the kind: 0 for no slot and for any unknown text, 1 for "CAM" and 2 for
// "CAMTWIN".
TEST(Capabilities, CiSlotsFromTheCamType) {
  const struct {
    const char* cam;
    CamKind kind;
    int slotCount;
  } cases[] = {
      {"", CamKind::NoSlot, 0},         {"FREE", CamKind::NoSlot, 0},  {"CAM", CamKind::OneSlot, 1},
      {"CAMTWIN", CamKind::TwoSlots, 2}, {"cam", CamKind::Unknown, 0}, {"CAMTRIPLE", CamKind::Unknown, 0},
      {"CAM ", CamKind::Unknown, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CamKindOf(QString::fromLatin1(c.cam)), c.kind) << c.cam;
    EXPECT_EQ(CiSlotCount(QString::fromLatin1(c.cam)), c.slotCount) << c.cam;
  }
}

TEST(Capabilities, SecondInputRemultiplexerAndHotelMode) {
  DeviceRecords s;
  // A default DeviceRecords counts as having input B.
  EXPECT_TRUE(HasSecondInput(s)) << "before the first VERSION reply input B counts as there";
  for (const char* type : {"SAT", "DTT", "ASI", "DVB-ASI", "none"}) {
    s.InputType[1] = QString::fromLatin1(type);
    EXPECT_TRUE(HasSecondInput(s)) << type;
  }
  s.InputType[1] = QStringLiteral("NONE");
  // Only the exact text "NONE" removes input B; lowercase "none" still counts as present.
  EXPECT_FALSE(HasSecondInput(s));
  s.InputType[0] = QStringLiteral("NONE");
  s.InputType[1] = QStringLiteral("SAT");
  EXPECT_TRUE(HasSecondInput(s)) << "only input B's text counts";

  EXPECT_FALSE(IsRemultiplexer(s));
  s.WorkingMode = QStringLiteral("REMULTIPLEXER");
  // Only the exact uppercase "REMULTIPLEXER" counts.
  EXPECT_TRUE(IsRemultiplexer(s));
  s.WorkingMode = QStringLiteral("MULTIPLEXER");
  EXPECT_FALSE(IsRemultiplexer(s));
  s.WorkingMode = QStringLiteral("remultiplexer");
  EXPECT_FALSE(IsRemultiplexer(s));

  EXPECT_FALSE(InHotelMode(s));
  // Any nonzero HotelMode counts, so both -1 and 1 are in hotel mode.
  s.HotelMode = -1;
  EXPECT_TRUE(InHotelMode(s));
  s.HotelMode = 1;
  EXPECT_TRUE(InHotelMode(s));
}

// On link 0 every tested icon but kOffline counts as connected. On link 1 only
// RemoteDeviceSelected of -1 counts, even with the icon offline. Link 2 never counts.
TEST(Capabilities, UnitConnectedOnEitherLink) {
  const struct {
    int32_t linkType;
    int32_t statusIcon;
    Flag remoteSelected;
    bool connected;
  } cases[] = {
      {0, picture::kOffline, 0, false},      {0, picture::kGood, 0, true},
      {0, picture::kSending, 0, true},       {0, picture::kAwaitingReply, -1, true},
      {1, picture::kGood, 0, false},         {1, picture::kOffline, -1, true},
      {2, picture::kGood, -1, false},
  };
  for (const auto& c : cases) {
    EngineGlobals s;
    s.LinkType = c.linkType;
    s.StatusIcon = c.statusIcon;
    s.RemoteDeviceSelected = c.remoteSelected;
    EXPECT_EQ(UnitConnected(s), c.connected) << c.linkType << " " << c.statusIcon << " " << c.remoteSelected;
  }
}

// One gate: the function, which version it reads, the last version that does
// not pass it and the first that does.
struct Gate {
  const char* name;
  bool (*passes)(const DeviceRecords&);
  // True when the gate reads HardwareVersion, false for SoftwareVersion.
  bool hardware;
  const char* below;
  const char* from;
};

// Some "from" versions have fewer digits, "6.0", "7.2" and "3.0". So each gate must compare the
// versions as numbers, with "7.2" passing like "7.20".
const Gate kGates[] = {
    {"TunesDvbT2", TunesDvbT2, false, "5.99", "6.00"},
    {"ModeCarriesTableMode", ModeCarriesTableMode, false, "5.99", "6.0"},
    {"HasPasswordReset", HasPasswordReset, false, "6.01", "6.02"},
    // The two gates a version must exceed: the gate's own version stays below.
    {"NitCarriesNetworkName", NitCarriesNetworkName, false, "6.12", "6.13"},
    {"HasDiseqc", HasDiseqc, false, "6.15", "6.16"},
    {"OffersTableMode", OffersTableMode, false, "6.19", "6.20"},
    {"HasParentalMode", HasParentalMode, false, "6.99", "7.00"},
    {"OffersModulatorChoice", OffersModulatorChoice, false, "7.09", "7.10"},
    {"GeneratesNit", GeneratesNit, false, "7.19", "7.20"},
    {"HasFreeChannelCount", HasFreeChannelCount, false, "7.19", "7.2"},
    {"DvbtWithoutModeAndInDepth", DvbtWithoutModeAndInDepth, true, "2.99", "3.00"},
    {"WideSatelliteScale", WideSatelliteScale, true, "2.99", "3.0"},
};

// Lets gtest print the gate's name instead of its raw bytes when a parameter is shown.
void PrintTo(const Gate& g, std::ostream* os) { *os << g.name; }

// Builds records where only the two version strings are set.
DeviceRecords WithVersions(const QString& software, const QString& hardware) {
  DeviceRecords s;
  s.SoftwareVersion = software;
  s.HardwareVersion = hardware;
  return s;
}

// The gate's own version at `version`; the other one passes every gate, so it
// cannot decide.
bool PassesAt(const Gate& g, const char* version) {
  const QString v = QString::fromLatin1(version);
  const QString any = QStringLiteral("9.99");
  // g.hardware decides which of the two versions receives the tested text.
  return g.passes(g.hardware ? WithVersions(any, v) : WithVersions(v, any));
}

class VersionGates : public ::testing::TestWithParam<Gate> {};

// Besides the boundary pair, a high version must pass. A zero, empty, unreadable or comma-written
// version must fail.
TEST_P(VersionGates, PassFromTheirVersionOnAndReadOnlyTheirOwnVersion) {
  const Gate& g = GetParam();
  const auto check = [&g](const char* version, bool expected) {
    EXPECT_EQ(PassesAt(g, version), expected) << g.name << " at " << version;
  };
  check(g.below, false);
  check(g.from, true);
  check("9.99", true);
  check("0.00", false);  // no unit yet
  check("", false);      // unreadable counts as 0
  check("x", false);
  // A version written with a comma is not the unit's: it reads as 0.
  check(g.hardware ? "3,50" : "7,50", false);
}

TEST_P(VersionGates, DoNotFollowTheUsersLocale) {
  // Under a locale whose "." groups thousands, "6.19" would read as 619.
  const Gate& g = GetParam();
  // The checks use EXPECT, not ASSERT, so the restore line runs even when one fails and later
  // tests keep the previous default locale.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_FALSE(PassesAt(g, g.below)) << g.name;
  EXPECT_TRUE(PassesAt(g, g.from)) << g.name;
  QLocale::setDefault(before);
}

// The name generator names each instance after its gate function.
INSTANTIATE_TEST_SUITE_P(Each, VersionGates, ::testing::ValuesIn(kGates),
                         [](const ::testing::TestParamInfo<Gate>& info) { return std::string(info.param.name); });

// The CAM working mode names the slot only when HasTwinInput is -1 and the software is at least
// 6.00. With HasTwinInput 0 it never does, even on 7.20.
TEST(Capabilities, CamWorkingModeNamesTheSlotOnTwoInputUnitsFromSoftware6) {
  const struct {
    int16_t twin;
    const char* software;
    bool named;
  } cases[] = {
      {-1, "6.00", true}, {-1, "5.99", false}, {0, "7.20", false}, {0, "5.00", false},
  };
  for (const auto& c : cases) {
    DeviceRecords s = WithVersions(QString::fromLatin1(c.software), QStringLiteral("3.00"));
    s.HasTwinInput = c.twin;
    EXPECT_EQ(CamWorkingModeNamesSlot(s), c.named) << c.twin << " " << c.software;
  }
}

}  // namespace
