/*
 * Tests the channel-plan helpers and the plan file reader. They cover finding the first entry of a
 * region's list whose frequency matches exactly, reading ini-style plan text into ordered region
 * keys, names and per-region entry lists, and formatting orbit codes and grid cells. The last two
 * tests check that the lists the reader builds are the ones the tuner and channel reply parsers
 * use to name frequencies. PlanDir writes plan files into a temporary folder, SamplePlan locates
 * the shipped sample plans and FreshState gives a default AppState.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "tuning_fixtures.h"

#include "link/parsers/channelreply.h"
#include "link/parsers/planname.h"
#include "link/parsers/tunerreply.h"
#include "link/replyfields.h"
#include "tuning/planfiles.h"

namespace {

using namespace tuning;
using tuning_test::FreshState;
using tuning_test::PlanDir;
using tuning_test::SamplePlan;

// The match is exact and the first one wins: 474.0 finds "Edge One" at index 2, not the equal
// 474.000 at index 3. 474.0005 finds nothing, so no half-kHz tolerance applies. The two-field
// "Short" entry still matches on its frequency.
TEST(PlanLookup, FirstEntryWithTheSameSingleFrequency) {
  const QStringList list = {
      ", , , ",                    // a missing plan key
      "Dash,-,x,y,2",              // a frequency that is no number
      "Edge One,474,0,0,1",
      "Edge Two,474.000,0,0,0",    // the same frequency again
      "Edge Three,474.001,0,0,2",
      "Short,546.000",
      "Last,858.000,0,0,2",
      "",
  };
  // `at` is the expected index into the list and `name` the expected first field; nullopt and ""
  // mark a frequency no entry carries.
  const struct {
    float mhz;
    std::optional<qsizetype> at;
    const char* name;
  } cases[] = {
      {474.0f, 2, "Edge One"},
      {474.001f, 4, "Edge Three"},
      {474.0005f, std::nullopt, ""},
      {546.0f, 5, "Short"},
      {858.0f, 6, "Last"},
      {0.0f, std::nullopt, ""},
  };
  // 0 MHz matches neither the entry with a missing key nor the empty trailing element.
  for (const auto& c : cases) {
    EXPECT_EQ(FindPlanEntry(list, c.mhz), c.at) << c.mhz;
    EXPECT_EQ(ChannelPlanName(list, c.mhz), c.name) << c.mhz;
  }
  // Not loaded, and a region without channels: nothing to find.
  EXPECT_EQ(FindPlanEntry({}, 474.0f), std::nullopt);
  // A single null element is the shape Entries returns for a region without channels, and it
  // yields no match even for 0 MHz.
  EXPECT_EQ(FindPlanEntry({QString()}, 0.0f), std::nullopt);
}

// Entries walks keys 1 to the count under key 0, in order. A key that is missing or has an empty
// value ("2=") gives kEmptyPlanEntry. One null QString always ends the list: count 4 here gives A,
// empty, empty, D, null.
TEST(PlanFile, EntriesAreTheCountedKeysThenOneEmptyElement) {
  PlanDir dir;
  const QString path = dir.write("terrestrial.ini", {
      "[List]", "0146=North", "0200=South",
      "[0146]", "0=4", "1=A,474.000,0,0,2", "2=", "4=D,498.000,0,0,1",
      "[0200]", "0=0", "1=ignored,500,0,0,2",
      "[0300]", "0=x",
      "[0400]", "0=-2",
      "[0500]", "0=99999",
  });
  const PlanFile plan = PlanFile::Read(path);
  EXPECT_EQ(plan.ListKeys(), (QStringList{"0146", "0200"}));
  EXPECT_EQ(plan.ListName("0200"), "South");
  EXPECT_EQ(plan.Entries("0146"), (QStringList{"A,474.000,0,0,2", kEmptyPlanEntry, kEmptyPlanEntry,
                                               "D,498.000,0,0,1", QString()}));
  // A count of 0, a non-number, a negative count, 99999 (above the 32767 the large test reads
  // whole) and a missing section all give only the trailing null element.
  for (const char* section : {"0200", "0300", "0400", "0500", "missing"})
    EXPECT_EQ(plan.Entries(section), QStringList{QString()}) << section;
  // A file that does not exist reads as no region keys.
  EXPECT_EQ(PlanFile::Read(dir.path("none.ini")).ListKeys(), QStringList{});
}

// FromBytes parses CRLF text directly; a 9000-character value comes back as its first 8191
// characters.
TEST(PlanFile, AValueIsCutWhereTheProfileBufferEnds) {
  const QString longName(9000, u'n');
  const PlanFile plan = PlanFile::FromBytes(QByteArray("[List]\r\nK=") + longName.toLatin1() + "\r\n");
  EXPECT_EQ(plan.ListName("K").size(), 8191);
}

TEST(PlanFile, ALargePlanReadsWhole) {
  // Many regions, and one region with as many channels as the count allows.
  QByteArray text = "[List]\r\n";
  QStringList keys;
  for (int r = 1; r <= 20000; ++r) {
    // Keys are zero-padded to four digits; rightJustified never truncates, so key 20000 stays five
    // digits.
    keys << QString::number(r).rightJustified(4, u'0');
    text += keys.back().toLatin1() + "=Region " + QByteArray::number(r) + "\r\n";
  }
  QStringList entries;
  text += "[0146]\r\n0=32767\r\n";
  for (int c = 1; c <= 32767; ++c) {
    entries << QStringLiteral("C%1,%2.000,0,0,2").arg(c).arg(c + 100);
    // Every thousandth channel's key is left out of the text, so those positions come back as
    // kEmptyPlanEntry while the count still runs to 32767.
    if (c % 1000 != 0) text += QByteArray::number(c) + '=' + entries.back().toLatin1() + "\r\n";
    if (c % 1000 == 0) entries.back() = kEmptyPlanEntry;  // a missing key inside the count
  }
  // A second "1=" in the same section and a repeated [0146] header with "2=" do not change
  // channels 1 and 2, so a key's first value and a section's first header win.
  text += "1=not the first\r\n[0146]\r\n2=not the duplicate\r\n";
  entries << QString();
  const PlanFile plan = PlanFile::FromBytes(text);
  EXPECT_EQ(plan.ListKeys(), keys);
  EXPECT_EQ(plan.ListName("20000"), "Region 20000");
  // List pairs each key with its name in file order.
  const QList<std::pair<QString, QString>> list = plan.List();
  ASSERT_EQ(list.size(), keys.size());
  for (qsizetype r = 0; r < keys.size(); ++r)
    EXPECT_EQ(list[r], std::make_pair(keys[r], QStringLiteral("Region %1").arg(r + 1)));
  EXPECT_EQ(plan.Count("0146"), 32767);
  EXPECT_EQ(plan.Entries("0146"), entries);
}

// A four-digit code is tenths of a degree: up to 1800 it reads East, and above that 3600 minus the
// code reads West (1801 gives 179.9° W, 3560 gives 4.0° W). The separator replaces the decimal
// point. Codes that are not exactly four digits come back unchanged.
TEST(PlanFile, OrbitOfACode) {
  const struct {
    const char* code;
    const char* sep;
    const char* text;
  } cases[] = {
      {"0130", ".", "13.0\u00B0 E"}, {"0192", ",", "19,2\u00B0 E"}, {"1800", ".", "180.0\u00B0 E"},
      {"1801", ".", "179.9\u00B0 W"}, {"3560", ".", "4.0\u00B0 W"},  {"0000", ".", "0.0\u00B0 E"},
      {"130", ".", "130"},            {"01A0", ".", "01A0"},         {"01300", ".", "01300"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OrbitText(QString::fromLatin1(c.code), QString::fromLatin1(c.sep)), QString::fromUtf8(c.text)) << c.code;
}

// The frequency cell shows the second field with three decimals ("474" gives "474.000"), and a
// non-number field appears as it stands. The band cell maps the fifth field 0, 1 and 2 to 6, 7 and
// 8 MHz, and any other or missing value to "N.D.". BandMHzOfText reads "N.D." as 8 and unknown
// text as 0.
TEST(PlanFile, GridCellsOfAnEntry) {
  const struct {
    const char* entry;
    const char* sep;
    const char* frequency;
    const char* band;
  } cases[] = {
      {"C21,474,0,0,0", ".", "474.000", "6 MHz"},
      {"C21,474.166,0,0,1", ",", "474,166", "7 MHz"},
      {"C21,474.000,0,0,2", ".", "474.000", "8 MHz"},
      {"C21,474.000,0,0,3", ".", "474.000", "N.D."},
      {"Edge Band,530.000,0,0,9", ".", "530.000", "N.D."},
      {"Edge Short,546.000", ".", "546.000", "N.D."},
      {"Dash,-,0,0,2", ".", "-", "8 MHz"},
  };
  for (const auto& c : cases) {
    const QString entry = QString::fromLatin1(c.entry);
    EXPECT_EQ(PlanFrequencyText(entry, QString::fromLatin1(c.sep)), c.frequency) << c.entry;
    EXPECT_EQ(PlanBandText(entry), c.band) << c.entry;
  }
  EXPECT_EQ(BandMHzOfText("6 MHz"), 6);
  EXPECT_EQ(BandMHzOfText("N.D."), 8);
  EXPECT_EQ(BandMHzOfText("-"), 0);
  EXPECT_EQ(BandMHzOfText(""), 0);
}

// The lists the plan reader builds are the ones the read-back parsers name
// the unit's frequencies from, down to the last entry of a region.
TEST(PlanFile, TheReadBackNamesEveryEntryOfARegionRead) {
  const PlanFile plan = PlanFile::Read(SamplePlan("terrestrial.ini"));
  AppState s = FreshState();
  s.InputType[1] = "DTT";
  // Input 1 is set to DTT and given region "0999" of the sample terrestrial plan, so its channel
  // name comes from that list.
  s.Input[1].DttChannelEntries = plan.Entries("0999");
  const struct {
    const char* reply;
    const char* name;
  } tuner[] = {
      {"OK 474000,2,0,2,0,0,2,1,3,0,0,0,0", "Edge One"},
      {"OK 474001,2,0,2,0,0,2,1,3,0,0,0,0", "Edge Three"},
      {"OK 858000,2,0,2,0,0,2,1,3,0,0,0,0", "Edge Last"},
      {"OK 538000,2,0,2,0,0,2,1,3,0,0,0,0", ""},  // the entry without a name
      {"OK 522000,2,0,2,0,0,2,1,3,0,0,0,0", ""},
  };
  // The reply's first field is in kHz: 474000 names "Edge One" and 474001 "Edge Three". Both
  // 538000, whose entry has no name, and 522000, which has no entry, leave the name empty.
  for (const auto& c : tuner) {
    ASSERT_EQ(ParseTunerReply(s, QString::fromLatin1(c.reply) + "\r\n", 1), reply::kParsed) << c.reply;
    EXPECT_EQ(s.Input[1].DttChannelName, c.name) << c.reply;
  }

  s.OutputType = {"DVB-T", "DVB-T"};
  s.HardwareVersion = "5.00";
  s.Output[0].DvbtChannelEntries = plan.Entries("0146");
  // Output 0's DVB-T list is region "0146"; 858000 kHz names its last entry, C69.
  ASSERT_EQ(ParseChannelReply(s, "OK 858000,1,2,0,0,0,0\r\n"), reply::kParsed);
  EXPECT_EQ(s.Output[0].DvbtChannelName, "C69");
}

// The sample plans cover what the simulated unit's profiles report.
TEST(PlanFile, SamplePlansNameTheSimulatedUnitsFrequencies) {
  const PlanFile terrestrial = PlanFile::Read(SamplePlan("terrestrial.ini"));
  ASSERT_TRUE(terrestrial.ListKeys().contains("0146"));
  const QStringList region = terrestrial.Entries("0146");
  const struct {
    float mhz;
    const char* name;
  } channels[] = {{474.0f, "C21"}, {626.0f, "C40"}, {642.0f, "C42"}, {650.0f, "C43"}, {306.0f, "S21"},
                  {314.0f, "S22"}, {858.0f, "C69"}};
  for (const auto& c : channels) EXPECT_EQ(ChannelPlanName(region, c.mhz), c.name) << c.mhz;

  const PlanFile satellite = PlanFile::Read(SamplePlan("transponder.ini"));
  const QStringList keys = satellite.ListKeys();
  EXPECT_TRUE(keys.contains("0130"));
  EXPECT_TRUE(keys.contains("1801"));
  EXPECT_TRUE(keys.contains("3560"));
  const QStringList muxes = satellite.Entries("0130");
  EXPECT_TRUE(muxes.contains("11747,H,27500"));  // single: 1147000 kHz on 10600 MHz
  EXPECT_TRUE(muxes.contains("11112,V,27500"));  // twin: 1362000 kHz on 9750 MHz
  // The region name with a non-ASCII letter reads back as that text.
  EXPECT_EQ(terrestrial.ListName("0200"), QString::fromUtf8("K\u00fcstenland"));
}

}  // namespace
