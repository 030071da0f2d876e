/*
 * Keeps an INI file of USB-serial adapters, each with a COM name, plus a bitmap of taken COM
 * numbers, and turns it into COM-number assignments for SerialPortMap. Every FileUsbSerialRegistry
 * change loads the whole file, applies one edit and stores it, so no state is held between calls.
 * EnrolUsbSerialAdapters gives each newly attached adapter of the accepted vendor the lowest free
 * number, marking the bit before recording the adapter. RegisteredAdapterPorts then resolves
 * recorded adapters named COM1..COM16 to device paths present now. UsbSerialAdapterSource runs
 * both, in that order, on each refresh.
 */
#include "link/usbserialregistry.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

#include "app/inifile.h"

namespace {

// The file:
//   [settings]            UsbAdapterDeviceId=<id>
//   [COM Name Arbiter]    ComDB=<hex bytes>
//   [adapters]            <id>=<node>, one line per adapter, in the order added
//   [adapter <id>]        PortName, FriendlyName, Mfg
const QString kSettings = QStringLiteral("settings");
const QString kDeviceIdKey = QStringLiteral("UsbAdapterDeviceId");
const QString kArbiter = QStringLiteral("COM Name Arbiter");
const QString kComDbKey = QStringLiteral("ComDB");
const QString kAdapters = QStringLiteral("adapters");
const QString kPortNameKey = QStringLiteral("PortName");
const QString kFriendlyNameKey = QStringLiteral("FriendlyName");
const QString kManufacturerKey = QStringLiteral("Mfg");

// Enrolment pads a shorter bitmap to this size with zero bytes: 32 × 8 bits, one bit per number.
constexpr int kNewComDbBytes = 32;  // COM1..COM256, as the system's arbiter keeps it
constexpr int kMaxDeviceIdLength = 128;

QString adapterSection(const QString& id) { return QStringLiteral("adapter ") + id; }

// Values are single lines of the INI file.
QString fileText(QString text) {
  // Control characters become spaces so a value cannot run onto another line of the file; the
  // result is then trimmed.
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
  return text.trimmed();
}

// A path node must be absolute and hold no control character, so fileText leaves it unchanged
// apart from trimming.
bool validNodePath(const QString& node) {
  if (!node.startsWith(u'/')) return false;
  return std::none_of(node.cbegin(), node.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

struct UsbNode {
  quint16 vendor = 0, product = 0;
  QString serial;
};

// "usb:0403:6001:A50285BI"
std::optional<UsbNode> parseUsbNode(const QString& node) {
  // Vendor and product are exactly four hex digits, so toUShort always fits them; the serial is
  // the non-empty rest, colons included.
  static const QRegularExpression form(QStringLiteral("^usb:([0-9A-Fa-f]{4}):([0-9A-Fa-f]{4}):(.+)$"));
  const QRegularExpressionMatch m = form.match(node);
  if (!m.hasMatch()) return std::nullopt;
  return UsbNode{static_cast<quint16>(m.captured(1).toUShort(nullptr, 16)),
                 static_cast<quint16>(m.captured(2).toUShort(nullptr, 16)), m.captured(3)};
}

QString usbNodeText(const AttachedSerialPort& port) {
  // Uses zero-padded lowercase hex, the form parseUsbNode reads back; for example, vendor 0x403
  // gives "0403".
  return QStringLiteral("usb:%1:%2:%3")
      .arg(port.vendorId, 4, 16, QLatin1Char('0'))
      .arg(port.productId, 4, 16, QLatin1Char('0'))
      .arg(port.serialNumber);
}

bool sameId(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The key under [adapters] that names this id, as the file spells it.
std::optional<QString> knownId(const IniDocument& doc, const QString& id) {
  // Returns the file's own spelling so that the [adapter <id>] section found is the one addAdapter
  // wrote.
  for (const QString& k : doc.keys(kAdapters))
    if (sameId(k, id)) return k;
  return std::nullopt;
}

// Number n is bit (n-1)%8 of byte (n-1)/8, lowest bit first: bytes 07 00 ... have COM1..COM3 taken
// and give 4. A full bitmap, or an empty one, gives 0.
int lowestFreeNumber(const QByteArray& bitmap) {
  for (int n = 1; n <= bitmap.size() * 8; ++n)
    if (!(static_cast<uint8_t>(bitmap[(n - 1) / 8]) & (1u << ((n - 1) % 8)))) return n;
  return 0;
}

}  // namespace

bool IsValidUsbDeviceId(const QString& id) {
  static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9+_.&-]+$"));
  return !id.isEmpty() && id.size() <= kMaxDeviceIdLength && form.match(id).hasMatch();
}

QString UsbDeviceIdOf(quint16 vendor, quint16 product, const QString& serialNumber) {
  if (serialNumber.isEmpty()) return QString();
  // For example, vendor 0x403, product 0x6001 and serial "ab1" give "VID_0403+PID_6001+ab1". The
  // prefix is exactly 18 characters, so only its hex digits are raised to capitals.
  const QString id = QStringLiteral("VID_%1+PID_%2+%3")
                         .arg(vendor, 4, 16, QLatin1Char('0'))
                         .arg(product, 4, 16, QLatin1Char('0'))
                         .arg(serialNumber);
  // The ids in hex capitals, the serial as the device gives it.
  const QString shaped = id.left(18).toUpper() + id.mid(18);
  // A serial with a character outside the id form, or an id over 128 characters, gives "" and the
  // port is not enrolled.
  return IsValidUsbDeviceId(shaped) ? shaped : QString();
}

std::optional<QByteArray> ParseComDbText(const QString& text) {
  QByteArray out;
  const QString t = text.trimmed();
  // Blank text is an empty bitmap, not a failure.
  if (t.isEmpty()) return out;
  for (const QString& part : t.split(u',')) {
    const QString byte = part.trimmed();
    bool ok = false;
    const uint v = byte.toUInt(&ok, 16);
    // Each part must be exactly two hex digits; one bad part, such as "7" in "7,ff", fails the
    // whole text.
    if (!ok || byte.size() != 2) return std::nullopt;
    out.append(static_cast<char>(v));
  }
  return out;
}

QString ComDbText(const QByteArray& bytes) {
  QStringList parts;
  // Writes two lowercase hex digits per byte joined by commas, the form ParseComDbText accepts.
  for (char b : bytes) parts << QStringLiteral("%1").arg(static_cast<uint8_t>(b), 2, 16, QLatin1Char('0'));
  return parts.join(u',');
}

FileUsbSerialRegistry::FileUsbSerialRegistry(std::function<QString()> configFolder)
    : configFolder_(std::move(configFolder)) {}

QString FileUsbSerialRegistry::filePath() const {
  QString folder = configFolder_ ? configFolder_() : QString();
  // Without a folder the path is empty: every read then gives nothing and every change gives
  // false.
  if (folder.isEmpty()) return QString();
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder + QLatin1String(kUsbSerialRegistryFile);
}

namespace {
std::optional<IniDocument> loadDoc(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  IniError error;
  return inifile::load(path, &error);
}

// Applies one change to the file as it is now and writes it back.
bool changeDoc(const QString& path, const std::function<bool(IniDocument&)>& change) {
  std::optional<IniDocument> doc = loadDoc(path);
  // A change that returns false leaves the file unwritten.
  if (!doc || !change(*doc)) return false;
  IniError error;
  return inifile::store(path, *doc, &error);
}
}  // namespace

QString FileUsbSerialRegistry::adapterDeviceId() const {
  const std::optional<IniDocument> doc = loadDoc(filePath());
  const QString id = doc ? doc->value(kSettings, kDeviceIdKey).value_or(QString()) : QString();
  // A stored id outside the id form reads as "".
  return IsValidUsbDeviceId(id) ? id : QString();
}

bool FileUsbSerialRegistry::setAdapterDeviceId(const QString& id) {
  if (!IsValidUsbDeviceId(id)) return false;
  return changeDoc(filePath(), [&](IniDocument& doc) {
    doc.setValue(kSettings, kDeviceIdKey, id);
    return true;
  });
}

std::optional<QList<UsbSerialAdapter>> FileUsbSerialRegistry::adapters() const {
  const std::optional<IniDocument> doc = loadDoc(filePath());
  if (!doc) return std::nullopt;
  QList<UsbSerialAdapter> out;
  for (const QString& id : doc->keys(kAdapters)) {
    // Keys under [adapters] that are not valid ids are skipped; missing values read as "".
    if (!IsValidUsbDeviceId(id)) continue;
    UsbSerialAdapter a;
    a.deviceId = id;
    a.node = doc->value(kAdapters, id).value_or(QString());
    const QString section = adapterSection(id);
    a.portName = doc->value(section, kPortNameKey).value_or(QString());
    a.friendlyName = doc->value(section, kFriendlyNameKey).value_or(QString());
    a.manufacturer = doc->value(section, kManufacturerKey).value_or(QString());
    out.append(a);
  }
  return out;
}

std::optional<QByteArray> FileUsbSerialRegistry::comDb() const {
  const std::optional<IniDocument> doc = loadDoc(filePath());
  if (!doc) return std::nullopt;
  const std::optional<QString> text = doc->value(kArbiter, kComDbKey);
  // A missing key gives nullopt, while an empty value gives an empty bitmap.
  if (!text) return std::nullopt;
  return ParseComDbText(*text);
}

bool FileUsbSerialRegistry::addAdapter(const UsbSerialAdapter& adapter) {
  if (!IsValidUsbDeviceId(adapter.deviceId)) return false;
  // The node must be either an absolute device path or in the usb:VVVV:PPPP:serial form.
  if (!validNodePath(adapter.node) && !parseUsbNode(adapter.node)) return false;
  return changeDoc(filePath(), [&](IniDocument& doc) {
    // An id already present, in any letter case, writes nothing and gives false.
    if (knownId(doc, adapter.deviceId)) return false;
    doc.setValue(kAdapters, adapter.deviceId, fileText(adapter.node));
    const QString section = adapterSection(adapter.deviceId);
    doc.setValue(section, kPortNameKey, fileText(adapter.portName));
    doc.setValue(section, kFriendlyNameKey, fileText(adapter.friendlyName));
    doc.setValue(section, kManufacturerKey, fileText(adapter.manufacturer));
    return true;
  });
}

bool FileUsbSerialRegistry::setComDb(const QByteArray& bytes) {
  return changeDoc(filePath(), [&](IniDocument& doc) {
    doc.setValue(kArbiter, kComDbKey, ComDbText(bytes));
    return true;
  });
}

namespace {
bool setAdapterValue(const QString& path, const QString& id, const QString& key, const QString& value) {
  if (!IsValidUsbDeviceId(id)) return false;
  return changeDoc(path, [&](IniDocument& doc) {
    const std::optional<QString> spelled = knownId(doc, id);
    if (!spelled) return false;
    // Writes under the file's spelling of the id; an id not listed under [adapters] gives false.
    doc.setValue(adapterSection(*spelled), key, fileText(value));
    return true;
  });
}
}  // namespace

bool FileUsbSerialRegistry::setPortName(const QString& deviceId, const QString& portName) {
  return setAdapterValue(filePath(), deviceId, kPortNameKey, portName);
}

bool FileUsbSerialRegistry::setFriendlyName(const QString& deviceId, const QString& name) {
  return setAdapterValue(filePath(), deviceId, kFriendlyNameKey, name);
}

QList<AttachedSerialPort> AttachedSerialPorts() {
  QList<AttachedSerialPort> out;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    AttachedSerialPort p;
    p.path = info.systemLocation();
    p.hasUsbIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
    p.vendorId = info.vendorIdentifier();
    p.productId = info.productIdentifier();
    p.serialNumber = info.serialNumber();
    p.manufacturer = info.manufacturer();
    out.append(p);
  }
  return out;
}

int EnrolUsbSerialAdapters(UsbSerialRegistry& registry, const QList<AttachedSerialPort>& attached) {
  const std::optional<QList<UsbSerialAdapter>> known = registry.adapters();
  if (!known) return 0;
  QStringList seen;
  for (const UsbSerialAdapter& a : *known) seen << a.deviceId;
  // Holds pointers into `attached`, used only within this call.
  QList<const AttachedSerialPort*> fresh;
  for (const AttachedSerialPort& port : attached) {
    // Only ports that report both USB ids, with the one vendor id this code accepts, are
    // considered.
    if (!port.hasUsbIds || port.vendorId != kFtdiVendorId) continue;
    const QString id = UsbDeviceIdOf(port.vendorId, port.productId, port.serialNumber);
    // A second port with the same serial (a two-port chip) has no id of its own.
    if (id.isEmpty() || seen.contains(id, Qt::CaseInsensitive)) continue;
    seen << id;
    fresh.append(&port);
  }
  if (fresh.isEmpty()) return 0;

  // A missing or unreadable ComDB starts with all numbers free.
  QByteArray bitmap = registry.comDb().value_or(QByteArray());
  if (bitmap.size() < kNewComDbBytes) bitmap.append(kNewComDbBytes - bitmap.size(), '\0');
  int added = 0;
  for (const AttachedSerialPort* port : fresh) {
    const int n = lowestFreeNumber(bitmap);
    // Once every number in the bitmap is taken, the remaining adapters are not enrolled.
    if (n == 0) break;
    // The number is taken first: an adapter never stands on a number the
    // bitmap still offers to another.
    const QByteArray before = bitmap;
    // Sets bit n; for example, n = 4 turns byte 0 from 07 to 0f.
    bitmap[(n - 1) / 8] = static_cast<char>(static_cast<uint8_t>(bitmap[(n - 1) / 8]) | (1u << ((n - 1) % 8)));
    if (!registry.setComDb(bitmap)) break;
    UsbSerialAdapter a;
    a.deviceId = UsbDeviceIdOf(port->vendorId, port->productId, port->serialNumber);
    a.portName = QStringLiteral("COM%1").arg(n);
    a.friendlyName = QStringLiteral("USB Serial Port (COM%1)").arg(n);
    a.manufacturer = port->manufacturer.isEmpty() ? QStringLiteral("FTDI") : port->manufacturer;
    a.node = usbNodeText(*port);
    // The bitmap is put back so the number is free again.
    if (!registry.addAdapter(a)) {
      registry.setComDb(before);
      break;
    }
    ++added;
    // The first enrolled adapter becomes the adapter device id when none is set.
    if (registry.adapterDeviceId().isEmpty()) registry.setAdapterDeviceId(a.deviceId);
  }
  // Numbers above 16 can be given here; RegisteredAdapterPorts leaves those adapters out.
  return added;
}

QList<SerialPortAssignment> RegisteredAdapterPorts(const UsbSerialRegistry& registry,
                                                   const QList<AttachedSerialPort>& attached) {
  QList<SerialPortAssignment> out;
  const std::optional<QList<UsbSerialAdapter>> known = registry.adapters();
  if (!known) return out;
  // Matches COM1..COM99 in any letter case; only 1..16 are kept below.
  static const QRegularExpression comName(QStringLiteral("^COM([0-9]{1,2})$"), QRegularExpression::CaseInsensitiveOption);
  for (const UsbSerialAdapter& a : *known) {
    const QRegularExpressionMatch m = comName.match(a.portName.trimmed());
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n < 1 || n > kComPortCount) continue;
    QString path;
    // A path node is used as stored, present or not. A usb: node is looked up among the attached
    // ports by vendor, product and exact serial, and an adapter that is not plugged in gives no
    // entry.
    if (validNodePath(a.node)) {
      path = a.node;
    } else if (const std::optional<UsbNode> usb = parseUsbNode(a.node)) {
      const auto it = std::find_if(attached.cbegin(), attached.cend(), [&](const AttachedSerialPort& p) {
        return p.hasUsbIds && p.vendorId == usb->vendor && p.productId == usb->product &&
               p.serialNumber == usb->serial;
      });
      if (it != attached.cend()) path = it->path;
    }
    if (!path.isEmpty()) out.append({n, path});
  }
  return out;
}

SerialPortMap::AdapterSource UsbSerialAdapterSource(UsbSerialRegistry& registry,
                                                     std::function<QList<AttachedSerialPort>()> attached) {
  // The registry is held by reference and must outlive the source. The attached list is read once
  // per call, so enrolment and lookup see the same ports.
  return [&registry, attached = std::move(attached)] {
    const QList<AttachedSerialPort> now = attached ? attached() : QList<AttachedSerialPort>{};
    EnrolUsbSerialAdapters(registry, now);
    return RegisteredAdapterPorts(registry, now);
  };
}
