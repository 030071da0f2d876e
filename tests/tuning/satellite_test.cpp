/*
 * Tests the satellite dialog's logic without a window. LoadSatelliteRecords fills both inputs'
 * records from a transponder plan at start-up, and SatellitePicker loads the same file into
 * 1-based satellite and transponder grid rows. Open builds a SatelliteForm from one input's
 * record, and cell picks change the grid and the form. Close ends the dialog without touching
 * state, and CommitSatellite writes the form and the picker's choice into the record's request
 * fields and indices. The tests follow that order: load, open, pick, close, commit.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "tuning_fixtures.h"

#include "tuning/satellitetuning.h"

namespace {

using namespace tuning;
using tuning_test::FreshState;
using tuning_test::PlanDir;

// Six satellites in list order (rows 1 to 6). "0282" has no name and "0420" has no section. "1801"
// counts 8 entries with key 7 missing, and its entries sit on the oscillator band edges, use a
// lower-case polarization or carry a symbol rate below the clamp range.
const QStringList kPlan = {
    "[List]", "0192=Vela", "0130=Orbis", "0282=", "1801=Edge", "3560=West", "0420=Nomad",
    "[0192]", "0=2", "1=10744,H,22000", "2=11362,H,22000",
    "[0130]", "0=3", "1=10719,V,27500", "2=11112,V,27500", "3=11747,H,27500",
    "[0282]", "0=1", "1=11000,V,27500",
    "[1801]", "0=8", "1=11700,V,27500", "2=11701,H,27500", "3=4200,H,27500", "4=4201,V,27500", "5=12000,v,27500",
    "6=11500,H,1000", "8=3900,V,6000",
    "[3560]", "0=1", "1=10972,V,27500",
};

class SatelliteTest : public ::testing::Test {
 protected:
  // Each test gets a fresh state, its own temporary folder and a new picker.
  AppState s = FreshState();
  PlanDir dir;
  SatellitePicker picker;

  void Load(const QStringList& lines = kPlan) { LoadPath(dir.write("transponder.ini", lines)); }
  // Start-up's part on the records, then the dialog's own loading.
  void LoadPath(const QString& path) {
    // The records are filled before the picker loads, matching start-up, which fills records
    // before the dialog loads.
    LoadSatelliteRecords(s, path);
    picker.Load(path, "eng", ".");
  }
};

// Satellite rows are 1-based, so saved index 4 is row 5 ("3560", West), while 74 names no row and
// leaves the name empty. The nameless "0282" shows as "-" and "None". Loading selects "0130" (row
// 2) and gives both inputs its three transponders plus the trailing empty element.
TEST_F(SatelliteTest, LoadingShowsEverySatelliteAndSelects0130) {
  s.Input[1].SatelliteIndex = 4;
  s.Input[0].SatelliteIndex = 74;  // the default names no row of this file
  Load();
  ASSERT_EQ(picker.SatelliteRows().size(), 6);
  EXPECT_EQ(picker.SatelliteRows()[0], (QStringList{"19.2\u00B0 E", "Vela"}));
  EXPECT_EQ(picker.SatelliteRows()[2], (QStringList{"-", "None"}));
  EXPECT_EQ(picker.SatelliteRows()[3], (QStringList{"179.9\u00B0 W", "Edge"}));
  EXPECT_EQ(picker.SatelliteRows()[4], (QStringList{"4.0\u00B0 W", "West"}));
  EXPECT_EQ(picker.SatelliteRow(), 2);
  EXPECT_EQ(picker.TransponderRows()[2], (QStringList{"11747", "H", "27500", ""}));
  for (const InputRecord& in : s.Input) {
    EXPECT_EQ(in.SatelliteKeys.size(), 6);
    EXPECT_EQ(in.TransponderEntries, (QStringList{"10719,V,27500", "11112,V,27500", "11747,H,27500", ""}));
  }
  EXPECT_EQ(s.Input[0].SatelliteName, "");
  EXPECT_EQ(s.Input[1].SatelliteName, "West");
  EXPECT_EQ(picker.MuxesLabel("eng"), "Muxes on Orbis");
}

// Without "0130" the grid rests on row 1 with no selection run, so the inputs get no list and the
// label reads None.
TEST_F(SatelliteTest, Without0130NothingIsSelectedAtLoadAndTheOpeningSelectsTheSavedRow) {
  Load({"[List]", "0192=Vela", "[0192]", "0=1", "1=10744,H,22000"});
  EXPECT_EQ(picker.SatelliteRow(), 1);
  EXPECT_FALSE(picker.SelectionRan());
  EXPECT_TRUE(s.Input[0].TransponderEntries.isEmpty());
  EXPECT_EQ(picker.MuxesLabel("eng"), "Muxes on None");
  // The saved row is the row the grid starts on: choosing it still selects
  // that satellite, so the label, the list and the name all follow it.
  s.Input[0].SatelliteIndex = 0;
  const SatelliteForm form = picker.Open(s, 0);
  EXPECT_TRUE(picker.SelectionRan());
  EXPECT_EQ(picker.MuxesLabel("eng"), "Muxes on Vela");
  EXPECT_EQ(picker.TransponderRows(), (QList<QStringList>{{"10744", "H", "22000", ""}}));
  CommitSatellite(s, 0, form, picker);
  EXPECT_EQ(s.Input[0].SatelliteName, "Vela");
}

// Row 1 is where the grid starts, yet a "0130" there is still selected at load; a saved index
// outside the file then leaves row 1 as it is.
TEST_F(SatelliteTest, A0130OnTheFirstRowIsSelectedAtLoad) {
  s.Input[0].SatelliteIndex = 74;  // no row of this file
  Load({"[List]", "0130=Orbis", "0192=Vela", "[0130]", "0=1", "1=10719,V,27500"});
  EXPECT_EQ(picker.SatelliteRow(), 1);
  EXPECT_TRUE(picker.SelectionRan());
  EXPECT_EQ(picker.MuxesLabel("eng"), "Muxes on Orbis");
  EXPECT_EQ(s.Input[0].TransponderEntries, (QStringList{"10719,V,27500", ""}));
  // Opening with a saved row the file lacks keeps it, label and all.
  picker.Open(s, 0);
  EXPECT_EQ(picker.SatelliteRow(), 1);
  EXPECT_EQ(picker.MuxesLabel("eng"), "Muxes on Orbis");
}

TEST_F(SatelliteTest, TransponderPicksSetOscillatorToneAndPower) {
  Load();
  s.SoftwareVersion = "7.20";
  s.Input[0].SatelliteIndex = 3;  // the edge satellite
  SatelliteForm form = picker.Open(s, 0);
  // Picks on "1801": above 11700 the oscillator becomes 10600 with the tone on, otherwise 9750 or,
  // up to 4200, 5150. 4201 is clamped up to 10700 on 9750. H gives power 1, V gives 0 and
  // lower-case v gives kNoLnbPower. A blank row leaves the previous pick in place.
  const struct {
    int row;
    const char* frequency;
    LnbOscillator oscillator;
    bool tone;
    int power;
    const char* symbolRate;
  } cases[] = {
      {2, "11701", LnbOscillator::Mhz10600, true, 1, "27500"},
      {1, "11700", LnbOscillator::Mhz9750, false, 0, "27500"},
      {3, "4200", LnbOscillator::Mhz5150, false, 1, "27500"},
      {4, "10700", LnbOscillator::Mhz9750, false, 0, "27500"},  // 4201 moved into the 9750 band
      {5, "12000", LnbOscillator::Mhz10600, true, kNoLnbPower, "27500"},  // lower-case v
      {6, "11500", LnbOscillator::Mhz9750, false, 1, "1000"},   // the rate is not clamped by a pick
      {7, "11500", LnbOscillator::Mhz9750, false, 1, "1000"},   // the blank row of key 7 changes nothing
      {8, "3900", LnbOscillator::Mhz5150, false, 0, "6000"},
  };
  form.Diseqc = 2;
  for (const auto& c : cases) {
    picker.SetTransponderCell(form, c.row, 0);
    EXPECT_EQ(form.FrequencyText, c.frequency) << c.row;
    EXPECT_EQ(form.Oscillator, c.oscillator) << c.row;
    EXPECT_EQ(form.Tone, c.tone) << c.row;
    EXPECT_EQ(form.LnbPower, c.power) << c.row;
    EXPECT_EQ(form.SymbolRateText, c.symbolRate) << c.row;
    EXPECT_EQ(form.Diseqc, 2) << c.row;  // a pick leaves the port alone
  }
  picker.SetTransponderCell(form, 6, 0);
  picker.Close();
  // The commit stores the last pick: row 6 becomes index 5, with its unclamped rate of 1000.
  CommitSatellite(s, 0, form, picker);
  EXPECT_EQ(s.Input[0].ReqSatSymbolRate, 1000);
  EXPECT_EQ(s.Input[0].ReqSatFrequency, 11500);
  EXPECT_EQ(s.Input[0].TransponderIndex, 5);
  EXPECT_EQ(s.Input[0].SatelliteName, "Edge");
}

// The 9750 band clamps to 10700 to 12750, 5150 to 3400 to 4200, and 10600 up to 12750. Empty text
// with no oscillator gives 10700, and a number too large for any integer saturates to 12750. The
// symbol rate clamps to 2000 to 45000.
TEST_F(SatelliteTest, FrequencyBoundsFollowTheOscillator) {
  const struct {
    const char* text;
    std::optional<LnbOscillator> oscillator;
    const char* out;
  } cases[] = {
      {"9000", LnbOscillator::Mhz9750, "10700"},   {"11000", LnbOscillator::Mhz5150, "4200"},
      {"3000", LnbOscillator::Mhz5150, "3400"},    {"13000", LnbOscillator::Mhz10600, "12750"},
      {"11000", LnbOscillator::Mhz10600, "11000"}, {"", std::nullopt, "10700"},
      {"99999999999999999999", LnbOscillator::Mhz9750, "12750"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampSatelliteFrequency(c.text, c.oscillator), c.out) << c.text;
  EXPECT_EQ(ClampSymbolRate("1000"), "2000");
  EXPECT_EQ(ClampSymbolRate("50000"), "45000");
  EXPECT_EQ(ClampSymbolRate("27500"), "27500");

  SatelliteForm form;
  form.FrequencyText = "11000";
  // Choosing an oscillator re-clamps the frequency text already in the form.
  SelectOscillator(form, LnbOscillator::Mhz5150);
  EXPECT_EQ(form.FrequencyText, "4200");
}

TEST_F(SatelliteTest, DiseqcPortFollowsTheSoftware) {
  Load();
  const struct {
    const char* software;
    uint8_t reportedTone;
    bool enabled;
    int shownPort;
    bool shownTone;
    int pickedPort;
    uint8_t committed;
  } cases[] = {
      {"6.15", 0x21, false, -1, true, 2, 1},   // no switch: the tone bit only
      {"6.16", 0x00, true, 0, false, 2, 0x21}, // port B and the tone: 33
      {"7.20", 49, true, 3, true, 3, 0x31},    // tone and port C
      {"7.20", 112, true, 0, false, 0, 1},     // port 7 shows OFF
  };
  // Before 6.16 the switch is disabled and the port shows -1. The committed value puts the port in
  // the high four bits and the tone in bit 0, so port 2 with the tone commits 0x21 and port 0
  // commits 1. The tone is forced on before each commit, and the port changes only where the
  // switch is enabled.
  for (const auto& c : cases) {
    s.SoftwareVersion = c.software;
    s.Input[0].SatTone = c.reportedTone;
    SatelliteForm form = picker.Open(s, 0);
    EXPECT_EQ(form.DiseqcEnabled, c.enabled) << c.software;
    EXPECT_EQ(form.Diseqc, c.shownPort) << c.software << " " << int(c.reportedTone);
    EXPECT_EQ(form.Tone, c.shownTone) << c.software;
    form.Tone = true;
    if (c.enabled) form.Diseqc = c.pickedPort;
    picker.Close();
    CommitSatellite(s, 0, form, picker);
    EXPECT_EQ(s.Input[0].ReqSatTone, c.committed) << c.software;
  }
}

// A zeroed record (after the link dropped) must not ask for 0 MHz.
TEST_F(SatelliteTest, OpeningAZeroedRecordClampsItsFrequency) {
  // The zeroed record's oscillator code 0 shows 9750, so frequency 0 is clamped to that band's
  // lowest value, 10700, and commits back as code 0.
  Load();
  s.Input[0].SatelliteIndex = 1;
  const SatelliteForm form = picker.Open(s, 0);
  EXPECT_EQ(form.FrequencyText, "10700");
  EXPECT_EQ(form.Oscillator, LnbOscillator::Mhz9750);
  EXPECT_EQ(form.LnbPower, 0);
  picker.Close();
  CommitSatellite(s, 0, form, picker);
  EXPECT_EQ(s.Input[0].ReqSatFrequency, 10700);
  EXPECT_EQ(s.Input[0].ReqSatOscillator, 0);
}

TEST_F(SatelliteTest, CodesNoOptionShowsSelectNothingAndGoBack) {
  Load();
  InputRecord& in = s.Input[0];
  in.SatelliteIndex = 1;
  in.SatFrequency = 11747;
  in.SatPolarization = 5;
  in.SatOscillator = 7;
  // Polarization 5 and oscillator 7 match no option, so the form shows power -1 and no oscillator,
  // leaves 11747 unclamped, and the commit keeps the raw codes.
  SatelliteForm form = picker.Open(s, 0);
  EXPECT_EQ(form.LnbPower, -1);
  EXPECT_EQ(form.Oscillator, std::nullopt);
  EXPECT_EQ(form.FrequencyText, "11747");
  picker.Close();
  CommitSatellite(s, 0, form, picker);
  EXPECT_EQ(in.ReqSatPolarization, 5);
  EXPECT_EQ(in.ReqSatOscillator, 7);
  // Picked, they take the option's code.
  form.LnbPower = 1;
  SelectOscillator(form, LnbOscillator::Mhz10600);
  CommitSatellite(s, 0, form, picker);
  EXPECT_EQ(in.ReqSatPolarization, 1);
  EXPECT_EQ(in.ReqSatOscillator, 1);
}

// Input 0's reported 11112 is entry 1 of "0130", so row 2 is chosen over its saved index 0. Input
// 1's 12345 is not in the list, so its own index 2 gives row 3. The oscillator follows the
// record's code 0 rather than the frequency.
TEST_F(SatelliteTest, OpeningSelectsTheReportedTransponderOrTheInputsOwnRow) {
  Load();
  s.Input[0].SatelliteIndex = 1;
  s.Input[0].SatFrequency = 11112;
  s.Input[0].TransponderIndex = 0;
  s.Input[1].SatelliteIndex = 1;
  s.Input[1].SatFrequency = 12345;
  s.Input[1].TransponderIndex = 2;
  picker.Open(s, 0);
  EXPECT_EQ(picker.TransponderRow(), 2);
  picker.Close();
  const SatelliteForm b = picker.Open(s, 1);
  EXPECT_EQ(picker.TransponderRow(), 3);
  EXPECT_EQ(b.FrequencyText, "12345");  // the reported value, not the pick's
  EXPECT_EQ(b.Oscillator, LnbOscillator::Mhz9750);
}

// "0420" has no section, so one dash row and a single null entry remain. Picking "3560" next fills
// the form from its first transponder, 10972 V.
TEST_F(SatelliteTest, ASatelliteWithoutSectionLeavesOneDashRow) {
  Load();
  SatelliteForm form = picker.Open(s, 0);
  picker.SetSatelliteCell(form, 6, 0);
  EXPECT_EQ(picker.TransponderRows(), (QList<QStringList>{{"-", "-", "-", ""}}));
  EXPECT_EQ(form.TransponderEntries, QStringList{QString()});
  EXPECT_EQ(picker.MuxesLabel("eng"), "Muxes on Nomad");
  // A satellite chosen while shown puts its first transponder into the fields.
  picker.SetSatelliteCell(form, 5, 0);
  EXPECT_EQ(form.FrequencyText, "10972");
  EXPECT_EQ(form.LnbPower, 0);
}

TEST_F(SatelliteTest, CancelChangesNothing) {
  Load();
  s.Input[0].SatelliteIndex = 1;
  const AppState before = s;
  SatelliteForm form = picker.Open(s, 0);
  picker.SetSatelliteCell(form, 4, 0);
  picker.SetTransponderCell(form, 2, 0);
  picker.Close();
  // Closing without a commit leaves the whole state equal to before.
  EXPECT_TRUE(s == before);
  // Tune stores the new choice for both inputs' lists and this input's rows.
  CommitSatellite(s, 0, form, picker);
  // The commit gives both inputs the list of "1801" (8 entries plus the trailing empty element).
  // Only input 0's satellite and transponder indices change, so input 1 keeps index 0.
  EXPECT_EQ(s.Input[0].SatelliteIndex, 3);
  EXPECT_EQ(s.Input[0].TransponderIndex, 1);
  EXPECT_EQ(s.Input[0].SatelliteName, "Edge");
  EXPECT_EQ(s.Input[1].TransponderEntries.size(), 9);
  EXPECT_EQ(s.Input[1].SatelliteIndex, 0);
}

// With no file the satellite grid is one dash row. The commit still writes the reported fields and
// resets both indices and the name.
TEST_F(SatelliteTest, NoPlanStillCommitsTheFields) {
  LoadPath(dir.path("none.ini"));
  EXPECT_EQ(picker.SatelliteRows(), (QList<QStringList>{{"-", "-"}}));
  EXPECT_EQ(picker.MuxesLabel("eng"), "Muxes on None");
  s.Input[0].SatFrequency = 11747;
  s.Input[0].SatOscillator = 1;
  s.Input[0].SatPolarization = 2;
  const SatelliteForm form = picker.Open(s, 0);
  EXPECT_EQ(form.LnbPower, kNoLnbPower);
  picker.Close();
  CommitSatellite(s, 0, form, picker);
  EXPECT_EQ(s.Input[0].ReqSatFrequency, 11747);
  EXPECT_EQ(s.Input[0].ReqSatPolarization, 2);
  EXPECT_EQ(s.Input[0].SatelliteIndex, 0);
  EXPECT_EQ(s.Input[0].TransponderIndex, 0);
  EXPECT_EQ(s.Input[0].SatelliteName, "");
}

}  // namespace

namespace {

using namespace tuning;

// A cancelled satellite change leaves the grid on that satellite while the
// inputs kept their list: an opening on that row shows the list it searches.
TEST_F(SatelliteTest, AfterACancelTheOpeningSearchesTheListItShows) {
  // Opening on saved index 4 moves the grid to "3560", and the cancel leaves the inputs holding
  // the list of "0130". Reopening searches the list of "3560" that the grid shows: 10972 is found
  // at row 1, overriding the saved index 2.
  Load();  // both inputs hold the transponders of "0130"
  s.Input[0].SatelliteIndex = 4;  // "3560"
  s.Input[0].SatFrequency = 10972;
  s.Input[0].TransponderIndex = 0;
  picker.Open(s, 0);
  picker.Close();  // Cancel
  ASSERT_EQ(s.Input[0].TransponderEntries.size(), 4);
  s.Input[0].TransponderIndex = 2;
  const SatelliteForm form = picker.Open(s, 0);
  EXPECT_EQ(picker.TransponderRow(), 1);
  EXPECT_EQ(form.TransponderEntries, (QStringList{"10972,V,27500", ""}));
}

}  // namespace
