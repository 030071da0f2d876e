#include "settings/textrules.h"

#include <limits>

namespace settings {
namespace {
const QString kPoint = QStringLiteral(".");
}  // namespace

kit::BoxSetup BoxSetupFor(CharSet set, int maxLength) {
  kit::BoxSetup boxSetup;
  boxSetup.maxLength = maxLength > 0 ? maxLength : 0;
  switch (set) {
    case CharSet::Digits:
      boxSetup.filter = kit::BoxFilter::Digit;
      break;
    case CharSet::NetworkName:
      boxSetup.filter = kit::BoxFilter::Text;
      boxSetup.upperCase = false;
      boxSetup.charSet = kNetworkNameChars.toString();
      break;
    case CharSet::Password:
      boxSetup.filter = kit::BoxFilter::Text;
      boxSetup.upperCase = false;
      boxSetup.charSet = kPasswordChars.toString();
      break;
    case CharSet::UnlockCode:
      // Only the ASCII letters are raised (KeyChar): a case mapping must not
      // turn some other character into one of the set.
      boxSetup.filter = kit::BoxFilter::Text;
      boxSetup.upperCase = false;
      boxSetup.charSet = QStringLiteral("0123456789ABCDEF");
      break;
  }
  return boxSetup;
}

bool InSet(CharSet set, QChar c) {
  if (c.unicode() == kit::kKeyEnter || c.unicode() == kit::kKeyBackspace) return false;
  const kit::KeyOutcome r = kit::FilterKey(BoxSetupFor(set), c, {}, kPoint);
  return r.action == kit::KeyAction::Insert && r.key == c;
}

QChar KeyChar(CharSet set, QChar c) {
  if (set == CharSet::UnlockCode && c >= u'a' && c <= u'z') return QChar(c.unicode() - (u'a' - u'A'));
  return c;
}

KeyAction ClassifyKey(CharSet set, QChar c) {
  switch (kit::FilterKey(BoxSetupFor(set), KeyChar(set, c), {}, kPoint).action) {
    case kit::KeyAction::Insert: return KeyAction::Insert;
    case kit::KeyAction::MoveOn: return KeyAction::MoveFocus;
    case kit::KeyAction::Pass: return KeyAction::Backspace;
    case kit::KeyAction::Discard: return KeyAction::Drop;
  }
  return KeyAction::Drop;
}

QString FilterText(CharSet set, QStringView text, int maxLength) {
  if (maxLength == 0) return {};
  QString raised;
  raised.reserve(text.size());
  for (QChar c : text) raised += KeyChar(set, c);
  return kit::FilterPaste(BoxSetupFor(set, maxLength < 0 ? 0 : maxLength), raised, {}, kPoint);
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
  const QString digits = FilterText(CharSet::Digits, text, -1);
  // An empty box takes its working value back, held to the range too; the
  // kit would read it as 0.
  if (digits.isEmpty()) {
    const int32_t v = current < lo ? lo : current > hi ? hi : current;
    return {QString::number(v), v};
  }
  kit::BoxSetup boxSetup = BoxSetupFor(CharSet::Digits);
  boxSetup.bounds = kit::BoxBounds{double(lo), double(hi)};
  const kit::LeaveResult r = kit::ClampOnLeave(boxSetup, digits, kPoint);
  return {r.text, kit::RoundHalfEven32(r.value)};
}

void WipeSecret(QString& secret) {
  // Overwritten in place; the emptied text keeps its zeroed buffer rather than
  // handing the characters back to the allocator.
  secret.fill(u'\0');
  secret.truncate(0);
}

}  // namespace settings
