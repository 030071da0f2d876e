#include "settings/textrules.h"

#include <limits>

namespace settings {
namespace {
constexpr char16_t kEnter = 13;
constexpr char16_t kBackspace = 8;

bool isHexUpper(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }
}  // namespace

bool InSet(CharSet set, QChar c) {
  switch (set) {
    case CharSet::Digits: return c >= u'0' && c <= u'9';
    case CharSet::NetworkName: return kNetworkNameChars.contains(c);
    case CharSet::Password: return kPasswordChars.contains(c);
    case CharSet::UnlockCode: return isHexUpper(c);
  }
  return false;
}

QChar KeyChar(CharSet set, QChar c) {
  // Only ASCII letters are raised: a case mapping must not turn some other
  // character into one of the set.
  if (set == CharSet::UnlockCode && c >= u'a' && c <= u'z') return QChar(c.unicode() - (u'a' - u'A'));
  return c;
}

KeyAction ClassifyKey(CharSet set, QChar c) {
  if (c == QChar(kEnter)) return KeyAction::MoveFocus;
  if (c == QChar(kBackspace)) return KeyAction::Backspace;
  return InSet(set, KeyChar(set, c)) ? KeyAction::Insert : KeyAction::Drop;
}

QString FilterText(CharSet set, QStringView text, int maxLength) {
  QString out;
  for (QChar c : text) {
    if (maxLength >= 0 && out.size() >= maxLength) break;
    const QChar k = KeyChar(set, c);
    if (InSet(set, k)) out += k;
  }
  return out;
}

std::optional<int64_t> DigitsValue(QStringView text) {
  if (text.isEmpty()) return std::nullopt;
  int64_t v = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    const int d = c.unicode() - u'0';
    if (v > (std::numeric_limits<int64_t>::max() - d) / 10) return std::numeric_limits<int64_t>::max();
    v = v * 10 + d;
  }
  return v;
}

ClampedNumber ClampDigitsOnLeave(const QString& text, int32_t lo, int32_t hi, int32_t current) {
  QString digits = FilterText(CharSet::Digits, text, -1);
  // An empty box takes its value back, which is then held to the range too.
  if (digits.isEmpty()) {
    if (current < lo) return {QString::number(lo), lo};
    if (current > hi) return {QString::number(hi), hi};
    return {QString::number(current), current};
  }
  const int64_t v = *DigitsValue(digits);
  if (v < lo) return {QString::number(lo), lo};
  if (v > hi) return {QString::number(hi), hi};
  return {digits, static_cast<int32_t>(v)};
}

void WipeSecret(QString& secret) {
  // Overwritten in place; the emptied text keeps its zeroed buffer rather than
  // handing the characters back to the allocator.
  secret.fill(u'\0');
  secret.truncate(0);
}

}  // namespace settings
