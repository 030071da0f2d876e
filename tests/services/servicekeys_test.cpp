// Key helpers, type letters, list numbers and the screening of list replies.
#include <gtest/gtest.h>

#include "app/filehelpers.h"
#include "qtprinters.h"
#include "services/servicekeys.h"

// Both sides are compared in upper case, and the whole key must match: "S0123" finds nothing even
// though "S0123P4" exists. Not found and an empty tree both give 0.
TEST(FindNodeByKey, ComparesInUpperCaseAndReturnsOneBasedPlaces) {
  ServiceTree t;
  EXPECT_EQ(FindNodeByKey(t, "Root"), 0) << "empty tree";
  t.Add("", "Root", "DVB-T - [474.000 MHz]", 9);
  t.Add("Root", "S0123P4", "[123]One", 12);
  t.Add("Root", "S01234P0", "[1234]Two", 12);
  struct Case {
    const char* key;
    int16_t place;
  } cases[] = {{"root", 1}, {"S0123P4", 2}, {"s0123p4", 2}, {"S0123", 0}, {"S01234p0", 3}, {"S0123P", 0}};
  for (const Case& c : cases) EXPECT_EQ(FindNodeByKey(t, c.key), c.place) << c.key;
}

// The part runs from the first upper-case S up to the next upper-case P, or to the end when there
// is none. With no upper-case S it is "". So "NOSERVICE" gives "SERVICE" and "PS12P3" gives "S12".
TEST(GetServiceKeyPart, SplitsAtTheUpperCaseMarkers) {
  struct Case {
    const char* key;
    const char* part;
  } cases[] = {
      {"S0123P4", "S0123"},
      {"S01234P0", "S01234"},
      {"S0123", "S0123"},
      {"Root", ""},
      {"NOSERVICE", "SERVICE"},
      {"WAITINGSERVICE", "SERVICE"},
      {"s0123p4", ""},        // lower case letters are no markers
      {"S0123p4", "S0123p4"},
      {"PS12P3", "S12"},      // a "P" before the "S" is no marker
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetServiceKeyPart(c.key), c.part) << c.key;
}

// The key is S, the input digit, then the SID. A hotel key adds P and the position, and cutting at
// P gets the normal key back: "S10P15" gives "S10".
TEST(ServiceKeys, KeysOfBothTableModes) {
  EXPECT_EQ(ServiceNodeKey(0, "123"), "S0123");
  EXPECT_EQ(ServiceNodeKey(1, "5"), "S15");
  EXPECT_EQ(HotelNodeKey(0, "123", "4"), "S0123P4");
  EXPECT_EQ(GetServiceKeyPart(HotelNodeKey(1, "0", "15")), "S10");
}

// T is video and R is radio, and lower case marks a scrambled service. Every other letter, "" and
// a two-letter text count as data with image 14. Only "x" shown on an output takes 24 instead.
TEST(ServiceTypeLetters, ClassesAndPicturesCompareWithCase) {
  struct Case {
    const char* letter;
    bool scrambled;
    ServiceType::Kind type;
    int16_t inputImage, outputImage;
  } cases[] = {
      {"T", false, ServiceType::Video, 12, 12}, {"R", false, ServiceType::Radio, 13, 13},
      {"t", true, ServiceType::Video, 15, 15},  {"r", true, ServiceType::Radio, 16, 16},
      {"x", false, ServiceType::Data, 14, 24},  {"X", false, ServiceType::Data, 14, 14},
      {"", false, ServiceType::Data, 14, 14},   {"D", false, ServiceType::Data, 14, 14},
      {"TT", false, ServiceType::Data, 14, 14},
  };
  for (const Case& c : cases) {
    const ServiceType t = ServiceTypeOfLetter(QString(c.letter));
    EXPECT_EQ(t.Scrambled, c.scrambled) << c.letter;
    EXPECT_EQ(t.Type, c.type) << c.letter;
    EXPECT_EQ(ServiceTypeImage(QString(c.letter), false), c.inputImage) << c.letter;
    EXPECT_EQ(ServiceTypeImage(QString(c.letter), true), c.outputImage) << c.letter;
  }
}

// Only ASCII decimal digits up to 65535 pass, leading zeros allowed. Signs, spaces, dots and
// non-ASCII digits fail.
TEST(ListNumbers, ServiceIdsAreDecimalDigitsOnly) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"0", true},   {"123", true},  {"65535", true}, {"00123", true}, {"65536", false},
               {"123456", false}, {"", false}, {" 123", false}, {"12a", false}, {"-1", false},
               {"+1", false}, {"1.5", false}, {"١٢", false}};
  for (const Case& c : cases) EXPECT_EQ(IsServiceId(QString::fromUtf8(c.text)), c.ok) << c.text;
}

// Surrounding whitespace, CRLF included, is trimmed, and a leading sign is allowed. Text must be
// decimal, and the range is inclusive. Text too long for any integer gives nullopt rather than a
// wrapped value.
TEST(ListNumbers, IntegersAreCheckedAgainstTheirRange) {
  struct Case {
    const char* text;
    int32_t lo, hi;
    std::optional<int32_t> value;
  } cases[] = {
      {" 12 ", 0, 32767, 12},   {"12\r\n", 0, 32767, 12},  {"-3", -5, 5, -3},     {"+3", 0, 5, 3},
      {"-3", 0, 5, {}},         {"6", 0, 5, {}},           {"", 0, 5, {}},        {"-", -5, 5, {}},
      {"1 2", 0, 99, {}},       {"0x10", 0, 99, {}},       {"3.0", 0, 9, {}},     {"32767", 0, 32767, 32767},
      {"32768", 0, 32767, {}},  {"99999999999999999999", 0, 32767, {}},
      {"-32768", INT16_MIN, INT16_MAX, INT16_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ListInteger(QString(c.text), c.lo, c.hi), c.value) << c.text;
  // DigitsValue trims nothing and allows no sign, and its bound is inclusive: 99 passes, 100
  // fails.
  EXPECT_EQ(DigitsValue(u"015", 99), 15);
  EXPECT_EQ(DigitsValue(u"100", 99), std::nullopt);
  EXPECT_EQ(DigitsValue(u" 1", 99), std::nullopt);
}

// TIMEOUT at the start of any line wins, even after an OK line. Empty replies and ERROR after a
// list are refused with code 2. ERROR as the first non-blank line is a unit error whose code must
// be a plain positive number, otherwise code 1 is used. The same words inside a list line do not
// count.
TEST(ScreenListReply, WordsCountOnlyWhereALineBegins) {
  using S = ListReplyScreen;
  struct Case {
    const char* reply;
    S::Kind kind;
    int16_t code;
  } cases[] = {
      {"TIMEOUT\r\n", S::TimeOut, 1},
      {"OK 1\r\nTIMEOUT\r\n", S::TimeOut, 1},
      {"", S::Refused, 2},
      {"\r\n", S::Refused, 2},
      {"OK 2\r\n1,T,A\r\nERROR 16\r\n", S::Refused, 2},
      {"ERROR 12\r\n", S::UnitError, 12},
      {"ERROR 16", S::UnitError, 16},
      {"\r\nERROR 40\r\n", S::UnitError, 40},
      {"ERROR 41\r\nmore\r\n", S::UnitError, 41},
      {"ERROR\r\n", S::UnitError, 1},
      {"ERROR 0\r\n", S::UnitError, 1},     // would read as a parsed list
      {"ERROR -16\r\n", S::UnitError, 1},
      {"ERROR 99999\r\n", S::UnitError, 1},
      {"ERROR 16x\r\n", S::UnitError, 1},
      {"OK 1\r\n1,T,ERROR News\r\n", S::List, 0},
      {"OK 1\r\n1,T,Late TIMEOUT\r\n", S::List, 0},
      {"OK 0\r\n", S::List, 0},
  };
  for (const Case& c : cases) {
    const S s = ScreenListReply(QString(c.reply));
    EXPECT_EQ(s.Result, c.kind) << c.reply;
    EXPECT_EQ(s.Code, c.code) << c.reply;
  }
}

// "OK " is found anywhere, in any case. The count must be a non-negative number, and that many
// CRLF-ended lines must follow. A count of 0 needs no line ending, and lines past the count are
// ignored.
TEST(ReadCountedList, TheCountMustBeThereAndEveryCountedLineComplete) {
  struct Case {
    const char* reply;
    std::optional<int16_t> count;
  } cases[] = {
      {"OK 2\r\na\r\nb\r\n", 2},
      {"noise OK 1\r\na\r\n", 1},         // read from "OK " on
      {"ok 1\r\na\r\n", 1},
      {"OK 0", 0},
      {"OK 0\r\n", 0},
      {"OK 2\r\na\r\nb\r\nextra\r\n", 2},  // lines after the count are not read
      {"OK 3\r\na\r\nb\r\n", {}},          // one line short
      {"OK 2\r\na\r\nb", {}},              // the last line cut off
      {"OK\r\na\r\n", {}},
      {"OK x\r\n", {}},
      {"OK -1\r\n", {}},
      {"OK 40000\r\n", {}},
      {"OK 32767\r\n", {}},                // announces more than came
      {"1,T,A\r\n", {}},                   // no "OK "
      {"XX1\r\n1,T,A\r\n", {}},
  };
  for (const Case& c : cases) {
    const auto list = ReadCountedList(QString(c.reply));
    ASSERT_EQ(list.has_value(), c.count.has_value()) << c.reply;
    if (list) { EXPECT_EQ(list->Count, *c.count) << c.reply; }
  }
}

// Always three decimals. The separator replaces the point, and an empty separator keeps the point.
TEST(FormatMhz, ThreeDecimalsWithTheLocaleSeparator) {
  EXPECT_EQ(FormatMhz(474.0f, "."), "474.000");
  EXPECT_EQ(FormatMhz(474.0f, ","), "474,000");
  EXPECT_EQ(FormatMhz(11727.5f, ""), "11727.500");
  EXPECT_EQ(FormatMhz(0.0f, ","), "0,000");
}

// A placeholder is added only under a root that is alone. It lands at place 2 with image 7, its
// text is the language string plus ".", and the tree shows it. A second call fails because the
// root is no longer alone.
TEST(Placeholders, OnlyUnderARootThatIsAlone) {
  struct Case {
    Placeholder which;
    const char* key;
    int text;
  } cases[] = {{Placeholder::NoTransponder, "NOTRANSPONDER", 124},
               {Placeholder::WaitingService, "WAITINGSERVICE", 125},
               {Placeholder::NoService, "NOSERVICE", 130}};
  for (const Case& c : cases) {
    ServiceTree t;
    EXPECT_FALSE(AddPlaceholder(t, c.which, "eng")) << "no root";
    t.Add("", "Root", "root", 9);
    ASSERT_TRUE(AddPlaceholder(t, c.which, "eng"));
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.NodeAt(2)->Key, c.key);
    EXPECT_EQ(t.NodeAt(2)->Text, GetLangString("eng", c.text) + ".");
    EXPECT_EQ(t.NodeAt(2)->Image, 7);
    EXPECT_EQ(t.ShowKey(), c.key);
    EXPECT_FALSE(AddPlaceholder(t, c.which, "eng")) << "never twice";
  }
  EXPECT_EQ(GetLangString("eng", 124), "No transponder found");
  ServiceTree busy;
  busy.Add("", "Root", "root", 9);
  busy.Add("Root", "S0123", "[123]A", 12);
  EXPECT_FALSE(AddPlaceholder(busy, Placeholder::WaitingService, "eng")) << "services shown";
}

// Everything from the first upper-case P to the end. A lower-case p does not count.
TEST(GetKeyFromP, FromTheFirstCapitalPOn) {
  const std::vector<std::pair<QString, QString>> table{
      {"P3", "P3"}, {"C1P12", "P12"}, {"K1P2P3", "P2P3"}, {"abc", ""}, {"c1p2", ""}, {"", ""}};
  for (const auto& [key, expected] : table) EXPECT_EQ(GetKeyFromP(key), expected) << key.toStdString();
}
