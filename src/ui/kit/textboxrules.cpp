/*
 * Turns a box's typing, pasting and leaving into pure functions of its setup, text and selection,
 * with no state kept between calls. FilterKey decides what one key does. FilterPaste feeds each
 * pasted character through FilterKey against a working copy of the text, so the length and
 * separator rules see what was pasted so far. ClampOnLeave reads the text with ReadBoxNumber,
 * clamps it to the bounds and reformats it. RoundHalfEven32 is the rounding used for comparing and
 * for whole and hex formats.
 */
#include "ui/kit/textboxrules.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "state/numberformat.h"

namespace kit {
namespace {

// An empty separator counts as "."; of a longer one only the first character is used.
QChar separatorChar(const QString& decimalSeparator) {
  return decimalSeparator.isEmpty() ? QChar(u'.') : decimalSeparator.front();
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(QChar c) { return isAsciiDigit(c) || (c >= u'A' && c <= u'F'); }
bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control; }

// The filter proper, on a key already turned to upper case where asked.
std::optional<QChar> passFilter(const BoxSetup& boxSetup, QChar c, const QString& wholeText, const QString& sep) {
  switch (boxSetup.filter) {
    case BoxFilter::Text:
      return c;
    case BoxFilter::Digit:
      if (isAsciiDigit(c)) return c;
      return std::nullopt;
    case BoxFilter::Hex:
      if (isHexDigit(c)) return c;
      return std::nullopt;
    // Both the locale's separator and "." are accepted as typed, but the separator is what gets
    // inserted, and only while the text holds none yet. With "," as the separator, typing "." into
    // "12" inserts ",", and a later "." into "12,5" is discarded.
    case BoxFilter::Decimal: {
      if (isAsciiDigit(c)) return c;
      const QChar s = separatorChar(sep);
      if (c == s || c == u'.') {
        if (wholeText.contains(s)) return std::nullopt;
        return s;
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Forces the selection inside the text, so the length sums below never go negative; for "abc",
// start 5 and length 2 become start 3 and length 0.
BoxText normalised(BoxText b) {
  b.selectionStart = std::clamp<int>(b.selectionStart, 0, b.text.size());
  b.selectionLength = std::clamp<int>(b.selectionLength, 0, b.text.size() - b.selectionStart);
  return b;
}

// A boundsAtLeave callback, when set, replaces the fixed bounds and is asked at each call, so the
// bounds can follow other controls.
std::optional<BoxBounds> boundsNow(const BoxSetup& boxSetup) {
  if (boxSetup.boundsAtLeave) return boxSetup.boundsAtLeave();
  return boxSetup.bounds;
}

}  // namespace

KeyOutcome FilterKey(const BoxSetup& boxSetup, QChar key, const BoxText& box, const QString& decimalSeparator) {
  if (key.unicode() == kKeyEnter) return {KeyAction::MoveOn, {}};
  if (key.unicode() == kKeyBackspace) return {KeyAction::Pass, {}};
  if (isControl(key)) return {KeyAction::Discard, {}};
  // A hex box shows its letters in upper case even where a box would keep the case.
  const QChar c = (boxSetup.upperCase || boxSetup.filter == BoxFilter::Hex) ? key.toUpper() : key;
  const auto passed = passFilter(boxSetup, c, box.text, decimalSeparator);
  if (!passed) return {KeyAction::Discard, {}};
  // The character set is checked after upper-casing and separator substitution, so it must list
  // what is inserted, not what was typed.
  if (!boxSetup.charSet.isEmpty() && !boxSetup.charSet.contains(*passed)) return {KeyAction::Discard, {}};
  const BoxText b = normalised(box);
  // The selection is replaced, so the new length is text minus selection plus one: with maxLength
  // 4, "1234" with "23" selected allows a key (4 - 2 + 1 = 3).
  if (boxSetup.maxLength > 0 && b.text.size() - b.selectionLength + 1 > boxSetup.maxLength) return {KeyAction::Discard, {}};
  return {KeyAction::Insert, *passed};
}

QString FilterPaste(const BoxSetup& boxSetup, const QString& pasted, const BoxText& box, const QString& decimalSeparator) {
  BoxText b = normalised(box);
  QString inserted;
  for (const QChar c : pasted) {
    // Enter and Backspace are keys, not text: inside a paste they are dropped.
    if (isControl(c)) continue;
    const KeyOutcome r = FilterKey(boxSetup, c, b, decimalSeparator);
    if (r.action != KeyAction::Insert) continue;
    // The accepted character replaces the selection and leaves a plain caret after it; pasting
    // "1.2.3" into an empty decimal box with "." yields "1.23".
    b.text.replace(b.selectionStart, b.selectionLength, r.key);
    b.selectionStart += 1;
    b.selectionLength = 0;
    inserted += r.key;
  }
  return inserted;
}

std::optional<double> ReadBoxNumber(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Hex digits of either case are read without a sign into a double, so a long hex text cannot
  // overflow an integer.
  if (boxSetup.filter == BoxFilter::Hex) {
    double v = 0;
    for (const QChar c : t) {
      const QChar u = c.toUpper();
      if (!isHexDigit(u)) return std::nullopt;
      v = v * 16 + (isAsciiDigit(u) ? u.unicode() - u'0' : u.unicode() - u'A' + 10);
    }
    return v;
  }
  QString n = t;
  const QChar s = separatorChar(decimalSeparator);
  // With "," as the separator, "1,5" is read as 1.5, while "1.5" is no number.
  if (s != u'.') {
    // A text that holds a "." besides the locale's separator is no number here.
    if (n.contains(u'.')) return std::nullopt;
    n.replace(s, u'.');
  }
  // Accepts "5", "5.", ".5" and "-0.25"; exponents, grouping and inner spaces are refused.
  static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
  if (!number.match(n).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = QLocale::c().toDouble(n, &ok);
  if (ok && std::isfinite(v)) return v;
  // Only a number too large for a double gets here: it saturates.
  return n.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 (floor -3 is odd).
// NaN gives 0, and the int32 range saturates.
int32_t RoundHalfEven32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double hi = std::numeric_limits<int32_t>::max();
  constexpr double lo = std::numeric_limits<int32_t>::min();
  if (value >= hi) return std::numeric_limits<int32_t>::max();
  if (value <= lo) return std::numeric_limits<int32_t>::min();
  const double f = std::floor(value);
  const double d = value - f;
  double r = f;
  if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) r = f + 1;
  if (r > hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

QString BoundText(double value, const QString& decimalSeparator) {
  char buf[400];
  // Fixed notation with the shortest round-trip digits, never an exponent; 400 characters hold the
  // widest double in that form.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  QString t = r.ec == std::errc() ? QString::fromLatin1(buf, r.ptr - buf) : QString::number(value);
  t.replace(u'.', separatorChar(decimalSeparator));
  return t;
}

LeaveResult ClampOnLeave(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator) {
  const std::optional<BoxBounds> bounds = boundsNow(boxSetup);
  const std::optional<double> read = ReadBoxNumber(boxSetup, text, decimalSeparator);
  LeaveResult out{text, read.value_or(0), false};
  if (!bounds && boxSetup.format == BoxFormat::AsTyped) return out;

  if (bounds) {
    // With RoundedWhole, 9.6 against a maximum of 9 rounds to 10 and is clamped to 9, and 0.5
    // against a minimum of 1 rounds to 0 and becomes 1.
    const double compared = boxSetup.compare == BoxCompare::RoundedWhole ? RoundHalfEven32(out.value) : out.value;
    if (compared < bounds->min) {
      out = {BoundText(bounds->min, decimalSeparator), bounds->min, true};
    } else if (compared > bounds->max) {
      out = {BoundText(bounds->max, decimalSeparator), bounds->max, true};
    }
  }
  // No number at all: the 0 it was read as is what the box shows from now on.
  if (!out.clamped && !read) out.text = BoundText(0, decimalSeparator);

  switch (boxSetup.format) {
    case BoxFormat::AsTyped:
      break;
    case BoxFormat::Whole:
      out.text = QString::number(RoundHalfEven32(out.value));
      break;
    case BoxFormat::Pattern:
      out.text = codes::FormatVarPatternSingle(static_cast<float>(out.value), boxSetup.pattern, decimalSeparator);
      break;
    // Negatives show as 0; 255 with hexDigits 4 becomes "00FF", and a value needing more digits is
    // not cut.
    case BoxFormat::Hex:
      out.text = QString::number(std::max<int32_t>(0, RoundHalfEven32(out.value)), 16)
                     .toUpper()
                     .rightJustified(boxSetup.hexDigits, u'0');
      break;
  }
  return out;
}

int32_t BoxWholeValue(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator) {
  // Text that is no number gives 0.
  return RoundHalfEven32(ReadBoxNumber(boxSetup, text, decimalSeparator).value_or(0));
}

float BoxSingleValue(const BoxSetup& boxSetup, const QString& text, const QString& decimalSeparator) {
  return static_cast<float>(ReadBoxNumber(boxSetup, text, decimalSeparator).value_or(0));
}

}  // namespace kit
