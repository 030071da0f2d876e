// The input service list: roots, nodes, filters, on-output marks, incremental
// update against rebuild, the unit's error replies and broken replies.
#include <gtest/gtest.h>

#include <set>

#include "app/filehelpers.h"
#include "listfixture.h"
#include "qtprinters.h"
#include "services/inputlist.h"
#include "services/servicekeys.h"

namespace {
using listfixture::FakeWindow;
using listfixture::Keys;
using listfixture::List;

using listfixture::ImageOf;

// Input A is a satellite input and input B is "NONE". The satellite name feeds the root text
// checked in several tests.
class InputList : public listfixture::ListTest {
 protected:
  void SetUp() override {
    s.LanguageCode = "eng";
    s.DecimalSeparator = ".";
    s.InputType = {"DVB-SAT", "NONE"};
    s.Input[0].SatelliteName = "Hot Bird 13E";
  }
  // Runs the input builder on the fixture's records, trees and fake window, for input 0 unless
  // told otherwise.
  int16_t Build(const QString& reply, int16_t input = 0) {
    return BuildInputServiceTree(s, trees, window, reply, input);
  }
  // A user's pick, as the click handler of the tree leaves it.
  void Pick() {
    s.Selection[0].InputKey = "S0101";
    s.Selection[0].InputText = "[101] One";
    s.Selection[0].InputImage = "12";
    // Highlights place 2 and selects it, so tests can see whether the builder resets colours and
    // moves the selection back to the root.
    in().SetColours(2, 0x0078D7, 0xFFFFFF);
    in().Select(2);
  }
};
}  // namespace

// An empty type, "SAT" and "DVB-SAT" give the satellite root with image 8. DTT reads "DVB-T" below
// version 6.00 and "DVB-T/T2" from 6.00. The channel name is prefixed only when set. The frequency
// has three decimals with the locale separator, so 474 with "," gives "474,000". ASI has no
// bracket part.
TEST_F(InputList, RootByInputType) {
  struct Case {
    const char* type;
    const char* version;
    const char* channelName;
    float mhz;
    const char* separator;
    const char* text;
    int16_t image;
  } cases[] = {
      {"", "5.00", "", 0, ".", "DVB-S/S2 - [Hot Bird 13E]", 8},
      {"SAT", "5.00", "", 0, ".", "DVB-S/S2 - [Hot Bird 13E]", 8},
      {"DVB-SAT", "5.00", "", 0, ".", "DVB-S/S2 - [Hot Bird 13E]", 8},
      {"DTT", "5.99", "E21", 474.0f, ".", "DVB-T - [E21 - 474.000 MHz]", 9},
      {"DVB-DTT", "6.00", "E21", 474.0f, ",", "DVB-T/T2 - [E21 - 474,000 MHz]", 9},
      {"DTT", "7.10", "", 482.25f, ".", "DVB-T/T2 - [482.250 MHz]", 9},
      {"ASI", "5.00", "", 0, ".", "DVB-ASI", 8},
      {"DVB-ASI", "5.00", "", 0, ".", "DVB-ASI", 8},
  };
  for (const Case& c : cases) {
    s.InputType[0] = c.type;
    s.SoftwareVersion = c.version;
    s.Input[0].DttChannelName = c.channelName;
    s.Input[0].DttFrequency = c.mhz;
    s.DecimalSeparator = c.separator;
    // The rebuild flag is set for every case, because an incremental build keeps a root that is
    // already there (see ARootAlreadyThereKeepsItsText).
    s.InputTreeRebuild[0] = kTrue;
    ASSERT_EQ(Build(List({})), 0) << c.type;
    ASSERT_EQ(in().Count(), 1) << c.type;
    EXPECT_EQ(in().NodeAt(1)->Key, "Root");
    EXPECT_EQ(in().NodeAt(1)->Text, c.text) << c.type;
    EXPECT_EQ(in().NodeAt(1)->Image, c.image) << c.type;
  }
}

// For "NONE" and an unknown type, both a service list and an empty list return 1 and leave the
// tree empty.
TEST_F(InputList, AnInputWithoutARootCannotTakeAList) {
  for (const char* type : {"NONE", "DVB-X"}) {
    s.InputType[0] = type;
    EXPECT_EQ(Build(List({"101,T,One"})), 1) << type;
    EXPECT_EQ(Build(List({})), 1) << type << ": no root to select";
    EXPECT_TRUE(in().IsEmpty());
  }
}

TEST_F(InputList, ServicesGetKeysTextsAndPictures) {
  s.InputTreeRebuild[0] = kTrue;
  // The key is "S", the input digit and the id as written, so "0102" becomes "S00102". The name
  // runs to the next comma, so "Two,with comma" becomes "Two", and a leading space stays ("[101]
  // One"). Images are T 12, R 13, other letters 14, t 15 and r 16; the spaces around " r " are
  // ignored.
  ASSERT_EQ(Build(List({"101,T, One", "0102,R,Two,with comma", "103,t,ERROR News", "104, r ,", "105,x,X"})), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S0101", "S00102", "S0103", "S0104", "S0105"}));
  struct Case {
    const char* key;
    const char* text;
    int16_t image;
  } cases[] = {{"S0101", "[101] One", 12},  {"S00102", "[0102]Two", 13}, {"S0103", "[103]ERROR News", 15},
               {"S0104", "[104]", 16},      {"S0105", "[105]X", 14}};
  for (const Case& c : cases) {
    const ServiceNode* n = in().NodeAt(FindNodeByKey(in(), c.key));
    ASSERT_NE(n, nullptr) << c.key;
    EXPECT_EQ(n->Text, c.text) << c.key;
    EXPECT_EQ(n->Image, c.image) << c.key;
    EXPECT_EQ(n->ParentKey, "Root");
  }
  // The tree is scrolled to the last node added, and the root is expanded.
  EXPECT_EQ(in().ShowKey(), "S0105") << "the last node is shown";
  EXPECT_TRUE(in().NodeAt(1)->Expanded);
}

// A good list selects the root and resets every node to white on black. It clears the rebuild
// flag, empties the input selection with image "0", disables Add Service for input 0 and focuses
// the command button once per build.
TEST_F(InputList, AGoodListEndsWithTheRootSelectedAndTheSelectionEmptied) {
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"101,T,One", "102,R,Two"})), 0);
  Pick();
  ASSERT_EQ(Build(List({"101,T,One"})), 0);
  EXPECT_EQ(in().SelectedPlace(), 1);
  for (int p = 1; p <= in().Count(); ++p) {
    EXPECT_EQ(in().NodeAt(p)->BackColor, kNodeWhite);
    EXPECT_EQ(in().NodeAt(p)->ForeColor, kNodeBlack);
  }
  EXPECT_EQ(s.InputTreeRebuild[0], kFalse);
  EXPECT_EQ(s.Selection[0].InputKey, "");
  EXPECT_EQ(s.Selection[0].InputText, "");
  EXPECT_EQ(s.Selection[0].InputImage, "0");
  ASSERT_FALSE(window.addService.empty());
  EXPECT_EQ(window.addService.back(), (std::pair<int16_t, bool>{0, false}));
  EXPECT_EQ(window.focus, 2);

  // While the Apply Config dialog is visible, a good build no longer calls the focus handler.
  window.configVisible = true;
  ASSERT_EQ(Build(List({})), 0);
  EXPECT_EQ(window.focus, 2) << "the Apply Config dialog keeps the focus";
}

// CA index 1 keeps the unscrambled letters (T, R, x, empty, D) and 2 keeps the scrambled ones (t,
// r). Type index 1 is TV (T, t), 2 is radio (R, r) and 3 is everything else. Both filters must
// pass. Scrambled "other" matches nothing, and CA index 3 shows no service at all.
TEST_F(InputList, FiltersByScramblingAndType) {
  const QString list = List({"1,T,tv", "2,R,radio", "3,t,pay tv", "4, r ,pay radio", "5,x,x", "6,,none", "7,D,data"});
  struct Case {
    int16_t ca, type;
    std::set<QString> shown;
  } cases[] = {
      {0, 0, {"S01", "S02", "S03", "S04", "S05", "S06", "S07"}},
      {1, 0, {"S01", "S02", "S05", "S06", "S07"}},
      {2, 0, {"S03", "S04"}},
      {0, 1, {"S01", "S03"}},
      {0, 2, {"S02", "S04"}},
      {0, 3, {"S05", "S06", "S07"}},
      {2, 2, {"S04"}},
      {1, 1, {"S01"}},
      {2, 3, {}},  // no scrambled data class
      {3, 0, {}},  // no such item
  };
  for (const Case& c : cases) {
    window.ca[0] = c.ca;
    window.type[0] = c.type;
    s.InputTreeRebuild[0] = kTrue;
    ASSERT_EQ(Build(list), 0);
    QStringList keys = Keys(in());
    // The root is always first. The remaining keys are compared as a set, so their order is not
    // part of the check.
    ASSERT_EQ(keys.takeFirst(), "Root");
    EXPECT_EQ(std::set<QString>(keys.begin(), keys.end()), c.shown) << c.ca << "/" << c.type;
  }
}

// The second build is incremental. S01 stays although it fails the scrambled-radio filter, S02 is
// dropped as unscrambled, and S04 is added.
TEST_F(InputList, FiltersApplyOnlyToServicesNotShownYet) {
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"1,T,tv"})), 0);
  window.ca[0] = 2;
  window.type[0] = 2;
  ASSERT_EQ(Build(List({"1,T,tv", "2,R,radio", "4,r,pay radio"})), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S01", "S04"}));
}

// Id 7 is listed twice in one rebuild: the TV line passes the TV filter, and the radio line that
// follows removes the node.
TEST_F(InputList, ARebuildRemovesAServiceListedAgainThatNoLongerPasses) {
  window.type[0] = 1;
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"7,T,first", "7,R,second"})), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root"}));
}

// The output tree holds S02, and the second build is incremental. S01 stays although it is no
// longer listed, S02 keeps its old text but gets the on-output image 9, and S03 is added.
TEST_F(InputList, IncrementalUpdateAgainstRebuild) {
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"1,T,one", "2,R,two"})), 0);
  // Service 1 is put on the output, 2 is renamed and 1 leaves the unit's list.
  out().Add("", "Root", "DVB-T - [474.000 MHz]", 9);
  out().Add("Root", "S02", "[2]two", 13);
  ASSERT_EQ(Build(List({"2,R,renamed", "3,t,three"})), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S01", "S02", "S03"}));
  EXPECT_EQ(in().NodeAt(3)->Text, "[2]two") << "a shown service keeps its text";
  EXPECT_EQ(ImageOf(in(), "S02"), 9);
  EXPECT_EQ(ImageOf(in(), "S01"), 12) << "not listed: untouched";

  // With the output tree empty, an incremental build puts S02's R image (13) back.
  out().Clear();
  ASSERT_EQ(Build(List({"2,R,renamed"})), 0);
  EXPECT_EQ(ImageOf(in(), "S02"), 13) << "taken off the output: its letter's picture again";

  // A rebuild drops S01, takes the new text for S02 and clears the flag.
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"2,R,renamed", "3,t,three"})), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S02", "S03"}));
  EXPECT_EQ(in().NodeAt(2)->Text, "[2]renamed");
  EXPECT_EQ(s.InputTreeRebuild[0], kFalse);
}

// An incremental build keeps the existing root's text after the satellite name changes; only the
// rebuild shows the new name.
TEST_F(InputList, ARootAlreadyThereKeepsItsText) {
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({})), 0);
  s.Input[0].SatelliteName = "Astra 19.2E";
  ASSERT_EQ(Build(List({"1,T,one"})), 0);
  EXPECT_EQ(in().NodeAt(1)->Text, "DVB-S/S2 - [Hot Bird 13E]");
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"1,T,one"})), 0);
  EXPECT_EQ(in().NodeAt(1)->Text, "DVB-S/S2 - [Astra 19.2E]");
}

// Twin inputs in normal table mode: output key S0123 marks input A's 123 with 9, and S012 stays
// unmarked. S15 belongs to input B, so input A's 5 keeps its R image 13 until input 1's tree is
// built.
TEST_F(InputList, OnOutputInNormalTableMode) {
  s.InputType = {"DVB-SAT", "DVB-SAT"};
  s.HasTwinInput = kTrue;
  out().Add("", "Root", "r", 9);
  out().Add("Root", "S0123", "A - [123]x", 12);
  out().Add("Root", "S15", "B - [5]y", 12);
  ASSERT_EQ(Build(List({"123,T,a", "12,T,b", "5,R,c"}), 0), 0);
  EXPECT_EQ(ImageOf(in(0), "S0123"), 9);
  EXPECT_EQ(ImageOf(in(0), "S012"), 12);
  EXPECT_EQ(ImageOf(in(0), "S05"), 13) << "input A's 5 is not input B's";
  ASSERT_EQ(Build(List({"5,R,c", "123,T,a"}), 1), 0);
  EXPECT_EQ(ImageOf(in(1), "S15"), 9);
  EXPECT_EQ(ImageOf(in(1), "S1123"), 12);
}

// In hotel mode, only the part of an output key before "P" is compared. S0123P4 marks 123 but not
// 12 or 1234 (1234 keeps t's image 15), and the free position S00P1 marks service 0.
TEST_F(InputList, OnOutputInHotelModeByServicePart) {
  s.HotelMode = kTrue;
  out().Add("", "Root", "r", 9);
  out().Add("Root", "S0123P4", "[123]x", 12);
  out().Add("Root", "S00P1", "[2] Output channel available", 14);
  ASSERT_EQ(Build(List({"123,T,a", "12,T,b", "1234,t,c", "0,T,z"})), 0);
  EXPECT_EQ(ImageOf(in(), "S0123"), 9);
  EXPECT_EQ(ImageOf(in(), "S012"), 12) << "S0123 marks 123, not 12";
  EXPECT_EQ(ImageOf(in(), "S01234"), 15);
  EXPECT_EQ(ImageOf(in(), "S00"), 9) << "a free position's zero id is a service part too";
}

// In REMULTIPLEXER mode, input 1 is compared only with output tree 1. Its 8 is marked, and its 7
// is not, although output tree 0 holds S17.
TEST_F(InputList, RemultiplexerLooksInTheOutputTreeOfItsOwnInput) {
  s.InputType = {"DVB-SAT", "DVB-SAT"};
  s.HasTwinInput = kTrue;
  s.WorkingMode = "REMULTIPLEXER";
  out(0).Add("", "Root", "r", 9);
  out(0).Add("Root", "S17", "[7]x", 12);
  out(1).Add("", "Root", "r", 9);
  out(1).Add("Root", "S18", "[8]y", 12);
  ASSERT_EQ(Build(List({"7,T,a", "8,T,b"}), 1), 0);
  EXPECT_EQ(ImageOf(in(1), "S17"), 12);
  EXPECT_EQ(ImageOf(in(1), "S18"), 9);
}

// "OK 0" still counts as a good list: the root is selected and the selection emptied. An
// incremental build keeps S01, and a rebuild leaves only the root.
TEST_F(InputList, ACountOfZero) {
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"1,T,one"})), 0);
  Pick();
  ASSERT_EQ(Build("OK 0\r\n"), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S01"})) << "an update leaves the tree";
  EXPECT_EQ(in().SelectedPlace(), 1);
  EXPECT_EQ(s.Selection[0].InputKey, "");
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build("OK 0\r\n"), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root"})) << "a rebuild leaves the root alone";
}

TEST_F(InputList, ServiceIdsThatAreNotDigitsAreLeftOut) {
  s.InputTreeRebuild[0] = kTrue;
  // Trailing letters, a leading space, an empty id, the six-digit 123456 and a minus sign each
  // leave only that line out. The list still returns 0.
  ASSERT_EQ(Build(List({"1,T,one", "12a,T,bad", " 3,T,blank", ",T,empty", "123456,T,long", "-4,T,neg", "5,R,five"})),
            0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S01", "S05"}));
}

// A line with no name works when its node exists (only the picture is set) or when a filter
// rejects it. It returns 1 only when a new node would need the name.
TEST_F(InputList, ALineWithoutItsNameFailsOnlyWhereItsNodeIsToBeMade) {
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"1,T,one"})), 0);
  EXPECT_EQ(Build(List({"1,T"})), 0) << "its node exists: only the picture is set";
  window.type[0] = 2;
  EXPECT_EQ(Build(List({"2,T"})), 0) << "filtered out";
  window.type[0] = 0;
  EXPECT_EQ(Build(List({"2,T"})), 1);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S01"}));
}

// An ERROR reply returns its number when that is a positive integer, otherwise 1. It empties the
// tree down to the root but keeps the user's selection and the rebuild flag, and it leaves Add
// Service alone.
TEST_F(InputList, TheUnitsErrorRepliesLeaveTheRootAlone) {
  struct Case {
    const char* reply;
    int16_t code;
  } cases[] = {{"ERROR 12\r\n", 12}, {"ERROR 16\r\n", 16}, {"ERROR 40\r\n", 40}, {"ERROR 41\r\n", 41},
               {"ERROR\r\n", 1},     {"ERROR 0\r\n", 1},   {"ERROR abc\r\n", 1}, {"ERROR -7\r\n", 1}};
  for (const Case& c : cases) {
    s.InputTreeRebuild[0] = kTrue;
    ASSERT_EQ(Build(List({"1,T,one", "2,T,two"})), 0);
    Pick();
    s.InputTreeRebuild[0] = kTrue;
    window.addService.clear();
    EXPECT_EQ(Build(c.reply), c.code) << c.reply;
    EXPECT_EQ(Keys(in()), QStringList({"Root"})) << c.reply;
    EXPECT_EQ(s.Selection[0].InputKey, "S0101") << "the selection stays";
    EXPECT_EQ(s.InputTreeRebuild[0], kTrue) << "the rebuild is still owed";
    EXPECT_TRUE(window.addService.empty());
  }
}

// Each reply is refused as a whole: the unchanged revision shows no edit happened, even when an
// earlier line was good. Place 2 stays selected, and the flag, the selection and the window calls
// stay untouched. An empty reply and an ERROR after the first line return 2; every other case
// returns 1.
TEST_F(InputList, RepliesThatChangeNothing) {
  struct Case {
    const char* name;
    QString reply;
    int16_t code;
  } cases[] = {
      {"time-out", "TIMEOUT\r\n", 1},
      {"empty", "", 2},
      {"error line after the first", "OK 2\r\n3,T,three\r\nERROR 16\r\n", 2},
      {"no OK", "3,T,three\r\n", 1},
      {"count not a number", "OK many\r\n3,T,three\r\n", 1},
      {"negative count", "OK -1\r\n", 1},
      {"huge count", "OK 99999\r\n3,T,three\r\n", 1},
      {"count beyond the lines", "OK 3\r\n3,T,three\r\n4,T,four\r\n", 1},
      {"last line cut off", "OK 2\r\n3,T,three\r\n4,T,fo", 1},
      {"no type letter", "OK 2\r\n3,T,three\r\n4\r\n", 1},
      {"blank line", "OK 2\r\n3,T,three\r\n\r\n", 1},
      {"no name for a new service", "OK 2\r\n3,T,three\r\n4,T\r\n", 1},
  };
  for (const Case& c : cases) {
    s.InputTreeRebuild[0] = kTrue;
    ASSERT_EQ(Build(List({"1,T,one", "2,T,two"})), 0);
    Pick();
    s.InputTreeRebuild[0] = kTrue;
    window.addService.clear();
    window.focus = 0;
    const uint64_t revision = in().Revision();
    EXPECT_EQ(Build(c.reply), c.code) << c.name;
    EXPECT_EQ(Keys(in()), QStringList({"Root", "S01", "S02"})) << c.name;
    EXPECT_EQ(in().Revision(), revision) << c.name;
    EXPECT_EQ(in().SelectedPlace(), 2) << c.name;
    EXPECT_EQ(s.InputTreeRebuild[0], kTrue) << c.name;
    EXPECT_EQ(s.Selection[0].InputKey, "S0101") << c.name;
    EXPECT_TRUE(window.addService.empty()) << c.name;
    EXPECT_EQ(window.focus, 0) << c.name;
  }
}

// "ERROR", "TIMEOUT" and "OK" inside a service name are read as part of the name, not as the
// reply's status.
TEST_F(InputList, WordsInsideANameLeaveTheListGood) {
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(Build(List({"1,T,ERROR TV", "2,T,TIMEOUT FM", "3,T,OK 5"})), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S01", "S02", "S03"}));
  EXPECT_EQ(in().NodeAt(2)->Text, "[1]ERROR TV");
}

// The builder only returns the error code. The test adds the placeholder itself, as the engine
// would, and the next good list removes it without a rebuild flag.
TEST_F(InputList, PlaceholdersComeWithErrorsAndGoWithTheNextList) {
  struct Case {
    const char* reply;
    int16_t code;
    Placeholder which;
    const char* key;
  } cases[] = {{"ERROR 12\r\n", 12, Placeholder::NoTransponder, "NOTRANSPONDER"},
               {"ERROR 16\r\n", 16, Placeholder::WaitingService, "WAITINGSERVICE"},
               {"ERROR 40\r\n", 40, Placeholder::WaitingService, "WAITINGSERVICE"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Build(c.reply), c.code);
    // What the engine does with the code.
    ASSERT_TRUE(AddPlaceholder(in(), c.which, s.LanguageCode));
    EXPECT_EQ(Keys(in()), QStringList({"Root", c.key}));
    ASSERT_EQ(Build(List({"1,T,one"})), 0);
    EXPECT_EQ(Keys(in()), QStringList({"Root", "S01"})) << c.key;
  }
}

// An error reply keeps both placeholder nodes, and a good list removes both.
TEST_F(InputList, AnErrorLeavesATreeHoldingBothPlaceholders) {
  in().Add("", "Root", "r", 8);
  in().Add("Root", "WAITINGSERVICE", "w", 7);
  in().Add("Root", "NOTRANSPONDER", "n", 7);
  EXPECT_EQ(Build("ERROR 16\r\n"), 16);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "WAITINGSERVICE", "NOTRANSPONDER"}));
  ASSERT_EQ(Build(List({"1,T,one"})), 0);
  EXPECT_EQ(Keys(in()), QStringList({"Root", "S01"}));
}

// Any input index other than 0 or 1 returns 1 for a list and for an error, and neither tree is
// touched.
TEST_F(InputList, AnInputIndexOtherThanZeroOrOne) {
  for (int16_t input : {int16_t{-1}, int16_t{2}, int16_t{300}}) {
    EXPECT_EQ(Build(List({"1,T,one"}), input), 1);
    EXPECT_EQ(Build("ERROR 12\r\n", input), 1);
  }
  EXPECT_TRUE(in(0).IsEmpty());
  EXPECT_TRUE(in(1).IsEmpty());
}

// With link type 0 a rebuild is asked for only when the status icon is 5; with link type 1 only
// when a remote device is selected, whatever the icon. Only input 1's flags change, and input 0's
// request stays off.
TEST_F(InputList, TheFilterHandlersAskForARebuildOnlyWhileConnected) {
  struct Case {
    int32_t linkType, statusIcon;
    Flag remoteSelected;
    bool asks;
  } cases[] = {{0, 5, 0, true}, {0, 1, 0, false}, {1, 5, kTrue, true}, {1, 5, 0, false}, {1, 1, kTrue, true}};
  for (const Case& c : cases) {
    AppState fresh;
    fresh.LinkType = c.linkType;
    fresh.StatusIcon = c.statusIcon;
    fresh.RemoteDeviceSelected = c.remoteSelected;
    ServiceFilterChanged(fresh, 1);
    EXPECT_EQ(fresh.RequestListTuner[1], c.asks ? kTrue : kFalse);
    EXPECT_EQ(fresh.InputTreeRebuild[1], c.asks ? kTrue : kFalse);
    EXPECT_EQ(fresh.RequestListTuner[0], kFalse);
  }
  AppState other;
  other.StatusIcon = 5;
  ServiceFilterChanged(other, 2);  // no such input
  // An input index of 2 sets no request flag.
  EXPECT_EQ(other.RequestListTuner, (ChannelFlag{0, 0}));
}
