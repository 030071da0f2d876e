#pragma once
// The USB-serial registry layer: what moving the adapter to another COM number
// reads and changes — each adapter's port name and friendly name, and the
// reservation bitmap of COM numbers. Nothing on this system keeps them, so the
// configurator keeps them itself, in one file of its config folder, and the
// COM-port map puts each adapter on the number kept for it there.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "link/serialportmap.h"

// An adapter's id, "VID_0403+PID_6001+" and its serial-number text. It names a
// section of the registry file and is compared, never used in a path: only
// letters, digits and "+", "_", "-", ".", "&", at most 128 characters.
bool IsValidUsbDeviceId(const QString& id);
// The id of a USB device; "" when the serial text is empty or makes no valid id.
QString UsbDeviceIdOf(quint16 vendor, quint16 product, const QString& serialNumber);

// The vendor id of the adapters the renumbering moves.
constexpr quint16 kFtdiVendorId = 0x0403;

struct UsbSerialAdapter {
  QString deviceId;
  QString portName;  // "COM" and the number
  QString friendlyName;
  QString manufacturer;
  // The device it is on this machine: an absolute device path (a
  // /dev/serial/by-id name, a pseudo-terminal's link), or "usb:VVVV:PPPP:serial"
  // (hex ids) matched against the ports attached now.
  QString node;
};

class UsbSerialRegistry {
 public:
  virtual ~UsbSerialRegistry() = default;
  // The setting UsbAdapterDeviceId: the adapter the renumbering moves; "" when
  // none is set or the text is not a valid id.
  virtual QString adapterDeviceId() const = 0;
  virtual bool setAdapterDeviceId(const QString& id) = 0;
  // Every adapter known, present or not; nullopt when the list cannot be had.
  virtual std::optional<QList<UsbSerialAdapter>> adapters() const = 0;
  // The COM-number reservation bitmap: COM n is bit (n-1) mod 8 of byte
  // (n-1) div 8. nullopt when missing or unreadable.
  virtual std::optional<QByteArray> comDb() const = 0;
  // Each is false when nothing was written: an invalid id, an adapter not
  // known (or, for addAdapter, known already), a failed write.
  virtual bool addAdapter(const UsbSerialAdapter& adapter) = 0;
  virtual bool setComDb(const QByteArray& bytes) = 0;
  virtual bool setPortName(const QString& deviceId, const QString& portName) = 0;
  virtual bool setFriendlyName(const QString& deviceId, const QString& name) = 0;
};

inline constexpr char kUsbSerialRegistryFile[] = "usbserial.ini";

// The registry in kUsbSerialRegistryFile of the config folder. Every call reads
// the file afresh; every change rewrites it whole and atomically, so a failed
// write leaves the file as it was.
class FileUsbSerialRegistry final : public UsbSerialRegistry {
 public:
  // Asked at each use: the config folder is known only once start-up has made it.
  explicit FileUsbSerialRegistry(std::function<QString()> configFolder);
  QString filePath() const;

  QString adapterDeviceId() const override;
  bool setAdapterDeviceId(const QString& id) override;
  std::optional<QList<UsbSerialAdapter>> adapters() const override;
  std::optional<QByteArray> comDb() const override;
  bool addAdapter(const UsbSerialAdapter& adapter) override;
  bool setComDb(const QByteArray& bytes) override;
  bool setPortName(const QString& deviceId, const QString& portName) override;
  bool setFriendlyName(const QString& deviceId, const QString& name) override;

 private:
  std::function<QString()> configFolder_;
};

// "10,00,..." as the file holds the bitmap; nullopt for anything but
// comma-separated two-digit hex bytes (the empty text is no bytes).
std::optional<QByteArray> ParseComDbText(const QString& text);
QString ComDbText(const QByteArray& bytes);

// A serial port the system lists now, with the USB ids of its device.
struct AttachedSerialPort {
  QString path;
  bool hasUsbIds = false;
  quint16 vendorId = 0;
  quint16 productId = 0;
  QString serialNumber;
  QString manufacturer;
};
QList<AttachedSerialPort> AttachedSerialPorts();

// What the system does when an adapter is first plugged in: every attached
// FTDI adapter the registry does not know yet is added on the lowest COM
// number free in the bitmap (a missing bitmap starts as 32 empty bytes), its
// bit set, its port and friendly names written; the first one becomes
// UsbAdapterDeviceId when none is set. Returns how many were added.
int EnrolUsbSerialAdapters(UsbSerialRegistry& registry, const QList<AttachedSerialPort>& attached);

// The known adapters on COM1..COM16 and the device each is on now: a node path
// as it stands, a "usb:" node through the attached port of the same ids and
// serial. Adapters without a number in range or a device are left out.
QList<SerialPortAssignment> RegisteredAdapterPorts(const UsbSerialRegistry& registry,
                                                   const QList<AttachedSerialPort>& attached);

// The COM-port map's source of adapter numbers: enrols what is newly attached,
// then hands over the numbers. The registry must outlive the map's use of it.
SerialPortMap::AdapterSource UsbSerialAdapterSource(
    UsbSerialRegistry& registry, std::function<QList<AttachedSerialPort>()> attached = &AttachedSerialPorts);
