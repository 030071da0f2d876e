#pragma once
// The rules every numeric or text box of a dialog follows, as pure functions:
// which typed key passes (and as what), what a paste leaves, and what the box
// holds once it loses the focus. A dialog describes each of its boxes with a
// BoxSetup; TextBoxFilter applies the rules to a QLineEdit.
//
// Decisions where the old boxes would have failed:
// - A box whose text is no number (empty, a lone separator, text pasted into
//   an unfiltered box) is read as 0 when it loses the focus, then clamped, and
//   its text is written again from that value, so a commit never meets it.
// - A number beyond the 32-bit range (a digit box of twenty digits) saturates
//   at the range's end, so it is taken as the box's upper bound.
// - The maximum length limits typing and pasting only; a text set by code is
//   never cut, so a record value wider than the box is shown whole rather than
//   shown (and later committed) as another number.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kit {

enum class BoxFilter {
  Text,     // every printable key passes (upper-cased unless told otherwise)
  Digit,    // 0-9
  Decimal,  // 0-9 and one decimal separator
  Hex,      // 0-9, A-F
};

// How the value is compared with the bounds when the box loses the focus.
enum class BoxCompare {
  RoundedWhole,  // as a 32-bit whole number, halves to the even neighbour
  Exact,         // the number as typed (bounds with decimals, an equal value stays)
};

// What the box's text becomes after the check.
enum class BoxFormat {
  AsTyped,  // unchanged unless a bound replaced it
  Whole,    // the whole number, without leading zeros
  Pattern,  // the single-precision value written with `pattern`
  Hex,      // upper-case hexadecimal, left-padded with "0" to `hexDigits`
};

struct BoxBounds {
  double min = 0;
  double max = 0;
};

struct BoxSetup {
  BoxFilter filter = BoxFilter::Text;
  bool upperCase = true;  // every key is turned to its upper-case character first
  int maxLength = 0;      // 0: no limit
  // A box's own character set on top of the filter (a password's letters and
  // digits, a network name's characters): when not empty, only these pass,
  // looked up after the filter and the upper-case step.
  QString charSet;
  std::optional<BoxBounds> bounds;
  // Bounds that depend on another control (an oscillator, a roll-off), asked
  // for at the moment the box loses the focus; they replace `bounds`.
  std::function<std::optional<BoxBounds>()> boundsAtLeave;
  BoxCompare compare = BoxCompare::RoundedWhole;
  BoxFormat format = BoxFormat::AsTyped;
  QString pattern;    // for BoxFormat::Pattern, e.g. "#.##0"
  int hexDigits = 2;  // for BoxFormat::Hex
};

inline constexpr char16_t kKeyEnter = 13;
inline constexpr char16_t kKeyBackspace = 8;

enum class KeyAction {
  Insert,   // insert KeyOutcome::key in place of the selection
  MoveOn,   // move the focus to the next control; nothing is inserted
  Pass,     // let the box handle the key itself (Backspace)
  Discard,  // drop the key
};

struct KeyOutcome {
  KeyAction action = KeyAction::Discard;
  QChar key;  // the character to insert, for Insert
};

// The state of the box a key or a paste meets.
struct BoxText {
  QString text;
  int selectionStart = 0;
  int selectionLength = 0;
};

// One typed key (a character code; 13 is Enter, 8 is Backspace). The decimal
// rule looks at the whole text, the selected part too, even though the key
// would replace it.
KeyOutcome FilterKey(const BoxSetup& boxSetup, QChar key, const BoxText& box, const QString& decimalSeparator);

// A pasted text, taken as if its characters were typed one after another into
// the box (the first one replacing the selection): the text to insert in place
// of the selection. Line breaks and other control characters are dropped; a
// paste never moves the focus.
QString FilterPaste(const BoxSetup& boxSetup, const QString& pasted, const BoxText& box, const QString& decimalSeparator);

// The box's text read as a number: the locale's decimal separator (or "."),
// an optional sign, blanks around; hexadecimal digits for a hex box. nullopt
// when it is no number.
std::optional<double> ReadBoxNumber(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator);

// A value rounded to a whole number with halves to the even neighbour,
// saturating at the ends of the 32-bit range (0 for a value that is no number).
int32_t RoundHalfEven32(double value);

// A bound as the box shows it: a plain number, the locale's decimal separator.
QString BoundText(double value, const QString& decimalSeparator);

struct LeaveResult {
  QString text;     // the box's new text
  double value = 0; // the number the text now stands for
  bool clamped = false;  // a bound replaced the text
};

// What the box holds after it loses the focus: read, clamped to the bounds,
// then formatted. A box without bounds and with the AsTyped format keeps its
// text whatever it holds.
LeaveResult ClampOnLeave(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator);

// The box's value as a commit reads it: the text taken as ClampOnLeave takes
// it (no number reads as 0), rounded with halves to even into 32 bits. Never fails.
int32_t BoxWholeValue(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator);
// The same as a single-precision value, for decimal boxes.
float BoxSingleValue(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator);

}  // namespace kit
