#pragma once
// Moving the USB-serial adapter to another COM number: its port name, the
// reservation of the number in the bitmap and its friendly name, over the
// USB-serial registry layer. The adapter is unplugged meanwhile; the next port
// scan finds it on its new number.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "link/usbserialregistry.h"

// Results of ReassignUsbSerialPort. Nothing is written before every check has
// passed; a write that fails stops the move at that step.
enum RenumberResult : int16_t {
  kRenumberDone = 0,
  kRenumberBadNumber = -1,         // n outside 1..16
  kRenumberNameTooLong = -2,       // friendly name longer than kMaxFriendlyNameLength
  kRenumberNoCurrentPort = -3,     // the adapter's port name is missing, unreadable or below COM1
  kRenumberPortNameFailed = -4,    // the port name was not written
  kRenumberComDbFailed = -5,       // the bitmap is missing, too short for both numbers, or was not written
  kRenumberFriendlyNameFailed = -6,  // no FTDI adapter of that id took the friendly name
};

constexpr int kMaxFriendlyNameLength = 256;

// BrandName + " Trasmodulator (COM" + n + ")".
QString UsbSerialFriendlyName(const QString& brandName, int n);

// The number after "COM" in the adapter's port name; -1 when the adapter or
// the value is missing, or the value is not "COM" and digits.
int16_t GetUsbSerialComPort(const UsbSerialRegistry& registry, const QString& deviceId);
// Writes the port name "COM" + n; false when it was not written.
bool SetUsbSerialComPort(UsbSerialRegistry& registry, const QString& deviceId, int16_t n);

// True when the bitmap has the byte of COM n (n >= 1).
bool ComDbCovers(const QByteArray& bytes, int n);
// The bytes with oldPort's bit cleared and then newPort's set, so the bit stays
// set when both are the same; nullopt when the bitmap does not cover both.
std::optional<QByteArray> MoveComDbBit(QByteArray bytes, int newPort, int oldPort);
// Reads the bitmap, moves the reservation and writes it back whole; false when
// the bitmap is missing or short, or was not written.
bool MoveComDbReservation(UsbSerialRegistry& registry, int newPort, int oldPort);

// 0 when an adapter of that id (ignoring case) whose manufacturer names FTDI
// took the name, -1 otherwise.
int16_t SetUsbSerialFriendlyName(UsbSerialRegistry& registry, const QString& deviceId, const QString& name);

// Moves adapter deviceId to COM n and gives it the friendly name; one of the
// RenumberResult codes.
int16_t ReassignUsbSerialPort(UsbSerialRegistry& registry, const QString& deviceId, int16_t n, const QString& name);
