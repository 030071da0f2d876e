// The text-box rules as tables, without a window: which key passes and as
// what, what a paste leaves, what a box holds once it loses the focus, and
// how a commit reads a box that holds no number.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <cmath>
#include <limits>

#include "ui/kit/textboxrules.h"

namespace {

using namespace kit;

// A maxLength of 0 is used where a test puts no length on the box.
BoxSetup digitBox(int maxLength = 0) {
  BoxSetup s;
  s.filter = BoxFilter::Digit;
  s.maxLength = maxLength;
  return s;
}

// Seven characters, as in the frequency box.
BoxSetup decimalBox() {
  BoxSetup s;
  s.filter = BoxFilter::Decimal;
  s.maxLength = 7;
  return s;
}

// Two hex characters, one byte.
BoxSetup hexBox() {
  BoxSetup s;
  s.filter = BoxFilter::Hex;
  s.maxLength = 2;
  return s;
}

BoxSetup textBox(bool upper = true) {
  BoxSetup s;
  s.filter = BoxFilter::Text;
  s.upperCase = upper;
  return s;
}

// A case-keeping text box of its own set: letters only, at most 4.
BoxSetup lettersBox() {
  BoxSetup s = textBox(false);
  s.maxLength = 4;
  // The set holds only unaccented letters, so accented letters are dropped although they are
  // letters.
  s.charSet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return s;
}

// The output frequency box: decimal, 48..858 compared as a whole number, "#.##0".
BoxSetup frequencyBox() {
  BoxSetup s = decimalBox();
  s.bounds = BoxBounds{48, 858};
  s.format = BoxFormat::Pattern;
  s.pattern = QStringLiteral("#.##0");
  return s;
}

// text, selStart and selLength describe the box before the key. inserted is compared only when the
// action is Insert.
struct KeyCase {
  const char* name;
  BoxSetup boxSetup;
  const char* sep;
  const char16_t* text;
  int selStart, selLength;
  char16_t key;
  KeyAction action;
  char16_t inserted;  // for Insert
};

TEST(KitTextBoxRules, KeysPassTheBoxFilterAsTheirUpperCaseCharacter) {
  BoxSetup limited2 = digitBox(2);
  BoxSetup textMax3 = textBox();
  textMax3.maxLength = 3;
  // Rules shown by the table: '.' or ',' becomes the locale separator, and a second one is
  // dropped, also when the first is in the selection. Under a dot locale, ',' is dropped. A hex
  // box upper-cases even when upperCase is off. Enter moves on and Backspace passes, even in a
  // full box. A full box takes a key only over a selection, and text set wider by code takes a key
  // only when selected.
  const KeyCase cases[] = {
      {"dot becomes the comma separator", decimalBox(), ",", u"", 0, 0, u'.', KeyAction::Insert, u','},
      {"comma typed under a comma locale", decimalBox(), ",", u"12", 2, 0, u',', KeyAction::Insert, u','},
      {"second dot discarded", decimalBox(), ",", u"12,5", 4, 0, u'.', KeyAction::Discard, 0},
      {"second comma discarded", decimalBox(), ",", u"12,5", 4, 0, u',', KeyAction::Discard, 0},
      {"separator looks at the selected text too", decimalBox(), ",", u"12,5", 0, 4, u'.', KeyAction::Discard, 0},
      {"dot under a dot locale", decimalBox(), ".", u"858", 3, 0, u'.', KeyAction::Insert, u'.'},
      {"second dot under a dot locale", decimalBox(), ".", u"85.8", 4, 0, u'.', KeyAction::Discard, 0},
      {"comma under a dot locale", decimalBox(), ".", u"858", 3, 0, u',', KeyAction::Discard, 0},
      {"digit in a decimal box", decimalBox(), ",", u"", 0, 0, u'7', KeyAction::Insert, u'7'},
      {"minus in a decimal box", decimalBox(), ",", u"", 0, 0, u'-', KeyAction::Discard, 0},
      {"letter in a decimal box", decimalBox(), ",", u"", 0, 0, u'e', KeyAction::Discard, 0},
      {"lower-case b shows B", hexBox(), ".", u"", 0, 0, u'b', KeyAction::Insert, u'B'},
      {"lower-case f shows F", hexBox(), ".", u"", 0, 0, u'f', KeyAction::Insert, u'F'},
      {"digit in a hex box", hexBox(), ".", u"", 0, 0, u'7', KeyAction::Insert, u'7'},
      {"g in a hex box", hexBox(), ".", u"", 0, 0, u'g', KeyAction::Discard, 0},
      {"blank in a hex box", hexBox(), ".", u"", 0, 0, u' ', KeyAction::Discard, 0},
      {"hex box keeps upper case without the general rule", [] { BoxSetup s = hexBox(); s.upperCase = false; return s; }(),
       ".", u"", 0, 0, u'c', KeyAction::Insert, u'C'},
      {"digit in a digit box", digitBox(), ".", u"", 0, 0, u'5', KeyAction::Insert, u'5'},
      {"dot in a digit box", digitBox(), ".", u"", 0, 0, u'.', KeyAction::Discard, 0},
      {"letter in a digit box", digitBox(), ".", u"", 0, 0, u'a', KeyAction::Discard, 0},
      {"a digit of another script", digitBox(), ".", u"", 0, 0, u'\u0663', KeyAction::Discard, 0},
      {"text box upper-cases", textBox(), ".", u"", 0, 0, u'x', KeyAction::Insert, u'X'},
      {"text box upper-cases accented letters", textBox(), ".", u"", 0, 0, u'\u00e9', KeyAction::Insert, u'\u00c9'},
      {"text box told to keep the case", textBox(false), ".", u"", 0, 0, u'x', KeyAction::Insert, u'x'},
      {"Enter moves on from a digit box", digitBox(), ".", u"12", 2, 0, kKeyEnter, KeyAction::MoveOn, 0},
      {"Enter moves on from a text box", textBox(), ".", u"AB", 2, 0, kKeyEnter, KeyAction::MoveOn, 0},
      {"Backspace passes", digitBox(), ".", u"12", 2, 0, kKeyBackspace, KeyAction::Pass, 0},
      {"Backspace passes a full box", limited2, ".", u"12", 2, 0, kKeyBackspace, KeyAction::Pass, 0},
      {"other control keys are dropped", textBox(), ".", u"", 0, 0, u'\t', KeyAction::Discard, 0},
      {"full box refuses a digit", limited2, ".", u"12", 2, 0, u'3', KeyAction::Discard, 0},
      {"full box takes a digit over a selection", limited2, ".", u"12", 1, 1, u'3', KeyAction::Insert, u'3'},
      {"text set wider by code is replaced when selected", textMax3, ".", u"ABCDE", 0, 5, u'x', KeyAction::Insert, u'X'},
      {"text set wider by code takes no more", textMax3, ".", u"ABCDE", 5, 0, u'x', KeyAction::Discard, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyOutcome r =
        FilterKey(c.boxSetup, QChar(c.key), {QString::fromUtf16(c.text), c.selStart, c.selLength}, QString::fromLatin1(c.sep));
    EXPECT_EQ(r.action, c.action);
    if (c.action == KeyAction::Insert) {
      EXPECT_EQ(r.key, QChar(c.inserted));
    }
  }
}

struct PasteCase {
  const char* name;
  BoxSetup boxSetup;
  const char* sep;
  const char* text;
  int selStart, selLength;
  const char16_t* pasted;
  const char* inserted;
};

TEST(KitTextBoxRules, PastedTextPassesAsIfTyped) {
  BoxSetup digits3 = digitBox(3);
  // Traces: "2,0" wholly selected no longer blocks the ',' in "1,5". With "3,1" kept, the pasted
  // '.' drops and leaves "5". With "12" kept in a 3-place box, only "3" fits. The letters box
  // keeps a, B, c and D and then runs out of places for e.
  const PasteCase cases[] = {
      {"dots become one separator", decimalBox(), ",", "", 0, 0, u"12.5.6", "12,56"},
      {"the separator of a replaced selection no longer counts after the first key", decimalBox(), ",", "2,0", 0, 3,
       u"1,5", "1,5"},
      {"a separator already in the box stays the only one", decimalBox(), ",", "3,1", 3, 0, u".5", "5"},
      {"letters, blanks and line breaks dropped from digits", digitBox(), ".", "", 0, 0, u"12a 3\r\n4", "1234"},
      {"the maximum length cuts the paste", digits3, ".", "", 0, 0, u"123456", "123"},
      {"the maximum length counts the kept text", digits3, ".", "12", 2, 0, u"345", "3"},
      {"hex upper-cased, colon dropped", hexBox(), ".", "", 0, 0, u"d:e", "DE"},
      {"text box drops line breaks and upper-cases", textBox(), ".", "", 0, 0, u"ab\r\ncd", "ABCD"},
      {"nothing passes", digitBox(), ".", "12", 0, 2, u"abc", ""},
      {"the box's own set drops digits, accents and punctuation, keeps the case", lettersBox(), ".", "", 0, 0,
       u"a1B\u00e8-cDe", "aBcD"},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FilterPaste(c.boxSetup, QString::fromUtf16(c.pasted), {QString::fromLatin1(c.text), c.selStart, c.selLength},
                          QString::fromLatin1(c.sep)),
              QString::fromLatin1(c.inserted));
  }
}

struct LeaveCase {
  const char* name;
  BoxSetup boxSetup;
  const char* sep;
  const char* text;
  const char* expected;
  bool clamped;
};

// The bounds are compared against the number rounded half to even. Examples: 858,5 rounds to 858
// and 47,5 to 48, so both are kept as typed and only formatted. A kept value keeps its own digits,
// and a clamped one shows the bound. Clamped reports only a change of value, so an empty cell id
// becomes "0" without counting as clamped.
TEST(KitTextBoxRules, LeavingClampsToTheBoundsThenFormats) {
  BoxSetup satFrequency = digitBox(10);
  satFrequency.bounds = BoxBounds{10700, 12750};
  BoxSetup cellId = digitBox(5);
  cellId.bounds = BoxBounds{0, 65535};
  BoxSetup octet = digitBox(3);
  octet.bounds = BoxBounds{0, 255};
  octet.format = BoxFormat::Whole;
  BoxSetup rate = digitBox(6);
  rate.bounds = BoxBounds{1000, 100000};
  rate.format = BoxFormat::Whole;
  BoxSetup mac = hexBox();
  mac.bounds = BoxBounds{0, 255};
  mac.format = BoxFormat::Hex;
  BoxSetup band = decimalBox();
  band.bounds = BoxBounds{1.2, 19.2};
  band.compare = BoxCompare::Exact;
  band.format = BoxFormat::Pattern;
  band.pattern = QStringLiteral("0.#0");
  // Formats seen here: none keeps the text as typed, leading zeros too. Whole drops leading zeros.
  // Hex pads to two characters. "0.#0" gives two decimals, as in 19,2 to 19,20. The band compares
  // its exact value, so 19,21 is above 19,2 and 1,19 is below 1,2.
  const LeaveCase cases[] = {
      {"858.4 passes a maximum of 858", frequencyBox(), ",", "858,4", "858,400", false},
      {"858.6 does not", frequencyBox(), ",", "858,6", "858,000", true},
      {"858.5 rounds to the even 858", frequencyBox(), ",", "858,5", "858,500", false},
      {"47.5 rounds to the even 48", frequencyBox(), ",", "47,5", "47,500", false},
      {"47.4 is below 48", frequencyBox(), ",", "47,4", "48,000", true},
      {"a dot locale", frequencyBox(), ".", "474.166", "474.166", false},
      {"whole number formatted", frequencyBox(), ",", "177", "177,000", false},
      {"empty decimal box reads 0", frequencyBox(), ",", "", "48,000", true},
      {"a lone separator reads 0", frequencyBox(), ",", ",", "48,000", true},
      {"within the bounds as typed", satFrequency, ".", "0011000", "0011000", false},
      {"ten digits beyond 32 bits", satFrequency, ".", "9999999999", "12750", true},
      {"twenty digits take the upper bound", satFrequency, ".", "99999999999999999999", "12750", true},
      {"empty digit box takes the lower bound", satFrequency, ".", "", "10700", true},
      {"below the bound", satFrequency, ".", "3400", "10700", true},
      {"cell id stays as typed", cellId, ".", "007", "007", false},
      {"empty cell id shows the 0 it reads as", cellId, ".", "", "0", false},
      {"cell id above", cellId, ".", "70000", "65535", true},
      {"octet loses leading zeros", octet, ".", "007", "7", false},
      {"octet above", octet, ".", "300", "255", true},
      {"empty octet", octet, ".", "", "0", false},
      {"rate below", rate, ".", "500", "1000", true},
      {"rate above", rate, ".", "999999", "100000", true},
      {"rate at its bound stays", rate, ".", "100000", "100000", false},
      {"MAC byte padded", mac, ".", "7", "07", false},
      {"MAC letter padded", mac, ".", "A", "0A", false},
      {"empty MAC byte", mac, ".", "", "00", false},
      {"band equal to its limit stays", band, ",", "19,2", "19,20", false},
      {"band just above its limit", band, ",", "19,21", "19,20", true},
      {"band below, written in the locale form", band, ",", "1,19", "1,20", true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LeaveResult r = ClampOnLeave(c.boxSetup, QString::fromLatin1(c.text), QString::fromLatin1(c.sep));
    EXPECT_EQ(r.text, QString::fromLatin1(c.expected));
    EXPECT_EQ(r.clamped, c.clamped);
  }
}

TEST(KitTextBoxRules, ClampedValueIsTheBound) {
  // When clamped, value is the bound. Otherwise it is the number read, not rounded: 474,25 gives
  // 474.25.
  const LeaveResult high = ClampOnLeave(frequencyBox(), QStringLiteral("900"), QStringLiteral(","));
  EXPECT_DOUBLE_EQ(high.value, 858);
  const LeaveResult kept = ClampOnLeave(frequencyBox(), QStringLiteral("474,25"), QStringLiteral(","));
  EXPECT_DOUBLE_EQ(kept.value, 474.25);
}

TEST(KitTextBoxRules, BoxesWithoutBoundsOrFormatKeepAnyText) {
  // With no bounds and no format, even text that is no number stays as it is.
  for (const char* t : {"", "ABC", "12,3,4"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(ClampOnLeave(textBox(), QString::fromLatin1(t), QStringLiteral(",")).text, QString::fromLatin1(t));
  }
}

TEST(KitTextBoxRules, BoundsFromAnotherControlAreAskedAtLeaveTime) {
  // The satellite frequency's range follows the oscillator chosen beside it.
  bool lowBand = true;
  BoxSetup s = digitBox(10);
  s.bounds = BoxBounds{0, 1};  // replaced by the hook
  // The hook is asked at each call and wins over the fixed bounds. 11000 in the low band becomes
  // 4200. In the high band it is kept, and 4000 becomes 10700.
  s.boundsAtLeave = [&lowBand] { return lowBand ? BoxBounds{3400, 4200} : BoxBounds{10700, 12750}; };
  EXPECT_EQ(ClampOnLeave(s, QStringLiteral("11000"), QStringLiteral(".")).text, "4200");
  lowBand = false;
  EXPECT_EQ(ClampOnLeave(s, QStringLiteral("11000"), QStringLiteral(".")).text, "11000");
  EXPECT_EQ(ClampOnLeave(s, QStringLiteral("4000"), QStringLiteral(".")).text, "10700");
}

TEST(KitTextBoxRules, RoundingIsHalfToEvenAndSaturates) {
  // Exact halves go to the even neighbour, negatives alike; -2.6 rounds normally to -3.
  // 2147483647.5 would round to 2147483648, one past the 32-bit maximum, so it saturates.
  // Infinities and huge values saturate too, and NaN gives 0.
  const std::pair<double, int32_t> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.6, -3},
      {858.4, 858},
      {858.6, 859},
      {2147483646.5, 2147483646},
      {2147483647.5, std::numeric_limits<int32_t>::max()},
      {1e20, std::numeric_limits<int32_t>::max()},
      {-1e20, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
      {std::nan(""), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven32(value), expected) << value;
}

TEST(KitTextBoxRules, BoundsAreWrittenAsPlainLocaleNumbers) {
  // Bounds are written with no trailing zeros and no decimals for whole numbers, using the given
  // separator.
  EXPECT_EQ(BoundText(48, ","), "48");
  EXPECT_EQ(BoundText(2000, "."), "2000");
  EXPECT_EQ(BoundText(1.2, ","), "1,2");
  EXPECT_EQ(BoundText(1.35, ","), "1,35");
  EXPECT_EQ(BoundText(21.6, "."), "21.6");
  EXPECT_EQ(BoundText(0, ","), "0");
}

TEST(KitTextBoxRules, ReadingANumber) {
  const BoxSetup d = decimalBox();
  // Blanks around the number, a leading minus, and an empty whole or fraction part are all read.
  EXPECT_EQ(ReadBoxNumber(d, QStringLiteral("474,166"), ","), 474.166);
  EXPECT_EQ(ReadBoxNumber(d, QStringLiteral(" 12 "), ","), 12.0);
  EXPECT_EQ(ReadBoxNumber(d, QStringLiteral("-3"), ","), -3.0);
  EXPECT_EQ(ReadBoxNumber(d, QStringLiteral(",5"), ","), 0.5);
  EXPECT_EQ(ReadBoxNumber(d, QStringLiteral("5,"), ","), 5.0);
  // The point is no separator where the locale writes a comma.
  EXPECT_FALSE(ReadBoxNumber(d, QStringLiteral("1.5"), ","));
  // An exponent, "inf" and empty text give no number.
  EXPECT_FALSE(ReadBoxNumber(d, QStringLiteral("1e5"), "."));
  EXPECT_FALSE(ReadBoxNumber(d, QStringLiteral("inf"), "."));
  EXPECT_FALSE(ReadBoxNumber(d, QString(), "."));
  // A hex box reads its text as hexadecimal in either case, so "ff" gives 255 and "FG" gives no
  // number.
  EXPECT_EQ(ReadBoxNumber(hexBox(), QStringLiteral("ff"), "."), 255.0);
  EXPECT_FALSE(ReadBoxNumber(hexBox(), QStringLiteral("FG"), "."));
  // More digits than a double holds is still a (saturating) number.
  const auto huge = ReadBoxNumber(digitBox(), QString(400, u'9'), ".");
  ASSERT_TRUE(huge);
  EXPECT_TRUE(std::isinf(*huge));
  // Those 400 nines read as infinity, which is above the bound 9, so leaving shows "9".
  EXPECT_EQ(ClampOnLeave([] { BoxSetup s = digitBox(); s.bounds = BoxBounds{0, 9}; return s; }(), QString(400, u'9'),
                         ".").text,
            "9");
}

TEST(KitTextBoxRules, CommitReadsAnyTextWithoutFailing) {
  const BoxSetup d = digitBox(20);
  // Empty text gives 0. Twenty nines saturate to the 32-bit maximum, 858,5 rounds half to even to
  // 858, and hex "0A" gives 10.
  EXPECT_EQ(BoxWholeValue(d, QString(), "."), 0);
  EXPECT_EQ(BoxWholeValue(d, QStringLiteral("99999999999999999999"), "."), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(BoxWholeValue(frequencyBox(), QStringLiteral("858,5"), ","), 858);
  EXPECT_EQ(BoxWholeValue(hexBox(), QStringLiteral("0A"), "."), 10);
  EXPECT_FLOAT_EQ(BoxSingleValue(frequencyBox(), QStringLiteral("474,166"), ","), 474.166f);
  // A lone separator gives 0 instead of failing.
  EXPECT_FLOAT_EQ(BoxSingleValue(frequencyBox(), QStringLiteral(","), ","), 0.0f);
}

// A box with its own set of characters: the set applies after the filter and
// the upper-case step, to typed keys and to pasted text alike.
TEST(TextBoxRules, CharacterSet) {
  // name keeps the case, with a set of lower-case letters and "$/". raised upper-cases first and
  // then checks "AB".
  BoxSetup name;
  name.filter = BoxFilter::Text;
  name.upperCase = false;
  name.charSet = QStringLiteral("abc$/");
  name.maxLength = 4;
  BoxSetup raised = name;
  raised.upperCase = true;
  raised.charSet = QStringLiteral("AB");
  const struct {
    const BoxSetup* boxSetup;
    char16_t key;
    KeyAction action;
    char16_t inserted;
  } keys[] = {
      {&name, u'a', KeyAction::Insert, u'a'},    {&name, u'A', KeyAction::Discard, 0},
      {&name, u'$', KeyAction::Insert, u'$'},    {&name, u',', KeyAction::Discard, 0},
      {&name, 13, KeyAction::MoveOn, 0},         {&name, 8, KeyAction::Pass, 0},
      {&raised, u'a', KeyAction::Insert, u'A'},  {&raised, u'c', KeyAction::Discard, 0},
  };
  for (const auto& k : keys) {
    const KeyOutcome r = FilterKey(*k.boxSetup, QChar(k.key), {}, QStringLiteral("."));
    EXPECT_EQ(r.action, k.action) << int(k.key);
    if (k.action == KeyAction::Insert) EXPECT_EQ(r.key, QChar(k.inserted)) << int(k.key);
  }
  // Trace: a passes. ',', 'B' (case kept, not in set) and '"' drop, then c, / and $ pass. The
  // second $ is cut by the length of 4. For raised, X and C drop, leaving B, A and B.
  EXPECT_EQ(FilterPaste(name, QStringLiteral("a,B\"c/$$"), {}, QStringLiteral(".")), QStringLiteral("ac/$"));
  EXPECT_EQ(FilterPaste(raised, QStringLiteral("xbAcB"), {}, QStringLiteral(".")), QStringLiteral("BAB"));
}

}  // namespace
