/*
 * Stands in for the USB-serial registry in tests. The adapter device id, the adapter list and the
 * COM database bitmap are plain public fields that each override reads or changes. Every write
 * goes through accept(), which turns down the one kind named in refuse and otherwise logs that
 * kind's name in writes, so a test can check which writes happened and in what order. Setting
 * listFails makes adapters() report failure while the list itself stays intact.
 */
#pragma once
// An in-memory USB-serial registry that counts its writes and can be told to
// refuse one kind of them or to lose its adapter list.
#include <QStringList>

#include "link/usbserialregistry.h"

class FakeUsbRegistry final : public UsbSerialRegistry {
 public:
  enum class Write { None, AdapterDeviceId, Adapter, ComDb, PortName, FriendlyName };

  // One FTDI adapter on `port` with the given bitmap.
  static FakeUsbRegistry WithAdapter(const QString& portName, const QByteArray& bitmap) {
    FakeUsbRegistry r;
    r.id = QStringLiteral("VID_0403+PID_6001+TMX00042");
    r.list = {{r.id, portName, QStringLiteral("USB Serial Port"), QStringLiteral("FTDI"), QStringLiteral("/dev/null")}};
    r.bitmap = bitmap;
    return r;
  }

  // The stored id is reported only when IsValidUsbDeviceId accepts it, and as an empty string
  // otherwise, so a test can plant a malformed id to see how callers handle it.
  QString adapterDeviceId() const override { return IsValidUsbDeviceId(id) ? id : QString(); }
  bool setAdapterDeviceId(const QString& v) override {
    if (!accept(Write::AdapterDeviceId)) return false;
    id = v;
    return true;
  }
  std::optional<QList<UsbSerialAdapter>> adapters() const override {
    if (listFails) return std::nullopt;
    return list;
  }
  std::optional<QByteArray> comDb() const override { return bitmap; }
  bool addAdapter(const UsbSerialAdapter& a) override {
    // An id already in the list, compared without case, is turned down before accept runs, so a
    // duplicate add is neither applied nor recorded in writes.
    if (find(a.deviceId) || !accept(Write::Adapter)) return false;
    list.append(a);
    return true;
  }
  bool setComDb(const QByteArray& bytes) override {
    if (!accept(Write::ComDb)) return false;
    bitmap = bytes;
    return true;
  }
  bool setPortName(const QString& deviceId, const QString& portName) override {
    UsbSerialAdapter* a = find(deviceId);
    // An unknown device fails before accept is reached, so it is never logged and refuse only
    // matters for adapters that exist.
    if (!a || !accept(Write::PortName)) return false;
    a->portName = portName;
    return true;
  }
  bool setFriendlyName(const QString& deviceId, const QString& name) override {
    UsbSerialAdapter* a = find(deviceId);
    if (!a || !accept(Write::FriendlyName)) return false;
    a->friendlyName = name;
    return true;
  }

  // Returns a pointer into list, which is only good until list is appended to or reassigned.
  UsbSerialAdapter* find(const QString& deviceId) {
    for (UsbSerialAdapter& a : list)
      if (a.deviceId.compare(deviceId, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
  }

  QString id;
  QList<UsbSerialAdapter> list;
  std::optional<QByteArray> bitmap;
  bool listFails = false;
  // Write::None is never passed to accept, so leaving refuse at None lets every write through.
  Write refuse = Write::None;
  QStringList writes;  // the kinds of the writes that went through, in order

 private:
  bool accept(Write w) {
    if (w == refuse) return false;
    // Indexed by the enumerator's value, so this array must keep the order of Write.
    static const char* names[] = {"", "AdapterDeviceId", "Adapter", "ComDb", "PortName", "FriendlyName"};
    writes << QLatin1String(names[static_cast<int>(w)]);
    return true;
  }
};
