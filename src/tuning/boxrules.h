#pragma once
// The numeric text boxes of the tuning dialogs as data, and what a box's text
// becomes when the box loses the focus. No conversion fails: an empty box
// reads 0, digits beyond 32 bits read as the 32-bit upper bound, and the clamp
// then applies as to any other value.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

namespace tuning {

enum class BoxFilter : uint8_t { Digit, Decimal, Hex };

// How the text is taken for the comparison with the bounds.
enum class BoxCompare : uint8_t {
  RoundedWhole,  // a 32-bit whole number, halves to the even neighbour
  Single,        // a 32-bit float, as typed
  Hex,           // hexadecimal digits
};

// What the box shows after the check.
enum class BoxFormat : uint8_t {
  AsTyped,  // the text stays (or is the bound written in its place)
  Whole,    // a decimal whole number, without leading zeros
  Hex2,     // two upper-case hexadecimal digits
  Pattern,  // the box's number pattern, locale decimal separator
};

// Where the bounds come from when they are not fixed: read at the moment the
// box loses the focus.
enum class BoundsFrom : uint8_t { Fixed, Oscillator, Rolloff };

struct Bounds {
  double min = 0;
  double max = 0;
};

struct BoxRule {
  QStringView name;  // the control
  BoxFilter filter;
  int maxLength;
  Bounds bounds;  // when BoundsFrom::Fixed
  BoundsFrom from;
  BoxCompare compare;
  BoxFormat format;
  QStringView pattern;  // BoxFormat::Pattern
};

// The boxes of each dialog. A row of boxes (MAC bytes, address octets) is one
// rule whose name is the row's.
std::span<const BoxRule> SatelliteInputBoxes();
std::span<const BoxRule> TerrestrialInputBoxes();
std::span<const BoxRule> DvbtOutputBoxes();
std::span<const BoxRule> DvbcOutputBoxes();
std::span<const BoxRule> DvbsOutputBoxes();
std::span<const BoxRule> IpOutputBoxes();
// The rule of a named box in a table; nullptr when the table has none.
const BoxRule* FindBox(std::span<const BoxRule> table, QStringView name);

// The text of a box after it loses the focus, within `bounds` (the rule's own
// unless they come from another control).
QString LeaveText(const BoxRule& rule, const QString& text, const QString& decimalSeparator);
QString LeaveText(const BoxRule& rule, const QString& text, const QString& decimalSeparator, Bounds bounds);

// Conversions of a box's text, shared by the leave rules and the commits.
// A digit box: "" is 0, beyond 32 bits the upper bound.
int32_t ReadWhole(const QString& text);
// A decimal box: the locale's separator (or ".") as decimal point; "" or a
// text that is no number reads 0.
double ReadDecimal(const QString& text, const QString& decimalSeparator);
// A hexadecimal box: "" is 0, beyond 32 bits the upper bound.
int32_t ReadHex(const QString& text);
// Rounded to a whole number with halves to the even neighbour, within 32 bits.
int32_t RoundHalfEven32(double value);
// A value kept in a narrower field: held at the field's limits.
template <typename T>
T Saturate(int64_t value) {
  return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A plain number as a bound is written in a box: "3400", "0,974".
QString BoundText(double value, const QString& decimalSeparator);
// value rounded to `places` decimals with halves to the even neighbour, taken
// from the shortest decimal text of the float, so 1.125 gives 1.12 and 1.135
// gives 1.14 as a reader of the decimals expects.
double RoundDecimalHalfEven(float value, int places);
// The occupied band as the band boxes show it: two decimals, halves to even.
QString BandText(float bandMHz, const QString& decimalSeparator);

}  // namespace tuning
