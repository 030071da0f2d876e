// Start-up's reading of the channel plans into the records, as a table of
// plan files: what each of the four plan dialogs' loading puts into the input
// and output records, and that it touches nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <optional>
#include <vector>

#include "qtprinters.h"
#include "tuning_fixtures.h"

#include "app/platform.h"
#include "tuning/planfiles.h"
#include "tuning/planrecords.h"

namespace {

using tuning_test::FreshState;
using tuning_test::PlanDir;

const QString kKept = QStringLiteral("kept");

// The settings as config.ini left them before start-up loads the windows.
AppState Saved() {
  AppState s = FreshState();
  s.Input[0].SatelliteIndex = 3;
  s.Input[1].SatelliteIndex = 7;  // names no satellite of these plans
  s.Input[0].DttChannelIndex = 8;  // one past the channels of "0146"
  s.Input[1].DttChannelIndex = 2;
  s.Output[0].DvbtChannelIndex = 1;
  s.Output[0].DvbcChannelIndex = 2;
  s.Output[1].DvbtChannelIndex = 5;
  s.Output[1].DvbcChannelIndex = 5;
  for (InputRecord& in : s.Input) in.SatelliteName = in.DttChannelName = kKept;
  for (OutputRecord& out : s.Output) out.DvbtChannelName = out.DvbcChannelName = kKept;
  return s;
}

// What the loading gives the records; channel 0's terrestrial fields the same
// for the three users, since they read one file.
struct Want {
  QStringList satelliteKeys;
  QStringList transponders;  // both inputs
  QString satelliteNames[2];
  QStringList regionKeys;    // both records of every user
  QStringList channels;      // both inputs; output A of DVB-T and of DVB-C
  int16_t dttIndex, dvbtIndex, dvbcIndex;  // channel A's saved channel index
  QString dttName, dvbtName, dvbcName;     // channel A's channel name
};

struct Case {
  const char* name;
  std::optional<QStringList> transponder;  // nullopt: no file
  std::optional<QStringList> terrestrial;
  Want want;
};

const QStringList kSatellites = {"0192", "0130", "0282", "3560"};
const QStringList kTransponders = {"10719,V,27500", tuning::kEmptyPlanEntry, "11747,H,27500", ""};
const QStringList kRegions = {"0010", "0146", "0500"};
const QStringList kChannels = {"C21,474.000,0,0,2", tuning::kEmptyPlanEntry, "C23,490.000,0,0,0", ""};

const QStringList kTransponderPlan = {
    "[List]", "0192=Vela", "0130=Orbis", "0282=", "3560=West",
    "[0192]", "0=1", "1=10744,H,22000",
    "[0130]", "0=3", "1=10719,V,27500", "3=11747,H,27500",
};
const QStringList kTerrestrialPlan = {
    "[List]", "0010=Alpha", "0146=Northern", "0500=",
    "[0010]", "0=1", "1=A21,474.000,0,0,2",
    "[0146]", "0=3", "1=C21,474.000,0,0,2", "3=C23,490.000,0,0,0",
};

const Case kCases[] = {
    {"both preselections run on channel A",
     kTransponderPlan,
     kTerrestrialPlan,
     {kSatellites, kTransponders, {"West", ""}, kRegions, kChannels,
      // 8 names no row and becomes 0; 1 names the blank row of a missing entry.
      0, 1, 2, "C21", "", "C23"}},
    // The satellite row the grid starts on is selected all the same, as no
    // selection has run yet; the region row the grid starts on is not.
    {"the preselected keys come first",
     QStringList{"[List]", "0130=Orbis", "0192=Vela", "0282=", "3560=West", "[0130]", "0=1", "1=10719,V,27500"},
     QStringList{"[List]", "0146=Northern", "0010=Alpha", "[0146]", "0=1", "1=C21,474.000,0,0,2"},
     {{"0130", "0192", "0282", "3560"}, {"10719,V,27500", ""}, {"West", ""}, {"0146", "0010"}, {}, 8, 1, 2, kKept,
      kKept, kKept}},
    {"preselected keys without a name are not selected",
     QStringList{"[List]", "0192=Vela", "0130=", "0282=Nomad", "3560=", "[0130]", "0=1", "1=10719,V,27500"},
     QStringList{"[List]", "0010=Alpha", "0146=", "[0146]", "0=1", "1=C21,474.000,0,0,2"},
     {kSatellites, {}, {"", ""}, {"0010", "0146"}, {}, 8, 1, 2, kKept, kKept, kKept}},
    {"preselected sections without entries",
     QStringList{"[List]", "0192=Vela", "0130=Orbis", "0282=", "3560=West", "[0130]", "0=0"},
     QStringList{"[List]", "0010=Alpha", "0146=Northern"},
     // The one "-" row is all a saved index may name, and it names nothing.
     {kSatellites, {""}, {"West", ""}, {"0010", "0146"}, {""}, 0, 0, 0, "", "", ""}},
    {"no plan files", std::nullopt, std::nullopt,
     {{}, {}, {"", ""}, {}, {}, 8, 1, 2, kKept, kKept, kKept}},
    {"empty plan files", QStringList{}, QStringList{},
     {{}, {}, {"", ""}, {}, {}, 8, 1, 2, kKept, kKept, kKept}},
};

// The saved state with what the loading is to give it.
AppState Expected(const Want& w) {
  AppState s = Saved();
  for (int ch = 0; ch < 2; ++ch) {
    InputRecord& in = s.Input[ch];
    in.SatelliteKeys = w.satelliteKeys;
    in.TransponderEntries = w.transponders;
    in.SatelliteName = w.satelliteNames[ch];
    in.DttRegionKeys = w.regionKeys;
    in.DttChannelEntries = w.channels;
    s.Output[ch].DvbtRegionKeys = w.regionKeys;
    s.Output[ch].DvbcRegionKeys = w.regionKeys;
  }
  s.Input[0].DttChannelIndex = w.dttIndex;
  s.Input[0].DttChannelName = w.dttName;
  OutputRecord& a = s.Output[0];
  a.DvbtChannelEntries = a.DvbcChannelEntries = w.channels;
  a.DvbtChannelIndex = w.dvbtIndex;
  a.DvbtChannelName = w.dvbtName;
  a.DvbcChannelIndex = w.dvbcIndex;
  a.DvbcChannelName = w.dvbcName;
  return s;
}

TEST(PlanRecords, StartUpPutsIntoTheRecordsWhatEachPlanDialogsLoadingWould) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PlanDir dir;
    AppState s = Saved();
    s.TransponderIniPath = c.transponder ? dir.write("transponder.ini", *c.transponder) : dir.path("transponder.ini");
    s.TerrestrialIniPath = c.terrestrial ? dir.write("terrestrial.ini", *c.terrestrial) : dir.path("terrestrial.ini");
    AppState want = Expected(c.want);

    tuning::LoadPlanRecords(s);

    for (int ch = 0; ch < 2; ++ch) {
      SCOPED_TRACE(ch);
      const InputRecord& in = s.Input[ch];
      const InputRecord& wantIn = want.Input[ch];
      EXPECT_EQ(in.SatelliteKeys, wantIn.SatelliteKeys);
      EXPECT_EQ(in.TransponderEntries, wantIn.TransponderEntries);
      EXPECT_EQ(in.SatelliteName, wantIn.SatelliteName);
      EXPECT_EQ(in.DttRegionKeys, wantIn.DttRegionKeys);
      EXPECT_EQ(in.DttChannelEntries, wantIn.DttChannelEntries);
      EXPECT_EQ(in.DttChannelIndex, wantIn.DttChannelIndex);
      EXPECT_EQ(in.DttChannelName, wantIn.DttChannelName);
      const OutputRecord& out = s.Output[ch];
      const OutputRecord& wantOut = want.Output[ch];
      EXPECT_EQ(out.DvbtRegionKeys, wantOut.DvbtRegionKeys);
      EXPECT_EQ(out.DvbtChannelEntries, wantOut.DvbtChannelEntries);
      EXPECT_EQ(out.DvbtChannelIndex, wantOut.DvbtChannelIndex);
      EXPECT_EQ(out.DvbtChannelName, wantOut.DvbtChannelName);
      EXPECT_EQ(out.DvbcRegionKeys, wantOut.DvbcRegionKeys);
      EXPECT_EQ(out.DvbcChannelEntries, wantOut.DvbcChannelEntries);
      EXPECT_EQ(out.DvbcChannelIndex, wantOut.DvbcChannelIndex);
      EXPECT_EQ(out.DvbcChannelName, wantOut.DvbcChannelName);
    }
    // Nothing else in the records: the saved region and satellite rows, the
    // request fields, channel B's own choices.
    EXPECT_TRUE(s.Input == want.Input);
    EXPECT_TRUE(s.Output == want.Output);
  }
}

// Each read error box's text.
class ReadErrors final : public platform::Notifier {
 public:
  ReadErrors() { platform::setNotifier(this); }
  ~ReadErrors() override { platform::setNotifier(nullptr); }
  void information(const QString&, const QString&) override {}
  void critical(const QString&, const QString& text) override { texts.push_back(text); }
  bool question(const QString&, const QString&) override { return false; }
  bool warningQuestion(const QString&, const QString&) override { return false; }
  std::vector<QString> texts;
};

TEST(PlanRecords, AnUnreadableTerrestrialPlanIsReportedOnceForEachOfItsThreeUsers) {
  const struct {
    const char* name;
    bool unreadable;
    size_t boxes;
  } cases[] = {{"readable", false, 0}, {"unreadable", true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanDir dir;
    AppState s = Saved();
    s.TransponderIniPath = dir.write("transponder.ini", kTransponderPlan);
    if (c.unreadable) {
      // A folder by the plan's name exists but reads as no file.
      s.TerrestrialIniPath = dir.path("terrestrial.ini");
      ASSERT_TRUE(QDir().mkpath(s.TerrestrialIniPath));
    } else {
      s.TerrestrialIniPath = dir.write("terrestrial.ini", kTerrestrialPlan);
    }
    ReadErrors errors;
    tuning::LoadPlanRecords(s);
    ASSERT_EQ(errors.texts.size(), c.boxes);
    for (const QString& text : errors.texts) EXPECT_TRUE(text.contains(s.TerrestrialIniPath)) << text.toStdString();
    if (c.unreadable) {
      // Read as empty by each user: channel A keeps its saved choices.
      EXPECT_TRUE(s.Input[0].DttRegionKeys.isEmpty());
      EXPECT_EQ(s.Output[0].DvbcChannelName, kKept);
    }
  }
}

}  // namespace
