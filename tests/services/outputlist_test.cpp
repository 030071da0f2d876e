// The output service list: the four field layouts, node keys and texts, hotel
// free positions, the position table, input marks, error and broken replies.
#include <gtest/gtest.h>

#include "app/filehelpers.h"
#include "listfixture.h"
#include "qtprinters.h"
#include "services/outputlist.h"
#include "services/servicekeys.h"

namespace {
using listfixture::FakeWindow;
using listfixture::Keys;
using listfixture::List;

// Starts at place 2, so the root's text is left out.
QStringList Texts(const ServiceTree& t) {
  QStringList texts;
  for (int p = 2; p <= t.Count(); ++p) texts << t.NodeAt(p)->Text;
  return texts;
}

// The English text that a hotel free position shows after its one-based number.
const QString kAvailable = QStringLiteral("Output channel available");

// Both outputs are DVB-T, and output 0's channel name and frequency make the root's text. Input B
// is "NONE" unless TwoInputs is called.
class OutputList : public listfixture::ListTest {
 protected:
  void SetUp() override {
    s.LanguageCode = "eng";
    s.DecimalSeparator = ".";
    s.OutputType = {"DVB-T", "DVB-T"};
    s.Output[0].DvbtChannelName = "E21";
    s.Output[0].DvbtFrequency = 474.0f;
    s.InputType = {"DVB-SAT", "NONE"};
  }
  void TwoInputs(const char* workingMode) {
    s.InputType = {"DVB-SAT", "DVB-DTT"};
    s.HasTwinInput = kTrue;
    s.WorkingMode = workingMode;
  }
  int16_t Build(const QString& reply, int16_t channel = 0) {
    return BuildOutputServiceTree(s, trees, window, reply, channel);
  }
  // Fills input tree i with a root and one node per id, using the key the builders compare
  // against. Every node starts with image 12, so a mark shows as 9.
  void InputServices(int i, std::initializer_list<const char*> ids) {
    in(i).Add("", "Root", "in", 8);
    for (const char* id : ids) in(i).Add("Root", ServiceNodeKey(static_cast<int16_t>(i), id), id, 12);
  }
};
using listfixture::ImageOf;
}  // namespace

// The fields are id, letter, name, LCN 5, descrambled 1, input digit 1, new-id flag 1, new id 4321
// and rating 15. Input digit 1 gives the "B - " prefix and the key S11234. The rating is shown as
// 15 + 3 = 18. The mark goes to input tree 1 because the command ran on channel 1.
TEST_F(OutputList, TheReferenceLine) {
  TwoInputs("MULTIPLEXER");
  InputServices(1, {"1234"});
  ASSERT_EQ(Build(List({"1234, T, News 24, 5, 1, 1, 1, 4321, 15"}), 1), 0);
  ASSERT_EQ(Keys(out(0)), QStringList({"Root", "S11234"}));
  EXPECT_EQ(out(0).NodeAt(2)->Text, "B - [1234] News 24 - on Channel [5] - Decrypt - New [4321] - Parental [18]");
  EXPECT_EQ(out(0).NodeAt(2)->Image, 12);
  EXPECT_EQ(ImageOf(in(1), "S11234"), 9) << "marked in the input tree of the command's channel";
  EXPECT_TRUE(out(1).IsEmpty()) << "one output outside REMULTIPLEXER";
}

// The marker words come from the language table by index for the current language code.
TEST_F(OutputList, TheWordsAreThoseOfTheCurrentLanguage) {
  TwoInputs("MULTIPLEXER");
  s.LanguageCode = "ita";
  ASSERT_EQ(Build(List({"1234, T, News 24, 5, 1, 1, 1, 4321, 15"})), 0);
  EXPECT_EQ(out(0).NodeAt(2)->Text, "B - [1234] News 24 - " + GetLangString("ita", 179) + " [5] - " +
                                        GetLangString("ita", 181) + " - " + GetLangString("ita", 243) +
                                        " [4321] - " + GetLangString("ita", 365) + " [18]");
}

// The REMULTIPLEXER layout is id, letter, name, LCN, descrambled and an optional rating, with the
// hotel position before the rating. Other modes add the input digit, the new-id flag and, when the
// flag is 1, the new id; hotel mode adds the new id, the position and the rating. A shown rating
// is the field plus 3 (12 gives 15). Without a twin input, digit 9 adds neither prefix nor key
// digit, and with the flag at 0 the field after it is ignored.
TEST_F(OutputList, FieldLayoutsOfTheFourModes) {
  struct Case {
    const char* name;
    const char* workingMode;
    bool twin, hotel;
    const char* line;
    const char* key;
    const char* text;
    OutputServiceData data;  // LCN, descrambled, the unit's rating
  } cases[] = {
      {"remux normal, 4 fields", "REMULTIPLEXER", true, false, "7,R,Radio,12", "S07", "[7]Radio - on Channel [12]",
       {12, false, 0}},
      {"remux normal, parental", "REMULTIPLEXER", true, false, "7,T,TV,0,1,15", "S07", "[7]TV - Decrypt - Parental [18]",
       {0, true, 15}},
      {"remux hotel", "REMULTIPLEXER", true, true, "7,T,TV,3,0,2,12", "S07P2", "[7]TV - on Channel [3] - Parental [15]",
       {3, false, 12}},
      {"other normal, one input", "MULTIPLEXER", false, false, "7,T,TV,0,0,9,0", "S07", "[7]TV", {}},
      {"other normal, input A", "MULTIPLEXER", true, false, "7,T,TV,0,0,0,0", "S07", "A - [7]TV", {}},
      {"other normal, new id", "MULTIPLEXER", true, false, "7,T,TV,0,0,0,1, 70 ", "S07", "A - [7]TV - New [70]", {}},
      {"other normal, flag off", "MULTIPLEXER", false, false, "7,T,TV,0,0,0,0,junk", "S07", "[7]TV", {}},
      {"other hotel", "MULTIPLEXER", true, true, "7,t,TV,1,1,1,0,0, 5 ,3", "S17P5",
       "B - [7]TV - on Channel [1] - Decrypt - Parental [6]", {1, true, 3}},
      {"other hotel, one input", "", false, true, "7,t,TV,0,0,1,0,0,5", "S07P5", "[7]TV", {}},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh records with the fixture's setup, so no earlier case's mode or
    // table leaks in.
    AppState fresh;
    s = fresh;
    SetUp();
    s.WorkingMode = c.workingMode;
    s.HasTwinInput = c.twin ? kTrue : kFalse;
    s.HotelMode = c.hotel ? kTrue : kFalse;
    ASSERT_EQ(Build(List({c.line})), 0) << c.name;
    ASSERT_EQ(Keys(out()), QStringList({"Root", c.key})) << c.name;
    EXPECT_EQ(out().NodeAt(2)->Text, c.text) << c.name;
    EXPECT_EQ(out().NodeAt(2)->Output, c.data) << c.name << ": the text's values carried as numbers";
    EXPECT_FALSE(out().NodeAt(1)->Output.has_value()) << c.name << ": the root carries none";
  }
}

// The node's data comes from the fields and not from the text. A name holding marker words in any
// language changes nothing, and MinimumAge gives rating + 3 (1 gives 4) or 0 when there is no
// rating.
TEST_F(OutputList, TheDataIsTheUnitsWhateverTheLanguageOrTheName) {
  s.WorkingMode = "REMULTIPLEXER";
  for (const char* lang : {"eng", "ita", "fra", "deu", "esp"}) {
    s.LanguageCode = lang;
    ASSERT_EQ(Build(List({"7,T,Decrypt - on Channel [9] - Parental [3],5,0,1", "8,T,Plain,0,1,0"})), 0) << lang;
    EXPECT_EQ(out().NodeAt(2)->Output, (OutputServiceData{5, false, 1})) << lang;
    EXPECT_EQ(out().NodeAt(2)->Output->MinimumAge(), 4) << lang;
    EXPECT_EQ(out().NodeAt(3)->Output, (OutputServiceData{0, true, 0})) << lang;
    EXPECT_EQ(out().NodeAt(3)->Output->MinimumAge(), 0) << lang << ": no rating, no age";
  }
}

// Zero LCN, descrambling and rating add no marker. Spaces around a name are kept, and an
// upper-case "X" takes the other-letters image 14 while "x" takes 24.
TEST_F(OutputList, ZeroFieldsAddNothingToTheText) {
  s.WorkingMode = "REMULTIPLEXER";
  ASSERT_EQ(Build(List({"7,T,TV,0,0,0", "8, X , Data ,0", "9,x,Plus,0"})), 0);
  EXPECT_EQ(Texts(out()), QStringList({"[7]TV", "[8] Data ", "[9]Plus"}));
  EXPECT_EQ(out().NodeAt(3)->Image, 14) << "upper-case X is any other letter";
  EXPECT_EQ(out().NodeAt(4)->Image, 24);
}

// In REMULTIPLEXER mode a line may leave out the rating field; the node then has no parental
// marker.
TEST_F(OutputList, ALineWithoutItsParentalFieldHasNone) {
  s.WorkingMode = "REMULTIPLEXER";
  ASSERT_EQ(Build(List({"7,T,TV,0,0,15", "8,T,TV2,0,0"})), 0);
  EXPECT_EQ(Texts(out()), QStringList({"[7]TV - Parental [18]", "[8]TV2"}));
}

// An empty output type is read as DVB-T, and the root image is always 9. For DVB-S the root reads
// "DVB-S/S2" after a good list but "DVB-S" after an error reply; the other types read the same
// both ways.
TEST_F(OutputList, RootByOutputType) {
  struct Case {
    const char* type;
    const char* name;
    float mhz;
    const char* good;
    const char* afterError;
  } cases[] = {
      {"", "E21", 474.0f, "DVB-T - [E21 - 474.000 MHz]", "DVB-T - [E21 - 474.000 MHz]"},
      {"DVB-T", "", 482.0f, "DVB-T - [482.000 MHz]", "DVB-T - [482.000 MHz]"},
      {"DVB-C", "S21", 306.0f, "DVB-C - [S21 - 306.000 MHz]", "DVB-C - [S21 - 306.000 MHz]"},
      {"DVB-S", "", 1550.5f, "DVB-S/S2 - [1550.500 MHz]", "DVB-S - [1550.500 MHz]"},
      {"DVB-ETH", "", 0, "DVB-ETH", "DVB-ETH"},
  };
  for (const Case& c : cases) {
    s.OutputType[0] = c.type;
    s.Output[0].DvbtChannelName = c.name;
    s.Output[0].DvbtFrequency = c.mhz;
    s.Output[0].DvbcChannelName = c.name;
    s.Output[0].DvbcFrequency = c.mhz;
    s.Output[0].DvbsFrequency = c.mhz;
    ASSERT_EQ(Build(List({})), 0) << c.type;
    ASSERT_EQ(out().Count(), 1);
    EXPECT_EQ(out().NodeAt(1)->Key, "Root");
    EXPECT_EQ(out().NodeAt(1)->Text, c.good) << c.type;
    EXPECT_EQ(out().NodeAt(1)->Image, 9);
    ASSERT_EQ(Build("ERROR 16\r\n"), 16) << c.type;
    ASSERT_EQ(out().Count(), 1);
    EXPECT_EQ(out().NodeAt(1)->Text, c.afterError) << c.type;
  }
}

// With an unknown output type a list returns 1 and changes nothing. An error reply still returns
// 16 and clears the tree, and no root is made again.
TEST_F(OutputList, AnOutputTypeWithoutARoot) {
  ASSERT_EQ(Build(List({"7,T,TV,0,0,0,0"})), 0);
  s.OutputType[0] = "DVB-X";
  EXPECT_EQ(Build(List({"8,T,TV,0,0,0,0"})), 1);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S07"})) << "unchanged";
  EXPECT_EQ(Build("ERROR 16\r\n"), 16);
  EXPECT_TRUE(out().IsEmpty()) << "cleared, and no root to put back";
}

// In REMULTIPLEXER mode channel 1 uses output tree 1 and output record 1 for the root. It marks
// input tree 1 and disables Remove Service for channel 1.
TEST_F(OutputList, RemultiplexerUsesTheTreeAndRecordsOfItsChannel) {
  TwoInputs("REMULTIPLEXER");
  s.OutputType = {"DVB-T", "DVB-C"};
  s.Output[1].DvbcFrequency = 306.0f;
  InputServices(1, {"5"});
  ASSERT_EQ(Build(List({"5,T,five,0"}), 1), 0);
  EXPECT_TRUE(out(0).IsEmpty());
  EXPECT_EQ(Keys(out(1)), QStringList({"Root", "S15"}));
  EXPECT_EQ(out(1).NodeAt(1)->Text, "DVB-C - [306.000 MHz]");
  EXPECT_EQ(out(1).NodeAt(2)->Text, "[5]five") << "no input prefix in REMULTIPLEXER";
  EXPECT_EQ(ImageOf(in(1), "S15"), 9);
  EXPECT_EQ(window.removeService.back(), (std::pair<int16_t, bool>{1, false}));
}

// The input digit gives the prefix and the key digit. A build on channel 0 marks only input tree
// 0, so input B's services are marked only by the build on channel 1.
TEST_F(OutputList, TheInputDigitPicksKeyPrefixAndMarks) {
  TwoInputs("MULTIPLEXER");
  InputServices(0, {"5", "6"});
  InputServices(1, {"5", "6"});
  const QString list = List({"5,T,a,0,0,0,0", "5,T,b,0,0,1,0", "6,T,c,0,0,1,0"});
  ASSERT_EQ(Build(list, 0), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S05", "S15", "S16"}));
  EXPECT_EQ(Texts(out()), QStringList({"A - [5]a", "B - [5]b", "B - [6]c"}));
  EXPECT_EQ(ImageOf(in(0), "S05"), 9);
  EXPECT_EQ(ImageOf(in(0), "S06"), 12) << "input B's 6 is not input A's";
  EXPECT_EQ(ImageOf(in(1), "S15"), 12) << "input tree B is marked only for channel 1";
  ASSERT_EQ(Build(list, 1), 0);
  EXPECT_EQ(ImageOf(in(1), "S15"), 9);
  EXPECT_EQ(ImageOf(in(1), "S16"), 9);
}

// A repeated key makes no second node, and the first line's text stays. Each line still fills its
// own position-table row, and the row's description is trimmed.
TEST_F(OutputList, RepeatedKeysGiveOneNodeButEveryLineItsPosition) {
  s.WorkingMode = "REMULTIPLEXER";
  ASSERT_EQ(Build(List({"7,T,First ,3", "7,R,Second,4"})), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S07"}));
  EXPECT_EQ(out().NodeAt(2)->Text, "[7]First  - on Channel [3]");
  EXPECT_EQ(s.PositionTable[0][0].Description, "First");
  EXPECT_EQ(s.PositionTable[0][1].Description, "Second");
  EXPECT_EQ(s.PositionTable[0][1].Lcn, 4);
}

// Id 0 is a free position: its text is the one-based position number and the available text, with
// the LCN marker when nonzero, and its image follows the line's letter (x gives 24). Table rows
// follow line order and take trimmed names, and the row is emptied first, so stale row 9 is
// cleared. Only 1234 is marked in the input tree.
TEST_F(OutputList, HotelFreePositionsAndThePositionTable) {
  s.HotelMode = kTrue;
  s.WorkingMode = "REMULTIPLEXER";
  InputServices(0, {"1234", "123"});
  s.PositionTable[0][9] = {"left over", 99};
  ASSERT_EQ(Build(List({"0,T,,0,0,0", "1234,T, Rai 1 ,1,0,1", "0,x,,7,0,2", "1234,T, Rai 1 ,4,0,3"})), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S00P0", "S01234P1", "S00P2", "S01234P3"}));
  EXPECT_EQ(Texts(out()), QStringList({"[1] " + kAvailable, "[1234] Rai 1  - on Channel [1]",
                                       "[3] " + kAvailable + " - on Channel [7]", "[1234] Rai 1  - on Channel [4]"}));
  EXPECT_EQ(out().NodeAt(2)->Image, 12);
  EXPECT_EQ(out().NodeAt(4)->Image, 24) << "a free position shows its line's letter";
  EXPECT_EQ(out().NodeAt(4)->Output, (OutputServiceData{7, false, 0})) << "a free position carries its LCN";
  EXPECT_EQ(out().NodeAt(5)->Output, (OutputServiceData{4, false, 0}));
  EXPECT_EQ(ImageOf(in(), "S01234"), 9);
  EXPECT_EQ(ImageOf(in(), "S0123"), 12);
  struct Entry {
    QString description;
    int16_t lcn;
  } expected[] = {{kAvailable, 0}, {"Rai 1", 1}, {kAvailable, 7}, {"Rai 1", 4}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s.PositionTable[0][i].Description, expected[i].description) << i;
    EXPECT_EQ(s.PositionTable[0][i].Lcn, expected[i].lcn) << i;
  }
  EXPECT_EQ(s.PositionTable[0][9].Description, "") << "hotel mode empties the row first";
  EXPECT_EQ(s.PositionTable[0][9].Lcn, 0);
}

// With twin inputs a free position also gets the "B - " prefix and the input digit in its key
// (S10P0).
TEST_F(OutputList, HotelPrefixAndFreePositionsOnTwoInputs) {
  TwoInputs("MULTIPLEXER");
  s.HotelMode = kTrue;
  ASSERT_EQ(Build(List({"0,T,,0,0,1,0,0,0", "5,T,x,0,0,1,0,0,1"})), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S10P0", "S15P1"}));
  EXPECT_EQ(Texts(out()), QStringList({"B - [1] " + kAvailable, "B - [5]x"}));
}

// Both lines give key S05P0, so only one node is made. Table row 1 still takes the second line's
// name and LCN, because rows follow line order and not the position field.
TEST_F(OutputList, AHotelKeyListedTwiceAddsAndMarksNothingMore) {
  s.HotelMode = kTrue;
  s.WorkingMode = "REMULTIPLEXER";
  ASSERT_EQ(Build(List({"5,T,a,0,0,0", "5,R,b,2,0,0"})), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S05P0"}));
  EXPECT_EQ(s.PositionTable[0][1].Description, "b");
  EXPECT_EQ(s.PositionTable[0][1].Lcn, 2);
}

// Outside hotel mode, only the rows the list reaches are written. Row 5 and channel 1's row keep
// what earlier lists left.
TEST_F(OutputList, NormalTableModeWritesOverWhatEarlierListsLeft) {
  s.WorkingMode = "REMULTIPLEXER";
  s.PositionTable[0][5] = {"earlier", 9};
  s.PositionTable[1][0] = {"other channel", 3};
  ASSERT_EQ(Build(List({"7,T,seven,1"})), 0);
  EXPECT_EQ(s.PositionTable[0][0].Description, "seven");
  EXPECT_EQ(s.PositionTable[0][5].Description, "earlier");
  EXPECT_EQ(s.PositionTable[1][0].Description, "other channel");
}

TEST_F(OutputList, TwentyLinesTwentyNodesSixteenPositions) {
  s.WorkingMode = "REMULTIPLEXER";
  s.HotelMode = kTrue;
  QString reply = "OK 20\r\n";
  for (int n = 1; n <= 20; ++n) reply += QString("%1,T,S%1,%1,0,%2\r\n").arg(n).arg(n - 1);
  ASSERT_EQ(Build(reply), 0);
  EXPECT_EQ(out().Count(), 21);
  EXPECT_EQ(out().NodeAt(21)->Key, "S020P19");
  EXPECT_EQ(s.PositionTable[0][15].Description, "S16");
  EXPECT_EQ(s.PositionTable[0][15].Lcn, 16);
}

// A good list selects the root, resets colours and empties the output selection. The input key and
// the output position key stay. Remove Service for channel 0 is disabled, and focus follows the
// same rule as the input builder.
TEST_F(OutputList, AParsedListEndsWithTheRootSelected) {
  s.WorkingMode = "REMULTIPLEXER";
  ASSERT_EQ(Build(List({"7,T,seven,0"})), 0);
  out().Select(2);
  out().SetColours(2, 0x0078D7, 0xFFFFFF);
  s.Selection[0].InputKey = "S07";
  s.Selection[0].OutputPositionKey = "P3";
  s.Selection[0].OutputKey = "S07";
  s.Selection[0].OutputImage = "12";
  s.Selection[0].OutputText = "[7]seven";
  ASSERT_EQ(Build(List({"7,T,seven,0"})), 0);
  EXPECT_EQ(out().SelectedPlace(), 1);
  EXPECT_EQ(out().NodeAt(2)->BackColor, kNodeWhite);
  EXPECT_EQ(s.Selection[0].OutputKey, "");
  EXPECT_EQ(s.Selection[0].OutputText, "");
  EXPECT_EQ(s.Selection[0].OutputImage, "0");
  EXPECT_EQ(s.Selection[0].OutputPositionKey, "P3") << "not the builder's";
  EXPECT_EQ(s.Selection[0].InputKey, "S07") << "not the builder's";
  EXPECT_EQ(window.removeService.back(), (std::pair<int16_t, bool>{0, false}));
  EXPECT_EQ(window.focus, 2);
  window.configVisible = true;
  ASSERT_EQ(Build(List({})), 0);
  EXPECT_EQ(window.focus, 2);
}

// Error 16 empties the tree down to the root and disables Remove Service exactly once, while the
// selection stays. The test adds the "no service" placeholder as the engine would, and the next
// list replaces it.
TEST_F(OutputList, NoServiceOnTheOutput) {
  s.WorkingMode = "REMULTIPLEXER";
  ASSERT_EQ(Build(List({"7,T,seven,0"})), 0);
  s.Selection[0].OutputKey = "S07";
  window.removeService.clear();
  ASSERT_EQ(Build("ERROR 16\r\n"), 16);
  EXPECT_EQ(Keys(out()), QStringList({"Root"}));
  EXPECT_EQ(window.removeService, (std::vector<std::pair<int16_t, bool>>{{0, false}}));
  EXPECT_EQ(s.Selection[0].OutputKey, "S07") << "an error reply leaves the selection";
  // What the engine does with 16.
  ASSERT_TRUE(AddPlaceholder(out(), Placeholder::NoService, s.LanguageCode));
  EXPECT_EQ(Keys(out()), QStringList({"Root", "NOSERVICE"}));
  EXPECT_EQ(out().NodeAt(2)->Text, "No Service on output channel.");
  ASSERT_EQ(Build(List({"7,T,seven,0"})), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S07"}));
}

// An error reply needs no line end. A missing, zero or non-numeric code gives 1, and each case
// leaves only the root.
TEST_F(OutputList, ErrorRepliesOfTheUnit) {
  struct Case {
    const char* reply;
    int16_t code;
  } cases[] = {{"ERROR 16\r\n", 16}, {"ERROR 16", 16}, {"ERROR\r\n", 1}, {"ERROR 0\r\n", 1}, {"ERROR x\r\n", 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(Build(List({"7,T,seven,0,0,0,0"})), 0);
    EXPECT_EQ(Build(c.reply), c.code) << c.reply;
    EXPECT_EQ(Keys(out()), QStringList({"Root"})) << c.reply;
  }
}

// Each broken reply must leave everything as it was: both trees' revisions, the input marks, the
// position table row, the output selection and the window calls. The cases cover every layout's
// too-few fields, values out of range (LCN 40000, rating 300, input digit 2) and a broken line
// after a good one.
TEST_F(OutputList, BrokenRepliesChangeNothing) {
  struct Case {
    const char* name;
    const char* workingMode;
    bool twin, hotel;
    QString reply;
    int16_t code;
  } cases[] = {
      {"time-out", "", false, false, "TIMEOUT\r\n", 1},
      {"empty", "", false, false, "", 2},
      {"error line after the first", "", false, false, "OK 2\r\n8,T,a,0,0,0,0\r\nERROR 16\r\n", 2},
      {"no OK", "", false, false, "8,T,a,0,0,0,0\r\n", 1},
      {"count not a number", "", false, false, "OK x\r\n", 1},
      {"negative count", "", false, false, "OK -2\r\n", 1},
      {"huge count", "", false, false, "OK 32767\r\n8,T,a,0,0,0,0\r\n", 1},
      {"fewer lines than counted", "", false, false, "OK 3\r\n8,T,a,0,0,0,0\r\n9,T,b,0,0,0,0\r\n", 1},
      {"body cut off", "", false, false, "OK 2\r\n8,T,a,0,0,0,0\r\n9,T,b,0,0", 1},
      {"remux normal, 3 fields", "REMULTIPLEXER", true, false, "OK 1\r\n8,T,a\r\n", 1},
      {"remux hotel, no position", "REMULTIPLEXER", true, true, "OK 1\r\n8,T,a,0,0\r\n", 1},
      {"other normal, no new-id flag", "", false, false, "OK 1\r\n8,T,a,0,0,0\r\n", 1},
      {"other normal, flag without new id", "", false, false, "OK 1\r\n8,T,a,0,0,0,1\r\n", 1},
      {"other hotel, no position", "", true, true, "OK 1\r\n8,T,a,0,0,0,0,0\r\n", 1},
      {"LCN not a number", "", false, false, "OK 1\r\n8,T,a,five,0,0,0\r\n", 1},
      {"LCN negative", "", false, false, "OK 1\r\n8,T,a,-1,0,0,0\r\n", 1},
      {"LCN beyond 16 bits", "", false, false, "OK 1\r\n8,T,a,40000,0,0,0\r\n", 1},
      {"descrambling not a number", "", false, false, "OK 1\r\n8,T,a,0,yes,0,0\r\n", 1},
      {"input digit 2", "", true, false, "OK 1\r\n8,T,a,0,0,2,0\r\n", 1},
      {"input digit not a number", "", true, false, "OK 1\r\n8,T,a,0,0,B,0\r\n", 1},
      {"new-id flag not a number", "", false, false, "OK 1\r\n8,T,a,0,0,0,on,9\r\n", 1},
      {"parental not a number", "", false, false, "OK 1\r\n8,T,a,0,0,0,0,0,x\r\n", 1},
      {"parental beyond a byte", "", false, false, "OK 1\r\n8,T,a,0,0,0,0,0,300\r\n", 1},
      {"parental negative", "REMULTIPLEXER", false, false, "OK 1\r\n8,T,a,0,0,-3\r\n", 1},
      {"position not digits", "REMULTIPLEXER", false, true, "OK 1\r\n8,T,a,0,0,P1\r\n", 1},
      {"position negative", "REMULTIPLEXER", false, true, "OK 1\r\n8,T,a,0,0,-1\r\n", 1},
      {"free position LCN not a number", "REMULTIPLEXER", false, true, "OK 1\r\n0,T,,x,0,1\r\n", 1},
      {"a good line, then a broken one", "REMULTIPLEXER", false, false, "OK 2\r\n8,T,a,0\r\n9,T\r\n", 1},
  };
  for (const Case& c : cases) {
    AppState fresh;
    s = fresh;
    SetUp();
    // Trees and window are reset too, so each case starts from the same single-service tree.
    trees = ServiceTrees();
    window = FakeWindow();
    s.WorkingMode = c.workingMode;
    s.HasTwinInput = c.twin ? kTrue : kFalse;
    s.HotelMode = c.hotel ? kTrue : kFalse;
    InputServices(0, {"7", "8"});
    out().Add("", "Root", "before", 9);
    out().Add("Root", "S07", "[7]seven", 12);
    out().Select(2);
    s.PositionTable[0][0] = {"seven", 7};
    s.Selection[0].OutputKey = "S07";
    const uint64_t outRevision = out().Revision(), inRevision = in().Revision();
    EXPECT_EQ(Build(c.reply), c.code) << c.name;
    EXPECT_EQ(Keys(out()), QStringList({"Root", "S07"})) << c.name;
    EXPECT_EQ(out().Revision(), outRevision) << c.name;
    EXPECT_EQ(in().Revision(), inRevision) << c.name << ": no marks";
    EXPECT_EQ(ImageOf(in(), "S08"), 12) << c.name;
    EXPECT_EQ(s.PositionTable[0][0].Description, "seven") << c.name;
    EXPECT_EQ(s.PositionTable[0][0].Lcn, 7) << c.name;
    EXPECT_EQ(s.Selection[0].OutputKey, "S07") << c.name;
    EXPECT_TRUE(window.removeService.empty()) << c.name;
    EXPECT_EQ(window.focus, 0) << c.name;
  }
}

TEST_F(OutputList, LinesWithABadServiceIdAreLeftOut) {
  s.WorkingMode = "REMULTIPLEXER";
  // Ids with letters, 99999 and an empty id leave only their own line out.
  ASSERT_EQ(Build(List({"7,T,seven,0", "x7,T,bad,0", "99999,T,big,0", ",T,none,0", "8,T,eight,0"})), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S07", "S08"}));
  s.WorkingMode = "";
  // Outside REMULTIPLEXER mode, a bad new id drops its line when the flag is 1 and is ignored when
  // the flag is 0.
  ASSERT_EQ(Build(List({"7,T,seven,0,0,0,1,70", "8,T,eight,0,0,0,1,8x", "9,T,nine,0,0,0,0,8x"})), 0);
  EXPECT_EQ(Keys(out()), QStringList({"Root", "S07", "S09"})) << "a bad new id is a bad service id";
}

// Reply words inside an output name are kept as part of the name.
TEST_F(OutputList, WordsInsideANameLeaveTheListGood) {
  s.WorkingMode = "REMULTIPLEXER";
  ASSERT_EQ(Build(List({"7,T,ERROR 16,0", "8,T,TIMEOUT,0"})), 0);
  EXPECT_EQ(Texts(out()), QStringList({"[7]ERROR 16", "[8]TIMEOUT"}));
}

// A channel other than 0 or 1 returns 1 for a list and for an error, and neither output tree is
// touched.
TEST_F(OutputList, AChannelOtherThanZeroOrOne) {
  for (int16_t channel : {int16_t{-1}, int16_t{2}}) {
    EXPECT_EQ(Build(List({"7,T,seven,0,0,0,0"}), channel), 1);
    EXPECT_EQ(Build("ERROR 16\r\n", channel), 1);
  }
  EXPECT_TRUE(out(0).IsEmpty());
  EXPECT_TRUE(out(1).IsEmpty());
}
