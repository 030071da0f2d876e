// Moving the USB-serial adapter to another COM number, over an in-memory
// registry: the reservation bitmap, the port and friendly names, the checks
// made before anything is written, and writes that fail.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "fakeusbregistry.h"
#include "link/usbserialrenumber.h"

namespace {

// Builds a byte array from literal byte values, so tables can be written in hex.
QByteArray Bytes(std::initializer_list<uint8_t> values) {
  QByteArray b;
  for (uint8_t v : values) b.append(static_cast<char>(v));
  return b;
}

// The friendly name UsbSerialFriendlyName builds for this brand and COM8.
const QString kName8 = QStringLiteral("Tamsu Trasmodulator (COM8)");

// ---- the bitmap ----

struct BitCase {
  const char* name;
  QByteArray before;
  int newPort, oldPort;
  QByteArray after;
};
void PrintTo(const BitCase& c, std::ostream* os) { *os << c.name; }

class MoveComDbBitTest : public ::testing::TestWithParam<BitCase> {};

TEST_P(MoveComDbBitTest, ClearsTheOldBitThenSetsTheNewOne) {
  const BitCase& c = GetParam();
  // An empty optional means the bitmap is too short for either number.
  const std::optional<QByteArray> got = MoveComDbBit(c.before, c.newPort, c.oldPort);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->toHex(), c.after.toHex());
}

// COM n is bit (n-1)%8 of byte (n-1)/8; the old bit is cleared before the new one is set, so the
// same number keeps its bit. Com5ToCom8: 0x13 loses bit 4, giving 0x03, then gains bit 7, giving
// 0x83. Com9ToCom3: byte 1 goes from 0x03 to 0x02 and byte 0 from 0x01 to 0x05. NewBitAlreadySet:
// 0x90 loses bit 4 and is left at 0x80.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveComDbBitTest,
    ::testing::Values(
        // COM5 is bit 4 of byte 0, COM8 bit 7; the other reservations stay.
        BitCase{"Com5ToCom8", Bytes({0x13, 0x40}), 8, 5, Bytes({0x83, 0x40})},
        // COM9 is bit 0 of byte 1, COM3 bit 2 of byte 0.
        BitCase{"Com9ToCom3", Bytes({0x01, 0x03}), 3, 9, Bytes({0x05, 0x02})},
        BitCase{"SameNumberKeepsItsBit", Bytes({0x10, 0x00}), 5, 5, Bytes({0x10, 0x00})},
        BitCase{"SameNumberSetsAMissingBit", Bytes({0x00}), 5, 5, Bytes({0x10})},
        BitCase{"Com16IsTheTopBitOfByte1", Bytes({0x00, 0x80, 0xff}), 1, 16, Bytes({0x01, 0x00, 0xff})},
        BitCase{"NewBitAlreadySet", Bytes({0x90}), 8, 5, Bytes({0x80})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveComDbBit, RefusesABitmapThatDoesNotReachBothNumbers) {
  // One byte covers COM1 to COM8, so COM9 is out of reach whether new or old; number 0 has no bit;
  // two bytes reach COM16.
  EXPECT_FALSE(MoveComDbBit(Bytes({0xff}), 9, 5));
  EXPECT_FALSE(MoveComDbBit(Bytes({0xff}), 5, 9));
  EXPECT_FALSE(MoveComDbBit(QByteArray(), 1, 1));
  EXPECT_FALSE(MoveComDbBit(Bytes({0xff}), 0, 1));
  EXPECT_TRUE(MoveComDbBit(Bytes({0x00, 0x00}), 16, 9));
}

// ---- the present number ----

struct PortNameCase {
  const char* name;
  QString portName;
  int16_t expected;
};
void PrintTo(const PortNameCase& c, std::ostream* os) { *os << c.name; }

class GetUsbSerialComPortTest : public ::testing::TestWithParam<PortNameCase> {};

TEST_P(GetUsbSerialComPortTest, ReadsTheNumberAfterCom) {
  // The bitmap plays no part in reading the port number.
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter(GetParam().portName, Bytes({0, 0}));
  EXPECT_EQ(GetUsbSerialComPort(r, r.id), GetParam().expected);
}

// The name is trimmed, "COM" matches in any case, and the rest must be a plain non-negative number
// that fits: "COM0" gives 0, and empty, non-COM, signed, mixed or oversized names give -1.
INSTANTIATE_TEST_SUITE_P(Cases, GetUsbSerialComPortTest,
                         ::testing::Values(PortNameCase{"Plain", "COM5", 5}, PortNameCase{"TwoDigits", "COM12", 12},
                                           PortNameCase{"AboveSixteen", "COM27", 27},
                                           PortNameCase{"LowerCaseAndBlanks", " com3 ", 3},
                                           PortNameCase{"Zero", "COM0", 0}, PortNameCase{"Empty", "", -1},
                                           PortNameCase{"NoCom", "LPT1", -1}, PortNameCase{"ComOnly", "COM", -1},
                                           PortNameCase{"ComAndText", "COMx", -1},
                                           PortNameCase{"ComAndNumberAndText", "COM5a", -1},
                                           PortNameCase{"Negative", "COM-5", -1},
                                           PortNameCase{"TooBig", "COM99999999999", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ids match without regard to case; an unknown or empty id gives -1, an id containing "../" is
// refused even when listed, and a failed list read gives -1.
TEST(GetUsbSerialComPort, FindsTheAdapterByIdIgnoringCaseAndOnlyByAValidId) {
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter("COM5", Bytes({0x10}));
  EXPECT_EQ(GetUsbSerialComPort(r, r.id.toLower()), 5);
  EXPECT_EQ(GetUsbSerialComPort(r, "VID_0403+PID_6001+OTHER"), -1);
  EXPECT_EQ(GetUsbSerialComPort(r, ""), -1);
  r.list[0].deviceId = "../x";
  EXPECT_EQ(GetUsbSerialComPort(r, "../x"), -1);
  // Starts again from a fresh registry, as the previous one holds the renamed device.
  r = FakeUsbRegistry::WithAdapter("COM5", Bytes({0x10}));
  r.listFails = true;
  EXPECT_EQ(GetUsbSerialComPort(r, r.id), -1);
}

// ---- the whole move ----

struct MoveCase {
  const char* name;
  QString oldPortName;
  QByteArray before;
  int16_t n;
  QByteArray after;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ReassignTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ReassignTest, WritesPortNameBitmapAndFriendlyName) {
  const MoveCase& c = GetParam();
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter(c.oldPortName, c.before);
  const QString name = UsbSerialFriendlyName("Tamsu", c.n);
  // The move writes the port name, then the bitmap, then the friendly name, in that order.
  ASSERT_EQ(ReassignUsbSerialPort(r, r.id, c.n, name), kRenumberDone);
  EXPECT_EQ(r.list[0].portName, QStringLiteral("COM%1").arg(c.n));
  EXPECT_EQ(r.bitmap->toHex(), c.after.toHex());
  EXPECT_EQ(r.list[0].friendlyName, QStringLiteral("Tamsu Trasmodulator (COM%1)").arg(c.n));
  // Each name is written again even when the number does not change.
  EXPECT_EQ(r.writes, QStringList({"PortName", "ComDb", "FriendlyName"}));
}

// FromAboveSixteen: COM20 is bit 3 of byte 2 (0x08) and is cleared, and COM16 is the top bit of
// byte 1, giving 0x80. SameNumber leaves 0x11 as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReassignTest,
    ::testing::Values(MoveCase{"Com5ToCom8", "COM5", Bytes({0x10, 0x00}), 8, Bytes({0x80, 0x00})},
                      MoveCase{"Com9ToCom3", "COM9", Bytes({0x00, 0x01}), 3, Bytes({0x04, 0x00})},
                      MoveCase{"SameNumber", "COM5", Bytes({0x11, 0x00}), 5, Bytes({0x11, 0x00})},
                      MoveCase{"FromAboveSixteen", "COM20", Bytes({0x00, 0x00, 0x08}), 16, Bytes({0x00, 0x80, 0x00})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UsbSerialFriendlyName, BrandWordThenTrasmodulatorAndTheNumber) {
  EXPECT_EQ(UsbSerialFriendlyName("Tamsu", 8), kName8);
  EXPECT_EQ(UsbSerialFriendlyName("Zor", 16), "Zor Trasmodulator (COM16)");
}

// A refused move writes nothing.
struct RefusalCase {
  const char* name;
  std::function<void(FakeUsbRegistry&)> setup;
  int16_t n;
  int nameLength;
  int16_t expected;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ReassignRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReassignRefusalTest, GivesItsCodeBeforeAnyWrite) {
  const RefusalCase& c = GetParam();
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter("COM5", Bytes({0x10, 0x00}));
  if (c.setup) c.setup(r);
  // Copied after setup, so only what ReassignUsbSerialPort itself changed is compared.
  const FakeUsbRegistry before = r;
  EXPECT_EQ(ReassignUsbSerialPort(r, r.id, c.n, QString(c.nameLength, u'x')), c.expected);
  EXPECT_TRUE(r.writes.isEmpty()) << r.writes.join(",").toStdString();
  EXPECT_EQ(r.list[0].portName, before.list[0].portName);
  EXPECT_EQ(r.bitmap, before.bitmap);
}

// The number must be 1 to 16, the name at most 256 characters, and the current port name must give
// a number above 0 for an adapter with that id. The bitmap must exist and reach both numbers, and
// an adapter from another manufacturer is refused with the friendly-name code, all before anything
// is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReassignRefusalTest,
    ::testing::Values(
        RefusalCase{"NumberZero", {}, 0, 10, kRenumberBadNumber},
        RefusalCase{"NumberSeventeen", {}, 17, 10, kRenumberBadNumber},
        RefusalCase{"NameOf257", {}, 8, 257, kRenumberNameTooLong},
        RefusalCase{"NoPortName", [](FakeUsbRegistry& r) { r.list[0].portName.clear(); }, 8, 10,
                    kRenumberNoCurrentPort},
        RefusalCase{"PortNameCom0", [](FakeUsbRegistry& r) { r.list[0].portName = "COM0"; }, 8, 10,
                    kRenumberNoCurrentPort},
        RefusalCase{"NoAdapterOfThatId", [](FakeUsbRegistry& r) { r.id = "VID_0403+PID_6001+GONE"; }, 8, 10,
                    kRenumberNoCurrentPort},
        RefusalCase{"NoBitmap", [](FakeUsbRegistry& r) { r.bitmap.reset(); }, 8, 10, kRenumberComDbFailed},
        RefusalCase{"BitmapTooShortForTheNewNumber", [](FakeUsbRegistry& r) { r.bitmap = Bytes({0x10}); }, 9, 10,
                    kRenumberComDbFailed},
        RefusalCase{"BitmapTooShortForTheOldNumber",
                    [](FakeUsbRegistry& r) {
                      // COM9 lies in byte 1, which a one-byte bitmap lacks, so the old number
                      // cannot be cleared.
                      r.list[0].portName = "COM9";
                      r.bitmap = Bytes({0x00});
                    },
                    3, 10, kRenumberComDbFailed},
        RefusalCase{"EmptyBitmap", [](FakeUsbRegistry& r) { r.bitmap = QByteArray(); }, 1, 10, kRenumberComDbFailed},
        RefusalCase{"NotAnFtdiAdapter", [](FakeUsbRegistry& r) { r.list[0].manufacturer = "Prolific"; }, 8, 10,
                    kRenumberFriendlyNameFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReassignUsbSerialPort, NameOf256CharactersIsAccepted) {
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter("COM5", Bytes({0x10}));
  // 256 characters is the longest name accepted, since 257 is refused above.
  EXPECT_EQ(ReassignUsbSerialPort(r, r.id, 8, QString(256, u'n')), kRenumberDone);
  EXPECT_EQ(r.list[0].friendlyName.size(), 256);
}

// A write that fails stops the move there and is never reported as done.
struct FailedWriteCase {
  const char* name;
  FakeUsbRegistry::Write refuse;
  int16_t expected;
  QStringList written;
};
void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.name; }

class ReassignFailedWriteTest : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(ReassignFailedWriteTest, StopsAtTheFailedStep) {
  const FailedWriteCase& c = GetParam();
  // A one-byte bitmap reaches both COM5 and COM8.
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter("COM5", Bytes({0x10}));
  r.refuse = c.refuse;
  EXPECT_EQ(ReassignUsbSerialPort(r, r.id, 8, kName8), c.expected);
  EXPECT_EQ(r.writes, c.written);
}

// Each failure returns that step's code; the steps before it stay written and the ones after it
// are never tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReassignFailedWriteTest,
    ::testing::Values(FailedWriteCase{"PortName", FakeUsbRegistry::Write::PortName, kRenumberPortNameFailed, {}},
                      FailedWriteCase{"ComDb", FakeUsbRegistry::Write::ComDb, kRenumberComDbFailed, {"PortName"}},
                      FailedWriteCase{"FriendlyName", FakeUsbRegistry::Write::FriendlyName,
                                      kRenumberFriendlyNameFailed, {"PortName", "ComDb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetUsbSerialFriendlyName, GoesToTheFtdiAdapterOfThatIdOnly) {
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter("COM5", Bytes({0x10}));
  const QString other = "VID_0403+PID_6001+TMX00042X";
  // The prepended adapter has a different id, and the appended one has another id and
  // manufacturer, so only the fixture's adapter may be renamed.
  r.list.prepend({other, "COM6", "old", "FTDI", "/dev/null"});
  r.list.append({"VID_067B+PID_2303+TMX00042", "COM7", "old", "Prolific", "/dev/null"});
  EXPECT_EQ(SetUsbSerialFriendlyName(r, r.id.toLower(), kName8), 0);
  EXPECT_EQ(r.find(r.id)->friendlyName, kName8);
  EXPECT_EQ(r.find(other)->friendlyName, "old");
  // An adapter from another manufacturer is not renamed, giving -1.
  EXPECT_EQ(SetUsbSerialFriendlyName(r, "VID_067B+PID_2303+TMX00042", kName8), -1);
  r.listFails = true;
  EXPECT_EQ(SetUsbSerialFriendlyName(r, r.id, kName8), -1);
}

TEST(MoveComDbReservation, WritesTheWholeBitmapBackAtItsLength) {
  // A 32-byte bitmap with only COM5 reserved.
  FakeUsbRegistry r = FakeUsbRegistry::WithAdapter("COM5", QByteArray(32, '\0'));
  (*r.bitmap)[0] = 0x10;
  ASSERT_TRUE(MoveComDbReservation(r, 8, 5));
  // The whole bitmap is written back at its full length, not cut to the bytes that changed.
  ASSERT_EQ(r.bitmap->size(), 32);
  EXPECT_EQ(static_cast<uint8_t>(r.bitmap->at(0)), 0x80);
  r.bitmap = Bytes({0x10});
  // One byte cannot reach COM9, so the call fails and the bitmap is left as it was.
  EXPECT_FALSE(MoveComDbReservation(r, 9, 5));
  EXPECT_EQ(r.bitmap, Bytes({0x10}));
}

}  // namespace
