/*
 * Checks the leave rules of the tuning boxes as plain functions, with no dialog or widget created.
 * Each rule is looked up by box name in one of the six tables. LeaveText turns the typed text into
 * the text the box keeps, using the decimal separator it is given. The tests also cover the number
 * readers, the half-to-even rounding and the saturation beneath those rules, and the two-decimal
 * band text.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "tuning/boxrules.h"
#include "tuning/terrestrialtuning.h"

namespace {

using namespace tuning;

// One leave case: the box name in the table, the text typed, the decimal separator in use, and the
// text the box should hold after leaving.
struct LeaveCase {
  const char* box;
  const char* text;
  const char* sep;
  const char* out;
};

// ASSERT_NE returns from this helper only, so an unknown box name ends the remaining cases of that
// call but not the test. A wrong text only records a failure, and the loop goes on to the next
// case.
void Check(std::span<const BoxRule> table, std::initializer_list<LeaveCase> cases) {
  for (const auto& c : cases) {
    const BoxRule* rule = FindBox(table, QString::fromLatin1(c.box));
    ASSERT_NE(rule, nullptr) << c.box;
    EXPECT_EQ(LeaveText(*rule, QString::fromLatin1(c.text), QString::fromLatin1(c.sep)), c.out)
        << c.box << " '" << c.text << "' sep " << c.sep;
  }
}

// The bounds apply to the rounded value, halves to even, so up to half a
// megahertz beyond a limit stays as typed.
TEST(BoxRules, PlanFrequency) {
  // The bounds here are 48 and 858. 47.4 rounds to 47, which is below 48, so the box shows 48.000.
  // 47.5 rounds half-even to 48, which is in range, so 47.500 stays. 858.5 rounds to 858 and
  // stays, but 858.6 rounds to 859 and clamps. The output always has three decimals and the given
  // separator, so "474" typed with "," becomes "474,000".
  Check(TerrestrialInputBoxes(), {
      {"txtFrequencyTV", "47.4", ".", "48.000"},
      {"txtFrequencyTV", "47.5", ".", "47.500"},
      {"txtFrequencyTV", "47.6", ".", "47.600"},
      {"txtFrequencyTV", "858.5", ".", "858.500"},
      {"txtFrequencyTV", "858.6", ".", "858.000"},
      {"txtFrequencyTV", "900", ".", "858.000"},
      {"txtFrequencyTV", "1000", ".", "858.000"},
      {"txtFrequencyTV", "474.166", ".", "474.166"},
      {"txtFrequencyTV", "858,5", ",", "858,500"},
      {"txtFrequencyTV", "47,4", ",", "48,000"},
      {"txtFrequencyTV", "474", ",", "474,000"},
      {"txtFrequencyTV", "", ".", "48.000"},    // an empty box reads 0
      {"txtFrequencyTV", ",", ",", "48,000"},   // so does a lone separator
  });
  // The string overload gives the same result as the table's txtFrequencyTV rule for this text.
  EXPECT_EQ(LeavePlanFrequency("47.4", "."), "48.000");
}

TEST(BoxRules, CellIdAndSatelliteDigits) {
  // 99999 is above 65535 and clamps. "00012" is in range, and since the box has no format its
  // leading zeros survive. An empty box reads as 0, which is in range.
  Check(DvbtOutputBoxes(), {
      {"txtCellID", "99999", ".", "65535"},
      {"txtCellID", "0", ".", "0"},
      {"txtCellID", "00012", ".", "00012"},  // no format: the text stays as typed
      {"txtCellID", "", ".", "0"},  // no number: the 0 it reads as
  });
  // Symbol-rate texts outside 2000..45000 clamp. A twenty-digit number saturates instead of
  // wrapping, so it still lands on the upper bound. An empty satellite frequency reads 0 and
  // clamps to 10700.
  Check(SatelliteInputBoxes(), {
      {"txtSymbolRate", "1999", ".", "2000"},
      {"txtSymbolRate", "45001", ".", "45000"},
      {"txtSymbolRate", "99999999999999999999", ".", "45000"},  // beyond 32 bits: the upper bound
      {"txtFrequecySat", "", ".", "10700"},
  });
  // This box's rule takes its bounds from the oscillator, so the caller passes them as LeaveText's
  // fourth argument. With 3400..4200, a typed 5000 becomes 4200.
  const BoxRule* sat = FindBox(SatelliteInputBoxes(), u"txtFrequecySat");
  ASSERT_NE(sat, nullptr);
  EXPECT_EQ(sat->from, BoundsFrom::Oscillator);
  EXPECT_EQ(LeaveText(*sat, "5000", ".", Bounds{3400, 4200}), "4200");
}

TEST(BoxRules, IpBoxesAreRewrittenNormalised) {
  // MAC boxes are hex: one digit is padded to two and letters are upper-cased, and an empty box
  // becomes "00". IP octets clamp to 255 and are rewritten without leading zeros, unlike the cell
  // ID. Ports clamp to 65535. Output rates lie in 1000..100000, so an empty box reads 0 and rises
  // to 1000.
  Check(IpOutputBoxes(), {
      {"txtMACAddress", "7", ".", "07"},
      {"txtMACAddress", "A", ".", "0A"},
      {"txtMACAddress", "ff", ".", "FF"},
      {"txtMACAddress", "", ".", "00"},
      {"txtSourceIpAddress", "300", ".", "255"},
      {"txtSourceIpAddress", "007", ".", "7"},
      {"txtDestinationIpAddress", "", ".", "0"},
      {"txtSourcePort", "99999", ".", "65535"},
      {"txtDestinationPort", "0", ".", "0"},
      {"txtOutputRate", "500", ".", "1000"},
      {"txtOutputRate", "999999", ".", "100000"},
      {"txtOutputRate", "100000", ".", "100000"},
      {"txtOutputRate", "", ".", "1000"},
  });
}

// For every rule in all six tables, both an empty text and twenty nines must come out inside the
// rule's bounds. Each result is read back the way its box reads: hex boxes with ReadHex, the
// others as decimals with ".".
TEST(BoxRules, EveryBoxTakesAnEmptyOrHugeTextWithinItsBounds) {
  for (auto table : {SatelliteInputBoxes(), TerrestrialInputBoxes(), DvbtOutputBoxes(), DvbcOutputBoxes(),
                     DvbsOutputBoxes(), IpOutputBoxes()}) {
    for (const BoxRule& rule : table) {
      for (const QString& text : {QString(), QString(20, u'9')}) {
        const QString out = LeaveText(rule, text, QStringLiteral("."));
        // Values are compared as float so that whole and fractional bounds are compared alike.
        // `bounds` is dereferenced, so every rule in the tables is expected to carry bounds.
        const float value = static_cast<float>(rule.boxSetup.filter == kit::BoxFilter::Hex ? ReadHex(out) : ReadDecimal(out, "."));
        EXPECT_GE(value, static_cast<float>(rule.boxSetup.bounds->min)) << rule.name.toString().toStdString() << " '" << text.toStdString() << "'";
        EXPECT_LE(value, static_cast<float>(rule.boxSetup.bounds->max)) << rule.name.toString().toStdString() << " '" << text.toStdString() << "'";
        // A formatted frequency ("2150.000") may exceed the typing limit by one.
        EXPECT_LE(out.size(), std::max(rule.boxSetup.maxLength, 8)) << rule.name.toString().toStdString();
      }
    }
  }
}

TEST(BoxRules, Conversions) {
  // ReadWhole reads an empty text as 0 and saturates at 2147483647 rather than wrapping: one past
  // it still gives the maximum.
  EXPECT_EQ(ReadWhole(""), 0);
  EXPECT_EQ(ReadWhole("2147483647"), 2147483647);
  EXPECT_EQ(ReadWhole("2147483648"), 2147483647);
  // Hex digits are read in either case.
  EXPECT_EQ(ReadHex("fF"), 255);
  // Both "858,5" and "858.5" read as 858.5 when "," is passed, so either point is accepted. A lone
  // minus sign reads as 0.
  EXPECT_EQ(ReadDecimal("858,5", ","), 858.5);
  EXPECT_EQ(ReadDecimal("858.5", ","), 858.5);
  EXPECT_EQ(ReadDecimal("-", "."), 0);
  // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2 and 858.5 to 858. -0.5 gives 0,
  // and 1e12 saturates to the 32-bit maximum.
  const struct {
    double in;
    int32_t out;
  } rounding[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {858.4, 858}, {858.5, 858}, {858.6, 859}, {-0.5, 0}, {1e12, 2147483647}};
  for (const auto& c : rounding) EXPECT_EQ(RoundHalfEven32(c.in), c.out) << c.in;
  // Saturate clamps to the target type's range: 70000 becomes 32767 for int16_t, and -3 becomes 0
  // for uint8_t.
  EXPECT_EQ(Saturate<int16_t>(70000), 32767);
  EXPECT_EQ(Saturate<uint8_t>(-3), 0);
}

// The band boxes round halves to the even neighbour on the decimals shown,
// where the main window's patterns round them away from zero.
TEST(BoxRules, BandTextRoundsHalvesToEven) {
  // Each case holds a band value, a separator and the expected two-decimal text. The expectations
  // treat each literal as its decimal value, so 0.005 goes to 0.00 and 0.015 to 0.02, the even
  // neighbours. 1.125 likewise goes to 1.12.
  const struct {
    float band;
    const char* sep;
    const char* text;
  } cases[] = {
      {1.125f, ".", "1.12"}, {1.135f, ".", "1.14"}, {0.9744f, ".", "0.97"}, {1.0005f, ".", "1.00"},
      {1.0266f, ",", "1,03"}, {8.496f, ".", "8.50"}, {8.28f, ".", "8.28"},  {0.0f, ".", "0.00"},
      {21.6f, ".", "21.60"}, {2.675f, ".", "2.68"}, {0.005f, ".", "0.00"}, {0.015f, ".", "0.02"},
  };
  // The separator of each case appears in the output, as in "1,03".
  for (const auto& c : cases) EXPECT_EQ(BandText(c.band, QString::fromLatin1(c.sep)), c.text) << c.band;
}

}  // namespace
