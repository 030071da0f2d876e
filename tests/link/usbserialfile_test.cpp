// The USB-serial registry kept in a file of the config folder: its format,
// the ids it accepts, adapters attached for the first time and the COM numbers
// it hands to the port map. The move seen by a simulated unit is in
// usbserialrenumber_test.cpp, with the tests that start processes.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QDir>

#include "fakeusbregistry.h"
#include "link/serialportmap.h"
#include "link/usbserialrenumber.h"
#include "mapenv.h"
#include "registryfile.h"
#include "support/filesizelimit.h"

namespace {

// Ids made of letters, digits and the characters . - & _ + pass; the longest accepted id has 128
// characters.
TEST(UsbDeviceId, PlainIdsOnly) {
  for (const char* good : {"VID_0403+PID_6001+TMX00042", "VID_0403+PID_6001+A50285BIA", "a", "x.y-z&1_2"})
    EXPECT_TRUE(IsValidUsbDeviceId(good)) << good;
  // Empty ids, path separators, spaces, brackets, '=', ';', line breaks and tabs are each refused,
  // so an id can never form a path or break a line or section of the file.
  for (const char* bad : {"", "../etc/passwd", "a/b", "a\\b", "x y", "[adapters]", "a=b", "a;b", "a\r\nb", "COM5\t"})
    EXPECT_FALSE(IsValidUsbDeviceId(bad)) << bad;
  EXPECT_TRUE(IsValidUsbDeviceId(QString(128, u'a')));
  EXPECT_FALSE(IsValidUsbDeviceId(QString(129, u'a')));
  // Vendor and product print as four upper-case hex digits and the serial keeps its case, so
  // "A50285bi" stays lower-case at the end.
  EXPECT_EQ(UsbDeviceIdOf(0x0403, 0x6001, "A50285bi"), "VID_0403+PID_6001+A50285bi");
  EXPECT_EQ(UsbDeviceIdOf(0x10c4, 0xea60, "0001"), "VID_10C4+PID_EA60+0001");
  // An empty serial, or one that would not make a valid id, gives an empty id rather than a
  // partial one.
  EXPECT_EQ(UsbDeviceIdOf(0x0403, 0x6001, ""), "");
  EXPECT_EQ(UsbDeviceIdOf(0x0403, 0x6001, "../x"), "");
}

TEST(ComDbText, HexBytesSeparatedByCommas) {
  // Each byte is written as two lower-case hex digits joined by commas; parsing accepts spaces
  // around a byte and upper-case digits.
  EXPECT_EQ(ComDbText(QByteArray::fromHex("10ff00")), "10,ff,00");
  EXPECT_EQ(ParseComDbText(" 10, FF ,00"), QByteArray::fromHex("10ff00"));
  EXPECT_EQ(ParseComDbText(""), QByteArray());
  // Each item must be exactly two hex digits with nothing between items but one comma, otherwise
  // the whole text counts as unreadable.
  for (const char* bad : {"1", "100", "10,,00", "zz", "10;00", "0x10"}) EXPECT_FALSE(ParseComDbText(bad)) << bad;
}

// A missing file reads as an empty adapter list rather than as unreadable, while the bitmap stays
// absent and the port lookup gives -1.
TEST_F(RegistryFile, MissingFileHasNoAdapterAndNoBitmap) {
  EXPECT_EQ(registry_.filePath(), file());
  ASSERT_TRUE(registry_.adapters().has_value());
  EXPECT_TRUE(registry_.adapters()->isEmpty());
  EXPECT_FALSE(registry_.comDb());
  EXPECT_EQ(registry_.adapterDeviceId(), "");
  EXPECT_EQ(GetUsbSerialComPort(registry_, kId), -1);
}

// The bitmap written here has byte 0 = 0x10, bit 4, which stands for COM5: COM n is bit n−1
// counted from the low bit of byte 0.
TEST_F(RegistryFile, ReadsWhatItKeeps) {
  writeAdapter(5, "/dev/serial/by-id/usb-FTDI-if00", "10,00,00,00");
  EXPECT_EQ(registry_.adapterDeviceId(), kId);
  ASSERT_EQ(registry_.adapters()->size(), 1);
  const UsbSerialAdapter a = registry_.adapters()->first();
  EXPECT_EQ(a.deviceId, kId);
  EXPECT_EQ(a.portName, "COM5");
  EXPECT_EQ(a.friendlyName, "USB Serial Port (COM5)");
  EXPECT_EQ(a.manufacturer, "FTDI");
  EXPECT_EQ(a.node, "/dev/serial/by-id/usb-FTDI-if00");
  EXPECT_EQ(registry_.comDb(), QByteArray::fromHex("10000000"));
  EXPECT_EQ(GetUsbSerialComPort(registry_, kId), 5);
}

// An id that fails IsValidUsbDeviceId is skipped when read and refused when written, and its
// section is left exactly as it was.
TEST_F(RegistryFile, AnIdThatIsNotPlainIsNeitherTheSettingNorAnAdapter) {
  write("[settings]\r\nUsbAdapterDeviceId=../../etc/x\r\n[adapters]\r\n../x=/dev/null\r\n[adapter ../x]\r\nPortName=COM5\r\n");
  EXPECT_EQ(registry_.adapterDeviceId(), "");
  EXPECT_TRUE(registry_.adapters()->isEmpty());
  EXPECT_FALSE(registry_.setAdapterDeviceId("a/b"));
  EXPECT_FALSE(registry_.setPortName("../x", "COM8"));
  EXPECT_EQ(value("adapter ../x", "PortName"), "COM5");
  EXPECT_FALSE(registry_.addAdapter({"x y", "COM1", "n", "FTDI", "/dev/null"}));
  // This entry has a valid id but its node is a relative path, so it is refused like the bad id
  // before it.
  EXPECT_FALSE(registry_.addAdapter({"ok", "COM1", "n", "FTDI", "relative/path"}));
  EXPECT_TRUE(registry_.adapters()->isEmpty());
}

// A move changes the port name, the friendly name and the bitmap but writes the rest of the file
// back as it was, including a leading comment line.
TEST_F(RegistryFile, MoveFromCom5ToCom8RewritesTheFile) {
  writeAdapter(5, "/dev/null", "10,00,00,00");
  const QByteArray comment = "; kept by the configurator\r\n";
  write(comment + contents());
  ASSERT_EQ(ReassignUsbSerialPort(registry_, registry_.adapterDeviceId(), 8, UsbSerialFriendlyName("Tamsu", 8)),
            kRenumberDone);
  EXPECT_EQ(value("adapter " + kId, "PortName"), "COM8");
  EXPECT_EQ(value("adapter " + kId, "FriendlyName"), "Tamsu Trasmodulator (COM8)");
  // COM5's bit 4 (0x10) is cleared and COM8's bit 7 set, so byte 0 goes from 0x10 to 0x80.
  EXPECT_EQ(value("COM Name Arbiter", "ComDB"), "80,00,00,00");
  EXPECT_TRUE(contents().startsWith(comment));
}

// A one-byte bitmap covers only COM1 to COM8, so COM9 has no bit to set and the move stops before
// writing anything.
TEST_F(RegistryFile, ShortBitmapOrUnknownIdLeavesTheFileAsItWas) {
  writeAdapter(5, "/dev/null", "10");
  const QByteArray before = contents();
  EXPECT_EQ(ReassignUsbSerialPort(registry_, kId, 9, "n"), kRenumberComDbFailed);
  EXPECT_EQ(ReassignUsbSerialPort(registry_, "VID_0403+PID_6001+OTHER", 8, "n"), kRenumberNoCurrentPort);
  EXPECT_FALSE(registry_.setFriendlyName("VID_0403+PID_6001+OTHER", "n"));
  EXPECT_EQ(contents(), before);
}

// The kernel refuses the bytes (a full disk): none of the three writes of a
// move replaces the file, none leaves a temporary file, and the move ends
// as failed at its first write, which the dialog reports.
TEST_F(RegistryFile, AFullDiskLeavesTheFileAsItWas) {
  // Both a zero limit and a 30-byte limit make every write fail; the loop rewrites the file with
  // no limit set before each pass.
  for (const rlim_t limit : {rlim_t{0}, rlim_t{30}}) {
    writeAdapter(5, "/dev/null", "10,00,00,00");
    const QByteArray before = contents();
    int16_t result = kRenumberDone;
    {
      // The limit holds only inside this block, so the file is read back below with writes allowed
      // again.
      FileSizeLimit full(limit);
      ASSERT_TRUE(full.active());
      EXPECT_FALSE(registry_.setAdapterDeviceId("VID_0403+PID_6001+OTHER")) << limit;
      result = ReassignUsbSerialPort(registry_, kId, 8, UsbSerialFriendlyName("Tamsu", 8));
    }
    // The port name is the first of the move's writes, so its failure is the result reported.
    EXPECT_EQ(result, kRenumberPortNameFailed) << limit;
    EXPECT_EQ(contents(), before) << limit;
    // A failed write leaves no temporary file in the folder, only the registry file itself.
    EXPECT_EQ(FolderEntries(folder()), QStringList{"usbserial.ini"}) << limit;
  }
}

// A bitmap that fails to parse reads the same as a missing one, so the move fails at the bitmap.
TEST_F(RegistryFile, UnreadableBitmapCountsAsMissing) {
  writeAdapter(5, "/dev/null", "10,zz");
  EXPECT_FALSE(registry_.comDb());
  EXPECT_EQ(ReassignUsbSerialPort(registry_, kId, 8, "n"), kRenumberComDbFailed);
}

TEST_F(RegistryFile, AFileThatCannotBeWrittenReportsEveryWriteAsFailed) {
  // The folder this registry points at does not exist, so every write it tries fails.
  FileUsbSerialRegistry nowhere([this] { return dir_.path() + "/no/such/folder/"; });
  EXPECT_FALSE(nowhere.setComDb(QByteArray(4, '\0')));
  EXPECT_FALSE(nowhere.addAdapter({kId, "COM1", "n", "FTDI", "/dev/null"}));
  // A folder in the file's place: it cannot be read, so nothing is known.
  QDir().mkpath(file());
  EXPECT_FALSE(registry_.adapters());
  EXPECT_FALSE(registry_.setAdapterDeviceId(kId));
  EXPECT_EQ(ReassignUsbSerialPort(registry_, kId, 8, "n"), kRenumberNoCurrentPort);
}

// Each CR and each LF becomes a space, so the text stays in its own key and cannot start a
// [settings] section that would replace the setting.
TEST_F(RegistryFile, WrittenTextsStayOnOneLine) {
  writeAdapter(5, "/dev/null", "10");
  ASSERT_TRUE(registry_.setFriendlyName(kId, "Brand\r\n[settings]\r\nUsbAdapterDeviceId=x (COM5)"));
  EXPECT_EQ(registry_.adapterDeviceId(), kId);
  EXPECT_EQ(registry_.adapters()->first().friendlyName, "Brand  [settings]  UsbAdapterDeviceId=x (COM5)");
}

// ---- adapters attached for the first time ----

AttachedSerialPort Ftdi(const QString& path, const QString& serial) {
  return {path, true, kFtdiVendorId, 0x6001, serial, "FTDI"};
}

// The bitmap starts with COM1 and COM2 taken (0x03). Enrolment skips the port with no USB ids, the
// Prolific chip, the second port with the same serial and the port with no serial, so only one
// adapter is added.
TEST_F(RegistryFile, AnAttachedFtdiAdapterIsAddedOnTheLowestFreeNumber) {
  write("[COM Name Arbiter]\r\nComDB=03\r\n");
  const QList<AttachedSerialPort> attached = {
      {"/dev/ttyS0", false, 0, 0, "", ""},
      {"/dev/ttyUSB1", true, 0x067b, 0x2303, "P1", "Prolific"},
      Ftdi("/dev/ttyUSB0", "TMX00042"),
      Ftdi("/dev/ttyUSB2", "TMX00042"),  // the second port of the same chip
      Ftdi("/dev/ttyUSB3", ""),
  };
  EXPECT_EQ(EnrolUsbSerialAdapters(registry_, attached), 1);
  ASSERT_EQ(registry_.adapters()->size(), 1);
  const UsbSerialAdapter a = registry_.adapters()->first();
  EXPECT_EQ(a.deviceId, kId);
  // The lowest free number is COM3, bit 2, so the bitmap's first byte becomes 0x07.
  EXPECT_EQ(a.portName, "COM3");
  // The node saved for an enrolled adapter is the usb:vendor:product:serial form, not the tty path
  // it was found on.
  EXPECT_EQ(a.node, "usb:0403:6001:TMX00042");
  EXPECT_EQ(a.manufacturer, "FTDI");
  EXPECT_EQ(registry_.adapterDeviceId(), kId);
  // The bitmap grows to the arbiter's 32 bytes with COM3 reserved.
  QByteArray expected(32, '\0');
  expected[0] = 0x07;
  EXPECT_EQ(registry_.comDb()->toHex(), expected.toHex());
  // Known adapters are left alone, whatever number they hold now.
  ASSERT_EQ(ReassignUsbSerialPort(registry_, kId, 8, "n"), kRenumberDone);
  // The adapter is already known, so a second enrolment adds nothing and keeps the COM8 it was
  // moved to.
  EXPECT_EQ(EnrolUsbSerialAdapters(registry_, attached), 0);
  EXPECT_EQ(GetUsbSerialComPort(registry_, kId), 8);
}

// With no file there is no bitmap, so the first adapter takes COM1. The second call adds only
// SECOND, on COM2, and leaves the setting on FIRST.
TEST_F(RegistryFile, TheSettingStaysWithTheFirstAdapter) {
  EXPECT_EQ(EnrolUsbSerialAdapters(registry_, {Ftdi("/dev/ttyUSB0", "FIRST")}), 1);
  EXPECT_EQ(EnrolUsbSerialAdapters(registry_, {Ftdi("/dev/ttyUSB0", "FIRST"), Ftdi("/dev/ttyUSB1", "SECOND")}), 1);
  EXPECT_EQ(registry_.adapterDeviceId(), "VID_0403+PID_6001+FIRST");
  EXPECT_EQ(GetUsbSerialComPort(registry_, "VID_0403+PID_6001+FIRST"), 1);
  EXPECT_EQ(GetUsbSerialComPort(registry_, "VID_0403+PID_6001+SECOND"), 2);
}

// The fake starts with COM1 taken, and refuses adapter writes here; neither adapter ends up
// holding a number or the setting.
TEST(EnrolUsbSerialAdapters, NoNumberStaysTakenWhenTheAdapterIsNotWritten) {
  FakeUsbRegistry r;
  r.bitmap = QByteArray::fromHex("01");
  r.refuse = FakeUsbRegistry::Write::Adapter;
  EXPECT_EQ(EnrolUsbSerialAdapters(r, {Ftdi("/dev/ttyUSB0", "X"), Ftdi("/dev/ttyUSB1", "Y")}), 0);
  EXPECT_TRUE(r.list.isEmpty());
  EXPECT_EQ(r.bitmap->left(1).toHex(), "01");
  EXPECT_EQ(r.id, "");
  // Nor is one taken when the bitmap itself cannot be written.
  r.refuse = FakeUsbRegistry::Write::ComDb;
  EXPECT_EQ(EnrolUsbSerialAdapters(r, {Ftdi("/dev/ttyUSB0", "X")}), 0);
  EXPECT_TRUE(r.list.isEmpty());
}

// ---- the numbers handed to the port map ----

TEST_F(RegistryFile, AdaptersOnComOneToSixteenWithTheirDevices) {
  // A's node is an absolute path and is used as is. B's usb node matches the attached ttyUSB4 by
  // serial. Z is attached but unregistered and gets nothing.
  write("[adapters]\r\n"
        "VID_0403+PID_6001+A=/dev/serial/by-id/a\r\n"
        "VID_0403+PID_6001+B=usb:0403:6001:B\r\n"
        "VID_0403+PID_6001+C=usb:0403:6001:C\r\n"
        "VID_0403+PID_6001+D=/dev/d\r\n"
        "VID_0403+PID_6001+E=not-a-node\r\n"
        "[adapter VID_0403+PID_6001+A]\r\nPortName=COM5\r\n"
        "[adapter VID_0403+PID_6001+B]\r\nPortName=COM16\r\n"
        "[adapter VID_0403+PID_6001+C]\r\nPortName=COM2\r\n"
        "[adapter VID_0403+PID_6001+D]\r\nPortName=COM17\r\n"
        "[adapter VID_0403+PID_6001+E]\r\nPortName=COM3\r\n");
  // C is not attached now; D's number is beyond the menu; E has no device.
  const QList<SerialPortAssignment> got =
      RegisteredAdapterPorts(registry_, {Ftdi("/dev/ttyUSB4", "B"), Ftdi("/dev/ttyUSB5", "Z")});
  // Only the number and path are compared, in the order the adapters are returned.
  QList<std::pair<int, QString>> pairs;
  for (const SerialPortAssignment& a : got) pairs.push_back({a.number, a.path});
  EXPECT_EQ(pairs, (QList<std::pair<int, QString>>{{5, "/dev/serial/by-id/a"}, {16, "/dev/ttyUSB4"}}));
}

// The explicit map is cleared from the environment, so the adapter and system sources decide the
// assignments.
TEST_F(RegistryFile, TheMapFollowsTheMoveAndTheExplicitMapStillWins) {
  ScopedSerialMap env(std::nullopt);
  writeAdapter(5, "/dev/adapter", "10,00");
  SerialPortMap map;
  // The adapter source reads the registry again on each refresh; no port is attached, so only
  // adapters with a path node are mapped.
  map.setAdapterSource(UsbSerialAdapterSource(registry_, [] { return QList<AttachedSerialPort>{}; }));
  map.setSystemSource([] { return QStringList{"/dev/ttyS0", "/dev/adapter"}; });
  map.refresh();
  EXPECT_EQ(map.assigned(5), "/dev/adapter");
  // The system port is placed on COM1, while the adapter's own path stays on its registered COM5
  // rather than being listed twice.
  EXPECT_EQ(map.assigned(1), "/dev/ttyS0");
  ASSERT_EQ(ReassignUsbSerialPort(registry_, kId, 8, "n"), kRenumberDone);
  map.refresh();
  EXPECT_EQ(map.assigned(5), "");
  EXPECT_EQ(map.assigned(8), "/dev/adapter");
  // Once an explicit map is set, it replaces both sources, so the adapter's COM8 is empty and only
  // the mapped COM2 is assigned.
  env.set(QStringLiteral("2=/dev/other"));
  map.refresh();
  EXPECT_EQ(map.assigned(8), "");
  EXPECT_EQ(map.assigned(2), "/dev/other");
}

}  // namespace
