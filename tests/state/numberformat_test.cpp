/*
 * Checks the number formatting the status views use. FormatVarPattern fills a pattern of '#' and
 * '0' places with a value rounded half away from zero. FormatVarPatternSingle and
 * ShortestSingleText treat a float by its shortest decimal text. FrequencyText, BitrateText and
 * OccupiedBandText build the unit-labelled texts. The decimal separator is passed in as text; an
 * empty one gives the point.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <cmath>
#include <limits>

#include "state/numberformat.h"

namespace {

using namespace codes;

struct PatternCase {
  double value;
  const char16_t* pattern;
  const char* sep;
  const char* expected;
};

TEST(NumberFormat, PatternsRoundHalfAwayAndKeepTheirPlaces) {
  const PatternCase cases[] = {
      {38.5, u"##0.##0", ".", "38.500"},
      {0, u"##0.##0", ".", "0.000"},
      {21.6, u"##0.#0", ".", "21.60"},
      {474, u"###0.##0", ".", "474.000"},
      {12345.678, u"###0.##0", ".", "12345.678"},
      {1.2345, u"##0.##0", ".", "1.235"},
      {1.2344, u"##0.##0", ".", "1.234"},
      {-1.2345, u"##0.##0", ".", "-1.235"},
      {0.9996, u"##0.##0", ".", "1.000"},
      {999.9996, u"##0.##0", ".", "1000.000"},  // integer digits are never cut
      {0.135, u"##0.#0", ".", "0.14"},
      {0.125, u"##0.#0", ".", "0.13"},
      {-1.5, u"##0.##0", ".", "-1.500"},
      {-0.0004, u"##0.##0", ".", "0.000"},  // no negative zero
      {0.5, u"#0.00", ".", "0.50"},
      {5, u"00.0", ".", "05.0"},
      {1.5, u"0.0#", ".", "1.5"},     // trailing "#" places only when not zero
      {1.255, u"0.0#", ".", "1.26"},
      {7, u"0", ".", "7"},
      {7.5, u"0", ".", "8"},
      {38.5, u"##0.##0", ",", "38,500"},
      {38.5, u"##0.##0", "", "38.500"},  // no separator known: the point
      {1e20, u"##0.#0", ".", "100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    const QString pattern = QString::fromUtf16(c.pattern);
    EXPECT_EQ(FormatVarPattern(c.value, pattern, QString::fromLatin1(c.sep)), QString::fromLatin1(c.expected))
        << c.value << " with " << pattern.toStdString();
  }
}

TEST(NumberFormat, SingleValuesRoundFromTheirShortestText) {
  // 474.166f is 474.165985... as a double; read as the float it is, it stays .166.
  EXPECT_EQ(FormatVarPatternSingle(474.166f, kFrequencyPattern, "."), "474.166");
  EXPECT_EQ(FormatVarPatternSingle(177.5f, kFrequencyPattern, ","), "177,500");
  // Read through its shortest text "0.0005", the half rounds away from zero to "0.001".
  EXPECT_EQ(FormatVarPatternSingle(0.0005f, kFrequencyPattern, "."), "0.001");
  EXPECT_EQ(FormatVarPatternSingle(-3.25f, kBandPattern, "."), "-3.25");
}

// NaN and infinity come out as "nan" and "inf" instead of digits or a failure.
TEST(NumberFormat, NonFiniteValuesDoNotFail) {
  EXPECT_EQ(FormatVarPattern(std::numeric_limits<double>::quiet_NaN(), kBitratePattern, "."), "nan");
  EXPECT_EQ(FormatVarPatternSingle(std::numeric_limits<float>::infinity(), kFrequencyPattern, "."), "inf");
  EXPECT_EQ(ShortestSingleText(std::numeric_limits<float>::quiet_NaN(), "."), "nan");
}

// At most seven significant digits are kept, rounding the rest: 166.66667f gives "166.6667",
// 12345678.0f gives "12345680" and 9999999.5f carries to "10000000". Negative zero prints without
// a sign.
TEST(NumberFormat, ShortestSingleTextHasAtMostSevenDigits) {
  const struct {
    float value;
    const char* sep;
    const char* expected;
  } cases[] = {
      {0.0f, ".", "0"},
      {0.5f, ".", "0.5"},
      {0.5f, ",", "0,5"},
      {3.1f, ".", "3.1"},  // not 3.0999999 as a double would print
      {-125.25f, ".", "-125.25"},
      {166.66667f, ".", "166.6667"},
      {0.001f, ".", "0.001"},
      {12345678.0f, ".", "12345680"},
      {9999999.5f, ".", "10000000"},
      {-0.0f, ".", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortestSingleText(c.value, QString::fromLatin1(c.sep)), QString::fromLatin1(c.expected))
        << c.value;
  }
}

// A nonempty channel name goes in brackets before the three-decimal frequency; an empty one adds
// nothing.
TEST(NumberFormat, FrequencyTextCarriesTheChannelName) {
  EXPECT_EQ(FrequencyText("K21", 474.0f, "."), "[K21] 474.000 MHz");
  EXPECT_EQ(FrequencyText("", 474.0f, "."), "474.000 MHz");
  EXPECT_EQ(FrequencyText("S05", 137.25f, ","), "[S05] 137,250 MHz");
}

// The bit count is shown in megabits with three decimals, halves rounding away from zero: 500
// gives "0.001", 499 gives "0.000". Both int32_t extremes format without overflow, as 2147483647
// gives "2147.484".
TEST(NumberFormat, BitratesInMegabits) {
  const struct {
    int32_t bits;
    const char* sep;
    const char* expected;
  } cases[] = {
      {38500000, ".", "38.500 Mbps"},
      {38500000, ",", "38,500 Mbps"},
      {0, ".", "0.000 Mbps"},
      {1234567, ".", "1.235 Mbps"},
      {1234499, ".", "1.234 Mbps"},
      {500, ".", "0.001 Mbps"},
      {499, ".", "0.000 Mbps"},
      {-2500000, ".", "-2.500 Mbps"},
      {std::numeric_limits<int32_t>::max(), ".", "2147.484 Mbps"},
      {std::numeric_limits<int32_t>::min(), ".", "-2147.484 Mbps"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BitrateText(c.bits, QString::fromLatin1(c.sep)), QString::fromLatin1(c.expected)) << c.bits;
  }
}

// The figures fit symbol rate × (100 + rolloff) / 100000 MHz. For example 16000 × 135 = 2160000,
// which gives 21.60. Likewise 6875 × 115 gives 7.90625, shown as 7.91. For 100 × 135 the exact
// 0.135 rounds up to 0.14, so the product must be formed exactly before rounding.
TEST(NumberFormat, OccupiedBandIsExactBeforeRounding) {
  const struct {
    int32_t symbolRate;
    int rolloff;
    const char* sep;
    const char* expected;
  } cases[] = {
      {16000, 35, ".", "21.60 MHz"},
      {16000, 35, ",", "21,60 MHz"},
      {6900, 12, ".", "7.73 MHz"},
      {27500, 20, ".", "33.00 MHz"},
      {6875, 15, ".", "7.91 MHz"},
      {100, 35, ".", "0.14 MHz"},  // 0.135 exactly: rounds up
      {0, 25, ".", "0.00 MHz"},
      {-16000, 35, ".", "-21.60 MHz"},
      {32767, 35, ".", "44.24 MHz"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OccupiedBandText(c.symbolRate, c.rolloff, QString::fromLatin1(c.sep)),
              QString::fromLatin1(c.expected))
        << c.symbolRate << " @ " << c.rolloff;
  }
}

}  // namespace
