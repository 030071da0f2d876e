// The simulated remote-management server's protocol core, line by line: what
// it answers, what it relays, its faults and its log; every reply is run
// through the configurator's own parsers.
#include <gtest/gtest.h>

#include "app/edition.h"
#include "link/parsers/remotereplies.h"
#include "remotesim_helpers.h"
#include "state/appstate.h"

namespace remotesim_test {

// Builds the login from the edition's server account. The login() helper asserts OK for this line
// against MakeServer's default profile, so both must agree. Tests below show that the first field
// must be CONFIGURATOR and that the password must match.
QByteArray LoginLine() {
  const Edition e = LoadEdition(BuildBrandRow());
  return "#LOGIN CONFIGURATOR, " + e.ServerUser.toLatin1() + ", " + e.ServerPassword.toLatin1();
}

}  // namespace remotesim_test

namespace {

using namespace remotesim_test;

// These are the identities the configurator's parsers accept. The parsers return 1 for an accepted
// reply and 2 when an identity or port fault makes them refuse it, as the fault-effects test
// shows.
QStringList Identities() { return LoadEdition(BuildBrandRow()).UnitIdentities; }

// Each test gets a fresh server from the default profile and an empty AppState that the parsers
// fill in, so no login or selection carries over between tests.
class ServerCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { server = MakeServer(); }
  // A failing ASSERT inside a helper only returns from the helper, not from the test. Later steps
  // then run against a server that is not logged in and fail with ERROR.
  void login() { ASSERT_EQ(Ask(*server, LoginLine()), "OK\r\n"); }
  // Selects the concentrator, then a port on it. The port number is checked against the
  // concentrator chosen just before, as SelectionsRefuseUnknownIdsAndEmptyPorts shows.
  void chooseUnit(const QByteArray& concentrator, int port) {
    login();
    ASSERT_EQ(Ask(*server, "#SELECTDEVICE " + concentrator), "OK\r\n");
    ASSERT_EQ(Ask(*server, "*SELECTUSBDEVICE " + QByteArray::number(port)), "OK\r\n");
  }
  // Filled only by the parsers. UsbDevices is indexed by port number and ConcentratorList follows
  // the order of the #LISTDEVICE reply.
  AppState s;
  std::unique_ptr<remotesim::ServerCore> server;
};

// Lines starting with '#' go to the server and lines starting with '*' go to the selected
// concentrator. Other lines are relayed to the selected unit. Before a good login, all three kinds
// get ERROR.
TEST_F(ServerCoreTest, EverythingIsRefusedBeforeAGoodLogin) {
  for (const char* line : {"#GETVERSION", "#LISTDEVICE", "#SELECTDEVICE 42", "*GETVERSION ", "VERSION"})
    EXPECT_EQ(Ask(*server, line), "ERROR\r\n") << line;
  const Edition e = LoadEdition(BuildBrandRow());
  // A wrong password and a wrong client name are refused alike.
  EXPECT_EQ(Ask(*server, "#LOGIN CONFIGURATOR, " + e.ServerUser.toLatin1() + ", wrong"), "ERROR\r\n");
  EXPECT_EQ(Ask(*server, "#LOGIN OTHER, " + e.ServerUser.toLatin1() + ", " + e.ServerPassword.toLatin1()), "ERROR\r\n");
  EXPECT_EQ(Ask(*server, "#GETVERSION"), "ERROR\r\n");
  login();
  login();  // a login may repeat
  EXPECT_TRUE(Ask(*server, "#GETVERSION").startsWith("OK "));
  // A refused login ends the one before; a new client starts logged out.
  EXPECT_EQ(Ask(*server, "#LOGIN CONFIGURATOR, x, y"), "ERROR\r\n");
  // After the refused login, even a server command fails, so the session really ended.
  EXPECT_EQ(Ask(*server, "#LISTDEVICE"), "ERROR\r\n");
  login();
  // clientConnected resets the session as a new TCP client would. The core keeps one login at a
  // time, not one per client.
  server->clientConnected();
  EXPECT_EQ(Ask(*server, "#LISTDEVICE"), "ERROR\r\n");
}

TEST_F(ServerCoreTest, RepliesReadByTheConfiguratorsParsers) {
  login();
  // The parser takes the serial and description from the reply. The wire form, shown in the
  // end-to-end test, is "OK identity, 900001, 1.00, Simulated server".
  EXPECT_EQ(ParseServerVersionReply(s, QString::fromLatin1(Ask(*server, "#GETVERSION")), Identities()), 1);
  EXPECT_EQ(s.ServerSerial, "900001");
  EXPECT_EQ(s.ServerDescription, "Simulated server");

  // The reply "OK 2, 42, 7" gives the count first, then the ids in order, so index 0 is 42 and
  // index 1 is 7.
  EXPECT_EQ(ParseConcentratorListReply(s, QString::fromLatin1(Ask(*server, "#LISTDEVICE"))), 1);
  ASSERT_EQ(s.ConcentratorList.size(), 2u);
  EXPECT_EQ(s.ConcentratorList[0].Id, 42);
  EXPECT_EQ(s.ConcentratorList[1].Id, 7);

  EXPECT_EQ(Ask(*server, "#SELECTDEVICE 42"), "OK\r\n");
  EXPECT_EQ(ParseConcentratorVersionReply(s, QString::fromLatin1(Ask(*server, "*GETVERSION ")), 1, Identities()), 1);
  EXPECT_EQ(s.ConcentratorList[0].Version, "2.10");
  EXPECT_EQ(s.ConcentratorList[0].Description, "Roof cabinet");

  // The reply "OK 2, 0, 2" lists the occupied ports 0 and 2. The parser marks each listed port
  // with -1 and leaves port 1 at 0.
  EXPECT_EQ(ParseUsbDeviceListReply(s, QString::fromLatin1(Ask(*server, "*LISTUSBDEVICE"))), 1);
  EXPECT_EQ(s.UsbDevices[0].Present, -1);
  EXPECT_EQ(s.UsbDevices[1].Present, 0);
  EXPECT_EQ(s.UsbDevices[2].Present, -1);

  for (const char* line : {"*CYCLEPOWER", "*CYCLEUSBCONNECTION"}) EXPECT_EQ(Ask(*server, line), "OK\r\n");
}

TEST_F(ServerCoreTest, SelectionsRefuseUnknownIdsAndEmptyPorts) {
  login();
  EXPECT_EQ(Ask(*server, "*GETVERSION "), "ERROR\r\n");  // no concentrator yet
  EXPECT_EQ(Ask(*server, "VERSION"), "ERROR\r\n");       // no port yet
  // 43 is not in the list of 42 and 7, and "x" is not a number. Both are refused without changing
  // the selection.
  EXPECT_EQ(Ask(*server, "#SELECTDEVICE 43"), "ERROR\r\n");
  EXPECT_EQ(Ask(*server, "#SELECTDEVICE x"), "ERROR\r\n");
  EXPECT_EQ(Ask(*server, "#SELECTDEVICE 7"), "OK\r\n");
  EXPECT_EQ(Ask(*server, "*SELECTUSBDEVICE 0"), "ERROR\r\n");  // empty on 7
  // Ports run from 0 to 7, matching the profile keys port_a to port_h, so 8 is out of range.
  // Concentrator 7 has a unit on port 1 but none on port 0.
  EXPECT_EQ(Ask(*server, "*SELECTUSBDEVICE 8"), "ERROR\r\n");
  EXPECT_EQ(Ask(*server, "*SELECTUSBDEVICE 1"), "OK\r\n");
  EXPECT_EQ(Ask(*server, "#NOSUCH"), "ERROR\r\n");
  EXPECT_EQ(Ask(*server, "*NOSUCH"), "ERROR\r\n");
}

TEST_F(ServerCoreTest, PlainLinesReachTheSelectedUnitUnchanged) {
  chooseUnit("42", 2);
  // handle is used directly here, rather than Ask, so that both the bytes and the log of one
  // exchange can be checked.
  const remotesim::ServerAnswer a = server->handle("VERSION");
  EXPECT_EQ(ParseUsbDeviceVersionReply(s, QString::fromLatin1(a.delivery.bytes()), 2, Identities()), 1);
  EXPECT_EQ(s.UsbDevices[2].Serial, "10002");
  EXPECT_EQ(s.UsbDevices[2].HardwareVersion, "5.00");
  // The unit's reply as the unit itself gives it.
  EXPECT_EQ(a.delivery.bytes(), server->unit(42, 2)->handle("VERSION").delivery.bytes());
  // Relayed lines are tagged with the concentrator id and the port letter. Port 2 is C, just as
  // port 3 is D in the end-to-end relay test.
  EXPECT_TRUE(a.log.contains("> [42:C] VERSION")) << a.log.join('|').toStdString();
  // The first log entry is the line sent and the second is the unit's reply.
  EXPECT_TRUE(a.log.value(1).startsWith("< [42:C] OK ")) << a.log.join('|').toStdString();

  // A later concentrator selection does not move the relay.
  EXPECT_EQ(Ask(*server, "#SELECTDEVICE 7"), "OK\r\n");
  // The relay still reaches 42/2, serial 10002. Only the next *SELECTUSBDEVICE moves it, and it
  // takes port 1 on concentrator 7, whose unit has serial SIM00001.
  EXPECT_TRUE(Ask(*server, "VERSION").contains("10002"));
  EXPECT_EQ(Ask(*server, "*SELECTUSBDEVICE 1"), "OK\r\n");
  EXPECT_TRUE(Ask(*server, "VERSION").contains("SIM00001"));
}

TEST_F(ServerCoreTest, RebootAnswersOkAndAsksForTheDrop) {
  login();
  ASSERT_EQ(Ask(*server, "#SELECTDEVICE 42"), "OK\r\n");
  // The reboot flag tells the transport to drop the client. The end-to-end test shows the drop and
  // the refused connections after it.
  const remotesim::ServerAnswer a = server->handle("*REBOOT");
  EXPECT_EQ(a.delivery.bytes(), "OK\r\n");
  EXPECT_TRUE(a.reboot);
  // Other concentrator commands leave the flag false.
  EXPECT_FALSE(server->handle("*CYCLEPOWER").reboot);
}

TEST_F(ServerCoreTest, LogKeepsBlanksAndHidesThePassword) {
  QList<QByteArray> log;
  for (const QByteArray& line : {LoginLine(), QByteArray("#SELECTDEVICE 42"), QByteArray("*GETVERSION ")})
    log += server->handle(line).log;
  // Everything after the command word is masked, including the user name, not only the password.
  EXPECT_EQ(log.value(0), "> #LOGIN ***");
  // The trailing blank of "*GETVERSION " is kept, so the log shows the line exactly as sent.
  EXPECT_TRUE(log.contains("> *GETVERSION ")) << log.join('|').toStdString();
  const QByteArray password = LoadEdition(BuildBrandRow()).ServerPassword.toLatin1();
  for (const QByteArray& l : log) EXPECT_FALSE(l.contains(password)) << l.toStdString();
}

// One fault spec, the line that triggers it, and the start of the expected bytes.
struct FaultCase {
  const char* fault;
  QByteArray line;
  const char* expect;  // what the bytes sent start with, or "" for none
};

class ServerFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ServerFaults, ShapeTheServersOwnReplies) {
  const FaultCase& c = GetParam();
  auto server = MakeServer({QString::fromLatin1(c.fault)});
  ASSERT_TRUE(server);
  ASSERT_EQ(Ask(*server, LoginLine()), "OK\r\n");
  ASSERT_EQ(Ask(*server, "#SELECTDEVICE 42"), "OK\r\n");
  const QByteArray got = Ask(*server, c.line);
  EXPECT_TRUE(got.startsWith(c.expect)) << got.toStdString();
  // startsWith("") is always true, so for "noreply" the isEmpty check is the only real test.
  if (!*c.expect) {
    EXPECT_TRUE(got.isEmpty()) << got.toStdString();
  }
}

// error:5 adds the code to ERROR, and double repeats the OK. identity swaps the maker field for
// OTHER MAKER. badport turns the normal "OK 2, 0, 2" into "OK 3, 0, 2, 8" by announcing the
// out-of-range port 8.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServerFaults,
    ::testing::Values(FaultCase{"error@*GETVERSION", "*GETVERSION ", "ERROR\r\n"},
                      FaultCase{"error:5@#LISTDEVICE", "#LISTDEVICE", "ERROR 5\r\n"},
                      FaultCase{"noreply@*LISTUSBDEVICE", "*LISTUSBDEVICE", ""},
                      FaultCase{"double@*CYCLEPOWER", "*CYCLEPOWER", "OK\r\nOK\r\n"},
                      FaultCase{"identity@*GETVERSION", "*GETVERSION ", "OK OTHER MAKER, 42, 2.10"},
                      FaultCase{"badport", "*LISTUSBDEVICE", "OK 3, 0, 2, 8\r\n"}));

TEST(ServerFaultEffects, IdentityAndBadPortAreRefusedByTheParsers) {
  AppState s;
  // "/1" limits a fault to one use. The first #GETVERSION and the first *LISTUSBDEVICE are refused
  // with 2, and the repeats pass with 1. identity@VERSION has no count and hits the relayed unit
  // reply every time.
  auto server = MakeServer({"identity@#GETVERSION/1", "identity@VERSION", "badport/1"});
  ASSERT_TRUE(server);
  ASSERT_EQ(Ask(*server, LoginLine()), "OK\r\n");
  EXPECT_EQ(ParseServerVersionReply(s, QString::fromLatin1(Ask(*server, "#GETVERSION")), Identities()), 2);
  EXPECT_EQ(ParseServerVersionReply(s, QString::fromLatin1(Ask(*server, "#GETVERSION")), Identities()), 1);
  ASSERT_EQ(Ask(*server, "#SELECTDEVICE 42"), "OK\r\n");
  EXPECT_EQ(ParseUsbDeviceListReply(s, QString::fromLatin1(Ask(*server, "*LISTUSBDEVICE"))), 2);
  EXPECT_EQ(ParseUsbDeviceListReply(s, QString::fromLatin1(Ask(*server, "*LISTUSBDEVICE"))), 1);
  ASSERT_EQ(Ask(*server, "*SELECTUSBDEVICE 0"), "OK\r\n");
  EXPECT_EQ(ParseUsbDeviceVersionReply(s, QString::fromLatin1(Ask(*server, "VERSION")), 0, Identities()), 2);
  // A refused unit version leaves the port's serial unset.
  EXPECT_TRUE(s.UsbDevices[0].Serial.isEmpty());
}

TEST(ServerFaultEffects, LateAndSplitRepliesAreTimedNotChanged) {
  // late and split change only the timing of the chunks. Joined together, the bytes stay the same
  // as without the fault.
  auto server = MakeServer({"late:4000@#LOGIN", "split:3@#LISTDEVICE"});
  ASSERT_TRUE(server);
  const remotesim::ServerAnswer late = server->handle(LoginLine());
  ASSERT_EQ(late.delivery.chunks.size(), 1u);
  EXPECT_EQ(late.delivery.chunks[0].delayMs, 4000);
  EXPECT_EQ(late.delivery.bytes(), "OK\r\n");
  const remotesim::ServerAnswer split = server->handle("#LISTDEVICE");
  // The 13-byte list reply is cut into more than three chunks.
  EXPECT_GT(split.delivery.chunks.size(), 3u);
  EXPECT_EQ(split.delivery.bytes(), "OK 2, 42, 7\r\n");
}

TEST(ServerFaultParsing, OwnFaultsAndUnitFaultsRead) {
  remotesim::RemoteFaults faults;
  QString error;
  // The server takes its own faults, identity and badport, as well as the unit fault kinds such as
  // late and drop.
  for (const char* good : {"identity", "identity@*GETVERSION", "badport/2", "late:100@#LOGIN", "drop@VERSION/1"})
    EXPECT_TRUE(faults.add(QString::fromLatin1(good), &error)) << good << " " << error.toStdString();
  // Refused specs: identity with an argument, a zero use count, an unknown kind and a non-numeric
  // argument.
  for (const char* bad : {"identity:3", "badport/0", "nosuch", "late:x"})
    EXPECT_FALSE(faults.add(QString::fromLatin1(bad), &error)) << bad;
}

// A profile has a [server] section and [concentrator N] sections. Each key port_a to port_h names
// a unit profile or tcp:PORT, and it lands at index 0 to 7.
TEST(ServerProfiles, FileNamesAccountConcentratorsAndUnits) {
  QString error;
  const auto p = remotesim::ParseServerProfile(
      "[server]\r\nuser=tech\r\npassword=s3cret\r\nreboot_ms=250\r\n"
      "[concentrator 5]\r\nversion=3.0\r\nport_a=twin\r\nserial_a=777\r\nport_h=tcp:4100\r\n",
      "t", &error);
  ASSERT_TRUE(p) << error.toStdString();
  EXPECT_EQ(p->user, "tech");
  EXPECT_EQ(p->rebootMs, 250);
  // Without an identity key, the profile takes the edition's first unit identity.
  EXPECT_EQ(p->identity, LoadEdition(BuildBrandRow()).UnitIdentities.value(0));
  ASSERT_EQ(p->concentrators.size(), 1u);
  EXPECT_EQ(p->concentrators[0].ports[0].serial, "777");
  EXPECT_EQ(p->concentrators[0].ports[7].kind, remotesim::PortUnit::Kind::Tcp);
  EXPECT_EQ(p->concentrators[0].ports[7].tcpPort, 4100);

  // Refused: a non-numeric concentrator id, TCP port 0 and a negative reboot_ms.
  for (const QByteArray& bad : {QByteArray("[concentrator x]\r\n"), QByteArray("[concentrator 1]\r\nport_b=tcp:0\r\n"),
                               QByteArray("[server]\r\nreboot_ms=-1\r\n")})
    EXPECT_FALSE(remotesim::ParseServerProfile(bad, "t", &error)) << bad.toStdString();

  auto server = MakeServer({}, "[server]\r\nuser=tech\r\npassword=s3cret\r\n[concentrator 5]\r\nport_h=tcp:4100\r\n");
  ASSERT_TRUE(server);
  ASSERT_EQ(Ask(*server, "#LOGIN CONFIGURATOR, tech, s3cret"), "OK\r\n");
  ASSERT_EQ(Ask(*server, "#SELECTDEVICE 5"), "OK\r\n");
  ASSERT_EQ(Ask(*server, "*SELECTUSBDEVICE 7"), "OK\r\n");
  // A port on TCP is not answered by the core. handle returns a forward with the port and the
  // line, with CRLF added back, and no chunks, so the caller sends the line on.
  const remotesim::ServerAnswer a = server->handle("GETTUNER");
  ASSERT_TRUE(a.forward);
  EXPECT_EQ(a.forward->tcpPort, 4100);
  EXPECT_EQ(a.forward->line, "GETTUNER\r\n");
  EXPECT_TRUE(a.delivery.chunks.empty());
}

TEST(ServerProfiles, ABadUnitProfileIsReported) {
  QString error;
  // An unknown unit profile name still parses here. The error only shows up when ServerCore builds
  // the units, which is why MakeServer checks loadErrors.
  const auto p = remotesim::ParseServerProfile("[concentrator 1]\r\nport_a=nosuchprofile\r\n", "t", &error);
  ASSERT_TRUE(p);
  remotesim::ServerCore core(*p);
  EXPECT_EQ(core.loadErrors().size(), 1);
}

}  // namespace
