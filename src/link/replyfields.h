#pragma once
// What every reply parser shares: the result codes, the screening of time-outs
// and error replies, the three ways a reply is cut into fields, and the strict
// conversions by width. Values from the unit are refused, never wrapped, when
// they do not fit where they are going.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

// How a reply reached the parser: the engine's reply time-out hands over a
// synthetic reply and says so here.
enum class ReplyArrival : uint8_t { Received, TimedOut };

namespace reply {

constexpr int16_t kParsed = 0;       // also: a record kind the parser does not handle
constexpr int16_t kFailed = 1;       // time-out, or content that does not parse
constexpr int16_t kErrorReply = 2;   // the unit said ERROR, or nothing
constexpr int16_t kOtherUnit = 3;    // VERSION: another serial than before
constexpr int16_t kUnsupported = 4;  // VERSION: compatibility value not 1 or -1
constexpr int16_t kNoAudioList = 16; // GETLISTCHANNELAUDIO: "ERROR 16"

// The text the engine's time-out puts in place of a reply.
inline const QString kTimeOutMarker = QStringLiteral("TIMEOUT\r\n");

bool IsTimeOut(const QString& text, ReplyArrival arrival);
// Only a line that begins with "ERROR" is an error: the same letters inside a
// name or a seed are data.
bool HasErrorLine(const QString& text);
// The number after "ERROR" on the first error line, if it reads as one.
std::optional<int32_t> ErrorLineCode(const QString& text);
bool IsEmptyReply(const QString& text);

// The shared first steps: a code to return at once (time-out 1; error or empty
// reply 2), or nothing when the reply is to be parsed.
std::optional<int16_t> Screen(const QString& text, ReplyArrival arrival);

// The reply from its first "OK " on, split one of three ways.
QStringList SplitLayoutA(const QString& text);    // "OK " dropped, then ","
QStringList SplitLayoutB(const QString& text);    // "," with "OK" kept in field 0, skipped on read
QStringList SplitCountedLines(const QString& text);  // CR LF lines, count on line 0

// Strict conversions. Blanks, CR and LF around a number are ignored; anything
// else that is not part of the number fails.
std::optional<uint8_t> ToByte(QStringView text);
std::optional<int16_t> ToInt16(QStringView text);
std::optional<int32_t> ToInt32(QStringView text);
// Decimal with "." whatever the locale; no exponent, no inf or nan, finite as a 32-bit float.
std::optional<float> ToFloat(QStringView text);
// Hexadecimal digits only, no prefix, no sign, at most maxValue.
std::optional<int32_t> ToHex(QStringView text, int32_t maxValue);
// Every CR LF pair removed, surrounding blanks trimmed.
QString ToText(const QString& text);

// The fields of one reply, each converted on demand; a missing field reads as
// nothing, exactly like one that does not convert.
class ReplyFields {
 public:
  // skipInFirst: characters of field 0 that are not part of it (layout B's "OK").
  explicit ReplyFields(QStringList fields, qsizetype skipInFirst = 0);
  static ReplyFields LayoutA(const QString& text);
  static ReplyFields LayoutB(const QString& text);

  qsizetype size() const { return fields_.size(); }
  std::optional<QString> raw(qsizetype n) const;
  std::optional<QString> text(qsizetype n) const;
  std::optional<uint8_t> byte(qsizetype n) const;
  std::optional<int16_t> int16(qsizetype n) const;
  std::optional<int32_t> int32(qsizetype n) const;
  std::optional<float> real(qsizetype n) const;

 private:
  QStringList fields_;
  qsizetype skipInFirst_ = 0;
};

// True when every value of T fits in D, so storing never narrows.
template <typename T, typename D>
consteval bool Holds() {
  if constexpr (std::is_same_v<T, D>) {
    return true;
  } else if constexpr (std::is_integral_v<T> && std::is_integral_v<D>) {
    return std::cmp_less_equal(std::numeric_limits<D>::min(), std::numeric_limits<T>::min()) &&
           std::cmp_greater_equal(std::numeric_limits<D>::max(), std::numeric_limits<T>::max());
  } else {
    return false;
  }
}

// Stores a value that was read; false when there was none, so a parser can
// chain its fields in order and stop at the first that fails.
template <typename T, typename D>
bool Take(const std::optional<T>& value, D& destination) {
  static_assert(Holds<T, D>(), "the conversion must match the width of the field");
  if (!value) return false;
  destination = *value;
  return true;
}

// Channel indexes that have a record: 0 and 1.
inline bool IsChannel(int16_t i) { return i == 0 || i == 1; }

}  // namespace reply
