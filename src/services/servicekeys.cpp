/*
 * Spells and reads the keys of the service trees and the text of the unit's list replies. Node
 * keys are built from "S", the input digit and the service id, plus "P" and the position in hotel
 * mode, and GetServiceKeyPart and GetKeyFromP split them back. ScreenListReply sorts a list reply
 * into a time-out, a refusal, a unit error or a list, and ReadCountedList checks that a list holds
 * as many complete lines as its header counts. The number parsers stop at their bound before a sum
 * can overflow. AddPlaceholder puts a placeholder node under a tree that holds only its root.
 */
#include "services/servicekeys.h"


#include "app/filehelpers.h"
#include "app/utility.h"

namespace {
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool StartsWithWord(QStringView text, QLatin1String word) { return text.startsWith(word); }

// True when a line of the reply (the first one included) begins with the word.
bool SomeLineBeginsWith(const QString& reply, QLatin1String word) {
  for (qsizetype at = reply.indexOf(word); at >= 0; at = reply.indexOf(word, at + 1)) {
    // A match counts only at the start of the reply or right after CR or LF, and the search goes
    // on from at + 1. In "OK 2\r\nERROR 5" the hit after "\n" counts, while "FM ERROR TV" has
    // none.
    if (at == 0 || reply.at(at - 1) == u'\n' || reply.at(at - 1) == u'\r') return true;
  }
  return false;
}

const QLatin1String kError("ERROR");
const QLatin1String kTimeOut("TIMEOUT");
}  // namespace

int16_t FindNodeByKey(const ServiceTree& nodes, const QString& key) { return nodes.PlaceOf(key); }

QString GetServiceKeyPart(const QString& key) {
  const qsizetype s = key.indexOf(u'S');
  if (s < 0) return QString();
  // The "P" is searched only after the "S": "S012P3" gives "S012", and "PS01" gives "S01".
  const qsizetype p = key.indexOf(u'P', s);
  if (p < 0) return key.mid(s);
  return key.mid(s, p - s);
}

QString GetKeyFromP(const QString& key) {
  // This searches from the start, so for "PS01" it returns the whole key.
  const qsizetype at = key.indexOf(u'P', 0, Qt::CaseSensitive);
  return at < 0 ? QString() : key.mid(at);
}

QString ServiceNodeKey(int16_t input, const QString& serviceId) {
  return QStringLiteral("S") + QString::number(input) + serviceId;
}

QString HotelNodeKey(int16_t input, const QString& serviceId, const QString& position) {
  return ServiceNodeKey(input, serviceId) + QStringLiteral("P") + position;
}

ServiceType ServiceTypeOfLetter(QStringView letter) {
  // Upper case means clear and lower case scrambled; any other letter, "x" included, is
  // unscrambled data.
  if (letter == u"T") return {false, ServiceType::Video};
  if (letter == u"R") return {false, ServiceType::Radio};
  if (letter == u"t") return {true, ServiceType::Video};
  if (letter == u"r") return {true, ServiceType::Radio};
  return {false, ServiceType::Data};
}

int16_t ServiceTypeImage(QStringView letter, bool outputList) {
  if (letter == u"T") return picture::kVideo;
  if (letter == u"R") return picture::kRadio;
  if (letter == u"t") return picture::kScrambledVideo;
  if (letter == u"r") return picture::kScrambledRadio;
  // In an input list "x" falls through to the data picture.
  if (outputList && letter == u"x") return picture::kOutputOnly;
  return picture::kData;
}

std::optional<int32_t> DigitsValue(QStringView text, int32_t max) {
  if (text.isEmpty()) return std::nullopt;
  int64_t value = 0;
  for (QChar c : text) {
    if (!IsDigit(c)) return std::nullopt;
    // The check after each digit stops long text before the sum can overflow: "70000" against
    // 65535 fails on its fifth digit.
    value = value * 10 + (c.unicode() - u'0');
    if (value > max) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// The length counts as well, so "000001" fails although its value is 1.
bool IsServiceId(QStringView text) { return text.size() <= 5 && DigitsValue(text, 65535).has_value(); }

std::optional<int32_t> ListInteger(QStringView text, int32_t lo, int32_t hi) {
  QStringView t = text.trimmed();
  bool negative = false;
  if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
    negative = t[0] == u'-';
    t = t.mid(1);
  }
  // The larger bound in size caps the digits, so nothing overflows on the way.
  const int64_t magnitudeCap = std::max<int64_t>(-int64_t{lo}, hi);
  // A lone sign, or text of blanks only, leaves no digits and fails.
  if (t.isEmpty()) return std::nullopt;
  int64_t value = 0;
  for (QChar c : t) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c.unicode() - u'0');
    if (value > magnitudeCap) return std::nullopt;
  }
  if (negative) value = -value;
  // The sign is applied only after the digits pass the cap. With lo INT16_MIN and hi INT16_MAX the
  // cap is 32768, so "-32768" gets through, while "+32768" is stopped here.
  if (value < lo || value > hi) return std::nullopt;
  return static_cast<int32_t>(value);
}

ListReplyScreen ScreenListReply(const QString& received) {
  const QString reply = TrimLeadingCrLf(received);
  // A time-out on any line outranks everything, even an error on the first line.
  if (SomeLineBeginsWith(reply, kTimeOut)) return {ListReplyScreen::TimeOut, 1};
  // A reply of blanks and line ends only counts as refused, with code 2.
  if (reply.trimmed().isEmpty()) return {ListReplyScreen::Refused, 2};
  if (StartsWithWord(reply, kError)) {
    // The unit's number is on the error line itself; 0 and below are no code of
    // the unit and would read as one of the builders' own results.
    qsizetype end = reply.indexOf(u'\n');
    if (end < 0) end = reply.size();
    // For "ERROR 7\r\n..." the text read is " 7\r", which trims to 7; "ERROR" alone or "ERROR 0"
    // gives code 1.
    const auto code = ListInteger(QStringView(reply).mid(kError.size(), end - kError.size()), 1, INT16_MAX);
    return {ListReplyScreen::UnitError, code ? static_cast<int16_t>(*code) : int16_t{1}};
  }
  // An error line after the first refuses the whole reply, with code 2.
  if (SomeLineBeginsWith(reply, kError)) return {ListReplyScreen::Refused, 2};
  return {ListReplyScreen::List, 0};
}

std::optional<CountedList> ReadCountedList(const QString& reply) {
  const QString fromOk = StripToOk(reply);
  // The header is matched without case, so "ok 3" counts too.
  if (!fromOk.startsWith(QLatin1String("OK "), Qt::CaseInsensitive)) return std::nullopt;
  CountedList list;
  list.Lines = fromOk.split(QStringLiteral("\r\n"));
  // For "OK 3" the text after "OK" is " 3", which ListInteger trims.
  const auto count = ListInteger(QStringView(list.Lines.front()).mid(2), 0, INT16_MAX);
  if (!count) return std::nullopt;
  // Line n is complete only when a CR LF follows it, so one element more.
  if (*count > 0 && list.Lines.size() < qsizetype{*count} + 2) return std::nullopt;
  list.Count = static_cast<int16_t>(*count);
  return list;
}

QString FormatMhz(float mhz, const QString& decimalSeparator) {
  // QString::number writes "." whatever the locale: 610.5 becomes "610.500", and with "," as the
  // separator it becomes "610,500".
  QString text = QString::number(static_cast<double>(mhz), 'f', 3);
  text.replace(u'.', decimalSeparator.isEmpty() ? QStringLiteral(".") : decimalSeparator);
  return text;
}

QString PlaceholderKey(Placeholder which) {
  switch (which) {
    case Placeholder::NoTransponder: return kNoTransponderKey;
    case Placeholder::WaitingService: return kWaitingServiceKey;
    case Placeholder::NoService: return kNoServiceKey;
  }
  // Reached only for a value outside the enumerators, and gives an empty key.
  return QString();
}

bool AddPlaceholder(ServiceTree& tree, Placeholder which, const QString& languageCode) {
  const QString key = PlaceholderKey(which);
  // Count() of 1 means the root alone. An empty tree, a tree with more nodes, or one where this
  // placeholder's key is already found gets nothing.
  if (tree.Count() != 1 || FindNodeByKey(tree, key) != 0) return false;
  // The language text is 124, 125 or 130 by placeholder, with "." appended.
  const int text = which == Placeholder::NoTransponder    ? 124
                   : which == Placeholder::WaitingService ? 125
                                                          : 130;
  const int16_t place = tree.Add(kRootKey, key, GetLangString(languageCode, text) + QStringLiteral("."),
                                 picture::kPlaceholder);
  // Add reports failure as place 0, and then nothing is scrolled.
  if (place == 0) return false;
  // The new node is the root's only child, so its place is the last one, Count().
  tree.EnsureVisible(tree.Count());
  return true;
}
