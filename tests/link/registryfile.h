#pragma once
// A USB-serial registry file in a temporary config folder, written and read
// back as text, for the tests of the file and of a move seen by a unit.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "app/inifile.h"
#include "link/usbserialregistry.h"

class RegistryFile : public ::testing::Test {
 protected:
  static inline const QString kId = QStringLiteral("VID_0403+PID_6001+TMX00042");

  // The config folder is there, as start-up makes it; the file is not.
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder())); }
  QString folder() const { return dir_.path() + "/config/"; }
  QString file() const { return folder() + "usbserial.ini"; }
  void write(const QByteArray& text) {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  }
  // One FTDI adapter on COM n of the node, the bitmap given as the file has it.
  void writeAdapter(int n, const QString& node, const QByteArray& comDb) {
    write("[settings]\r\nUsbAdapterDeviceId=" + kId.toLatin1() + "\r\n[COM Name Arbiter]\r\nComDB=" + comDb +
          "\r\n[adapters]\r\n" + kId.toLatin1() + "=" + node.toLocal8Bit() + "\r\n[adapter " + kId.toLatin1() +
          "]\r\nPortName=COM" + QByteArray::number(n) + "\r\nFriendlyName=USB Serial Port (COM" +
          QByteArray::number(n) + ")\r\nMfg=FTDI\r\n");
  }
  QString value(const QString& section, const QString& key) const {
    IniError e;
    const std::optional<IniDocument> doc = inifile::load(file(), &e);
    return doc ? doc->value(section, key).value_or("<none>") : "<unreadable>";
  }
  QByteArray contents() const {
    QFile f(file());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  FileUsbSerialRegistry registry_{[this] { return folder(); }};
};
