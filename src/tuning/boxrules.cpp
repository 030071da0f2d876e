#include "tuning/boxrules.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/utility.h"
#include "state/numberformat.h"

namespace tuning {
namespace {

constexpr int32_t kUpper = std::numeric_limits<int32_t>::max();

// The satellite boxes compare whole numbers and are not re-formatted; the
// bounds of the frequency follow the oscillator.
constexpr BoxRule kSatellite[] = {
    {u"txtFrequecySat", BoxFilter::Digit, 10, {10700, 12750}, BoundsFrom::Oscillator, BoxCompare::RoundedWhole,
     BoxFormat::AsTyped, {}},
    {u"txtSymbolRate", BoxFilter::Digit, 10, {2000, 45000}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::AsTyped, {}},
};

constexpr BoxRule kPlanFrequency = {u"txtFrequencyTV", BoxFilter::Decimal, 7, {48, 858}, BoundsFrom::Fixed,
                                    BoxCompare::RoundedWhole, BoxFormat::Pattern, u"#.##0"};

constexpr BoxRule kTerrestrial[] = {kPlanFrequency};

constexpr BoxRule kDvbt[] = {
    kPlanFrequency,
    {u"txtCellID", BoxFilter::Digit, 5, {0, 65535}, BoundsFrom::Fixed, BoxCompare::RoundedWhole, BoxFormat::AsTyped,
     {}},
};

// The band box's bounds are those of the roll-off selected; its text and the
// symbol rate's are then rewritten by the coupling of the two.
constexpr BoxRule kDvbc[] = {
    kPlanFrequency,
    {u"txtSymbolRate", BoxFilter::Digit, 10, {870, 7200}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::AsTyped, {}},
    {u"txtBand", BoxFilter::Decimal, 5, {0.974, 8.064}, BoundsFrom::Rolloff, BoxCompare::Single, BoxFormat::AsTyped,
     {}},
};

constexpr BoxRule kDvbs[] = {
    {u"txtFrequencyTV", BoxFilter::Decimal, 7, {950, 2150}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::Pattern, u"#.##0"},
    {u"txtSymbolRate", BoxFilter::Digit, 10, {1000, 16000}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::AsTyped, {}},
    {u"txtBand", BoxFilter::Decimal, 5, {1.2, 19.2}, BoundsFrom::Rolloff, BoxCompare::Single, BoxFormat::AsTyped, {}},
};

constexpr BoxRule kIp[] = {
    {u"txtMACAddress", BoxFilter::Hex, 2, {0, 255}, BoundsFrom::Fixed, BoxCompare::Hex, BoxFormat::Hex2, {}},
    {u"txtSourceIpAddress", BoxFilter::Digit, 3, {0, 255}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::Whole, {}},
    {u"txtSourcePort", BoxFilter::Digit, 5, {0, 65535}, BoundsFrom::Fixed, BoxCompare::RoundedWhole, BoxFormat::Whole,
     {}},
    {u"txtDestinationIpAddress", BoxFilter::Digit, 3, {0, 255}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::Whole, {}},
    {u"txtDestinationPort", BoxFilter::Digit, 5, {0, 65535}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::Whole, {}},
    {u"txtOutputRate", BoxFilter::Digit, 6, {1000, 100000}, BoundsFrom::Fixed, BoxCompare::RoundedWhole,
     BoxFormat::Whole, {}},
};

// Never strtod: the application sets the process locale, whose decimal point
// need not be ".".
double ParsePoint(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

double Compared(const BoxRule& rule, const QString& text, const QString& separator) {
  switch (rule.compare) {
    case BoxCompare::RoundedWhole: return RoundHalfEven32(ReadDecimal(text, separator));
    case BoxCompare::Single: return static_cast<float>(ReadDecimal(text, separator));
    case BoxCompare::Hex: return ReadHex(text);
  }
  return 0;
}

// A bound compared the way the box's text is.
double ComparedBound(const BoxRule& rule, double bound) {
  return rule.compare == BoxCompare::Single ? static_cast<float>(bound) : bound;
}

}  // namespace

std::span<const BoxRule> SatelliteInputBoxes() { return kSatellite; }
std::span<const BoxRule> TerrestrialInputBoxes() { return kTerrestrial; }
std::span<const BoxRule> DvbtOutputBoxes() { return kDvbt; }
std::span<const BoxRule> DvbcOutputBoxes() { return kDvbc; }
std::span<const BoxRule> DvbsOutputBoxes() { return kDvbs; }
std::span<const BoxRule> IpOutputBoxes() { return kIp; }

const BoxRule* FindBox(std::span<const BoxRule> table, QStringView name) {
  for (const BoxRule& rule : table)
    if (rule.name == name) return &rule;
  return nullptr;
}

QString LeaveText(const BoxRule& rule, const QString& text, const QString& decimalSeparator) {
  return LeaveText(rule, text, decimalSeparator, rule.bounds);
}

QString LeaveText(const BoxRule& rule, const QString& text, const QString& decimalSeparator, Bounds bounds) {
  // The lower bound is checked first and the upper one on the text as it then
  // stands, so a bound written in replaces the text before the next check.
  QString out = text;
  if (Compared(rule, out, decimalSeparator) < ComparedBound(rule, bounds.min))
    out = rule.compare == BoxCompare::Hex ? QString::number(static_cast<int>(bounds.min), 16).toUpper()
                                          : BoundText(bounds.min, decimalSeparator);
  if (Compared(rule, out, decimalSeparator) > ComparedBound(rule, bounds.max))
    out = rule.compare == BoxCompare::Hex ? QString::number(static_cast<int>(bounds.max), 16).toUpper()
                                          : BoundText(bounds.max, decimalSeparator);
  switch (rule.format) {
    case BoxFormat::AsTyped: return out;
    case BoxFormat::Whole: return QString::number(RoundHalfEven32(ReadDecimal(out, decimalSeparator)));
    case BoxFormat::Hex2: return PadLeftZeros(QString::number(ReadHex(out), 16).toUpper(), 2);
    case BoxFormat::Pattern:
      return codes::FormatVarPatternSingle(static_cast<float>(ReadDecimal(out, decimalSeparator)), rule.pattern,
                                           decimalSeparator);
  }
  return out;
}

int32_t ReadWhole(const QString& text) {
  int64_t value = 0;
  for (QChar c : text.trimmed()) {
    if (!IsDigit(c)) break;
    value = value * 10 + (c.unicode() - u'0');
    if (value > kUpper) return kUpper;
  }
  return static_cast<int32_t>(value);
}

double ReadDecimal(const QString& text, const QString& decimalSeparator) {
  QString t = text.trimmed();
  if (!decimalSeparator.isEmpty() && decimalSeparator != u".") t.replace(decimalSeparator, QStringLiteral("."));
  const std::string bytes = t.toStdString();
  double value = 0;
  const auto [end, ec] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<float>::max();
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

int32_t ReadHex(const QString& text) {
  int64_t value = 0;
  for (QChar c : text.trimmed()) {
    int digit = -1;
    if (IsDigit(c)) digit = c.unicode() - u'0';
    else if (c >= u'A' && c <= u'F') digit = c.unicode() - u'A' + 10;
    else if (c >= u'a' && c <= u'f') digit = c.unicode() - u'a' + 10;
    if (digit < 0) break;
    value = value * 16 + digit;
    if (value > kUpper) return kUpper;
  }
  return static_cast<int32_t>(value);
}

int32_t RoundHalfEven32(double value) {
  if (!std::isfinite(value)) return 0;
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (rounded >= static_cast<double>(kUpper)) return kUpper;
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

QString BoundText(double value, const QString& decimalSeparator) {
  return codes::ShortestSingleText(static_cast<float>(value), decimalSeparator);
}

double RoundDecimalHalfEven(float value, int places) {
  if (!std::isfinite(value)) return 0;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, r.ptr);
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos || text.size() - dot - 1 <= static_cast<std::size_t>(places)) return ParsePoint(text);
  const std::string rest = text.substr(dot + 1 + static_cast<std::size_t>(places));
  std::string kept = text.substr(0, dot + 1 + static_cast<std::size_t>(places));
  const bool negative = kept.front() == '-';
  // Exactly half when the cut-off digits are 5 followed by zeros only.
  const bool half = rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
  const char last = kept.back() == '.' ? kept[kept.size() - 2] : kept.back();
  const bool up = rest.front() > '5' || (rest.front() == '5' && !half) || (half && (last - '0') % 2 == 1);
  double result = ParsePoint(kept);
  const double step = std::pow(10.0, -places);
  if (up) result += negative ? -step : step;
  // Back to the nearest double of the decimal result.
  const QString pattern = places > 0 ? QStringLiteral("0.") + QString(places, u'0') : QStringLiteral("0");
  return ParsePoint(codes::FormatVarPattern(result, pattern, QStringLiteral(".")).toStdString());
}

QString BandText(float bandMHz, const QString& decimalSeparator) {
  return codes::FormatVarPattern(RoundDecimalHalfEven(bandMHz, 2), u"0.#0", decimalSeparator);
}

}  // namespace tuning
