/*
 * Moves a registered USB-serial adapter to another COM number through the UsbSerialRegistry
 * interface. ReassignUsbSerialPort checks the number and the name, reads the current number, and
 * checks that the bitmap covers both numbers and that some adapter will take the friendly name.
 * Only then does it write the port name, the moved reservation bit and the friendly name, in that
 * order. Each step reads what it needs from the registry itself rather than reusing the values
 * already checked. Device-id lookups ignore case.
 */
#include "link/usbserialrenumber.h"

#include <QRegularExpression>
#include <limits>

#include "app/utility.h"

namespace {

// Returns a copy of the first listed adapter whose id matches. It returns nullopt for an invalid
// id, an unreadable list or no match.
std::optional<UsbSerialAdapter> findAdapter(const UsbSerialRegistry& registry, const QString& deviceId) {
  if (!IsValidUsbDeviceId(deviceId)) return std::nullopt;
  const std::optional<QList<UsbSerialAdapter>> all = registry.adapters();
  if (!all) return std::nullopt;
  for (const UsbSerialAdapter& a : *all)
    if (a.deviceId.compare(deviceId, Qt::CaseInsensitive) == 0) return a;
  return std::nullopt;
}

// ReassignUsbSerialPort's pre-check and SetUsbSerialFriendlyName both use this test, so the check
// and the write agree on which adapters qualify.
bool takesFriendlyName(const UsbSerialAdapter& a, const QString& deviceId) {
  return a.deviceId.compare(deviceId, Qt::CaseInsensitive) == 0 &&
         a.manufacturer.contains(QLatin1String("FTDI"), Qt::CaseInsensitive);
}

// The shift is (n - 1) mod 8, matching the bitmap layout. For example, COM10 shifts by 1 inside
// byte 1. Callers first make sure n >= 1 through ComDbCovers.
uint8_t portMask(int n) { return RotateLeftByte(1, static_cast<uint8_t>((n - 1) % 8)); }

}  // namespace

QString UsbSerialFriendlyName(const QString& brandName, int n) {
  return brandName + QStringLiteral(" Trasmodulator (COM") + QString::number(n) + u')';
}

// The port name is trimmed and the match ignores case, so "com7 " gives 7 while "COM7a" or an
// empty name gives -1. Numbers above 32767 are refused rather than wrapped. "COM0" returns 0,
// which ReassignUsbSerialPort treats as having no current port.
int16_t GetUsbSerialComPort(const UsbSerialRegistry& registry, const QString& deviceId) {
  const std::optional<UsbSerialAdapter> a = findAdapter(registry, deviceId);
  if (!a) return -1;
  static const QRegularExpression form(QStringLiteral("^COM([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = form.match(a->portName.trimmed());
  if (!m.hasMatch()) return -1;
  bool ok = false;
  const int n = m.captured(1).toInt(&ok);
  if (!ok || n > std::numeric_limits<int16_t>::max()) return -1;
  return static_cast<int16_t>(n);
}

bool SetUsbSerialComPort(UsbSerialRegistry& registry, const QString& deviceId, int16_t n) {
  return registry.setPortName(deviceId, QStringLiteral("COM") + QString::number(n));
}

// The byte of COM n is (n - 1) / 8, so a 32-byte bitmap covers COM1..COM256 and no n below 1 is
// covered.
bool ComDbCovers(const QByteArray& bytes, int n) { return n >= 1 && (n - 1) / 8 < bytes.size(); }

// Moving from COM3 to COM12 clears bit 2 of byte 0 and sets bit 3 of byte 1.
std::optional<QByteArray> MoveComDbBit(QByteArray bytes, int newPort, int oldPort) {
  if (!ComDbCovers(bytes, newPort) || !ComDbCovers(bytes, oldPort)) return std::nullopt;
  char& oldByte = bytes[(oldPort - 1) / 8];
  oldByte = static_cast<char>(static_cast<uint8_t>(oldByte) & static_cast<uint8_t>(~portMask(oldPort)));
  char& newByte = bytes[(newPort - 1) / 8];
  newByte = static_cast<char>(static_cast<uint8_t>(newByte) | portMask(newPort));
  return bytes;
}

bool MoveComDbReservation(UsbSerialRegistry& registry, int newPort, int oldPort) {
  const std::optional<QByteArray> bytes = registry.comDb();
  if (!bytes) return false;
  const std::optional<QByteArray> moved = MoveComDbBit(*bytes, newPort, oldPort);
  // setComDb is reached only when the bit could be moved.
  return moved && registry.setComDb(*moved);
}

// Adapters are tried in list order, and the write uses the id as stored. A matching adapter whose
// write fails lets a later entry with the same id be tried.
int16_t SetUsbSerialFriendlyName(UsbSerialRegistry& registry, const QString& deviceId, const QString& name) {
  if (!IsValidUsbDeviceId(deviceId)) return -1;
  const std::optional<QList<UsbSerialAdapter>> all = registry.adapters();
  if (!all) return -1;
  for (const UsbSerialAdapter& a : *all)
    if (takesFriendlyName(a, deviceId) && registry.setFriendlyName(a.deviceId, name)) return 0;
  return -1;
}

int16_t ReassignUsbSerialPort(UsbSerialRegistry& registry, const QString& deviceId, int16_t n, const QString& name) {
  if (n < 1 || n > kComPortCount) return kRenumberBadNumber;
  if (name.size() > kMaxFriendlyNameLength) return kRenumberNameTooLong;
  const int16_t old = GetUsbSerialComPort(registry, deviceId);
  // old is -1 when the adapter or its port name is missing, and 0 for COM0. Both cases stop here.
  if (old < 1) return kRenumberNoCurrentPort;

  // Everything the three writes need is checked before the first of them, so
  // a move that cannot complete leaves the adapter as it was.
  const std::optional<QByteArray> bitmap = registry.comDb();
  // Moving COM3 to COM12, for example, needs a bitmap of at least 2 bytes.
  if (!bitmap || !ComDbCovers(*bitmap, n) || !ComDbCovers(*bitmap, old)) return kRenumberComDbFailed;
  const std::optional<QList<UsbSerialAdapter>> all = registry.adapters();
  if (!all || std::none_of(all->cbegin(), all->cend(),
                           [&](const UsbSerialAdapter& a) { return takesFriendlyName(a, deviceId); }))
    return kRenumberFriendlyNameFailed;

  // A write that fails returns its code, and the writes before it stay in place.
  if (!SetUsbSerialComPort(registry, deviceId, n)) return kRenumberPortNameFailed;
  if (!MoveComDbReservation(registry, n, old)) return kRenumberComDbFailed;
  if (SetUsbSerialFriendlyName(registry, deviceId, name) != 0) return kRenumberFriendlyNameFailed;
  return kRenumberDone;
}
