/*
 * Implements the shared screening, splitting and strict conversions for every reply parser. An
 * error is only an "ERROR" that starts a line and is followed by the end, a blank, CR, LF or a
 * digit. All integer widths go through one decimal reader that caps the magnitude and then checks
 * the range. ReplyFields keeps the split strings and converts a field on each read, so an absent
 * field and a field that does not convert look the same.
 */
#include "link/replyfields.h"

#include <charconv>
#include <cmath>

#include "app/utility.h"

namespace reply {
namespace {
const QString kError = QStringLiteral("ERROR");

// When at is 0 the check short-circuits, so text.at(at - 1) is never read before the start.
bool IsLineStart(const QString& text, qsizetype at) {
  return at == 0 || text.at(at - 1) == u'\n' || text.at(at - 1) == u'\r';
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The unit's error line is "ERROR", alone or with a blank and a code.
bool IsErrorWordEnd(const QString& text, qsizetype at) {
  if (at >= text.size()) return true;
  const QChar c = text.at(at);
  // Letters after the word do not count, so "ERRORS" at a line start is data while "ERROR16" is an
  // error.
  return c == u' ' || c == u'\r' || c == u'\n' || IsDigit(c);
}

// Position of the first "ERROR" that begins a line, or -1.
qsizetype FirstErrorLine(const QString& text) {
  // The search restarts one character later, so every occurrence is tried until one qualifies.
  for (qsizetype at = text.indexOf(kError); at >= 0; at = text.indexOf(kError, at + 1))
    if (IsLineStart(text, at) && IsErrorWordEnd(text, at + kError.size())) return at;
  return -1;
}

int HexDigit(QChar c) {
  if (IsDigit(c)) return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

// A signed decimal integer within [lo, hi]; digits only after an optional sign.
std::optional<int64_t> ToInteger(QStringView text, int64_t lo, int64_t hi) {
  const QStringView t = text.trimmed();
  qsizetype at = 0;
  bool negative = false;
  // Only one sign is taken, so "+-5" fails at the digit check.
  if (at < t.size() && (t[at] == u'+' || t[at] == u'-')) negative = t[at++] == u'-';
  // A sign alone, or blanks alone, gives nothing.
  if (at == t.size()) return std::nullopt;
  // Large enough for every width used, small enough never to overflow.
  constexpr int64_t kCeiling = int64_t{1} << 40;
  int64_t value = 0;
  for (; at < t.size(); ++at) {
    if (!IsDigit(t[at])) return std::nullopt;
    value = value * 10 + (t[at].unicode() - u'0');
    // The cap is above the magnitude of INT32_MIN, so every used range is still reachable, and
    // value * 10 + 9 stays far inside int64.
    if (value > kCeiling) return std::nullopt;
  }
  if (negative) value = -value;
  // Out-of-range values are refused, never wrapped; "300" for a byte gives nothing, not 44.
  if (value < lo || value > hi) return std::nullopt;
  return value;
}
}  // namespace

bool IsTimeOut(const QString& text, ReplyArrival arrival) {
  // The bare word without CR LF counts as a time-out too.
  return arrival == ReplyArrival::TimedOut || text == kTimeOutMarker || text == u"TIMEOUT";
}

bool HasErrorLine(const QString& text) { return FirstErrorLine(text) >= 0; }

std::optional<int32_t> ErrorLineCode(const QString& text) {
  const qsizetype at = FirstErrorLine(text);
  if (at < 0) return std::nullopt;
  qsizetype end = at;
  while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
  // "ERROR 16" yields " 16", which trims to 16; a bare "ERROR" yields an empty view and so
  // nothing.
  return ToInt32(QStringView(text).mid(at + kError.size(), end - at - kError.size()));
}

bool IsEmptyReply(const QString& text) { return text.trimmed().isEmpty(); }

std::optional<int16_t> Screen(const QString& text, ReplyArrival arrival) {
  // Time-out is tested first, so a reply that is a time-out returns 1, never 2.
  if (IsTimeOut(text, arrival)) return kFailed;
  if (IsEmptyReply(text) || HasErrorLine(text)) return kErrorReply;
  return std::nullopt;
}

// mid(3) drops the "OK " so field 0 starts with the first value.
QStringList SplitLayoutA(const QString& text) { return StripToOk(text).mid(3).split(u','); }

QStringList SplitLayoutB(const QString& text) { return StripToOk(text).split(u','); }

// Only CR LF pairs split; a lone CR or LF stays inside a line.
QStringList SplitCountedLines(const QString& text) { return StripToOk(text).split(QStringLiteral("\r\n")); }

std::optional<uint8_t> ToByte(QStringView text) {
  const auto v = ToInteger(text, 0, 255);
  return v ? std::optional<uint8_t>(static_cast<uint8_t>(*v)) : std::nullopt;
}

std::optional<int16_t> ToInt16(QStringView text) {
  const auto v = ToInteger(text, INT16_MIN, INT16_MAX);
  return v ? std::optional<int16_t>(static_cast<int16_t>(*v)) : std::nullopt;
}

std::optional<int32_t> ToInt32(QStringView text) {
  const auto v = ToInteger(text, INT32_MIN, INT32_MAX);
  return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
}

std::optional<float> ToFloat(QStringView text) {
  QStringView t = text.trimmed();
  bool negative = false;
  // The sign is removed before the character check, so from_chars sees only digits and one point.
  if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
    negative = t[0] == u'-';
    t = t.mid(1);
  }
  // Digits with at most one ".", and at least one digit.
  qsizetype digits = 0, points = 0;
  for (QChar c : t) {
    if (IsDigit(c)) ++digits;
    else if (c == u'.') ++points;
    else return std::nullopt;
  }
  // "." alone and "1.2.3" are refused here.
  if (digits == 0 || points > 1) return std::nullopt;
  const QByteArray ascii = t.toLatin1();
  float value = 0;
  const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value,
                                         std::chars_format::fixed);
  // A long digit string beyond the float range gives result_out_of_range and is refused.
  if (ec != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int32_t> ToHex(QStringView text, int32_t maxValue) {
  const QStringView t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  int64_t value = 0;
  for (QChar c : t) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
    // Checked after each digit; with maxValue 255, "100" stops at the third digit, where the value
    // reaches 256.
    if (value > maxValue) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

QString ToText(const QString& text) {
  QString t = text;
  // CR LF pairs are removed anywhere, including inside the text; a lone CR or LF is kept.
  t.remove(QStringLiteral("\r\n"));
  return t.trimmed();
}

ReplyFields::ReplyFields(QStringList fields, qsizetype skipInFirst)
    : fields_(std::move(fields)), skipInFirst_(skipInFirst) {}

ReplyFields ReplyFields::LayoutA(const QString& text) { return ReplyFields(SplitLayoutA(text)); }

// Layout B leaves "OK" at the front of field 0; skipping 2 turns "OK 123" into " 123", which the
// conversions trim.
ReplyFields ReplyFields::LayoutB(const QString& text) { return ReplyFields(SplitLayoutB(text), 2); }

std::optional<QString> ReplyFields::raw(qsizetype n) const {
  if (n < 0 || n >= fields_.size()) return std::nullopt;
  // The skip applies to field 0 only; n outside the list gives nothing.
  return n == 0 ? fields_[0].mid(skipInFirst_) : fields_[n];
}

std::optional<QString> ReplyFields::text(qsizetype n) const {
  const auto r = raw(n);
  return r ? std::optional<QString>(ToText(*r)) : std::nullopt;
}

std::optional<uint8_t> ReplyFields::byte(qsizetype n) const {
  const auto r = raw(n);
  return r ? ToByte(*r) : std::nullopt;
}

std::optional<int16_t> ReplyFields::int16(qsizetype n) const {
  const auto r = raw(n);
  return r ? ToInt16(*r) : std::nullopt;
}

std::optional<int32_t> ReplyFields::int32(qsizetype n) const {
  const auto r = raw(n);
  return r ? ToInt32(*r) : std::nullopt;
}

std::optional<float> ReplyFields::real(qsizetype n) const {
  const auto r = raw(n);
  return r ? ToFloat(*r) : std::nullopt;
}

}  // namespace reply
