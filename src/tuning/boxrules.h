#pragma once
// The numeric text boxes of the tuning dialogs as data, in the dialog kit's
// box terms, and what a box's text becomes when it loses the focus. No
// conversion fails: an empty box reads 0, digits beyond 32 bits read as the
// 32-bit upper bound, and the clamp then applies as to any other value.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "ui/kit/textboxrules.h"

namespace tuning {

using Bounds = kit::BoxBounds;
using kit::BoundText;
using kit::RoundHalfEven32;

// Where a box's bounds come from when they are not fixed: the control read at
// the moment the box loses the focus.
enum class BoundsFrom : uint8_t { Fixed, Oscillator, Rolloff };

struct BoxRule {
  QStringView name;  // the control; a row of boxes (MAC bytes, octets) is one rule
  BoundsFrom from;
  // The box for the kit's filter. Bounds taken from another control hold
  // those of the control's first or usual choice here; the dialog sets
  // boundsAtLeave to read the control.
  kit::BoxSetup boxSetup;
};

// The boxes of each dialog.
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
// A value kept in a narrower field: held at the field's limits.
template <typename T>
T Saturate(int64_t value) {
  return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// value rounded to `places` decimals with halves to the even neighbour, taken
// from the shortest decimal text of the float, so 1.125 gives 1.12 and 1.135
// gives 1.14 as a reader of the decimals expects.
double RoundDecimalHalfEven(float value, int places);
// The occupied band as the band boxes show it: two decimals, halves to even.
QString BandText(float bandMHz, const QString& decimalSeparator);

}  // namespace tuning
