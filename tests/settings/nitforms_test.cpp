// The NIT override and generator editors and the NIT command: what each
// showing loads, the boxes' rules, what Change writes and the SETNIT lines.
#include "settings_test_support.h"

#include "settings/nitforms.h"

namespace {
using namespace settings;

// Fixture: a 6.50 unit with one SAT input. twoInputs switches to a twin-input unit, which puts the
// channel number first on SETNIT lines.
class NitForms : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    s.SoftwareVersion = "6.50";
    s.InputType = {"SAT", "NONE"};
  }
  void twoInputs() {
    s.HasTwinInput = kTrue;
    s.InputType = {"SAT", "SAT"};
  }
};

// Only remultiplexer mode honours the tab; multiplexer mode and an empty mode send to channel 0.
// Versions 7.20 and 8.00 use the generator, while 7.19 and 6.12 use the override.
TEST_F(NitForms, CommandPicksChannelAndDialog) {
  const struct {
    const char* mode;
    int tab;
    int channel;
  } cases[] = {{"REMULTIPLEXER", 0, 0}, {"REMULTIPLEXER", 1, 1}, {"MULTIPLEXER", 1, 0}, {"", 1, 0}};
  for (const auto& c : cases) {
    s.WorkingMode = c.mode;
    EXPECT_EQ(NitChannel(s, c.tab), c.channel) << c.mode << c.tab;
  }
  const struct {
    const char* version;
    bool generator;
  } versions[] = {{"7.19", false}, {"7.20", true}, {"8.00", true}, {"6.12", false}};
  for (const auto& v : versions) {
    s.SoftwareVersion = v.version;
    EXPECT_EQ(UsesNitGenerator(s), v.generator) << v.version;
  }
}

// Change raises SETNIT in place of a pending read; Cancel lowers SETNIT and
// leaves a read already asked for.
TEST_F(NitForms, FinishingTheCommand) {
  s.RequestGetNit = {kTrue, kTrue};
  s.RequestSetNit = {kFalse, kTrue};
  // A true third argument is the Cancel path: channel 1's SETNIT drops, both pending reads stay,
  // and no status text is returned.
  EXPECT_EQ(FinishNitCommand(s, 1, true), std::nullopt);
  EXPECT_EQ(s.RequestGetNit, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.RequestSetNit, (ChannelFlag{kFalse, kFalse}));

  // False is the Change path: channel 0's read gives way to its SETNIT and the status text comes
  // back. Channel 1 keeps the flags the first call left.
  EXPECT_EQ(FinishNitCommand(s, 0, false), std::optional<QString>("Setup NIT for output channel ..."));
  EXPECT_EQ(s.RequestGetNit, (ChannelFlag{kFalse, kTrue}));
  EXPECT_EQ(s.RequestSetNit, (ChannelFlag{kTrue, kFalse}));
}

// 6.12 and below use 2010 twips, and 6.13 and above use 2745, which is 735 more.
TEST_F(NitForms, OverrideHeightByVersion) {
  const struct {
    const char* version;
    int height;
  } cases[] = {{"6.12", 2010}, {"6.00", 2010}, {"6.13", 2745}, {"7.10", 2745}};
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    EXPECT_EQ(NitHeightTwips(s), c.height) << c.version;
  }
}

// A first opening passes an empty previous form. State 1 shows the id in an enabled box, and state
// 0 shows the bypass ticked.
TEST_F(NitForms, FirstOpeningWithBypassedAndSetIds) {
  NitRecord& r = s.Nit[0];
  r.NetworkIdState = 1;
  r.NetworkId = 12289;
  r.TransportIdState = 0;
  r.TransportId = 77;
  r.NetworkName = "Net";
  const NitForm f = LoadNit(s, 0, NitForm{});
  EXPECT_FALSE(f.network.bypassTicked);
  EXPECT_EQ(f.network.state, 1);
  EXPECT_EQ(f.network.id, 12289);
  EXPECT_EQ(f.network.boxText, "12289");
  EXPECT_TRUE(f.network.boxEnabled);
  EXPECT_FALSE(f.network.boxGrey);
  // The transport box was ticked from the start: nothing toggles, the box is
  // emptied and greyed.
  EXPECT_TRUE(f.transport.bypassTicked);
  EXPECT_TRUE(f.transport.bypassEnabled);
  EXPECT_EQ(f.transport.boxText, "");
  EXPECT_FALSE(f.transport.boxEnabled);
  EXPECT_TRUE(f.transport.boxGrey);
  EXPECT_EQ(f.name, "Net");
}

// Here the previous form had the box unticked, so reading state 0 turns it ticked, runs the
// toggle, and drops id 500 to 0.
TEST_F(NitForms, ABypassBoxThatChangesRunsTheToggle) {
  NitForm previous;
  previous.network.bypassTicked = false;
  s.Nit[0].NetworkIdState = 0;
  s.Nit[0].NetworkId = 500;
  const NitForm f = LoadNit(s, 0, previous);
  EXPECT_TRUE(f.network.bypassTicked);
  EXPECT_EQ(f.network.state, 0);
  EXPECT_EQ(f.network.id, 0);
}

// In hotel mode both rows open as set, with their bypass boxes locked. Commit sends state 1 for
// both, even after the form's network state is forced to 0.
TEST_F(NitForms, HotelForcesBothIdsSet) {
  s.HotelMode = kTrue;
  s.Nit[0] = {};
  s.Nit[0].NetworkId = 100;
  s.Nit[0].TransportId = 200;
  NitForm f = LoadNit(s, 0, NitForm{});
  for (const NitIdRow* row : {&f.network, &f.transport}) {
    EXPECT_FALSE(row->bypassTicked);
    EXPECT_FALSE(row->bypassEnabled);
    EXPECT_TRUE(row->boxEnabled);
    EXPECT_FALSE(row->boxGrey);
  }
  EXPECT_EQ(f.network.boxText, "100");
  EXPECT_EQ(f.transport.boxText, "200");
  // Even a state the boxes did not change is sent as set.
  f.network.state = 0;
  CommitNit(s, 0, f);
  EXPECT_EQ(s.Nit[0].ReqNetworkIdState, 1);
  EXPECT_EQ(s.Nit[0].ReqTransportIdState, 1);
  EXPECT_EQ(s.Nit[0].ReqNetworkId, 100);
  EXPECT_EQ(s.Nit[0].ReqTransportId, 200);
}

// Ticking clears the state, id and text and disables the box. Unticking sets state 1 and shows
// "0"; it does not bring back the old 4242.
TEST_F(NitForms, BypassTickEmptiesAndUntickShowsZero) {
  NitIdRow row;
  row.bypassTicked = false;
  row.state = 1;
  row.id = 4242;
  NitBypassToggle(row, true);
  EXPECT_EQ(row.state, 0);
  EXPECT_EQ(row.id, 0);
  EXPECT_EQ(row.boxText, "");
  EXPECT_FALSE(row.boxEnabled);
  NitBypassToggle(row, false);
  EXPECT_EQ(row.state, 1);
  EXPECT_EQ(row.boxText, "0");
  EXPECT_TRUE(row.boxEnabled);
}

// Leaving an id box keeps only digits and caps the value at 65535. Typed leading zeros stay in the
// text while the value becomes 42. An empty box falls back to the row's working id.
TEST_F(NitForms, IdBoxLeavingTheFocus) {
  const struct {
    const char* typed;
    int32_t working;  // before
    const char* text;
    int32_t value;
  } cases[] = {
      {"99999", 5, "65535", 65535},
      {"65535", 5, "65535", 65535},
      {"0", 5, "0", 0},
      {"00042", 5, "00042", 42},
      {"", 321, "321", 321},                      // empty: the working value again
      {"123456789012345678901234", 5, "65535", 65535},  // pasted, far beyond 32 bits
      {"1a2", 5, "12", 12},                       // pasted: only the digits count
  };
  for (const auto& c : cases) {
    NitIdRow row;
    row.id = c.working;
    NitIdLeave(row, c.typed);
    EXPECT_EQ(row.boxText, c.text) << c.typed;
    EXPECT_EQ(row.id, c.value) << c.typed;
  }
  EXPECT_EQ(NitNameLeave("  My Net  "), "My Net");
  // The generator's number boxes hold to the same range.
  EXPECT_EQ(NitValueLeave("99999", 40), (ClampedNumber{"65535", 65535}));
  EXPECT_EQ(NitValueLeave("", 40), (ClampedNumber{"40", 40}));
}

// Cancel leaves the record alone and returns a cleared form, so the edited id 700 and the name do
// not reach the next opening.
TEST_F(NitForms, CancelWritesNothingAndForgetsTheEdit) {
  NitForm f = LoadNit(s, 0, NitForm{});
  NitBypassToggle(f.network, false);
  NitIdLeave(f.network, "700");
  f.name = "Edited";
  const NitRecord before = s.Nit[0];
  f = CancelNit(f);
  EXPECT_EQ(s.Nit[0], before);
  EXPECT_EQ(f.network.id, 0);
  EXPECT_EQ(f.network.state, 0);
  EXPECT_EQ(f.name, "");
}

// The override's lines: four values at 6.12 and below, the name above, and
// the channel first on a two-input unit.
TEST_F(NitForms, OverrideLinesByVersion) {
  // The form sets network state 1 with id 12289 and leaves transport at state 0 with id 0; the
  // name is trimmed to "Hotel Net".
  twoInputs();
  NitForm f;
  NitBypassToggle(f.network, false);
  NitIdLeave(f.network, "12289");
  f.name = NitNameLeave(" Hotel Net ");
  const struct {
    const char* version;
    const char* line;
  } cases[] = {{"6.12", "SETNIT 1, 1, 12289, 0, 0"}, {"6.50", "SETNIT 1, 1, 12289, 0, 0, Hotel Net"}};
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    CommitNit(s, 1, f);
    // After channel 1 the values run network state, network id, transport state, transport id, and
    // at 6.50 the name as well.
    EXPECT_EQ(Bytes(lines::SetNit(s, 1)), QByteArray(c.line)) << c.version;
  }
  // Channel A is untouched.
  EXPECT_EQ(s.Nit[0], NitRecord{});
}

// Channel 0 gets the serial modulo 32767, and channel 1 twice that: 40000 gives 7233 and 14466,
// and 32767 gives 0. A serial that is empty or not all digits gives 0 on both channels.
TEST_F(NitForms, DefaultTransportStreamIds) {
  const struct {
    const char* serial;
    int32_t a, b;
  } cases[] = {
      {"12345", 12345, 24690},
      {"40000", 7233, 14466},
      {"32767", 0, 0},
      {"32766", 32766, 65532},
      {"0", 0, 0},
      // Any length: 10^20 mod 32767.
      {"100000000000000000000", 7527, 15054},
      {"", 0, 0},
      {"SIM00002", 0, 0},
      {"12 34", 0, 0},
      {"-5", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultTransportStreamId(c.serial, 0), c.a) << c.serial;
    EXPECT_EQ(DefaultTransportStreamId(c.serial, 1), c.b) << c.serial;
  }
}

// Seven presets in a fixed order; each value triple is original network id, network id and private
// data, and Custom has no values.
TEST_F(NitForms, PresetTable) {
  const auto& p = NitPresets();
  ASSERT_EQ(p.size(), 7u);
  QStringList names;
  for (const auto& e : p) names << e.name;
  EXPECT_EQ(names, QStringList({"Italy", "France", "Germany", "UK", "Australia", "Fransat", "Custom"}));
  EXPECT_EQ(p[3].values, (std::array<int32_t, 3>{9018, 12290, 9018}));
  EXPECT_EQ(p[4].values, (std::array<int32_t, 3>{8228, 8228, 9018}));
  EXPECT_EQ(p[5].values, (std::array<int32_t, 3>{8242, 8242, 40}));
  EXPECT_FALSE(p[6].values.has_value());
}

// The generator opens on the preset whose three values equal the unit's, and locks that preset's
// boxes. The transport id stays the unit's 999, not the serial default.
TEST_F(NitForms, GeneratorOpeningMatchesAPreset) {
  s.DeviceSerial = "12345";
  NitGeneratorRecord& r = s.NitGenerator[1];
  r.OriginalNetworkId = 9018;
  r.NetworkId = 12290;
  r.PrivateData = 9018;
  r.TransportId = 999;
  r.NetworkName = "Unit";
  NitGeneratorForm f = LoadNitGenerator(s, 1);
  EXPECT_EQ(f.preset, 3);  // UK
  EXPECT_TRUE(f.presetBoxesLocked);
  EXPECT_EQ(f.TransportId, 999);  // the unit's own, not the default
  EXPECT_EQ(f.NetworkName, "Unit");

  r.PrivateData = 40;
  f = LoadNitGenerator(s, 1);
  // With private data 40, the values 9018 and 12290 match no preset, so the form opens on Custom
  // with its boxes unlocked.
  EXPECT_EQ(f.preset, kPresetCustom);
  EXPECT_FALSE(f.presetBoxesLocked);
  EXPECT_EQ(f.PrivateData, 40);

  // A serial that is no number does not upset the match.
  s.DeviceSerial = "SIM00002";
  r.PrivateData = 9018;
  f = LoadNitGenerator(s, 1);
  EXPECT_EQ(f.preset, 3);
  EXPECT_EQ(f.TransportId, 999);
}

// Choosing a preset overwrites the three values and replaces the typed transport id with the
// serial default (40000 gives 7233), but keeps the name.
TEST_F(NitForms, GeneratorPresetsAndDefault) {
  s.DeviceSerial = "40000";
  NitGeneratorForm f = LoadNitGenerator(s, 0);
  f.TransportId = 555;  // typed
  f.NetworkName = "Kept";
  ChooseNitPreset(f, 1, s, 0);  // France
  EXPECT_EQ(f.OriginalNetworkId, 8442);
  EXPECT_EQ(f.NetworkId, 8442);
  EXPECT_EQ(f.PrivateData, 40);
  EXPECT_EQ(f.TransportId, 7233);
  EXPECT_EQ(f.NetworkName, "Kept");
  EXPECT_TRUE(f.presetBoxesLocked);

  f.TransportId = 556;
  // Custom unlocks the boxes and keeps every value, including the typed 556.
  ChooseNitPreset(f, kPresetCustom, s, 0);
  EXPECT_FALSE(f.presetBoxesLocked);
  EXPECT_EQ(f.preset, kPresetCustom);
  EXPECT_EQ(f.OriginalNetworkId, 8442);
  EXPECT_EQ(f.TransportId, 556);

  // Defaults pick Italy, channel B's transport id 14466 (twice 7233) and a default name ending in
  // the channel letter.
  NitGeneratorDefaults(f, s, 1);
  EXPECT_EQ(f.preset, kPresetItaly);
  EXPECT_EQ(f.OriginalNetworkId, 8572);
  EXPECT_EQ(f.NetworkId, 12289);
  EXPECT_EQ(f.PrivateData, 40);
  EXPECT_EQ(f.TransportId, 14466);
  EXPECT_EQ(f.NetworkName, "Vavarazadovira - Ch. B");
  EXPECT_EQ(DefaultNetworkName(0), "Vavarazadovira - Ch. A");
}

// At 7.20 the generator line runs original network id, transport id (12345, the serial default for
// channel 0), network id, private data and name.
TEST_F(NitForms, GeneratorLinesWithAndWithoutChannel) {
  s.SoftwareVersion = "7.20";
  s.DeviceSerial = "12345";
  NitGeneratorForm f;
  NitGeneratorDefaults(f, s, 0);
  CommitNitGenerator(s, 0, f);
  EXPECT_EQ(Bytes(lines::SetNit(s, 0)), QByteArray("SETNIT 8572, 12345, 12289, 40, Vavarazadovira - Ch. A"));
  // Switching to two inputs after Commit changes only the built line, which gains channel 0 first.
  twoInputs();
  EXPECT_EQ(Bytes(lines::SetNit(s, 0)), QByteArray("SETNIT 0, 8572, 12345, 12289, 40, Vavarazadovira - Ch. A"));
  // Cancel: nothing written, and the next opening shows the unit's values.
  const NitGeneratorRecord before = s.NitGenerator[1];
  f = CancelNitGenerator(f);
  EXPECT_EQ(f.OriginalNetworkId, 0);
  EXPECT_EQ(f.NetworkName, "");
  EXPECT_EQ(s.NitGenerator[1], before);
}

// Captions come from the English text and, in German, from the language table by number.
TEST_F(NitForms, Captions) {
  EXPECT_EQ(CaptionOf(NitCaptions("eng"), "frmNIT"), "NIT output channel configuration");
  EXPECT_EQ(CaptionOf(NitGeneratorCaptions("deu"), "cmdChange"), GetLangString("deu", 93));
}

}  // namespace
