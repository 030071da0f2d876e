/*
 * Checks how COM numbers 1 to 16 get device paths. ParseSerialMapText reads "N=/path" entries,
 * OrderSystemSerialPorts ranks system devices, and BuildSerialPortMap merges explicit text,
 * adapter assignments and the system list: explicit text, even empty, is used alone, otherwise
 * adapters keep their numbers and system devices fill the gaps. SerialPortMap is then driven
 * through ScopedSerialMap and PtyUnit pseudo-terminals: its numbering is taken on first use or
 * refresh(), while path() rechecks on each call that the assigned path is still a character
 * device.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "link/serialportmap.h"
#include "mapenv.h"
#include "ptyunit.h"

namespace {

using Map = std::array<QString, kComPortCount>;

// Turns 1-based COM numbers into indexes of the 0-based array.
Map MapOf(std::initializer_list<std::pair<int, QString>> entries) {
  Map m;
  for (const auto& [n, path] : entries) m[n - 1] = path;
  return m;
}

struct ParseCase {
  const char* name;
  QString text;
  QList<std::pair<int, QString>> expected;
};
// Lets gtest print a case by its name instead of raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseSerialMapTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSerialMapTextTest, KeepsOnlyUsableEntries) {
  const ParseCase& c = GetParam();
  QList<std::pair<int, QString>> got;
  for (const SerialPortAssignment& a : ParseSerialMapText(c.text)) got.push_back({a.number, a.path});
  EXPECT_EQ(got, c.expected);
}

// Entries split on ';' and at the first '=', with blanks trimmed and an optional COM prefix in any
// case; a number outside 1 to 16, a number with a blank inside, an empty or relative path, or a
// repeated number or path drops that entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSerialMapTextTest,
    ::testing::Values(
        ParseCase{"Plain", "3=/dev/a;5=/tmp/b", {{3, "/dev/a"}, {5, "/tmp/b"}}},
        ParseCase{"BlanksEmptyEntriesAndComPrefix", " 3 = /dev/a ; ;COM5=/dev/b;com16=/x", {{3, "/dev/a"}, {5, "/dev/b"}, {16, "/x"}}},
        ParseCase{"BadEntriesIgnored",
                  "0=/a;17=/b;x=/c;3/d;4=;5=rel/path;-2=/e;COM=/g;2 2=/h;7=/f",
                  {{7, "/f"}}},
        ParseCase{"FirstOfARepeatedNumberOrPathWins", "3=/a;3=/b;4=/a;5=/c", {{3, "/a"}, {5, "/c"}}},
        ParseCase{"EqualsSignInsidePath", "1=/a=b", {{1, "/a=b"}}},
        ParseCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// USB adapters come first, then ACM, then built-in ttyS, each by numeric suffix so ttyUSB2
// precedes ttyUSB10, and other devices last.
TEST(OrderSystemSerialPorts, UsbThenAcmThenBuiltInThenOthersEachByNumber) {
  const QStringList in{"/dev/ttyS1",   "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS0",
                       "/dev/ttyUSB2", "/dev/rfcomm0",  "/dev/ttyAMA0", "/dev/ttyACM1"};
  const QStringList expected{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyACM1",
                             "/dev/ttyS0",   "/dev/ttyS1",    "/dev/rfcomm0", "/dev/ttyAMA0"};
  EXPECT_EQ(OrderSystemSerialPorts(in), expected);
}

struct BuildCase {
  const char* name;
  SerialMapSources sources;
  Map expected;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class BuildSerialPortMapTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildSerialPortMapTest, Numbers) { EXPECT_EQ(BuildSerialPortMap(GetParam().sources), GetParam().expected); }

QStringList ManyUsbPorts(int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << QStringLiteral("/dev/ttyUSB%1").arg(i);
  return out;
}

Map FirstUsbPorts(int count) {
  Map m;
  for (int i = 0; i < count; ++i) m[i] = QStringLiteral("/dev/ttyUSB%1").arg(i);
  return m;
}

// In the gap case ttyUSB1 is skipped since the adapter already holds it, so ttyUSB0, ttyACM0 and
// ttyS0 take 1, 3 and 4 in rank order; adapter numbers 0 and 17 are dropped and a repeated 4 keeps
// its first path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildSerialPortMapTest,
    ::testing::Values(
        BuildCase{"ExplicitMapIsTheWholeStory",
                  {QString("3=/tmp/unit;5=/dev/ttyUSB0"), {{1, "/dev/ttyUSB9"}}, {"/dev/ttyS0", "/dev/ttyUSB0"}},
                  MapOf({{3, "/tmp/unit"}, {5, "/dev/ttyUSB0"}})},
        BuildCase{"EmptyExplicitMapMeansNoPorts", {QString(""), {}, {"/dev/ttyS0"}}, Map{}},
        BuildCase{"AdaptersKeepTheirNumbersOthersFillTheGaps",
                  {std::nullopt, {{2, "/dev/ttyUSB1"}}, {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyACM0"}},
                  MapOf({{1, "/dev/ttyUSB0"}, {2, "/dev/ttyUSB1"}, {3, "/dev/ttyACM0"}, {4, "/dev/ttyS0"}})},
        BuildCase{"UnusableAdapterNumbersIgnored",
                  {std::nullopt, {{0, "/dev/ttyUSB0"}, {17, "/dev/ttyUSB1"}, {4, "/dev/ttyUSB2"}, {4, "/dev/ttyUSB3"}}, {}},
                  MapOf({{4, "/dev/ttyUSB2"}})},
        BuildCase{"MoreDevicesThanNumbers", {std::nullopt, {}, ManyUsbPorts(20)}, FirstUsbPorts(16)}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test gets its own temporary directory; at() names a path inside it.
class SerialPortMapTest : public ::testing::Test {
 protected:
  QString at(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

// The pty symlink and the pty itself pass, while a regular file, a folder, a link to a file, a
// dangling link and a missing path give an empty path() yet stay assigned.
TEST_F(SerialPortMapTest, APathCountsOnlyWhileItIsACharacterDevice) {
  PtyUnit unit(at("unit"));
  ASSERT_TRUE(unit.ok());
  QFile regular(at("regular"));
  ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
  regular.close();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  ASSERT_EQ(::symlink(QFile::encodeName(at("regular")).constData(), QFile::encodeName(at("tofile")).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(at("nothing")).constData(), QFile::encodeName(at("dangling")).constData()), 0);

  ScopedSerialMap env(QStringLiteral("1=%1;2=%2;3=%3;4=%4;5=%5;6=%6;7=%7;8=/dev/null")
                          .arg(at("unit"), unit.devicePath(), at("regular"), at("folder"), at("tofile"),
                               at("dangling"), at("missing")));
  SerialPortMap map;
  map.refresh();
  EXPECT_EQ(map.path(1), at("unit"));  // the symlink itself is what is opened
  EXPECT_EQ(map.path(2), unit.devicePath());
  for (int n : {3, 4, 5, 6, 7}) {
    EXPECT_EQ(map.path(n), QString()) << "COM" << n;
    EXPECT_FALSE(map.assigned(n).isEmpty()) << "COM" << n;
  }
  EXPECT_EQ(map.path(8), "/dev/null");  // a character device, though no serial port: the probe finds out
  EXPECT_EQ(map.path(0), QString());
  EXPECT_EQ(map.path(17), QString());

  // The unit goes away and its path stops counting, with the numbering kept.
  unit.kill();
  // After kill() removes the symlink, path(1) is empty while assigned(1) keeps the text path,
  // since the check runs on each call.
  EXPECT_EQ(map.path(1), QString());
  EXPECT_EQ(map.assigned(1), at("unit"));
}

// The first path() call builds the numbering; a changed variable is read only at refresh().
TEST_F(SerialPortMapTest, NumberingIsKeptUntilTheNextRefresh) {
  PtyUnit a(at("a")), b(at("b"));
  ASSERT_TRUE(a.ok() && b.ok());
  ScopedSerialMap env(QStringLiteral("1=%1").arg(at("a")));
  SerialPortMap map;
  EXPECT_EQ(map.path(1), at("a"));  // the first use takes the numbering

  env.set(QStringLiteral("1=%1").arg(at("b")));
  EXPECT_EQ(map.path(1), at("a"));
  map.refresh();
  EXPECT_EQ(map.path(1), at("b"));
}

// With no variable the injected sources are used: the adapter's ttyUSB0 keeps number 5, ttyS0
// takes 1, and ttyUSB0 is not numbered twice.
TEST_F(SerialPortMapTest, WithoutTheVariableAdaptersAndSystemDevicesAreAsked) {
  ScopedSerialMap env(std::nullopt);
  PtyUnit usb(at("ttyUSB0")), builtin(at("ttyS0"));
  ASSERT_TRUE(usb.ok() && builtin.ok());
  SerialPortMap map;
  map.setAdapterSource([&] { return QList<SerialPortAssignment>{{5, at("ttyUSB0")}}; });
  map.setSystemSource([&] { return QStringList{at("ttyS0"), at("ttyUSB0")}; });
  map.refresh();
  EXPECT_EQ(map.path(1), at("ttyS0"));
  EXPECT_EQ(map.path(5), at("ttyUSB0"));
  for (int n : {2, 3, 4, 6}) EXPECT_EQ(map.assigned(n), QString());
}

}  // namespace
