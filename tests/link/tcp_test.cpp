/*
 * Tests TcpLink together with NetworkEvents and a fake status panel against real local QTcpServer
 * peers. NetworkEvents turns link signals into AppState's NetworkConnected flag and "Msg" panel
 * text, and connectTo waits for both that flag and the server-side socket before a test goes on.
 * Other tests cover error texts by number, the mapping of QAbstractSocket errors to Windows
 * Sockets numbers, attempts made when the socket module cannot be loaded, and the numbers given to
 * socket states.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QHostAddress>
#include <QStringList>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>

#include "link/networkevents.h"
#include "link/tcplink.h"
#include "linkwait.h"

namespace {

class FakePanels final : public StatusPanelView {
 public:
  // Only "Msg" text is kept, in order, so tests can check both the sequence and the count of
  // messages.
  void SetPanelText(const QString& key, const QString& text) override {
    if (key == u"Msg") messages << text;
  }
  QString last() const { return messages.isEmpty() ? QString() : messages.last(); }
  QStringList messages;
};

class TcpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.listen(QHostAddress::AnyIPv4));
    port_ = server_.serverPort();
    // The contact address is what the unknown-error text is expected to include.
    events_.setContactAddress(QStringLiteral("support@tamsu.example"));
  }
  // Connects and waits for the Connect event; the server's end of it.
  QTcpSocket* connectTo(const QString& host, QTcpServer& server) {
    EXPECT_EQ(ConnectNetwork(link_, host, server.serverPort()), -1);
    // Waiting on both conditions avoids racing either the Connect event or the server's accept.
    EXPECT_TRUE(WaitUntil([&] { return s_.NetworkConnected == kTrue && server.hasPendingConnections(); }));
    return server.nextPendingConnection();
  }
  QTcpSocket* connectTo(const QString& host) { return connectTo(host, server_); }
  static bool Gone(QTcpSocket* peer) {
    return WaitUntil([peer] { return peer->state() == QAbstractSocket::UnconnectedState; });
  }
  QString peerText(const char* lead, const char* host = "127.0.0.1") const {
    return QStringLiteral("%1 : %2:%3").arg(lead, host).arg(port_);
  }

  AppState s_;
  TcpLink link_;
  FakePanels view_;
  NetworkEvents events_{s_, link_, view_};
  QTcpServer server_;
  int32_t port_ = 0;
  // Declared after link_, so both counters are built after the link they connect to and destroyed
  // before it.
  SignalCount peerClosed_{&link_, &TcpLink::peerClosed};
  SignalCount failed_{&link_, &TcpLink::failed};
};

TEST_F(TcpTest, ConnectEventSetsTheFlagOnceTheSocketIsUp) {
  ASSERT_EQ(ConnectNetwork(link_, "127.0.0.1", port_), -1);
  // ConnectNetwork only starts the attempt; the flag is set later by the Connect event.
  EXPECT_EQ(s_.NetworkConnected, kFalse);  // started, not yet up
  EXPECT_NE(link_.state(), kSocketConnected);
  ASSERT_TRUE(WaitUntil([&] { return s_.NetworkConnected == kTrue; }));
  EXPECT_EQ(link_.state(), kSocketConnected);
  EXPECT_EQ(view_.messages, QStringList{peerText("Succeeded connection to")});
}

TEST_F(TcpTest, DataGoesBothWays) {
  QTcpSocket* peer = connectTo("127.0.0.1");
  QByteArray got;
  // link_ is the connection context, so the lambda is dropped with the link.
  QObject::connect(&link_, &Link::dataArrived, &link_, [&] { got += link_.readAll(); });
  peer->write("OK 1\r\n");
  ASSERT_TRUE(WaitUntil([&] { return got == "OK 1\r\n"; }));
  ASSERT_TRUE(link_.write("VERSION\r\n"));
  // 9 is the byte length of "VERSION\r\n".
  ASSERT_TRUE(WaitUntil([&] { return peer->bytesAvailable() == 9; }));
  EXPECT_EQ(peer->readAll(), "VERSION\r\n");
  CloseNetwork(link_);
  // After CloseNetwork the link refuses to write.
  EXPECT_FALSE(link_.write("VERSION\r\n"));
}

TEST_F(TcpTest, SamePeerWhileConnectedLeavesTheConnectionAlone) {
  QTcpSocket* peer = connectTo("127.0.0.1");
  SignalCount changed(&link_, &Link::linkChanged);
  // The same host and port while connected returns -1 without reconnecting, emitting linkChanged
  // or adding a message.
  EXPECT_EQ(ConnectNetwork(link_, "127.0.0.1", port_), -1);
  // The same connection still carries data, and no second one was made.
  QByteArray got;
  QObject::connect(&link_, &Link::dataArrived, &link_, [&] { got += link_.readAll(); });
  peer->write("OK\r\n");
  ASSERT_TRUE(WaitUntil([&] { return got == "OK\r\n"; }));
  EXPECT_FALSE(server_.hasPendingConnections());
  EXPECT_EQ(peer->state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(view_.messages.size(), 1);
}

TEST_F(TcpTest, AnotherPeerClosesTheConnectionFirstWithoutAnEvent) {
  QTcpServer second;
  ASSERT_TRUE(second.listen(QHostAddress::AnyIPv4));
  QTcpSocket* first = connectTo("127.0.0.1");
  // The first round keeps the server but changes the host address and the second changes the
  // server, so both count as another peer and each closes the previous connection.
  for (const auto& [host, server] : {std::pair<QString, QTcpServer*>{"127.0.0.2", &server_}, {"127.0.0.2", &second}}) {
    QTcpSocket* next = connectTo(host, *server);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Gone(first));
    EXPECT_EQ(link_.remoteHost(), host);
    EXPECT_EQ(link_.remotePort(), server->serverPort());
    first = next;
  }
  // No close or failure signal, because the link dropped the old connection itself; the three
  // messages are the three successful connections.
  EXPECT_EQ(peerClosed_.count(), 0);
  EXPECT_EQ(failed_.count(), 0);
  EXPECT_EQ(view_.messages.size(), 3);
  for (const QString& m : view_.messages) EXPECT_TRUE(m.startsWith("Succeeded connection to : ")) << m.toStdString();
}

TEST_F(TcpTest, AttemptUnderWayIsNotDisturbed) {
  ASSERT_EQ(ConnectNetwork(link_, "127.0.0.1", port_), -1);
  ASSERT_NE(link_.state(), kSocketClosed);
  ASSERT_NE(link_.state(), kSocketConnected);
  // A second request while an attempt is under way returns 0 and the first attempt goes on to
  // connect.
  EXPECT_EQ(ConnectNetwork(link_, "127.0.0.2", port_), 0);
  ASSERT_TRUE(WaitUntil([&] { return s_.NetworkConnected == kTrue; }));
  EXPECT_EQ(link_.remoteHost(), "127.0.0.1");
}

TEST_F(TcpTest, PeerCloseRaisesTheCloseEvent) {
  QTcpSocket* peer = connectTo("127.0.0.1");
  peer->disconnectFromHost();
  ASSERT_TRUE(WaitUntil([&] { return s_.NetworkConnected == kFalse; }));
  EXPECT_EQ(view_.last(), peerText("Disconnected from"));
  EXPECT_EQ(link_.state(), kSocketClosed);
  EXPECT_EQ(peerClosed_.count(), 1);
  EXPECT_EQ(failed_.count(), 0);
}

TEST_F(TcpTest, OwnCloseRaisesNoEventButClearsTheFlag) {
  QTcpSocket* peer = connectTo("127.0.0.1");
  EXPECT_EQ(CloseNetwork(link_), -1);
  EXPECT_EQ(link_.state(), kSocketClosed);
  EXPECT_EQ(s_.NetworkConnected, kFalse);
  EXPECT_TRUE(Gone(peer));
  // Gives any late signal time to arrive before the counts are checked.
  RunEventsFor(50);
  EXPECT_EQ(peerClosed_.count(), 0);
  EXPECT_EQ(failed_.count(), 0);
  EXPECT_EQ(view_.messages, QStringList{peerText("Succeeded connection to")});
  EXPECT_EQ(CloseNetwork(link_), -1);  // closing a closed socket is no failure
}

TEST_F(TcpTest, RefusedConnectionShowsTheRejectionText) {
  QTcpServer gone;
  ASSERT_TRUE(gone.listen(QHostAddress::AnyIPv4));
  // Closing the listener frees its port, so a connection to it is refused.
  const quint16 deadPort = gone.serverPort();
  gone.close();
  ASSERT_EQ(ConnectNetwork(link_, "127.0.0.1", deadPort), -1);
  // The refusal arrives as the failed signal and is shown as the text for 10061.
  ASSERT_TRUE(WaitUntil([&] { return failed_.count() == 1; }));
  EXPECT_EQ(view_.messages, QStringList{"ERROR: Connection is forcefully rejected."});
  EXPECT_EQ(s_.NetworkConnected, kFalse);
  EXPECT_EQ(link_.state(), kSocketClosed);
  // The socket is free for the next attempt.
  EXPECT_NE(connectTo("127.0.0.1"), nullptr);
}

TEST_F(TcpTest, PortOutsideTheRangeOrNoHostIsRefusedAndChangesNothing) {
  QTcpSocket* peer = connectTo("127.0.0.1");
  // Ports outside 1 to 65535 and an empty host return 0 and leave the existing connection as it
  // was.
  for (int32_t port : {0, -1, 65536, 70000}) EXPECT_EQ(ConnectNetwork(link_, "127.0.0.2", port), 0) << port;
  EXPECT_EQ(ConnectNetwork(link_, "", port_), 0);
  RunEventsFor(50);
  EXPECT_EQ(link_.state(), kSocketConnected);
  EXPECT_EQ(peer->state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(link_.remoteHost(), "127.0.0.1");
  // connectTo itself also rejects a port above 65535.
  EXPECT_FALSE(link_.connectTo("127.0.0.1", 70000));
}

TEST_F(TcpTest, ErrorEventClosesTheSocketAndShowsTheText) {
  QTcpSocket* peer = connectTo("127.0.0.1");
  // 12345 is not in the error table, so the unknown text with the contact address is shown.
  events_.Rete_Error(12345);
  EXPECT_EQ(s_.NetworkConnected, kFalse);
  EXPECT_EQ(link_.state(), kSocketClosed);
  EXPECT_TRUE(Gone(peer));
  EXPECT_TRUE(view_.last().startsWith("ERROR: UNKNOWN!"));
  EXPECT_TRUE(view_.last().contains("support@tamsu.example"));
  RunEventsFor(50);
  EXPECT_EQ(peerClosed_.count(), 0);  // the close that followed was our own
}

struct TextCase {
  int number;
  const char* text;  // nullptr: the unknown-error text
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.number; }

class NetworkErrorTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NetworkErrorTextTest, FixedEnglishText) {
  // Each listed number has a fixed text; a null text means the unknown-error text, which must
  // carry the contact given here.
  const QString text = NetworkErrorText(GetParam().number, QStringLiteral("help@example.org"));
  if (GetParam().text) {
    EXPECT_EQ(text, GetParam().text);
  } else {
    EXPECT_TRUE(text.startsWith("ERROR: UNKNOWN! ")) << text.toStdString();
    EXPECT_TRUE(text.contains("help@example.org"));
  }
}

// 10058 and 10060 share one text, and 10059, which lies between listed numbers, still gets the
// unknown text.
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkErrorTextTest,
    ::testing::Values(TextCase{7, "ERROR: Out of memory."},
                      TextCase{394, "ERROR: The property can't be read."},
                      TextCase{10037, "ERROR: The operation is completed. No blocking operation in progress"},
                      TextCase{10054, "ERROR: The connection is reset by remote side.!"},
                      TextCase{10058, "ERROR: Socket has been shut down."},
                      TextCase{10060, "ERROR: Socket has been shut down."},
                      TextCase{10061, "ERROR: Connection is forcefully rejected."},
                      TextCase{11001, "ERROR: Authoritative answer: Host not found."},
                      TextCase{11004, "ERROR: Valid name, no data record of requested type."},
                      TextCase{0, nullptr}, TextCase{-1, nullptr}, TextCase{10059, nullptr},
                      TextCase{40020, nullptr}));

TEST(NetworkErrorText, UnknownWithoutAContactStillSaysWhereTo) {
  // Without a contact argument the unknown text still points the user to technical support.
  const QString text = NetworkErrorText(1);
  EXPECT_TRUE(text.startsWith("ERROR: UNKNOWN! "));
  EXPECT_TRUE(text.contains("technical support"));
}

TEST(WinsockErrorNumber, SocketFailuresMapToTheirWindowsSocketsNumbers) {
  // Errors without a Windows Sockets counterpart, here the unknown and SSL handshake errors, map
  // to -1, which the last check shows yields the unknown text.
  const std::vector<std::pair<QAbstractSocket::SocketError, int>> table{
      {QAbstractSocket::ConnectionRefusedError, 10061},  {QAbstractSocket::RemoteHostClosedError, 10054},
      {QAbstractSocket::HostNotFoundError, 11001},       {QAbstractSocket::SocketTimeoutError, 10060},
      {QAbstractSocket::NetworkError, 10050},            {QAbstractSocket::AddressInUseError, 10048},
      {QAbstractSocket::SocketAddressNotAvailableError, 10049}, {QAbstractSocket::SocketResourceError, 10055},
      {QAbstractSocket::DatagramTooLargeError, 10040},   {QAbstractSocket::TemporaryError, 10035},
      {QAbstractSocket::UnknownSocketError, -1},         {QAbstractSocket::SslHandshakeFailedError, -1},
  };
  for (const auto& [error, number] : table) EXPECT_EQ(WinsockErrorNumber(error), number) << error;
  EXPECT_TRUE(NetworkErrorText(WinsockErrorNumber(QAbstractSocket::UnknownSocketError)).startsWith("ERROR: UNKNOWN!"));
}

// The socket comes from a module loaded with the first connection: without
// it each attempt fails as the network subsystem's failure, the status line
// says so and nothing reaches the peer; with the module in a later folder of
// the list the connection goes ahead.
TEST(TcpModule, WithoutTheModuleEachAttemptFailsAsTheNetworkSubsystem) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  AppState s;
  FakePanels view;
  // The link searches only the given folders for its socket module; this empty folder holds none.
  TcpLink link(nullptr, {empty.path()});
  NetworkEvents events(s, link, view);
  QList<int> failures;
  // Every failure number is recorded so each attempt's own failure can be checked.
  QObject::connect(&link, &TcpLink::failed, &link, [&](int number) { failures << number; });
  SignalCount connected(&link, &TcpLink::connected);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_EQ(ConnectNetwork(link, QStringLiteral("127.0.0.1"), server.serverPort()), -1);
    ASSERT_TRUE(WaitUntil([&] { return failures.size() == attempt; }));
    // 10050 is the number NetworkError maps to above, shown as the network-subsystem text.
    EXPECT_EQ(failures.last(), 10050);
    EXPECT_EQ(view.last(), "ERROR: Network subsystem failed.");
    EXPECT_EQ(link.state(), kSocketClosed);
    EXPECT_FALSE(link.write("VERSION\r\n"));
    EXPECT_TRUE(link.readAll().isEmpty());
  }
  EXPECT_EQ(s.NetworkConnected, kFalse);
  EXPECT_EQ(connected.count(), 0);
  // Neither attempt reached the server.
  EXPECT_FALSE(server.waitForNewConnection(100));

  // The empty folder is searched first; the module comes from a later folder in TcpModuleFolders.
  TcpLink found(nullptr, QStringList{empty.path()} + TcpModuleFolders());
  EXPECT_EQ(ConnectNetwork(found, QStringLiteral("127.0.0.1"), server.serverPort()), -1);
  EXPECT_TRUE(WaitUntil([&] { return found.isUp(); }));
}

TEST(SocketStateNumber, ClosedAndConnectedAreZeroAndSeven) {
  // The states are numbered 0, 4, 6, 7 and 8.
  EXPECT_EQ(SocketStateNumber(QAbstractSocket::UnconnectedState), 0);
  EXPECT_EQ(SocketStateNumber(QAbstractSocket::HostLookupState), 4);
  EXPECT_EQ(SocketStateNumber(QAbstractSocket::ConnectingState), 6);
  EXPECT_EQ(SocketStateNumber(QAbstractSocket::ConnectedState), 7);
  EXPECT_EQ(SocketStateNumber(QAbstractSocket::ClosingState), 8);
}

}  // namespace
