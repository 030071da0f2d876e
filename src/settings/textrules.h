#pragma once
// The character sets and leave rules of the settings dialogs' text boxes. A
// typed key and pasted text go through the same set, so a box never holds a
// character its key filter would drop.
#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "ui/kit/textboxrules.h"

namespace settings {

// What a key does in one of these boxes.
enum class KeyAction { Insert, MoveFocus, Backspace, Drop };

enum class CharSet {
  Digits,        // 0-9: ids, NIT values and timers
  NetworkName,   // the NIT name set
  Password,      // space, letters, digits
  UnlockCode,    // 0-9, A-F, typed letters upper-cased
};

// The NIT name set as the unit's NIT editors accept it: 91 characters, the
// slash twice.
inline constexpr QStringView kNetworkNameChars =
    u" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!\u00A3$%&/()=?^[]@#-_\\|/*+<>;:.'";
inline constexpr QStringView kPasswordChars =
    u" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

// Box lengths.
constexpr int kIdMaxLength = 5;           // frmNIT's two id boxes
constexpr int kGeneratorMaxLength = 31;   // frmNITgenerator's number boxes
constexpr int kNetworkNameMaxLength = 31;
constexpr int kPasswordMaxLength = 15;
constexpr int kUnlockCodeMaxLength = 16;
constexpr int kTimerMaxLength = 7;

// The dialog kit's box rules for a set: what the boxes of these dialogs are
// given, and what the functions below apply. `maxLength` 0 is no limit.
kit::BoxSetup BoxSetupFor(CharSet set, int maxLength = 0);

bool InSet(CharSet set, QChar c);
// The character a key inserts: upper-cased in the unlock-code box.
QChar KeyChar(CharSet set, QChar c);
// Enter (13) moves on, Backspace (8) passes, a character of the set is
// inserted, everything else is dropped.
KeyAction ClassifyKey(CharSet set, QChar c);
// Text reaching the box by paste or drop: each character as if typed, in
// order, cut at the box's length.
QString FilterText(CharSet set, QStringView text, int maxLength);

// A box of digits leaving the focus, clamped to lo..hi. The text is kept when
// it is in range, replaced by the bound when it is beyond one; an empty box
// shows `current` again, held to the same range. Digits too many for any
// integer count as above the upper bound. Characters other than digits (which
// the key filter never lets in) are left out.
struct ClampedNumber {
  QString text;
  int32_t value = 0;
  bool operator==(const ClampedNumber&) const = default;
};
ClampedNumber ClampDigitsOnLeave(const QString& text, int32_t lo, int32_t hi, int32_t current);

// A plain decimal value of a digits box; nothing when empty or not digits.
std::optional<int64_t> DigitsValue(QStringView text);

// Clears a secret's characters before releasing it.
void WipeSecret(QString& secret);

}  // namespace settings
