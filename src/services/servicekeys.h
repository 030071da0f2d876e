#pragma once
// How the service trees and the unit's service lists are spelled: node keys,
// placeholder nodes, service-type letters and their pictures, the numbers of a
// list line, and the screening of a list reply. Other subsystems read services
// back from keys and texts only, so these spellings are a contract.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "services/servicetree.h"
#include "state/pictures.h"

inline const QString kRootKey = QStringLiteral("Root");
inline const QString kNoTransponderKey = QStringLiteral("NOTRANSPONDER");
inline const QString kWaitingServiceKey = QStringLiteral("WAITINGSERVICE");
inline const QString kNoServiceKey = QStringLiteral("NOSERVICE");

// Place (1-based) of the first node whose key equals `key` in upper case; 0 when
// there is none, always 0 for an empty tree.
int16_t FindNodeByKey(const ServiceTree& nodes, const QString& key);

// From the first upper-case "S" up to, not including, the first upper-case "P"
// (to the end when there is no "P"); "" when there is no "S". No key has a "P"
// before its "S"; such a "P" is not taken for the marker.
QString GetServiceKeyPart(const QString& key);

// The position part of an output tree node key: from its first "P" (upper
// case only) to the end, "" when the key has none.
QString GetKeyFromP(const QString& key);

// "S" & input digit & service id, and its hotel form with "P" & position.
QString ServiceNodeKey(int16_t input, const QString& serviceId);
QString HotelNodeKey(int16_t input, const QString& serviceId, const QString& position);

// What a service-type letter (already trimmed) says; compared with case.
struct ServiceType {
  bool Scrambled = false;
  enum Kind : uint8_t { Video, Radio, Data };
  Kind Type = Data;
};
ServiceType ServiceTypeOfLetter(QStringView letter);
// The letter's picture; "x" has its own only in an output list.
int16_t ServiceTypeImage(QStringView letter, bool outputList);

// A service id as the unit must send it: 1 to 5 decimal digits, at most 65535,
// nothing around them.
bool IsServiceId(QStringView text);
// Decimal digits only (no sign, no blanks), at most `max`.
std::optional<int32_t> DigitsValue(QStringView text, int32_t max);
// A decimal integer within [lo, hi], blanks and line ends around it ignored,
// an optional sign before the digits; nothing else.
std::optional<int32_t> ListInteger(QStringView text, int32_t lo, int32_t hi);

// How a list reply is to be taken. A word counts only where a line begins, so a
// service called "ERROR TV" leaves its list good.
struct ListReplyScreen {
  enum Kind : uint8_t {
    TimeOut,     // code 1, nothing changes
    Refused,     // empty, or an error line after the first: code 2, nothing changes
    UnitError,   // begins with "ERROR": Code holds the unit's number, or 1
    List,        // to be parsed
  };
  Kind Result = List;
  int16_t Code = 0;
};
ListReplyScreen ScreenListReply(const QString& reply);

// The count of a list reply: the reply from its first "OK " on, cut at CR LF,
// and the number after "OK " on its first line; nothing when the number is not
// there, is negative, or announces more lines than came complete (each list
// line ends with CR LF).
struct CountedList {
  QStringList Lines;  // line 0 is the header
  int16_t Count = 0;
};
std::optional<CountedList> ReadCountedList(const QString& reply);

// A frequency in MHz in the pattern "###0.##0": three decimals with the
// locale's separator ("." when none is set).
QString FormatMhz(float mhz, const QString& decimalSeparator);

// The engine's placeholder nodes: added as a child of "Root" only when the tree
// holds its root and nothing else; text n of the current language and ".".
enum class Placeholder : uint8_t { NoTransponder, WaitingService, NoService };
QString PlaceholderKey(Placeholder which);
bool AddPlaceholder(ServiceTree& tree, Placeholder which, const QString& languageCode);
