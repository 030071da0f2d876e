/*
 * Formats floating values by working on decimal digit strings rather than on binary values. The
 * fixed-notation text from std::to_chars is split into sign, integer and fraction digits. Rounding
 * is half away from zero, carried through those strings. The digits are then padded or trimmed to
 * the pattern and joined with the caller's separator. Values that are not finite go through
 * QString::number instead.
 */
#include "state/numberformat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace codes {
namespace {

// A decimal number as digit strings: the integer digits without sign and the
// fraction digits, both possibly empty.
struct Decimal {
  bool negative = false;
  std::string intDigits;
  std::string fracDigits;
};

// For float, to_chars without a precision yields the shortest text that reads back as that float,
// so 474.166f splits into "474" and "166". Fixed format has no exponent, and the integer part is
// at least "0".
template <typename T>
Decimal shortestDecimal(T value) {
  // Large enough for the fixed text of any double, denormals included.
  char buf[1100];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  Decimal d;
  const std::string text(buf, r.ptr);
  std::size_t at = 0;
  if (!text.empty() && text[0] == '-') {
    d.negative = true;
    at = 1;
  }
  const std::size_t dot = text.find('.', at);
  d.intDigits = text.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
  if (dot != std::string::npos) d.fracDigits = text.substr(dot + 1);
  return d;
}

// Adds one to the last digit of `digits`; true when a carry runs off the front.
bool incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it == '9') {
      *it = '0';
    } else {
      ++*it;
      return false;
    }
  }
  // Every digit was 9 and is now 0, as "99" becoming "00"; the caller adds the leading 1.
  return true;
}

// Rounds to `places` fraction digits, half away from zero.
void roundToPlaces(Decimal& d, std::size_t places) {
  if (d.fracDigits.size() <= places) return;
  const bool up = d.fracDigits[places] >= '5';
  d.fracDigits.resize(places);
  if (!up) return;
  // Integer and fraction are joined so a carry can reach the integer part: 9.996 at two places
  // keeps "99", "999" carries to "1000", split into "10" and "00".
  std::string all = d.intDigits + d.fracDigits;
  if (incrementDigits(all)) all.insert(all.begin(), '1');
  d.intDigits = all.substr(0, all.size() - places);
  d.fracDigits = all.substr(all.size() - places);
}

// Rounds to `count` significant digits, half away from zero.
void roundToSignificant(Decimal& d, std::size_t count) {
  // Counting starts at the first non-zero digit. For 123.45678, "12345678" is cut after seven
  // digits, and the dropped 8 rounds up to "1234568". The zeroed tail then splits into "123" and
  // "45680".
  std::string all = d.intDigits + d.fracDigits;
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos || all.size() - first <= count) return;
  const std::size_t cut = first + count;
  const bool up = all[cut] >= '5';
  for (std::size_t i = cut; i < all.size(); ++i) all[i] = '0';
  std::string kept = all.substr(0, cut);
  std::size_t intLen = d.intDigits.size();
  // A carry off the front, as 9999999.5 becoming 10000000, lengthens the integer part, so intLen
  // grows before the split.
  if (up && incrementDigits(kept)) {
    kept.insert(kept.begin(), '1');
    ++intLen;
  }
  all = kept + all.substr(cut);
  d.intDigits = all.substr(0, intLen);
  d.fracDigits = all.substr(intLen);
}

void trimLeadingZeros(std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  digits.erase(0, first == std::string::npos ? digits.size() : first);
}

bool allZero(const Decimal& d) {
  return d.intDigits.find_first_not_of('0') == std::string::npos &&
         d.fracDigits.find_first_not_of('0') == std::string::npos;
}

QString separatorOrPoint(const QString& decimalSeparator) {
  return decimalSeparator.isEmpty() ? QStringLiteral(".") : decimalSeparator;
}

QString render(Decimal d, QStringView pattern, const QString& decimalSeparator) {
  const qsizetype dot = pattern.indexOf(u'.');
  const QStringView intPattern = dot < 0 ? pattern : pattern.left(dot);
  const QStringView fracPattern = dot < 0 ? QStringView() : pattern.mid(dot + 1);

  // "###0.##0" gives one required integer digit, three places and three required places; "0.0#"
  // would give two places with one required, so 1.5 shows as "1.5".
  const auto minInt = static_cast<std::size_t>(intPattern.count(u'0'));
  std::size_t places = 0;
  std::size_t requiredPlaces = 0;
  for (QChar c : fracPattern) {
    if (c == u'#' || c == u'0') ++places;
    if (c == u'0') requiredPlaces = places;
  }

  roundToPlaces(d, places);
  while (d.fracDigits.size() > requiredPlaces && d.fracDigits.back() == '0') d.fracDigits.pop_back();
  if (d.fracDigits.size() < requiredPlaces) d.fracDigits.append(requiredPlaces - d.fracDigits.size(), '0');
  // Leading zeros go before padding to minInt, so a pattern with no "0" before the point writes
  // 0.5 as ".5".
  trimLeadingZeros(d.intDigits);
  if (d.intDigits.size() < minInt) d.intDigits.insert(0, minInt - d.intDigits.size(), '0');

  QString out;
  // A value rounding to all zeros loses its sign: -0.0004 at three places gives "0.000".
  if (d.negative && !allZero(d)) out += u'-';
  out += QLatin1String(d.intDigits.data(), static_cast<qsizetype>(d.intDigits.size()));
  if (dot >= 0) {
    out += separatorOrPoint(decimalSeparator);
    out += QLatin1String(d.fracDigits.data(), static_cast<qsizetype>(d.fracDigits.size()));
  }
  return out;
}

}  // namespace

QString FormatVarPattern(double value, QStringView pattern, const QString& decimalSeparator) {
  if (!std::isfinite(value)) return QString::number(value);
  return render(shortestDecimal(value), pattern, decimalSeparator);
}

QString FormatVarPatternSingle(float value, QStringView pattern, const QString& decimalSeparator) {
  if (!std::isfinite(value)) return QString::number(value);
  return render(shortestDecimal(value), pattern, decimalSeparator);
}

QString ShortestSingleText(float value, const QString& decimalSeparator) {
  if (!std::isfinite(value)) return QString::number(value);
  Decimal d = shortestDecimal(value);
  // Seven significant digits bound the text of a float; trailing fraction zeros then go, and an
  // integer part emptied by trimming, as for 0.25, becomes "0".
  roundToSignificant(d, 7);
  while (!d.fracDigits.empty() && d.fracDigits.back() == '0') d.fracDigits.pop_back();
  trimLeadingZeros(d.intDigits);
  if (d.intDigits.empty()) d.intDigits.assign(1, '0');  // not = "0": a false -Wrestrict in gcc 12
  QString out;
  if (d.negative && !allZero(d)) out += u'-';
  out += QLatin1String(d.intDigits.data(), static_cast<qsizetype>(d.intDigits.size()));
  if (!d.fracDigits.empty()) {
    out += separatorOrPoint(decimalSeparator);
    out += QLatin1String(d.fracDigits.data(), static_cast<qsizetype>(d.fracDigits.size()));
  }
  return out;
}

QString FrequencyText(const QString& channelName, float mhz, const QString& decimalSeparator) {
  QString out;
  if (!channelName.isEmpty()) out += u'[' + channelName + QStringLiteral("] ");
  out += FormatVarPatternSingle(mhz, kFrequencyPattern, decimalSeparator);
  out += QStringLiteral(" MHz");
  return out;
}

QString BitrateText(int32_t bitsPerSecond, const QString& decimalSeparator) {
  return FormatVarPattern(static_cast<double>(bitsPerSecond) / 1000000.0, kBitratePattern,
                          decimalSeparator) +
         QStringLiteral(" Mbps");
}

QString OccupiedBandText(int32_t symbolRateKsym, int rolloffHundredths,
                         const QString& decimalSeparator) {
  // Exact in 64 bits; the division by 10^5 then leaves the shortest decimal
  // text equal to the true quotient, which the pattern rounds.
  const int64_t scaled = static_cast<int64_t>(100 + rolloffHundredths) * symbolRateKsym;
  // 16000 ksym/s with roll-off 35 gives 135 x 16000 = 2160000, which over 10^5 is 21.6, written
  // "21.60 MHz".
  return FormatVarPattern(static_cast<double>(scaled) / 100000.0, kBandPattern, decimalSeparator) +
         QStringLiteral(" MHz");
}

}  // namespace codes
