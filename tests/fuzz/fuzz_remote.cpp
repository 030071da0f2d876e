// Fuzz target: the replies of the remote-management server and of its
// concentrators, for any list row and USB port.
//
// Input: byte 0 the parser; byte 1 the row or port; byte 2 how long the
// concentrator list already is (bits 0-2; 7 means none received yet) and, bit
// 7, the engine's time-out; the rest is the reply as the server sends it.
#include <QString>

#include "app/cp1252.h"
#include "fuzz_records.h"
#include "link/parsers/remotereplies.h"

namespace {
enum class Parser : uint8_t { ServerVersion, ConcentratorList, ConcentratorVersion, UsbDeviceList, UsbDeviceVersion, Count };
constexpr int16_t kIndexes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 1, 2, 100, INT16_MAX, INT16_MIN, 0};

constexpr int16_t kTimeOut = 0;
constexpr int16_t kGood = 1;
constexpr int16_t kError = 2;

struct Call {
  Parser parser;
  int16_t index;
  ReplyArrival arrival;
};

int16_t Run(const Call& c, AppState& s, const QString& text) {
  switch (c.parser) {
    case Parser::ServerVersion: return ParseServerVersionReply(s, text, fuzz::MakerIdentities(), c.arrival);
    case Parser::ConcentratorList: return ParseConcentratorListReply(s, text, c.arrival);
    case Parser::ConcentratorVersion:
      return ParseConcentratorVersionReply(s, text, c.index, fuzz::MakerIdentities(), c.arrival);
    case Parser::UsbDeviceList: return ParseUsbDeviceListReply(s, text, c.arrival);
    case Parser::UsbDeviceVersion: return ParseUsbDeviceVersionReply(s, text, c.index, fuzz::MakerIdentities(), c.arrival);
    case Parser::Count: break;
  }
  return -1;
}

// What each parser may write; the rest of the remote records as before.
void AllowWrites(const Call& c, const RemoteRecords& after, RemoteRecords& r) {
  switch (c.parser) {
    case Parser::ServerVersion:
      r.ServerSerial = after.ServerSerial;
      r.ServerVersion = after.ServerVersion;
      r.ServerDescription = after.ServerDescription;
      break;
    case Parser::ConcentratorList:
      r.ConcentratorList = after.ConcentratorList;
      r.ConcentratorListReceived = after.ConcentratorListReceived;
      break;
    case Parser::ConcentratorVersion:
      // Only the row asked for, and only a row the list has.
      if (c.index >= 1 && static_cast<size_t>(c.index) <= r.ConcentratorList.size() &&
          r.ConcentratorList.size() == after.ConcentratorList.size())
        r.ConcentratorList[static_cast<size_t>(c.index - 1)] = after.ConcentratorList[static_cast<size_t>(c.index - 1)];
      break;
    case Parser::UsbDeviceList:
      r.UsbDevices = after.UsbDevices;
      break;
    case Parser::UsbDeviceVersion:
      if (c.index >= 0 && c.index <= 7) r.UsbDevices[static_cast<size_t>(c.index)] = after.UsbDevices[static_cast<size_t>(c.index)];
      break;
    case Parser::Count: break;
  }
}

void CheckLists(const Call& c, const AppState& before, const AppState& s, int16_t code, const QString& text) {
  for (const UsbDeviceEntry& e : s.UsbDevices) FUZZ_CHECK(fuzz::IsFlagValue(e.Present));
  if (c.parser == Parser::ConcentratorList && code == kGood) {
    // The list holds exactly the count the reply announced.
    const auto n = reply::ReplyFields::LayoutA(text).int16(0);
    FUZZ_CHECK(n && static_cast<size_t>(*n) == s.ConcentratorList.size() && s.ConcentratorListReceived);
  }
  if (c.parser == Parser::UsbDeviceList && code == kGood) {
    // A listed port is present with nothing read of it yet; the others are empty.
    for (const UsbDeviceEntry& e : s.UsbDevices)
      FUZZ_CHECK(e.HardwareVersion.isEmpty() && e.SoftwareVersion.isEmpty() && e.Serial.isEmpty());
  }
  if (c.parser != Parser::ConcentratorList) FUZZ_CHECK(s.ConcentratorList.size() == before.ConcentratorList.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  Call c{};
  c.parser = static_cast<Parser>(in.Byte() % static_cast<uint8_t>(Parser::Count));
  c.index = fuzz::Pick(kIndexes, in.Byte());
  AppState s = fuzz::BaselineState();
  const uint8_t list = in.Byte();
  if ((list & 7) == 7) {
    s.ConcentratorList.clear();
    s.ConcentratorListReceived = false;
  } else {
    s.ConcentratorList.resize(list & 7, ConcentratorEntry{5, QStringLiteral("1.0"), QStringLiteral("Site")});
  }
  c.arrival = (list & 0x80) ? ReplyArrival::TimedOut : ReplyArrival::Received;
  const QString text = cp1252::decode(in.Rest());

  const AppState before = s;
  const int16_t code = Run(c, s, text);

  FUZZ_CHECK(code == kTimeOut || code == kGood || code == kError);
  FUZZ_CHECK(code == kTimeOut || !reply::IsTimeOut(text, c.arrival));
  // The unit's records are no business of the server's replies.
  FUZZ_CHECK(static_cast<const DeviceRecords&>(before) == static_cast<const DeviceRecords&>(s));
  FUZZ_CHECK(fuzz::SameFlags(static_cast<const RequestFlags&>(before), static_cast<const RequestFlags&>(s)));
  RemoteRecords allowed = before;
  AllowWrites(c, s, allowed);
  FUZZ_CHECK(fuzz::SameRemote(allowed, s));
  // A time-out, an error line or an empty reply writes nothing.
  if (reply::IsTimeOut(text, c.arrival) || reply::HasErrorLine(text) || reply::IsEmptyReply(text))
    FUZZ_CHECK(fuzz::SameRemote(before, s));
  CheckLists(c, before, s, code, text);
  return 0;
}
