/*
 * Holds each tuning dialog's numeric boxes as a function-local static table of rules and hands
 * them out as spans, so a dialog finds a box's rule by control name with FindBox and builds its
 * kit filter from the rule's setup. The LeaveText overloads run the kit's leave clamp on a rule's
 * setup, the second with bounds the dialog has read from another control. ReadWhole, ReadDecimal
 * and ReadHex read text through fixed kit setups. RoundDecimalHalfEven and BandText produce the
 * two-decimal text of the band boxes.
 */
#include "tuning/boxrules.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "state/numberformat.h"

namespace tuning {
namespace {

// Never strtod: the application sets the process locale, whose decimal point
// need not be ".".
double ParsePoint(const std::string& text) {
  // from_chars leaves value untouched when no number starts the text, so "" or "abc" gives 0; it
  // ignores the locale and stops at the first character that cannot continue the number.
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Assembles a kit setup; by default the text stays as typed with no pattern, and the pattern is
// taken as Latin-1.
kit::BoxSetup Box(kit::BoxFilter filter, int maxLength, Bounds bounds, kit::BoxFormat format = kit::BoxFormat::AsTyped,
                 const char* pattern = "") {
  kit::BoxSetup boxSetup;
  boxSetup.filter = filter;
  boxSetup.maxLength = maxLength;
  boxSetup.bounds = bounds;
  boxSetup.format = format;
  boxSetup.pattern = QString::fromLatin1(pattern);
  return boxSetup;
}

using kit::BoxFilter;
using kit::BoxFormat;

// Shared by the terrestrial, DVB-T and DVB-C tables: decimal, at most 7 characters, 48 to 858,
// rewritten with the "#.##0" pattern.
kit::BoxSetup PlanFrequency() { return Box(BoxFilter::Decimal, 7, {48, 858}, BoxFormat::Pattern, "#.##0"); }

// The band boxes compare the value as typed and take their bounds from the
// roll-off selected; their text and the symbol rate's are then rewritten by the
// coupling of the two.
kit::BoxSetup BandBox(Bounds widest) {
  // Five decimal characters, with the widest bounds the rule lists standing until the dialog
  // supplies those of the roll-off.
  kit::BoxSetup boxSetup = Box(BoxFilter::Decimal, 5, widest);
  boxSetup.compare = kit::BoxCompare::Exact;
  return boxSetup;
}

const std::vector<BoxRule>& Satellite() {
  // Whole numbers, not re-formatted; the frequency's bounds follow the
  // oscillator (these are those of 9750 and 10600 MHz).
  static const std::vector<BoxRule> rules = {
      {u"txtFrequecySat", BoundsFrom::Oscillator, Box(BoxFilter::Digit, 10, {10700, 12750})},
      {u"txtSymbolRate", BoundsFrom::Fixed, Box(BoxFilter::Digit, 10, {2000, 45000})},
  };
  return rules;
}

const std::vector<BoxRule>& Terrestrial() {
  static const std::vector<BoxRule> rules = {{u"txtFrequencyTV", BoundsFrom::Fixed, PlanFrequency()}};
  return rules;
}

const std::vector<BoxRule>& Dvbt() {
  static const std::vector<BoxRule> rules = {
      {u"txtFrequencyTV", BoundsFrom::Fixed, PlanFrequency()},
      {u"txtCellID", BoundsFrom::Fixed, Box(BoxFilter::Digit, 5, {0, 65535})},
  };
  return rules;
}

const std::vector<BoxRule>& Dvbc() {
  static const std::vector<BoxRule> rules = {
      {u"txtFrequencyTV", BoundsFrom::Fixed, PlanFrequency()},
      {u"txtSymbolRate", BoundsFrom::Fixed, Box(BoxFilter::Digit, 10, {870, 7200})},
      {u"txtBand", BoundsFrom::Rolloff, BandBox({0.974, 8.064})},  // at roll-off 0.12
  };
  return rules;
}

const std::vector<BoxRule>& Dvbs() {
  static const std::vector<BoxRule> rules = {
      {u"txtFrequencyTV", BoundsFrom::Fixed, Box(BoxFilter::Decimal, 7, {950, 2150}, BoxFormat::Pattern, "#.##0")},
      {u"txtSymbolRate", BoundsFrom::Fixed, Box(BoxFilter::Digit, 10, {1000, 16000})},
      {u"txtBand", BoundsFrom::Rolloff, BandBox({1.2, 19.2})},  // at roll-off 0.20
  };
  return rules;
}

const std::vector<BoxRule>& Ip() {
  // Every box is written again normalised: two hex digits, no leading zeros.
  static const std::vector<BoxRule> rules = {
      {u"txtMACAddress", BoundsFrom::Fixed, Box(BoxFilter::Hex, 2, {0, 255}, BoxFormat::Hex)},
      {u"txtSourceIpAddress", BoundsFrom::Fixed, Box(BoxFilter::Digit, 3, {0, 255}, BoxFormat::Whole)},
      {u"txtSourcePort", BoundsFrom::Fixed, Box(BoxFilter::Digit, 5, {0, 65535}, BoxFormat::Whole)},
      {u"txtDestinationIpAddress", BoundsFrom::Fixed, Box(BoxFilter::Digit, 3, {0, 255}, BoxFormat::Whole)},
      {u"txtDestinationPort", BoundsFrom::Fixed, Box(BoxFilter::Digit, 5, {0, 65535}, BoxFormat::Whole)},
      {u"txtOutputRate", BoundsFrom::Fixed, Box(BoxFilter::Digit, 6, {1000, 100000}, BoxFormat::Whole)},
  };
  return rules;
}

}  // namespace

// The spans view static vectors that live until the program ends, so callers may keep them.
std::span<const BoxRule> SatelliteInputBoxes() { return Satellite(); }
std::span<const BoxRule> TerrestrialInputBoxes() { return Terrestrial(); }
std::span<const BoxRule> DvbtOutputBoxes() { return Dvbt(); }
std::span<const BoxRule> DvbcOutputBoxes() { return Dvbc(); }
std::span<const BoxRule> DvbsOutputBoxes() { return Dvbs(); }
std::span<const BoxRule> IpOutputBoxes() { return Ip(); }

// A linear search that returns the first rule of that name; a row of boxes such as the six MAC
// bytes shares one rule, so every box of the row finds the same entry.
const BoxRule* FindBox(std::span<const BoxRule> table, QStringView name) {
  for (const BoxRule& rule : table)
    if (rule.name == name) return &rule;
  return nullptr;
}

QString LeaveText(const BoxRule& rule, const QString& text, const QString& decimalSeparator) {
  return kit::ClampOnLeave(rule.boxSetup, text, decimalSeparator).text;
}

// Copies the rule's setup so the shared static table is never changed, puts in the bounds read
// from the other control, and drops the boundsAtLeave callback so the copy carries only these
// bounds.
QString LeaveText(const BoxRule& rule, const QString& text, const QString& decimalSeparator, Bounds bounds) {
  kit::BoxSetup boxSetup = rule.boxSetup;
  boxSetup.bounds = bounds;
  boxSetup.boundsAtLeave = nullptr;
  return kit::ClampOnLeave(boxSetup, text, decimalSeparator).text;
}

int32_t ReadWhole(const QString& text) {
  // Built once on the first call and shared by every later read.
  static const kit::BoxSetup digits = Box(kit::BoxFilter::Digit, 0, {});
  return kit::BoxWholeValue(digits, text, QString());
}

double ReadDecimal(const QString& text, const QString& decimalSeparator) {
  static const kit::BoxSetup decimal = Box(kit::BoxFilter::Decimal, 0, {});
  // A typed "." counts as the separator, as the key filter would have made it.
  QString t = text;
  // With a "," locale, "1.5" becomes "1,5" before reading, so both read 1.5; with "." or no
  // separator the text is left as it is.
  if (!decimalSeparator.isEmpty() && decimalSeparator != u".") t.replace(u'.', decimalSeparator);
  return kit::ReadBoxNumber(decimal, t, decimalSeparator).value_or(0);
}

int32_t ReadHex(const QString& text) {
  static const kit::BoxSetup hex = Box(kit::BoxFilter::Hex, 0, {});
  return kit::BoxWholeValue(hex, text, QString());
}

// Works on the float's shortest decimal text rather than on its binary value, so halves are judged
// on the digits a reader sees.
double RoundDecimalHalfEven(float value, int places) {
  if (!std::isfinite(value)) return 0;
  char buf[64];
  // Fixed notation of the shortest text that reads back as the same float: 1.125f gives "1.125",
  // and 3.0f gives "3" with no point.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, r.ptr);
  const std::size_t dot = text.find('.');
  // With no point, or with no more decimals than asked for, nothing is cut: 2.5f at two places
  // returns 2.5.
  if (dot == std::string::npos || text.size() - dot - 1 <= static_cast<std::size_t>(places)) return ParsePoint(text);
  const std::string rest = text.substr(dot + 1 + static_cast<std::size_t>(places));
  std::string kept = text.substr(0, dot + 1 + static_cast<std::size_t>(places));
  const bool negative = kept.front() == '-';
  // Exactly half when the cut-off digits are 5 followed by zeros only.
  const bool half = rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  // At zero places kept ends with the point, so the deciding digit is the one before it: 2.5f
  // keeps "2." and looks at '2'.
  const char last = kept.back() == '.' ? kept[kept.size() - 2] : kept.back();
  // Above half, or a 5 followed by any nonzero digit, goes up; an exact half goes up only from an
  // odd last digit. So 1.125 stays 1.12, 1.135 becomes 1.14, 2.5 becomes 2 and 3.5 becomes 4.
  const bool up = rest.front() > '5' || (rest.front() == '5' && !half) || (half && (last - '0') % 2 == 1);
  double result = ParsePoint(kept);
  const double step = std::pow(10.0, -places);
  // For a negative value the step is subtracted, so it moves away from zero as it does for a
  // positive value: -1.135 gives -1.14.
  if (up) result += negative ? -step : step;
  // Back to the nearest double of the decimal result.
  const QString pattern = places > 0 ? QStringLiteral("0.") + QString(places, u'0') : QStringLiteral("0");
  // 1.13 plus 0.01 in doubles need not equal the double read from "1.14"; writing the sum with
  // exactly `places` decimals and a "." point, then reading it again, gives that double.
  return ParsePoint(codes::FormatVarPattern(result, pattern, QStringLiteral(".")).toStdString());
}

QString BandText(float bandMHz, const QString& decimalSeparator) {
  return codes::FormatVarPattern(RoundDecimalHalfEven(bandMHz, 2), u"0.#0", decimalSeparator);
}

}  // namespace tuning
