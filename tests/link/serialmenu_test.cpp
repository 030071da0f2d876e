/*
 * Drives SelectSerialPort against a fake view that records every call, with a pseudo-terminal unit
 * answering VERSION on COM3 and only COM3 mapped. Each test starts from a state that looks
 * mid-operation (TCP link type, a channel command in progress, poll index 17), so the checks show
 * which fields a selection resets and which it leaves. The cases cover connecting, choosing the
 * open port again, a port that cannot open, choosing none, an index off the menu, and closing a
 * TCP link that is up.
 */
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>

#include "link/serialmenu.h"
#include "serialfixture.h"

namespace {

// Keeps each view call as data: panel text by key, counts for pointer resets and reply-timer
// stops, the last checked index, and the file-command setting.
class FakeSerialMenuView final : public SerialMenuView {
 public:
  void SetPanelText(const QString& key, const QString& text) override { panels[key] = text; }
  void SetDefaultMousePointer() override { ++defaultPointer; }
  void CheckSerialMenuItem(int index) override { checked = index; }
  void SetFileCommandsEnabled(bool enabled) override { fileCommands = enabled; }
  void DisableChannelButtons() override { channelButtonsDisabled = true; }
  void StopReplyTimer() override { ++replyTimerStops; }

  QMap<QString, QString> panels;
  int defaultPointer = 0;
  int checked = -1;
  // std::optional tells a call with false apart from no call at all.
  std::optional<bool> fileCommands;
  bool channelButtonsDisabled = false;
  int replyTimerStops = 0;
};

class SerialMenuTest : public SerialFixture {
 protected:
  void SetUp() override {
    // Only COM3 is mapped, so any other number, such as 6 below, names no existing port and cannot
    // be opened.
    unitOn(3).answerVersion();
    mapPorts({3});
    s_.LanguageCode = QStringLiteral("eng");
    s_.AppTitle = QStringLiteral("Tamsu Configurator");
    s_.InputType[1] = QStringLiteral("NONE");
    s_.LinkType = 1;
    s_.CommandState = cmd::Channel;
    s_.CommandPhase = kTrue;
    s_.PollIndex = 17;
  }
  // Both links are passed in because choosing a port also has to close the TCP link.
  void select(int i) { SelectSerialPort(s_, serial_, tcp_, view_, i); }

  AppState s_;
  SerialLink serial_;
  TcpLink tcp_;
  FakeSerialMenuView view_;
};

struct ConnectCase {
  const char* name;
  const char* language;
  const char* inputB;
  const char* message;
  // Expected reload flag for input B: false while its type is "NONE", true for a real input type
  // such as "SAT".
  Flag reloadB;
};
void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.name; }

class SerialMenuConnectTest : public SerialMenuTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(SerialMenuConnectTest, ChoosingAPortConnectsAndAsksForTheUnit) {
  const ConnectCase& c = GetParam();
  s_.LanguageCode = c.language;
  s_.InputType[1] = c.inputB;
  select(3);

  EXPECT_TRUE(serial_.isOpen());
  EXPECT_EQ(s_.SerialPort, 3);
  EXPECT_EQ(s_.LinkType, 0);
  EXPECT_EQ(s_.CommandState, kStateIdle);
  EXPECT_EQ(s_.CommandPhase, kFalse);
  EXPECT_EQ(s_.RequestVersion, kTrue);
  // Input A's reload is requested in both cases; B's follows c.reloadB.
  EXPECT_EQ(s_.RequestInputReload, (ChannelFlag{kTrue, c.reloadB}));
  EXPECT_EQ(s_.PollIndex, 0);
  EXPECT_EQ(view_.panels.value("Serial"), "COM3");
  EXPECT_EQ(view_.panels.value("Msg"), QString::fromUtf8(c.message));
  EXPECT_EQ(view_.checked, 3);
  EXPECT_EQ(view_.defaultPointer, 1);
  EXPECT_EQ(view_.fileCommands, true);
  EXPECT_FALSE(view_.channelButtonsDisabled);
}

// The lambda turns each case's name into the test name suffix, for example
// Cases/SerialMenuConnectTest.ChoosingAPortConnectsAndAsksForTheUnit/TwoInputsItalian.
INSTANTIATE_TEST_SUITE_P(Cases, SerialMenuConnectTest,
                         ::testing::Values(ConnectCase{"SingleInput", "eng", "NONE", "Connecting on COM3 ...", kFalse},
                                           ConnectCase{"TwoInputsItalian", "ita", "SAT", "Connessione su COM3 ...", kTrue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialMenuTest, ChoosingTheOpenPortAgainKeepsItButStartsOver) {
  select(3);
  // Counting starts after the first selection, so only what the second one emits is seen.
  SignalCount changed(&serial_, &Link::linkChanged);
  s_.CommandState = cmd::GetListChannel;
  s_.CommandPhase = kTrue;
  s_.RequestVersion = kFalse;
  s_.RequestInputReload = {};
  select(3);
  // No linkChanged means the port was not reopened, yet the engine state below is still reset as
  // for a fresh connection.
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(serial_.isOpen());
  EXPECT_EQ(s_.CommandState, kStateIdle);
  EXPECT_EQ(s_.CommandPhase, kFalse);
  EXPECT_EQ(s_.RequestVersion, kTrue);
  EXPECT_EQ(s_.RequestInputReload[0], kTrue);
}

TEST_F(SerialMenuTest, PortThatCannotBeOpenedParksTheEngine) {
  select(6);
  EXPECT_FALSE(serial_.isOpen());
  EXPECT_EQ(s_.SerialPort, 6);
  EXPECT_EQ(s_.CommandState, kStateParked);
  EXPECT_EQ(s_.RequestVersion, kFalse);
  // A port that fails to open requests neither the version nor any input reload.
  EXPECT_EQ(s_.RequestInputReload, ChannelFlag{});
  EXPECT_EQ(view_.panels.value("Serial"), "COM6");
  EXPECT_EQ(view_.panels.value("Msg"), "ERROR on COM6.");
  EXPECT_EQ(view_.checked, 6);
  EXPECT_EQ(view_.fileCommands, false);
  EXPECT_TRUE(view_.channelButtonsDisabled);
}

TEST_F(SerialMenuTest, NoneDropsTheSerialLink) {
  select(3);
  s_.CommandState = cmd::GetChannel;
  select(0);
  EXPECT_FALSE(serial_.isOpen());
  EXPECT_EQ(s_.SerialPort, 0);
  EXPECT_EQ(s_.CommandState, cmd::GetChannel);  // the link tick forgets the unit from now on
  EXPECT_EQ(view_.replyTimerStops, 1);
  EXPECT_EQ(view_.panels.value("Serial"), "NONE");
  EXPECT_EQ(view_.panels.value("Msg"), "Disconnected from Tamsu Configurator.");
  EXPECT_EQ(view_.checked, 0);
  EXPECT_EQ(view_.fileCommands, false);
  EXPECT_TRUE(view_.channelButtonsDisabled);
}

TEST_F(SerialMenuTest, IndexOutsideTheMenuChangesNothing) {
  // Both -1 and 17 lie outside the menu: the state keeps its SetUp values, checked stays at its
  // initial -1 and no panel is written.
  for (int i : {-1, 17}) {
    select(i);
    EXPECT_EQ(s_.LinkType, 1);
    EXPECT_EQ(s_.CommandState, cmd::Channel);
    EXPECT_EQ(view_.checked, -1);
    EXPECT_TRUE(view_.panels.isEmpty());
  }
}

TEST_F(SerialMenuTest, ChoosingAPortClosesTheTcpLink) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  // ConnectNetwork returns -1 once an attempt has started; the socket comes up later, hence the
  // wait.
  ASSERT_EQ(ConnectNetwork(tcp_, "127.0.0.1", server.serverPort()), -1);
  ASSERT_TRUE(WaitUntil([&] { return tcp_.isUp() && server.hasPendingConnections(); }));
  QTcpSocket* peer = server.nextPendingConnection();
  select(3);
  EXPECT_EQ(tcp_.state(), kSocketClosed);
  // The peer learns of the close asynchronously, so its state is polled rather than read once.
  EXPECT_TRUE(WaitUntil([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_TRUE(serial_.isOpen());
}

}  // namespace
