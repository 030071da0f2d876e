/*
 * Parses the remote-management server's replies into AppState using its own code values and
 * screening step. Version replies must start with an identity found in makerIdentity. Their fields
 * are then stored one at a time, so a field that fails after others returns 2 with the earlier
 * ones already written. List replies give a count followed by that many values.
 */
#include "link/parsers/remotereplies.h"

namespace {
constexpr int16_t kTimeOut = 0;
constexpr int16_t kGood = 1;
constexpr int16_t kError = 2;

// The shared first steps; nullopt when the fields are to be read.
std::optional<int16_t> screen(const QString& reply, ReplyArrival arrival) {
  // The time-out test comes first, so a timed-out reply returns 0 even if it also holds an error
  // line.
  if (reply::IsTimeOut(reply, arrival)) return kTimeOut;
  if (reply::HasErrorLine(reply) || reply::IsEmptyReply(reply)) return kError;
  return std::nullopt;
}

bool identityOk(const reply::ReplyFields& f, const QStringList& makerIdentity) {
  const std::optional<QString> id = f.text(0);
  // QStringList::contains matches exactly and case-sensitively; an empty makerIdentity refuses
  // every reply.
  return id && makerIdentity.contains(*id);
}
}  // namespace

int16_t ParseServerVersionReply(AppState& s, const QString& reply, const QStringList& makerIdentity,
                                ReplyArrival arrival) {
  if (const auto code = screen(reply, arrival)) return *code;
  const reply::ReplyFields f = reply::ReplyFields::LayoutA(reply);
  if (!identityOk(f, makerIdentity)) return kError;
  const auto serial = f.text(1);
  if (!serial) return kError;
  s.ServerSerial = *serial;
  const auto version = f.text(2);
  if (!version) return kError;
  s.ServerVersion = *version;
  const auto description = f.text(3);
  if (!description) return kError;
  s.ServerDescription = *description;
  return kGood;
}

int16_t ParseConcentratorListReply(AppState& s, const QString& reply, ReplyArrival arrival) {
  if (const auto code = screen(reply, arrival)) return *code;
  const reply::ReplyFields f = reply::ReplyFields::LayoutA(reply);
  const auto n = f.int16(0);
  if (!n || *n < 0) return kError;
  // The list is sized and marked received before any id is read. A bad id therefore returns 2 with
  // the earlier ids stored and the remaining entries left at their defaults.
  s.ConcentratorList.assign(static_cast<size_t>(*n), ConcentratorEntry{});
  s.ConcentratorListReceived = true;
  // Ids are read from fields 1 to n after the count; a count of 2 reads fields 1 and 2.
  for (int k = 1; k <= *n; ++k) {
    const auto id = f.int32(k);
    if (!id) return kError;
    s.ConcentratorList[static_cast<size_t>(k - 1)].Id = *id;
  }
  return kGood;
}

int16_t ParseConcentratorVersionReply(AppState& s, const QString& reply, int16_t row, const QStringList& makerIdentity,
                                      ReplyArrival arrival) {
  if (const auto code = screen(reply, arrival)) return *code;
  const reply::ReplyFields f = reply::ReplyFields::LayoutA(reply);
  if (!identityOk(f, makerIdentity)) return kError;
  // Row is 1-based: row 1 is ConcentratorList[0]. A row of 0 or beyond the list size is refused
  // after the identity check.
  if (row < 1 || row > static_cast<int>(s.ConcentratorList.size())) return kError;
  ConcentratorEntry& e = s.ConcentratorList[static_cast<size_t>(row - 1)];
  const auto id = f.int32(1);
  if (!id) return kError;
  e.Id = *id;
  const auto version = f.text(2);
  if (!version) return kError;
  e.Version = *version;
  const auto description = f.text(3);
  if (!description) return kError;
  e.Description = *description;
  return kGood;
}

int16_t ParseUsbDeviceListReply(AppState& s, const QString& reply, ReplyArrival arrival) {
  if (const auto code = screen(reply, arrival)) return *code;
  const reply::ReplyFields f = reply::ReplyFields::LayoutA(reply);
  const auto n = f.int16(0);
  if (!n || *n < 0) return kError;
  // Every port is reset before the list is read, so a port not listed ends up absent. A port
  // outside 0 to 7 stops the read with the earlier ports already marked.
  s.UsbDevices.fill(UsbDeviceEntry{});
  for (int k = 1; k <= *n; ++k) {
    const auto port = f.int16(k);
    if (!port || *port < 0 || *port > 7) return kError;
    s.UsbDevices[static_cast<size_t>(*port)].Present = -1;
  }
  return kGood;
}

int16_t ParseUsbDeviceVersionReply(AppState& s, const QString& reply, int16_t port, const QStringList& makerIdentity,
                                   ReplyArrival arrival) {
  if (const auto code = screen(reply, arrival)) return *code;
  const reply::ReplyFields f = reply::ReplyFields::LayoutA(reply);
  if (!identityOk(f, makerIdentity)) return kError;
  // A port outside 0 to 7 is refused before any field is stored.
  if (port < 0 || port > 7) return kError;
  UsbDeviceEntry& e = s.UsbDevices[static_cast<size_t>(port)];
  const auto hw = f.text(1);
  if (!hw) return kError;
  e.HardwareVersion = *hw;
  const auto sw = f.text(2);
  if (!sw) return kError;
  e.SoftwareVersion = *sw;
  const auto serial = f.text(3);
  if (!serial) return kError;
  e.Serial = *serial;
  return kGood;
}
