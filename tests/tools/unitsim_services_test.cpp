// The simulated unit's service lists, routing, LCN table and device settings:
// the layouts the configurator's list builders and parsers read, and the
// read-back of every set command.
#include <gtest/gtest.h>

#include "unitsim_helpers.h"

using namespace unitsim_test;

namespace {

// ---- lists ------------------------------------------------------------------

TEST(UnitsimServices, InputListIsCountedWithIdLetterAndName) {
  // The "single" profile has six input services, and GETLISTTUNER answers in one delivery: a count
  // line, then one "sid, letter, name" line per service, each ending in CRLF, so Ask sees the
  // exact byte stream.
  auto unit = MakeUnit("single");
  ASSERT_TRUE(unit);
  EXPECT_EQ(Ask(*unit, "GETLISTTUNER"),
            "OK 6\r\n101, T, News 24\r\n102, T, Sport One\r\n103, t, Cinema Plus\r\n104, R, Radio Uno\r\n"
            "105, r, Jazz Lounge\r\n106, D, Teletext Guide\r\n");
  // An empty [services_a] section leaves the input with no services, and the unit then refuses
  // with code 16 rather than answering "OK 0".
  auto empty = MakeUnit("single", "[services_a]\n");
  ASSERT_TRUE(empty);
  EXPECT_EQ(One(*empty, "GETLISTTUNER"), "ERROR 16");
}

TEST(UnitsimServices, OutputListHasTheFieldsOfEachWorkingAndTableMode) {
  // Each row holds a profile, the text applied over it, the query line and the complete expected
  // reply, count line included, so one loop covers every working mode and table layout.
  struct Case {
    const char* profile;
    QByteArray overrides;
    QByteArray query;
    QList<QByteArray> lines;
  };
  const Case cases[] = {
      // sid, letter, name, LCN, decrypt, parental
      {"single", "", "GETLISTCHANNEL", {"OK 2", "101, T, News 24, 1, 0, 0", "104, R, Radio Uno, 2, 0, 0"}},
      // ... and the position before the parental value
      {"single",
       "[unit]\nworking_mode=REMULTIPLEXER_HOTEL\nfree_channels=4, 4\n[channel_a]\nposition_lcns=11, 12, 13, 14\n",
       "GETLISTCHANNEL",
       {"OK 4", "101, T, News 24, 11, 0, 0, 0", "104, R, Radio Uno, 12, 0, 1, 0", "0, x, , 13, 0, 2, 0",
        "0, x, , 14, 0, 3, 0"}},
      // sid, letter, name, LCN, decrypt, input, new-id flag, new id, parental
      {"twin",
       "[unit]\nworking_mode=MULTIPLEXER\n",
       "GETLISTCHANNEL 0",
       {"OK 5", "201, T, Alpha TV, 1, 0, 0, 0, 0, 0", "203, t, Premium Movies, 2, 1, 0, 0, 0, 9",
        "205, R, Alpha Radio, 3, 0, 0, 0, 0, 0", "301, T, Local One, 1, 0, 1, 0, 0, 0", "304, t, Pay Kids, 2, 1, 1, 0, 0, 0"}},
      // ... and the position before the parental value; input A holds 0..3, B 4..7
      {"hotel",
       "",
       "GETLISTCHANNEL 0",
       {"OK 8", "201, T, Alpha TV, 1, 0, 0, 0, 0, 0, 0", "0, x, , 2, 0, 0, 0, 0, 1, 0",
        "203, t, Premium Movies, 3, 1, 0, 0, 0, 2, 0", "0, x, , 4, 0, 0, 0, 0, 3, 0", "301, T, Local One, 5, 0, 1, 0, 0, 4, 0",
        "0, x, , 6, 0, 1, 0, 0, 5, 0", "301, T, Local One, 7, 0, 1, 0, 0, 6, 0", "0, x, , 8, 0, 1, 0, 0, 7, 0"}},
      // no parental field where the unit does not offer it
      {"old", "", "GETLISTCHANNEL", {"OK 2", "101, T, News 24, 1, 0", "104, R, Radio Uno, 2, 0"}},
  };
  // Each case builds its own unit, so modes and routes set by one row cannot reach the next.
  for (const Case& c : cases) {
    // The trace names the profile and its overrides, which tells apart the rows that share a
    // profile.
    SCOPED_TRACE(c.profile + std::string(" ") + c.overrides.toStdString());
    auto unit = MakeUnit(c.profile, c.overrides);
    ASSERT_TRUE(unit);
    // Comparing the whole line list checks the count, the order and each field layout at once. In
    // the hotel-override row, free_channels=4, 4 gives four positions: two hold services, and two
    // are empty "0, x, " entries that still carry LCNs 13 and 14 from position_lcns.
    EXPECT_EQ(Lines(*unit, c.query), c.lines);
  }
}

// ---- routing ----------------------------------------------------------------

TEST(UnitsimServices, RoutingIsReflectedInTheOutputList) {
  // "twin" has two inputs, so SERVICEADD, SERVICEREMOVE and GETLISTCHANNEL all take the input
  // index first; here 1 is input B.
  auto unit = MakeUnit("twin");
  ASSERT_TRUE(unit);
  // The arguments are input 1, sid 302, LCN 7, descramble 1 and parental 2, and the next line
  // shows them read back in that order after the letter and name.
  EXPECT_EQ(One(*unit, "SERVICEADD 1, 302, 7, 1, 2"), "OK");
  EXPECT_TRUE(Lines(*unit, "GETLISTCHANNEL 1").contains("302, T, Local Two, 7, 1, 2"));
  // Adding the same service again with identical options counts as a duplicate and is refused with
  // 62.
  EXPECT_EQ(One(*unit, "SERVICEADD 1, 302, 7, 1, 2"), "ERROR 62");
  // The same service with other options is an edit.
  EXPECT_EQ(One(*unit, "SERVICEADD 1, 302, 8, 0, 2"), "OK");
  // After the edit, 302 appears once with its new LCN and descramble values, the count stays at 3,
  // and it keeps its place after the profile's two routes.
  EXPECT_EQ(Lines(*unit, "GETLISTCHANNEL 1"),
            (QList<QByteArray>{"OK 3", "301, T, Local One, 1, 0, 0", "304, t, Pay Kids, 2, 1, 0", "302, T, Local Two, 8, 0, 2"}));

  // The first remove succeeds; the second finds no route and gets 62, the same code as a duplicate
  // add.
  EXPECT_EQ(One(*unit, "SERVICEREMOVE 1, 302"), "OK");
  EXPECT_EQ(One(*unit, "SERVICEREMOVE 1, 302"), "ERROR 62");
  // SERVICERESET clears every route on input 1. The list is then refused with 16, and removing
  // 301, which came from the profile, now gets 60 instead of 62.
  EXPECT_EQ(One(*unit, "SERVICERESET 1"), "OK");
  EXPECT_EQ(One(*unit, "GETLISTCHANNEL 1"), "ERROR 16");
  EXPECT_EQ(One(*unit, "SERVICEREMOVE 1, 301"), "ERROR 60");
  // Input 0's three routes are untouched by the reset of input 1.
  EXPECT_EQ(Lines(*unit, "GETLISTCHANNEL 0").value(0), "OK 3");
}

// Each row pairs one SERVICEADD with a query and a line the list must then contain. The argument
// shapes accepted depend on whether the unit has a CAM, offers parental ages or runs a hotel mode.
TEST(UnitsimServices, AddArgumentsFollowTheUnitsFittings) {
  struct Case {
    const char* profile;
    QByteArray overrides, add, query, expected;
  };
  const Case cases[] = {
      // no CAM, parental ages offered: sid, lcn / sid, 0, par / sid, lcn, 0, par
      {"single", "", "SERVICEADD 102, 5", "GETLISTCHANNEL", "102, T, Sport One, 5, 0, 0"},
      {"single", "", "SERVICEADD 102, 0, 3", "GETLISTCHANNEL", "102, T, Sport One, 0, 0, 3"},
      {"single", "", "SERVICEADD 102, 5, 0, 3", "GETLISTCHANNEL", "102, T, Sport One, 5, 0, 3"},
      // a CAM: sid, lcn, dec[, par]
      {"twin", "", "SERVICEADD 0, 202, 5, 1", "GETLISTCHANNEL 0", "202, T, Alpha TV HD, 5, 1, 0"},
      {"twin", "", "SERVICEADD 0, 202, 5, 1, 4", "GETLISTCHANNEL 0", "202, T, Alpha TV HD, 5, 1, 4"},
      // a CAM serving channel A only: channel B is never descrambled
      {"twin", "[unit]\ncam=CAM\n", "SERVICEADD 1, 302, 5, 1", "GETLISTCHANNEL 1", "302, T, Local Two, 5, 0, 0"},
      // hotel: pos, sid / pos, sid, 0 / pos, sid, 0, par
      {"single", "[unit]\nworking_mode=REMULTIPLEXER_HOTEL\n", "SERVICEADD 5, 102", "GETLISTCHANNEL",
       "102, T, Sport One, 0, 0, 5, 0"},
      {"single", "[unit]\nworking_mode=REMULTIPLEXER_HOTEL\n", "SERVICEADD 5, 102, 0", "GETLISTCHANNEL",
       "102, T, Sport One, 0, 0, 5, 0"},
      {"single", "[unit]\nworking_mode=REMULTIPLEXER_HOTEL\n", "SERVICEADD 6, 102, 0, 4", "GETLISTCHANNEL",
       "102, T, Sport One, 0, 0, 6, 4"},
      // input B's positions start after input A's block
      {"hotel", "", "SERVICEADD 1, 1, 302, 1", "GETLISTCHANNEL 0", "302, T, Local Two, 6, 1, 1, 0, 0, 5, 0"},
      // no parental ages offered
      {"old", "", "SERVICEADD 102, 6", "GETLISTCHANNEL", "102, T, Sport One, 6, 0"},
  };
  // A fresh unit per row, so each add is judged against the profile alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add.toStdString());
    auto unit = MakeUnit(c.profile, c.overrides);
    ASSERT_TRUE(unit);
    // The add must succeed before its effect is looked for, so a refusal fails here and not as a
    // missing line.
    EXPECT_EQ(One(*unit, c.add), "OK");
    // Only containment is checked, because the profile's other routes stay in the list around the
    // new one.
    const QList<QByteArray> list = Lines(*unit, c.query);
    // On failure the whole list is printed, joined by " | ", to show what the unit held instead.
    EXPECT_TRUE(list.contains(c.expected)) << list.join(" | ").toStdString();
  }
}

// Each row gives the exact refusal. 63 marks an unknown sid, 99 a malformed, extra or out-of-range
// argument, 61 the max_services limit, 17 a hotel position outside the input's block (input A
// holds 0..3), 62 a taken place or missing route, and a bare ERROR a missing index.
TEST(UnitsimServices, RefusalsCarryTheUnitsCodes) {
  struct Case {
    const char* profile;
    QByteArray overrides, line, reply;
  };
  const Case cases[] = {
      {"twin", "", "SERVICEADD 0, 999, 1, 0", "ERROR 63"},
      {"twin", "", "SERVICEADD 0, abc, 1, 0", "ERROR 99"},
      {"twin", "", "SERVICEADD 2, 201, 1, 0", "ERROR 99"},
      {"twin", "", "SERVICEADD 0, 202, 1", "ERROR 99"},  // a CAM unit always gets the descrambling value
      {"twin", "[unit]\nmax_services=3\n", "SERVICEADD 0, 202, 4, 0", "ERROR 61"},
      {"hotel", "", "SERVICEADD 0, 4, 202, 0", "ERROR 17"},
      {"hotel", "", "SERVICEADD 0, 0, 201, 0", "ERROR 62"},
      {"single", "", "SERVICEADD 102, 5, 1, 2, 3", "ERROR 99"},
      {"single", "", "SERVICEADD 102, 5, 0, 16", "ERROR 99"},  // no such age
      {"old", "", "SERVICEADD 102, 0, 2", "ERROR 99"},           // no parental ages on this unit
      {"single", "", "SERVICEREMOVE", "ERROR 99"},
      {"single", "", "SERVICEREMOVE 102", "ERROR 62"},
      {"twin", "", "SERVICERESET", "ERROR"},
  };
  // Each row gets its own unit, so no earlier add makes a later row a duplicate.
  for (const Case& c : cases) {
    auto unit = MakeUnit(c.profile, c.overrides);
    ASSERT_TRUE(unit);
    // The message names the profile and the line, because several rows share the same reply.
    EXPECT_EQ(One(*unit, c.line), c.reply) << c.profile << ": " << c.line.toStdString();
  }
}

// The override gives input B a service with sid 201, the same id as input A's Alpha TV, and
// MULTIPLEXER mode puts both inputs on one output.
TEST(UnitsimServices, BothInputsOnOneOutputGiveACollidingIdANewOne) {
  auto unit = MakeUnit("twin", "[unit]\nworking_mode=MULTIPLEXER\n[services_b]\n201=T, Clash\n");
  ASSERT_TRUE(unit);
  // Input B's 201 is routed with LCN 9 and is accepted even though the id is already in use on the
  // output.
  EXPECT_EQ(One(*unit, "SERVICEADD 1, 201, 9, 0"), "OK");
  const QList<QByteArray> list = Lines(*unit, "GETLISTCHANNEL 0");
  // The new entry carries input 1, new-id flag 1 and new id 60000, while input A's 201 keeps flag
  // 0 and id 0; both entries must be present.
  EXPECT_TRUE(list.contains("201, T, Clash, 9, 0, 1, 1, 60000, 0")) << list.join(" | ").toStdString();
  EXPECT_TRUE(list.contains("201, T, Alpha TV, 1, 0, 0, 0, 0, 0"));
}

// SERVICEADDLCNTABLE takes an input and then sixteen LCNs, assigned by list position. Twin's input
// 0 has three routes, so only 21, 22 and 23 show up.
TEST(UnitsimServices, TheLcnTableSetsTheListsChannelNumbers) {
  auto twin = MakeUnit("twin");
  ASSERT_TRUE(twin);
  EXPECT_EQ(One(*twin, "SERVICEADDLCNTABLE 0, 21, 22, 23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"), "OK");
  EXPECT_EQ(Lines(*twin, "GETLISTCHANNEL 0"),
            (QList<QByteArray>{"OK 3", "201, T, Alpha TV, 21, 0, 0", "203, t, Premium Movies, 22, 1, 9",
                               "205, R, Alpha Radio, 23, 0, 0"}));
  // SERVICERESETLCN sets the numbers to 0, not back to the profile's 1, 2 and 3.
  EXPECT_EQ(One(*twin, "SERVICERESETLCN 0"), "OK");
  EXPECT_EQ(Lines(*twin, "GETLISTCHANNEL 0").value(1), "201, T, Alpha TV, 0, 0, 0");
  // A table with fewer than sixteen values is refused outright.
  EXPECT_EQ(One(*twin, "SERVICEADDLCNTABLE 0, 1, 2, 3"), "ERROR");

  auto hotel = MakeUnit("hotel");
  ASSERT_TRUE(hotel);
  EXPECT_EQ(One(*hotel, "SERVICEADDLCNTABLE 0, 31, 32, 33, 34, 35, 36, 37, 38, 0, 0, 0, 0, 0, 0, 0, 0"), "OK");
  EXPECT_EQ(Lines(*hotel, "GETLISTCHANNEL 0").value(2), "0, x, , 32, 0, 0, 0, 0, 1, 0");
}

// ---- settings -----------------------------------------------------------------

TEST(UnitsimSettings, NitSpeaksTheLayoutOfTheSoftwareVersion) {
  // Each row is a profile, overrides, a SETNIT line, the GETNIT line that reads it back, and the
  // expected reply. The reply also carries the input's own ids, which the set line does not send.
  struct Case {
    const char* profile;
    QByteArray overrides, set, get, reply;
  };
  const Case cases[] = {
      // from 7.2: original network, transport, network, private data, name; then the input's ids
      {"twin", "", "SETNIT 1, 100, 200, 300, 400, Lobby B", "GETNIT 1", "OK 100, 200, 300, 400, Lobby B, 1, 12289"},
      {"twin", "", "SETNIT 0, 1, 2, 3, 4, ", "GETNIT 0", "OK 1, 2, 3, 4, , 8400, 318"},
      // above 6.12: states and ids, the input's ids, then the name
      {"twin", "[unit]\nsoftware=6.13\n", "SETNIT 0, 1, 77, 0, 88, Lobby", "GETNIT 0", "OK 1, 77, 0, 88, 318, 8400, Lobby"},
      // up to 6.12: no name
      {"old", "", "SETNIT 1, 77, 1, 88", "GETNIT", "OK 1, 77, 1, 88, 318, 12400"},
  };
  // Each case builds its own unit, so an earlier SETNIT cannot change a later read-back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set.toStdString());
    auto unit = MakeUnit(c.profile, c.overrides);
    ASSERT_TRUE(unit);
    // The set must succeed before the read-back is compared, so a refused layout fails on its own
    // line.
    EXPECT_EQ(One(*unit, c.set), "OK");
    EXPECT_EQ(One(*unit, c.get), c.reply);
  }
  // The "old" unit refuses a fifth value (the name) as well as a first value of 2; its accepted
  // layout is the four-value row above.
  auto old = MakeUnit("old");
  ASSERT_TRUE(old);
  EXPECT_EQ(One(*old, "SETNIT 1, 77, 1, 88, Name"), "ERROR");
  EXPECT_EQ(One(*old, "SETNIT 2, 77, 1, 88"), "ERROR");
}

TEST(UnitsimSettings, ModesFollowTheSoftwareVersionAndShowInVersion) {
  // Twin reports software 7.20, so SETMODE microchip needs four values and three are refused.
  auto twin = MakeUnit("twin");
  ASSERT_TRUE(twin);
  EXPECT_EQ(One(*twin, "SETMODE microchip, 0, 0, 1"), "ERROR");  // 7.20 takes four values
  EXPECT_EQ(One(*twin, "SETMODE microchip, 1, 0, 1, 1"), "OK");
  EXPECT_EQ(One(*twin, "GETMODE microchip"), "OK 1, 0, 1, 1");
  // VERSION's field 8 holds the working mode. Twin starts at REMULTIPLEXER, and the mode just set
  // makes it report MULTIPLEXER_HOTEL.
  EXPECT_EQ(Fields(One(*twin, "VERSION")).value(8), "MULTIPLEXER_HOTEL");

  auto old = MakeUnit("old");
  ASSERT_TRUE(old);
  // The "old" unit's SETMODE takes two values, and GETMODE reads back the same two.
  EXPECT_EQ(One(*old, "SETMODE microchip, 0, 1"), "OK");
  EXPECT_EQ(One(*old, "GETMODE microchip"), "OK 0, 1");
  // The modulator decides the output kind.
  EXPECT_EQ(Fields(One(*old, "VERSION")).value(6), "DVB-C");
  // With the DVB-C output, GETCHANNEL answers four fields, the same count as the DVB-C row of the
  // modulator test.
  EXPECT_EQ(Fields(One(*old, "GETCHANNEL")).size(), 4);

  auto single = MakeUnit("single");
  ASSERT_TRUE(single);
  // A first value of 1 is refused on one input, and the mode stays all zeros.
  EXPECT_EQ(One(*single, "SETMODE microchip, 1, 0, 0, 0"), "ERROR");  // no twin matrix on one input
  EXPECT_EQ(One(*single, "GETMODE microchip"), "OK 0, 0, 0, 0");
}

TEST(UnitsimSettings, CiSlotsReportTheirModulesAndWorkingMode) {
  // "module=0" under [ci_b] leaves slot B empty, while slot A keeps the profile's module.
  auto twin = MakeUnit("twin", "[ci_b]\nmodule=0\n");
  ASSERT_TRUE(twin);
  EXPECT_EQ(One(*twin, "CAMMODULEINFO 0"), "OK 2, 1, 1024, 1234, 5678, 0, 1, 2, Simulated CAM A");
  EXPECT_EQ(Lines(*twin, "CAMMODULESUPPORT 0"), (QList<QByteArray>{"OK 3", "0B00", "0100", "0500"}));
  // An empty slot still answers CAMMODULEINFO, with zeros and an empty name, but refuses
  // CAMMODULESUPPORT.
  EXPECT_EQ(One(*twin, "CAMMODULEINFO 1"), "OK 0, 0, 0, 0, 0, 0, 0, 0, ");
  EXPECT_EQ(One(*twin, "CAMMODULESUPPORT 1"), "ERROR");
  // A working mode set on slot 1 reads back without the slot index; a third value of 5 is refused.
  EXPECT_EQ(One(*twin, "SETCAMWORKINGMODE 1, 2, 1, 6000, 2000, 150, 250"), "OK");
  EXPECT_EQ(One(*twin, "GETCAMWORKINGMODE 1"), "OK 2, 1, 6000, 2000, 150, 250");
  EXPECT_EQ(One(*twin, "SETCAMWORKINGMODE 1, 2, 5, 6000, 2000, 150, 250"), "ERROR");

  // Before 6.0 the line names no slot, even on a two-slot unit.
  auto early = MakeUnit("twin", "[unit]\nsoftware=5.50\n");
  ASSERT_TRUE(early);
  EXPECT_EQ(One(*early, "SETCAMWORKINGMODE 2, 1, 6000, 2000, 150, 250"), "OK");
  EXPECT_EQ(One(*early, "GETCAMWORKINGMODE 0"), "OK 2, 1, 6000, 2000, 150, 250");
  EXPECT_EQ(One(*early, "SETCAMWORKINGMODE 1, 2, 1, 6000, 2000, 150, 250"), "ERROR");

  auto single = MakeUnit("single");
  ASSERT_TRUE(single);
  // "single" has no CI slot, so module queries are refused.
  EXPECT_EQ(One(*single, "CAMMODULEINFO"), "ERROR");
}

TEST(UnitsimSettings, AudioMasksAreListedPerSlot) {
  auto unit = MakeUnit("twin");
  ASSERT_TRUE(unit);
  // Twin's profile gives slot 0 one mask entry, "0, 203, 3", and slot 1 none, which answers 16.
  EXPECT_EQ(Lines(*unit, "GETLISTCHANNELAUDIO 0"), (QList<QByteArray>{"OK 1", "0, 203, 3"}));
  EXPECT_EQ(One(*unit, "GETLISTCHANNELAUDIO 1"), "ERROR 16");
  EXPECT_EQ(One(*unit, "SERVICEADDAUDIO 1, 304, 5"), "OK");
  // The added mask reads back as an entry whose first field is 0, then the sid and the mask.
  EXPECT_EQ(Lines(*unit, "GETLISTCHANNELAUDIO 1"), (QList<QByteArray>{"OK 1", "0, 304, 5"}));
  // All tracks is what an unlisted service gets anyway.
  EXPECT_EQ(One(*unit, "SERVICEADDAUDIO 1, 304, 255"), "OK");
  EXPECT_EQ(One(*unit, "GETLISTCHANNELAUDIO 1"), "ERROR 16");
  // An unknown sid gets 63, and a line without the mask gets a bare ERROR.
  EXPECT_EQ(One(*unit, "SERVICEADDAUDIO 1, 999, 5"), "ERROR 63");
  EXPECT_EQ(One(*unit, "SERVICEADDAUDIO 1, 304"), "ERROR");
}

TEST(UnitsimSettings, FreeChannelsSizeTheHotelPositions) {
  auto unit = MakeUnit("hotel");
  ASSERT_TRUE(unit);
  // "hotel" starts with blocks of four positions per input.
  EXPECT_EQ(One(*unit, "GETFREECHANNEL"), "OK 4, 4");
  EXPECT_EQ(One(*unit, "SETFREECHANNEL 9, 4"), "ERROR");  // blocks of at most 8 when inputs share the output
  // Shrinking to 2, 2 compacts the routes. Input A keeps 201 at position 0, and 203 moves from
  // position 2 to 1. Input B's two 301 routes move from positions 4 and 6 to 2 and 3, and the
  // empty positions drop out, leaving four entries.
  EXPECT_EQ(One(*unit, "SETFREECHANNEL 2, 2"), "OK");
  EXPECT_EQ(One(*unit, "GETFREECHANNEL"), "OK 2, 2");
  // The services move into the smaller blocks: A at 0..1, B at 2..3.
  const QList<QByteArray> list = Lines(*unit, "GETLISTCHANNEL 0");
  ASSERT_EQ(list.size(), 5);
  EXPECT_EQ(list[2], "203, t, Premium Movies, 2, 1, 0, 0, 0, 1, 0");
  EXPECT_EQ(list[3], "301, T, Local One, 3, 0, 1, 0, 0, 2, 0");
  EXPECT_EQ(list[4], "301, T, Local One, 4, 0, 1, 0, 0, 3, 0");

  auto single = MakeUnit("single");
  ASSERT_TRUE(single);
  // On one input a single block of 16 is accepted, but no positions at all are refused.
  EXPECT_EQ(One(*single, "SETFREECHANNEL 16, 0"), "OK");
  EXPECT_EQ(One(*single, "SETFREECHANNEL 0, 0"), "ERROR");
}

}  // namespace
