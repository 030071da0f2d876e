/*
 * Tests the serial side on pseudo-terminal peers from SerialFixture: the port scan, the probe,
 * opening, closing and reopening, the HoldsCompleteLine judge, and SerialLink's ask and reconnect.
 * Each test puts PtyUnit peers on COM numbers, maps them with mapPorts and runs the code under
 * test. It then checks the AppState fields written, the lines each peer received, whether the link
 * is open, and the exit count in exits_. The reconnect tests open COM1 in SetUp, kill the peer and
 * count the lost and restored signals.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "serialfixture.h"

namespace {

// Unit answers VERSION, LateUnit does so after 250 ms, Silent never answers, and ErrorReply and
// ForeignMaker give unusable answers. Missing gets no peer, and RegularFile puts a plain file at
// the port path.
enum class Peer { Unit, LateUnit, Silent, ErrorReply, ForeignMaker, Missing, RegularFile };

// settingsPort is the SerialPort set before the scan, expectedPort the port the scan must end on,
// and present the COM numbers that must be marked present.
struct ScanCase {
  const char* name;
  QList<std::pair<int, Peer>> ports;
  int16_t settingsPort;
  int16_t expectedPort;
  QList<int> present;
};
// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanTest : public SerialFixture, public ::testing::WithParamInterface<ScanCase> {};

// Only peers that exist as devices go into probed, so the check that each got exactly one VERSION
// skips Missing and RegularFile.
TEST_P(ScanTest, MarksPresentPortsAndPicksTheHighestAnsweringOne) {
  const ScanCase& c = GetParam();
  QList<int> mapped;
  std::vector<PtyUnit*> probed;
  for (const auto& [n, peer] : c.ports) {
    mapped << n;
    switch (peer) {
      case Peer::Unit:
        unitOn(n).answerVersion();
        break;
      case Peer::LateUnit:
        unitOn(n).answerVersion();
        // units_.back() is the unit unitOn just created.
        units_.back()->setDelayMs(250);
        break;
      case Peer::Silent:
        unitOn(n);
        break;
      case Peer::ErrorReply:
        unitOn(n).answer("VERSION", "ERROR\r\n");
        break;
      case Peer::ForeignMaker:
        unitOn(n).answer("VERSION", "OK OTHERMAKER,5.00,7.20,00123,SAT,NONE,DVB-T,FREE,MATRIX\r\n");
        break;
      case Peer::Missing:
        continue;
      case Peer::RegularFile: {
        QFile f(portPath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        continue;
      }
    }
    probed.push_back(units_.back().get());
  }
  // Every listed number is mapped, Missing and RegularFile included, so the scan also meets those
  // two port paths.
  mapPorts(mapped);

  AppState s;
  s.SerialPort = c.settingsPort;
  SerialLink link;
  ScanSerialPorts(s, link, hooks());

  EXPECT_EQ(s.SerialPort, c.expectedPort);
  EXPECT_EQ(s.DetectedPort, c.expectedPort);
  // Every COM from 1 to kComPortCount is checked, so an unlisted port must be absent.
  for (int n = 1; n <= kComPortCount; ++n)
    EXPECT_EQ(s.PortPresent[n - 1], c.present.contains(n) ? kTrue : kFalse) << "COM" << n;
  for (PtyUnit* unit : probed) EXPECT_EQ(unit->lines(), QList<QByteArray>{"VERSION"});
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(exits_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanTest,
    ::testing::Values(
        ScanCase{"UnitsOnCom3AndCom5WithSetting3", {{3, Peer::Unit}, {5, Peer::Unit}}, 3, 5, {3, 5}},
        ScanCase{"AnswerAfter250msIsPresentButNotChosen", {{2, Peer::Unit}, {4, Peer::LateUnit}}, 4, 2, {2, 4}},
        ScanCase{"NothingUsableAnswers",
                 {{1, Peer::Silent}, {6, Peer::ErrorReply}, {7, Peer::ForeignMaker}},
                 6,
                 0,
                 {1, 6, 7}},
        ScanCase{"NoPortAtAll", {}, 4, 0, {}},
        ScanCase{"PathsThatAreNoDevicesAreAbsent",
                 {{8, Peer::Missing}, {9, Peer::RegularFile}, {10, Peer::Unit}},
                 0,
                 10,
                 {10}}),
    [](const auto& info) { return std::string(info.param.name); });

// The COM2 reply, built with "2" here, is one the scan must refuse by calling the exit hook and
// stopping.
TEST_F(SerialFixture, UnsupportedUnitCallsTheExitAndStopsTheScan) {
  unitOn(2).answerVersion(TestVersionReply("00123", "2"));
  PtyUnit& later = unitOn(4);
  later.answerVersion();
  mapPorts({2, 4});
  AppState s;
  s.SerialPort = 7;
  SerialLink link;
  ScanSerialPorts(s, link, hooks());

  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(s.PortPresent[1], kTrue);
  EXPECT_TRUE(later.lines().isEmpty());  // no port after it was probed
  EXPECT_EQ(s.SerialPort, 7);            // the shutdown writes back what the settings had
  EXPECT_FALSE(link.isOpen());
}

// mode is passed to the holder program to choose how it holds the port.
struct HolderCase {
  const char* name;
  const char* mode;
  bool throughDevicePath;  // the holder came in by the pts path, not the mapped symlink
};
void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.name; }

class HeldPortTest : public SerialFixture, public ::testing::WithParamInterface<HolderCase> {};

// An outside process holds COM3 and prints "held" once it does. While it runs, the scan marks COM3
// absent, chooses no port and sends nothing, and OpenSerialPort fails. After the holder has
// finished, a rescan finds COM3 and chooses it.
TEST_P(HeldPortTest, PortHeldByAnotherProcessCountsAsAbsentUntilReleased) {
  PtyUnit& unit = unitOn(3);
  unit.answerVersion();
  mapPorts({3});
  QProcess holder;
  holder.start(QStringLiteral(LINK_PORT_HOLDER),
               {GetParam().mode, GetParam().throughDevicePath ? unit.devicePath() : portPath(3)});
  // Waits up to 10 seconds for the holder to report that it holds the port.
  ASSERT_TRUE(holder.waitForReadyRead(10000));
  ASSERT_EQ(holder.readAllStandardOutput(), "held\n");

  AppState s;
  SerialLink link;
  ScanSerialPorts(s, link, hooks());
  EXPECT_EQ(s.PortPresent[2], kFalse);
  EXPECT_EQ(s.SerialPort, 0);
  EXPECT_EQ(OpenSerialPort(link, 3), 0);
  EXPECT_TRUE(unit.lines().isEmpty());

  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(10000));
  ScanSerialPorts(s, link, hooks());
  EXPECT_EQ(s.PortPresent[2], kTrue);
  EXPECT_EQ(s.SerialPort, 3);
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldPortTest,
                         ::testing::Values(HolderCase{"SerialLibrarySamePath", "qt", false},
                                           HolderCase{"FlockThroughDevicePath", "flock", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// OpenSerialPort gives -1 when the port is open and 0 when it fails. A second link in the same
// process can neither probe COM1 (-1) nor open it until the first link closes it.
TEST_F(SerialFixture, PortOpenInThisProcessCannotBeOpenedTwice) {
  unitOn(1).answerVersion();
  mapPorts({1});
  SerialLink first, second;
  ASSERT_EQ(OpenSerialPort(first, 1), -1);
  EXPECT_EQ(ProbeSerialPort(second, 1, hooks()), -1);
  EXPECT_EQ(OpenSerialPort(second, 1), 0);
  CloseSerialPort(first);
  EXPECT_EQ(OpenSerialPort(second, 1), -1);
}

// The bytes 0x80 and 0xE9 must reach the parser as the euro sign and é, as Windows-1252 maps them.
TEST_F(SerialFixture, ProbeReadsTheReplyAsWindows1252) {
  unitOn(1).answerVersion(TestVersionReply("\x80\xE9"));
  mapPorts({1});
  SerialLink link;
  EXPECT_EQ(ProbeSerialPort(link, 1, hooks()), 1);  // another unit (serial differs) still counts
  ASSERT_EQ(parsed_.size(), 1);
  EXPECT_TRUE(parsed_[0].contains(QStringLiteral(",\u20AC\u00E9,"))) << parsed_[0].toStdString();
}

// A reply already waiting in the port before the probe is discarded. The peer never answers
// VERSION, so the probe gives 0 and the parser is not called.
TEST_F(SerialFixture, ProbeIgnoresWhatWaitedInThePortBeforeIt) {
  PtyUnit& unit = unitOn(1);  // never answers
  unit.send(TestVersionReply());
  mapPorts({1});
  SerialLink link;
  EXPECT_EQ(ProbeSerialPort(link, 1, hooks()), 0);
  EXPECT_TRUE(parsed_.isEmpty());
  EXPECT_EQ(unit.lines(), QList<QByteArray>{"VERSION"});
}

// The probe closes a link that is already open before it probes. A COM number with no device, 9
// here, gives -1.
TEST_F(SerialFixture, ProbeClosesTheLinkFirstAndLeavesItClosed) {
  unitOn(1).answerVersion();
  unitOn(2).answerVersion();
  mapPorts({1, 2});
  SerialLink link;
  ASSERT_EQ(OpenSerialPort(link, 1), -1);
  SignalCount changed(&link, &Link::linkChanged);
  EXPECT_EQ(ProbeSerialPort(link, 2, hooks()), 1);
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(changed.count(), 1);  // the close of COM1; the probe's own open is no link for the framer
  EXPECT_EQ(ProbeSerialPort(link, 9, hooks()), -1);
}

// True once a CR LF follows a non-blank line. Blank lines alone, a bare CR or LF, or text without
// a line end are not enough, and text after a complete line does not matter.
TEST(HoldsCompleteLineTest, ALineEndAfterTextCompletesTheAnswer) {
  const struct {
    QByteArray received;
    bool complete;
  } cases[] = {
      {"", false},
      {"OK TESTMAKER,5.00", false},
      {"OK TESTMAKER,5.00\r", false},
      {"OK TESTMAKER,5.00\n", false},  // the unit ends its lines with CR LF
      {"OK TESTMAKER,5.00\r\n", true},
      {"ERROR\r\n", true},
      {"\r\n", false},
      {"\r\n\n\r\r\n", false},
      {"\r\nOK", false},
      {"\r\nOK\r\n", true},
      {"OK 1\r\nMORE", true},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsCompleteLine(c.received), c.complete) << c.received.toStdString();
}

struct ProbeAnswerCase {
  const char* name;
  QByteArray first;
  QByteArray second;  // sent 50 ms after the first part; empty: none
  QByteArray parsed;  // the text the VERSION parser is given
  // The probe's value: 1 for an accepted version reply, 0 otherwise.
  int16_t result;
};
void PrintTo(const ProbeAnswerCase& c, std::ostream* os) { *os << c.name; }

class ProbeAnswerTest : public SerialFixture, public ::testing::WithParamInterface<ProbeAnswerCase> {};

// The probe stops waiting once a line is complete, never earlier: a line that
// comes in pieces and blank lines ahead of it are read whole, and what came
// with the line is handed over too.
TEST_P(ProbeAnswerTest, ParserGetsEverythingUpToTheFirstCompleteLine) {
  const ProbeAnswerCase& c = GetParam();
  PtyUnit& unit = unitOn(1);
  if (c.second.isEmpty())
    unit.answer("VERSION", c.first);
  else
    unit.answerInTwo("VERSION", c.first, c.second, 50);
  mapPorts({1});
  SerialLink link;
  EXPECT_EQ(ProbeSerialPort(link, 1, hooks()), c.result);
  EXPECT_EQ(parsed_, QStringList{QString::fromLatin1(c.parsed)});
  EXPECT_EQ(unit.lines(), QList<QByteArray>{"VERSION"});
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(exits_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeAnswerTest,
    ::testing::Values(
        ProbeAnswerCase{"LineInTwoWrites", TestVersionReply().left(20), TestVersionReply().mid(20), TestVersionReply(), 1},
        ProbeAnswerCase{"LineEndInTheSecondWrite", TestVersionReply().chopped(1), "\n", TestVersionReply(), 1},
        ProbeAnswerCase{"BlankLineAhead", "\r\n", TestVersionReply(), "\r\n" + TestVersionReply(), 0},
        ProbeAnswerCase{"TwoLinesInOneWrite", TestVersionReply("00123", {}) + "OK MORE\r\n", {},
                        TestVersionReply("00123", {}) + "OK MORE\r\n", 1},
        ProbeAnswerCase{"ErrorLine", "ERROR\r\n", {}, "ERROR\r\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With HoldsCompleteLine as judge, ask returns as soon as the judge accepts what came, well before
// the deadline. The link opens COM1 for the question and is closed again afterwards.
TEST_F(SerialFixture, QuestionEndsOnTheAnswerNotOnItsDeadline) {
  unitOn(1).answerVersion();
  mapPorts({1});
  SerialLink link;
  constexpr int kDeadlineMs = 20000;  // far beyond any answer; reaching it means the answer was not seen
  QElapsedTimer clock;
  clock.start();
  const std::optional<QByteArray> reply = link.ask(1, "VERSION\r\n", kDeadlineMs, HoldsCompleteLine);
  EXPECT_LT(clock.elapsed(), kDeadlineMs);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, TestVersionReply());
  EXPECT_FALSE(link.isOpen());
}

// Without a judge, ask waits the full 400 ms and returns both lines, including the one sent 50 ms
// after the first.
TEST_F(SerialFixture, QuestionWithoutJudgeWaitsItsTimeAndTakesAllThatCame) {
  unitOn(1).answerInTwo("VERSION", "OK 1\r\n", "OK 2\r\n", 50);
  mapPorts({1});
  SerialLink link;
  const std::optional<QByteArray> reply = link.ask(1, "VERSION\r\n", 400);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, "OK 1\r\nOK 2\r\n");
}

// Opening a port that is already open returns -1 without reopening, as the single linkChanged
// shows. Opening a missing port closes the open one first and gives 0; CloseSerialPort on the
// closed link still gives -1, and writes fail.
TEST_F(SerialFixture, OpenKeepsAnOpenPortAndCloseReleasesIt) {
  PtyUnit& unit = unitOn(1);
  unit.answerVersion();
  mapPorts({1});
  SerialLink link;
  SignalCount changed(&link, &Link::linkChanged);
  ASSERT_EQ(OpenSerialPort(link, 1), -1);
  EXPECT_TRUE(link.isUp());
  EXPECT_EQ(link.portNumber(), 1);
  EXPECT_EQ(OpenSerialPort(link, 1), -1);
  EXPECT_EQ(changed.count(), 1);  // not reopened

  Received rx(link);
  EXPECT_EQ(rx.exchange("VERSION\r\n"), TestVersionReply());

  EXPECT_EQ(OpenSerialPort(link, 2), 0);  // COM2 does not exist; COM1 was closed first
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(CloseSerialPort(link), -1);
  EXPECT_FALSE(link.write("VERSION\r\n"));
}

// Bytes the peer sent before the open are dropped, so the first exchange returns the PONG answer
// and not the stale line.
TEST_F(SerialFixture, OpenDiscardsInputLeftFromBefore) {
  PtyUnit& unit = unitOn(1);
  unit.answer("PING", "OK PONG\r\n");
  unit.send("OK STALE\r\n");
  mapPorts({1});
  SerialLink link;
  ASSERT_EQ(OpenSerialPort(link, 1), -1);
  Received rx(link);
  EXPECT_EQ(rx.exchange("PING\r\n"), "OK PONG\r\n");
}

// Each test starts with COM1 open on a unit that answers VERSION. The signal counters and rx_ come
// after link_, so they attach to an existing link object.
class ReconnectTest : public SerialFixture {
 protected:
  void SetUp() override {
    unitOn(1).answerVersion();
    mapPorts({1});
    ASSERT_EQ(OpenSerialPort(link_, 1), -1);
  }
  // The peer dies; the link notices through the event loop.
  void killPeer() {
    units_.back()->kill();
    // Runs events until the link sees the hang-up and is no longer up.
    ASSERT_TRUE(WaitUntil([this] { return !link_.isUp(); }));
    EXPECT_TRUE(link_.isLost());
    EXPECT_EQ(lost_.count(), 1);
  }
  void bringUpNewPeer() { unitOn(1).answerVersion(); }

  SerialLink link_;
  SignalCount lost_{&link_, &SerialLink::lost};
  SignalCount restored_{&link_, &SerialLink::restored};
  Received rx_{link_};
};

// With a 60-second retry interval the link does not retry by itself during the test, so only
// ReopenSerialPort brings it back. It gives 0 while the device is away and -1 once a new peer is
// on the same path, with one restored signal.
TEST_F(ReconnectTest, ReopenAfterTheDeviceCameBackOnTheSamePath) {
  link_.setRetryInterval(60000);
  killPeer();
  EXPECT_EQ(ReopenSerialPort(link_, 1), 0);  // still away: the link keeps waiting for it
  EXPECT_TRUE(link_.isLost());
  EXPECT_EQ(lost_.count(), 1);

  bringUpNewPeer();
  EXPECT_EQ(ReopenSerialPort(link_, 1), -1);
  EXPECT_FALSE(link_.isLost());
  EXPECT_EQ(restored_.count(), 1);
  EXPECT_EQ(rx_.exchange("VERSION\r\n"), TestVersionReply());
}

// With a 50 ms interval the link retries on its own and comes up once the new peer is there.
TEST_F(ReconnectTest, LinkReopensByItselfWhenTheDeviceComesBack) {
  link_.setRetryInterval(50);
  killPeer();
  bringUpNewPeer();
  ASSERT_TRUE(WaitUntil([this] { return link_.isUp(); }));
  EXPECT_EQ(restored_.count(), 1);
  EXPECT_EQ(rx_.exchange("VERSION\r\n"), TestVersionReply());
}

// A reopen right after the kill, before events ran, fails and marks the link lost with one lost
// signal; the link's own retries then restore it.
TEST_F(ReconnectTest, ReopenThatFailsOnAPortInUseCountsAsALoss) {
  link_.setRetryInterval(50);
  units_.back()->kill();
  EXPECT_EQ(ReopenSerialPort(link_, 1), 0);  // before the event loop saw the hang-up
  EXPECT_TRUE(link_.isLost());
  EXPECT_EQ(lost_.count(), 1);
  bringUpNewPeer();
  ASSERT_TRUE(WaitUntil([this] { return link_.isUp(); }));
  EXPECT_EQ(restored_.count(), 1);
}

// Closing a lost link stops its retries: 200 ms of events at a 20 ms interval, with a peer back on
// COM1, leave the link closed and unrestored.
TEST_F(ReconnectTest, CloseEndsTheWaitForALostDevice) {
  link_.setRetryInterval(20);
  killPeer();
  CloseSerialPort(link_);
  EXPECT_FALSE(link_.isLost());
  bringUpNewPeer();
  RunEventsFor(200);
  EXPECT_FALSE(link_.isOpen());
  EXPECT_EQ(restored_.count(), 0);
}

// Reopening a port that is up gives -1 and emits neither lost nor restored, and the link still
// answers afterwards.
TEST_F(ReconnectTest, ReopenOfAHealthyPortIsNoRestore) {
  EXPECT_EQ(ReopenSerialPort(link_, 1), -1);
  EXPECT_EQ(restored_.count(), 0);
  EXPECT_EQ(lost_.count(), 0);
  EXPECT_EQ(rx_.exchange("VERSION\r\n"), TestVersionReply());
}

}  // namespace
