#include <gtest/gtest.h>

#include "qtprinters.h"
#include "tuning_fixtures.h"

#include "tuning/planpicker.h"
#include "tuning/terrestrialtuning.h"

namespace {

using namespace tuning;
using tuning_test::FreshState;
using tuning_test::PlanDir;

// A plan with "0146" second, and a region of eight channels for the clamp of
// a saved channel index.
const QStringList kPlan = {
    "[List]", "0010=Alpha", "0146=Northern", "0999=Edges", "0500=", "0600=Hill",
    "[0010]", "0=2", "1=A21,474.000,0,0,2", "2=A29,538.000,0,0,1",
    "[0146]", "0=8", "1=C21,474.000,0,0,2", "2=C22,482.000,0,0,1", "3=C23,490.000,0,0,0", "4=C24,498.000,0,0,2",
    "5=C25,506.000,0,0,2", "6=C26,514.000,0,0,2", "7=C27,522.000,0,0,2", "8=C28,530.000,0,0,2",
    "[0999]", "0=6", "1=Edge One,474,0,0,1", "2=Edge Two,474.000,0,0,0", "3=Edge Three,474.001,0,0,2",
    "4=Edge Band,530.000,0,0,9", "6=Edge Six,546.000,0,0,2",
    "[0500]", "0=1", "1=Z1,490.000,0,0,2",
};

class PickerTest : public ::testing::Test {
 protected:
  AppState s = FreshState();
  PlanDir dir;
  PlanPicker picker;

  QString Plan(const QStringList& lines = kPlan) { return dir.write("terrestrial.ini", lines); }
  void Load(PlanUser user, const QStringList& lines = kPlan) { LoadPath(user, Plan(lines)); }
  // Start-up's part on the records, then the dialog's own loading.
  void LoadPath(PlanUser user, const QString& path) {
    LoadPlanChoice(s, user, path);
    picker.Load(path, "eng", ".");
  }
};

TEST_F(PickerTest, LoadingPreselectsTheRegion0146ForChannelA) {
  s.Input[0].DttChannelIndex = 8;  // the default, one past the last of eight rows
  Load(PlanUser::TerrestrialInput);
  EXPECT_EQ(picker.RegionRows().size(), 5);
  EXPECT_EQ(picker.RegionRows()[1], (QStringList{"0146", "Northern"}));
  EXPECT_EQ(picker.RegionRows()[3], (QStringList{"-", "None"}));
  EXPECT_EQ(picker.RegionRow(), 2);
  EXPECT_EQ(picker.ChannelRows().size(), 8);
  EXPECT_EQ(picker.ChannelRows()[1], (QStringList{"C22", "482.000", "7 MHz"}));
  for (const InputRecord& in : s.Input) {
    EXPECT_EQ(in.DttRegionKeys, (QStringList{"0010", "0146", "0999", "0500", "0600"}));
    EXPECT_EQ(in.DttChannelEntries.size(), 9);  // both inputs share the list
    EXPECT_EQ(in.DttChannelEntries.back(), "");
  }
  // The saved index named no row: it becomes 0 and row 1 names the channel.
  EXPECT_EQ(s.Input[0].DttChannelIndex, 0);
  EXPECT_EQ(s.Input[0].DttChannelName, "C21");
  EXPECT_EQ(s.Input[1].DttChannelIndex, 0);  // the default of a fresh record
  EXPECT_EQ(picker.ChannelLabel(ReadChoice(s, PlanUser::TerrestrialInput, 0), "eng"), "Channel on Northern");
}

TEST_F(PickerTest, TheDvbtOutputLoadsOnlyOutputA) {
  Load(PlanUser::DvbtOutput);
  EXPECT_EQ(s.Output[0].DvbtChannelEntries.size(), 9);
  EXPECT_TRUE(s.Output[1].DvbtChannelEntries.isEmpty());
  EXPECT_EQ(s.Output[1].DvbtRegionKeys.size(), 5);
  EXPECT_TRUE(s.Input[0].DttChannelEntries.isEmpty());
}

TEST_F(PickerTest, AFirst0146IsAlreadyCurrentSoNoChannelsAreShown) {
  Load(PlanUser::TerrestrialInput, {"[List]", "0146=Northern", "0010=Alpha", "[0146]", "0=1", "1=C21,474.000,0,0,2"});
  EXPECT_EQ(picker.RegionRow(), 1);
  EXPECT_EQ(picker.ChannelRows(), (QList<QStringList>{{"", "", ""}}));
  EXPECT_TRUE(s.Input[0].DttChannelEntries.isEmpty());
}

TEST_F(PickerTest, NoPlanShowsPlaceholdersAndTheDialogWorksOnTypedValues) {
  LoadPath(PlanUser::TerrestrialInput, dir.path("missing.ini"));
  EXPECT_EQ(picker.RegionRows(), (QList<QStringList>{{"-", "-"}}));
  EXPECT_EQ(picker.ChannelRows(), (QList<QStringList>{{"-", "-", "-"}}));
  s.Input[0].DttFrequency = 474.0f;
  s.Input[0].DttRegionIndex = 3;
  TerrestrialInputForm form = OpenTerrestrialInput(s, 0, picker, ".");
  EXPECT_EQ(form.FrequencyText, "474.000");
  EXPECT_EQ(picker.ChannelLabel(form.Plan, "eng"), "Channel on None");
  form.FrequencyText = "500.000";
  CommitTerrestrialInput(s, 0, form, picker, ".");
  EXPECT_EQ(s.Input[0].ReqDttFrequency, 500.0f);
  EXPECT_EQ(s.Input[0].DttRegionIndex, 0);
  EXPECT_EQ(s.Input[0].DttChannelName, "");
}

TEST_F(PickerTest, OpeningFindsTheFirstEntryOfTheFrequency) {
  Load(PlanUser::TerrestrialInput);
  s.Input[1].DttRegionIndex = 2;  // "0999"
  s.Input[1].DttChannelIndex = 4;
  const struct {
    float mhz;
    int row;
    const char* name;
  } cases[] = {
      {474.0f, 1, "Edge One"},     // 474 and 474.000 both match: the first wins
      {474.001f, 3, "Edge Three"},
      {546.0f, 6, "Edge Six"},     // found although key 5 is missing
      {600.0f, 5, "Edge One"},     // no match: the saved index, a blank row that names nothing
  };
  for (const auto& c : cases) {
    s.Input[1].DttFrequency = c.mhz;
    const TerrestrialInputForm form = OpenTerrestrialInput(s, 1, picker, ".");
    EXPECT_EQ(picker.RegionRow(), 3) << c.mhz;
    EXPECT_EQ(picker.ChannelRow(), c.row) << c.mhz;
    EXPECT_EQ(form.Plan.ChannelName, c.name) << c.mhz;
    picker.Close();
  }
  EXPECT_EQ(picker.ChannelRows()[4], (QStringList{"", "", ""}));
}

TEST_F(PickerTest, APickSetsBandAndFrequencyAndARowWithoutANumberNothing) {
  Load(PlanUser::TerrestrialInput);
  s.Input[0].DttRegionIndex = 2;
  s.Input[0].DttFrequency = 999.0f;
  s.Input[0].DttBand = 3;
  TerrestrialInputForm form = OpenTerrestrialInput(s, 0, picker, ".");
  ASSERT_EQ(form.Band, 3);
  const struct {
    int row;
    const char* frequency;
    int band;
    const char* name;
  } cases[] = {
      {2, "474.000", 2, "Edge Two"},    // band code 0: 6 MHz
      {1, "474.000", 1, "Edge One"},    // band code 1: 7 MHz
      {4, "530.000", 0, "Edge Band"},   // band code 9: N.D., 8 MHz
      {5, "530.000", 0, "Edge Band"},   // the blank row of key 5 changes nothing
      {3, "474.001", 0, "Edge Three"},
  };
  for (const auto& c : cases) {
    ApplyPick(form, picker.SetChannelCell(form.Plan, c.row, 0));
    EXPECT_EQ(form.FrequencyText, c.frequency) << c.row;
    EXPECT_EQ(form.Band, c.band) << c.row;
    EXPECT_EQ(form.Plan.ChannelName, c.name) << c.row;
  }
  // Clicking the current row applies it again.
  form.FrequencyText = "600.000";
  ApplyPick(form, picker.ClickChannel(form.Plan));
  EXPECT_EQ(form.FrequencyText, "474.001");
}

TEST_F(PickerTest, ARegionChosenWhileShownPutsItsFirstChannelIntoTheFields) {
  Load(PlanUser::TerrestrialInput);
  s.Input[0].DttFrequency = 490.0f;
  TerrestrialInputForm form = OpenTerrestrialInput(s, 0, picker, ".");
  EXPECT_EQ(picker.RegionRow(), 1);
  ApplyPick(form, picker.SetRegionCell(form.Plan, 2, 0));
  EXPECT_EQ(form.FrequencyText, "474.000");
  EXPECT_EQ(form.Band, 0);
  EXPECT_EQ(picker.ChannelLabel(form.Plan, "eng"), "Channel on Northern");
  // The other column of the same region reloads it.
  ApplyPick(form, picker.SetChannelCell(form.Plan, 3, 0));
  EXPECT_EQ(form.FrequencyText, "490.000");
  ApplyPick(form, picker.SetRegionCell(form.Plan, 2, 1));
  EXPECT_EQ(form.FrequencyText, "474.000");
  EXPECT_EQ(picker.ChannelRow(), 1);
  // The same cell again runs nothing.
  EXPECT_FALSE(picker.SetRegionCell(form.Plan, 2, 1));
  // A region without a name: "-" and None, its label ends in a blank.
  ApplyPick(form, picker.SetRegionCell(form.Plan, 4, 0));
  EXPECT_EQ(picker.ChannelLabel(form.Plan, "eng"), "Channel on ");
  EXPECT_EQ(form.FrequencyText, "490.000");
  // A region without a section: the "-" row, which picks nothing.
  ApplyPick(form, picker.SetRegionCell(form.Plan, 5, 0));
  EXPECT_EQ(picker.ChannelRows(), (QList<QStringList>{{"-", "-", "-"}}));
  EXPECT_EQ(form.Plan.ChannelEntries, QStringList{QString()});
  EXPECT_EQ(form.FrequencyText, "490.000");
  EXPECT_EQ(form.Plan.ChannelName, "");
}

TEST_F(PickerTest, TuneStoresThePickAndBothInputsTakeTheRegionsList) {
  Load(PlanUser::TerrestrialInput);
  TerrestrialInputForm form = OpenTerrestrialInput(s, 1, picker, ".");
  ApplyPick(form, picker.SetRegionCell(form.Plan, 1, 0));
  ApplyPick(form, picker.SetChannelCell(form.Plan, 2, 0));
  picker.Close();
  CommitTerrestrialInput(s, 1, form, picker, ".");
  EXPECT_EQ(s.Input[1].ReqDttFrequency, 538.0f);
  EXPECT_EQ(s.Input[1].ReqDttBand, 1);
  EXPECT_EQ(s.Input[1].DttRegionIndex, 0);
  EXPECT_EQ(s.Input[1].DttChannelIndex, 1);
  EXPECT_EQ(s.Input[1].DttChannelName, "A29");
  EXPECT_EQ(s.Input[0].DttChannelEntries, s.Input[1].DttChannelEntries);
  EXPECT_EQ(s.Input[0].DttChannelEntries.size(), 3);
  EXPECT_EQ(s.Input[0].DttRegionIndex, 0);  // the other input keeps its own rows
}

TEST_F(PickerTest, TuneWithoutChangesStoresTheReportedValues) {
  Load(PlanUser::TerrestrialInput);
  s.Input[0].DttRegionIndex = 1;
  s.Input[0].DttFrequency = 498.0f;
  s.Input[0].DttBand = 2;
  const TerrestrialInputForm form = OpenTerrestrialInput(s, 0, picker, ",");
  EXPECT_EQ(form.FrequencyText, "498,000");
  picker.Close();
  CommitTerrestrialInput(s, 0, form, picker, ",");
  EXPECT_EQ(s.Input[0].ReqDttFrequency, 498.0f);
  EXPECT_EQ(s.Input[0].ReqDttBand, 2);
  EXPECT_EQ(s.Input[0].DttChannelIndex, 3);
  EXPECT_EQ(s.Input[0].DttChannelName, "C24");
}

// Cancel commits nothing: whatever the showing picked, the records are as
// they were at opening, the other input's list included.
TEST_F(PickerTest, CancelChangesNothing) {
  Load(PlanUser::TerrestrialInput);
  s.Input[0].ReqDttFrequency = 490.0f;
  const AppState before = s;
  TerrestrialInputForm form = OpenTerrestrialInput(s, 0, picker, ".");
  ApplyPick(form, picker.SetRegionCell(form.Plan, 3, 0));
  ApplyPick(form, picker.SetChannelCell(form.Plan, 6, 0));
  picker.Close();
  EXPECT_TRUE(s == before);
  // The next opening selects the saved region again.
  OpenTerrestrialInput(s, 0, picker, ".");
  EXPECT_EQ(picker.RegionRow(), 1);
}

TEST_F(PickerTest, AnOutputWhoseListWasNeverLoadedOpensOnRowOne) {
  Load(PlanUser::DvbtOutput);
  s.Output[1].DvbtRegionIndex = 1;  // the region already shown for output A
  s.Output[1].DvbtChannelIndex = 5;
  s.Output[1].DvbtFrequency = 498.0f;
  const DvbtOutputForm form = OpenDvbtOutput(s, 1, picker, ".");
  EXPECT_EQ(picker.ChannelRow(), 1);
  picker.Close();
  CommitDvbtOutput(s, 1, form, picker, ".");
  EXPECT_EQ(s.Output[1].DvbtChannelName, "");
  EXPECT_TRUE(s.Output[1].DvbtChannelEntries.isEmpty());
  EXPECT_EQ(s.Output[1].DvbtChannelIndex, 0);
}

TEST_F(PickerTest, TheCableOutputStartsOnTheFirstRegionEachRun) {
  Load(PlanUser::DvbcOutput);
  EXPECT_EQ(s.Output[0].DvbcChannelName, "C21");  // "0146" at load, for output A
  PlanChoice choice = ReadChoice(s, PlanUser::DvbcOutput, 0);
  picker.Open(choice, 538.0f);
  EXPECT_EQ(picker.RegionRow(), 1);
  EXPECT_EQ(picker.ChannelRow(), 2);
  EXPECT_EQ(choice.ChannelName, "A29");
  EXPECT_TRUE(choice.ChannelEntriesChanged);
  EXPECT_TRUE(s.Output[1].DvbcChannelEntries.isEmpty());
}

}  // namespace

namespace {

using namespace tuning;

// A cancelled showing leaves the grid on the region it loaded while the
// record kept the list it had: the next opening shows that region's list
// again before it searches, so the row it selects is a row of the list shown.
TEST_F(PickerTest, AfterACancelTheOpeningSearchesTheListItShows) {
  Load(PlanUser::TerrestrialInput);  // both inputs hold the list of "0146"
  s.Input[0].DttRegionIndex = 2;     // "0999"
  s.Input[0].DttChannelIndex = 1;
  s.Input[0].DttFrequency = 474.001f;
  OpenTerrestrialInput(s, 0, picker, ".");
  EXPECT_EQ(picker.ChannelRow(), 3);
  picker.Close();  // Cancel
  ASSERT_EQ(s.Input[0].DttChannelEntries.size(), 9);
  const TerrestrialInputForm form = OpenTerrestrialInput(s, 0, picker, ".");
  EXPECT_EQ(picker.RegionRow(), 3);
  EXPECT_EQ(picker.ChannelRows().size(), 6);
  EXPECT_EQ(picker.ChannelRow(), 3);
  EXPECT_EQ(form.Plan.ChannelName, "Edge Three");
  EXPECT_EQ(form.Plan.ChannelEntries.size(), 7);
}

}  // namespace
