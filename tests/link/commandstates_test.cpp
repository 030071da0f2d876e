// The command states driven through the real engine on a virtual clock, with
// a recording host in place of the main window and the links.
#include <gtest/gtest.h>

#include "app/filehelpers.h"
#include "link/commands/commandstates.h"
#include "link/engine.h"
#include "support/enginefakes.h"
#include "support/engineharness.h"
#include "qtprinters.h"
#include "services/servicekeys.h"
#include "services/servicetreelists.h"
#include "services/servicetree.h"

namespace {
// These are the unit names handed to CommandStates; every VERSION reply below opens with the
// first.
const QStringList kIdentities = {"HALLOR TMX", "TAMSU TMX"};
const QByteArray kTwinVersion = "OK HALLOR TMX,5.00,7.20,5001,SAT,SAT,DVB-T,CAMTWIN,REMULTIPLEXER,PWD,ENABLE,1\r\n";
const QByteArray kSingleVersion = "OK HALLOR TMX,5.00,7.20,5001,SAT,NONE,DVB-T,FREE,REMULTIPLEXER\r\n";

// Lets the engine run one command at a time. The engine goes on to the next
// request as soon as a command has ended; these tests look at what the
// command itself left, so the link goes away when a command ends, which stops
// the engine there, and comes back when the test starts the next command.
class OneCommandAtATime final : public CommandSet {
 public:
  // Wraps the real command set. When any call ends a command (Done, or Abandon), it saves the
  // host's serial and socket flags and clears them, so the engine finds no link and stops. Resume
  // puts the flags back before the next command.
  OneCommandAtATime(CommandSet& inner, FakeEngineHost& host) : inner_(inner), host_(host) {}
  void Resume() {
    if (!stopped_) return;
    stopped_ = false;
    host_.serialOpen = serialOpen_;
    host_.socketConnected = socketConnected_;
  }

  Line BuildLine(int32_t state) override { return inner_.BuildLine(state); }
  Outcome HandleReply(int32_t state, const QString& reply, bool timedOut) override {
    return stopIfDone(inner_.HandleReply(state, reply, timedOut));
  }
  Outcome Continue(int32_t state) override { return stopIfDone(inner_.Continue(state)); }
  void Abandon(int32_t state, bool lineRefused) override {
    inner_.Abandon(state, lineRefused);
    stopIfDone(Outcome::Done);
  }
  bool WritesApplyResult(int32_t state) const override { return inner_.WritesApplyResult(state); }

 private:
  // Only the first Done while running saves the flags. A later one would save the cleared false
  // values, and Resume could then never bring the link back.
  Outcome stopIfDone(Outcome outcome) {
    if (outcome == Outcome::Done && !stopped_) {
      stopped_ = true;
      serialOpen_ = host_.serialOpen;
      socketConnected_ = host_.socketConnected;
      host_.serialOpen = false;
      host_.socketConnected = false;
    }
    return outcome;
  }
  CommandSet& inner_;
  FakeEngineHost& host_;
  bool stopped_ = false;
  bool serialOpen_ = false;
  bool socketConnected_ = false;
};

class States : public ::testing::Test {
 protected:
  // Sets up a single-input unit (second input NONE) with icon 5, which later checks read as
  // untouched. The engine is handed to the states here because it is built after them.
  void SetUp() override {
    s.LanguageCode = "eng";
    s.CommandState = kStateIdle;
    s.PollInterval = 5;
    s.ReplyTimeout = 2000;
    s.StatusIcon = 5;
    s.InputType = {"SAT", "NONE"};
    states.SetEngine(&engine);
  }
  void twoInputs() {
    s.HasTwinInput = kTrue;
    s.InputType = {"SAT", "SAT"};
  }
  // Starts `state` for `channel` from its request slot and answers it; an
  // empty reply means the reply time-out fires instead.
  QByteArray run(int slot, int channel, const QByteArray& reply) {
    oneCommand.Resume();
    s.PollIndex = static_cast<int16_t>(slot);
    s.CurrentInput = static_cast<int16_t>(channel);
    const size_t before = host.sent.size();
    engine.Tick();  // the idle poll takes the request and the line goes out
    // Takes the newest sent line minus its two-byte line end. It is empty when the tick sent
    // nothing, as for a refused password.
    const QByteArray line = host.sent.size() > before ? host.sent.back().chopped(2) : QByteArray();
    // A command refused before sending, or one not in its reply phase, gets neither reply nor
    // time-out.
    if (!cmd::IsCommand(s.CommandState) || s.CommandPhase != kTrue) return line;  // nothing awaits a reply
    if (reply.isEmpty()) {
      // The time-out only marks the reply; the command handles it at the following tick.
      engine.OnReplyTimeout();
      engine.Tick();  // the time-out's reply is taken at the next tick
    } else {
      engine.OnDataArrived(reply);  // a whole reply is handled as it comes
    }
    return line;
  }
  QString lastMessage() const { return host.messages.isEmpty() ? QString() : host.messages.last(); }

  // Members are built in declaration order, so each must come after those it takes by reference:
  // lists after trees and window, states after lists and clock, then oneCommand, then engine.
  AppState s;
  FakeEngineHost host;
  ServiceTrees trees;
  ServiceListWindow listWindow;
  ServiceTreeLists lists{s, trees, listWindow};
  enginetest::VirtualClock clock;
  CommandStates states{s, host, lists, kIdentities, clock};
  OneCommandAtATime oneCommand{states, host};
  CommandEngine engine{s, host, oneCommand, clock};
};

// A first VERSION from a two-input unit stores serial 5001 and keeps icon 5. It raises tuner,
// channel and NIT list requests and tree rebuilds on both channels, and refreshes once. The NIT
// request comes only because advanced mode is 1.
TEST_F(States, VersionOfANewTwoInputUnitAsksForBothChannelsLists) {
  s.AdvancedMode = 1;  // the NIT menu is offered
  s.RequestVersion = kTrue;
  EXPECT_EQ(run(1, 0, kTwinVersion), "VERSION");
  EXPECT_EQ(s.DeviceSerial, "5001");
  EXPECT_EQ(s.StatusIcon, 5);
  EXPECT_EQ(s.RequestListTuner, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.RequestListChannel, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.RequestGetNit, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.InputTreeRebuild, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(host.refreshes, 1);
  // The same unit again: only the icon.
  s.RequestListTuner = {};
  s.RequestVersion = kTrue;
  run(1, 0, kTwinVersion);
  EXPECT_EQ(s.RequestListTuner, (ChannelFlag{kFalse, kFalse}));
}

TEST_F(States, VersionFailuresForgetTheUnitAndAskAgain) {
  s.RequestVersion = kTrue;
  run(1, 0, kSingleVersion);
  ASSERT_EQ(s.DeviceSerial, "5001");
  s.RequestVersion = kTrue;
  // An ERROR reply forgets the unit: the serial empties, software reads 0.00 and VERSION is asked
  // again. Only channel 0 reloads on this single-input unit; the poll index returns to 0 and the
  // icon to 1.
  run(1, 0, "ERROR\r\n");
  EXPECT_TRUE(s.DeviceSerial.isEmpty());
  EXPECT_EQ(s.SoftwareVersion, "0.00");
  EXPECT_EQ(s.RequestVersion, kTrue);
  EXPECT_EQ(s.RequestInputReload, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.PollIndex, 0);
  EXPECT_EQ(s.StatusIcon, 1);
  EXPECT_EQ(lastMessage(), "ERROR send Version Request !!!");
  EXPECT_GE(host.displayClears, 1);
  s.RequestVersion = kTrue;
  // Trailing fields that end in 2, where the twin reply has 1, make the host's unsupported-unit
  // exit run once.
  run(1, 0, "OK HALLOR TMX,5.00,7.20,5001,SAT,NONE,DVB-T,FREE,REMULTIPLEXER,PWD,ENABLE,2\r\n");
  EXPECT_EQ(host.unsupportedExits, 1);
}

TEST_F(States, LcnRequestsMadeForAnotherUnitAreDropped) {
  s.RequestServiceAddLcnTable = {kTrue, kFalse};
  s.RequestServiceResetLcn = {kFalse, kTrue};
  s.LcnTableSerial = "4000";
  s.RequestVersion = kTrue;
  // LCN requests tagged with serial 4000 are dropped when the unit identifies as 5001.
  run(1, 0, kSingleVersion);
  EXPECT_EQ(s.RequestServiceAddLcnTable, (ChannelFlag{kFalse, kFalse}));
  EXPECT_EQ(s.RequestServiceResetLcn, (ChannelFlag{kFalse, kFalse}));
  // Made for this very unit, they survive its re-identification.
  s.DeviceSerial.clear();
  s.RequestServiceAddLcnTable = {kTrue, kFalse};
  s.LcnTableSerial = "5001";
  s.RequestVersion = kTrue;
  run(1, 0, kSingleVersion);
  EXPECT_EQ(s.RequestServiceAddLcnTable, (ChannelFlag{kTrue, kFalse}));
}

TEST_F(States, ServiceCommandsJudgeErrorLinesAndTimeouts) {
  struct Case {
    const char* reply;  // "" = time-out
    const char* message;
    int32_t result;
  };
  // Only an ERROR line judges the reply: 62 means already there (3), 64 waiting (2), and any other
  // code or none means unknown (2). ERROR inside an OK field is data; an ERROR line after OK
  // fails, and so does a time-out.
  const Case cases[] = {
      {"OK\r\n", "Service Add on output channel.", 1},
      {"OK 1,ERROR TV\r\n", "Service Add on output channel.", 1},  // the name is data
      {"ERROR 62\r\n", "Service already on channel output.", 3},
      {"ERROR 64\r\n", "Waiting add Service on channel output.", 2},
      {"ERROR 5\r\n", "ERROR !!! Unknow command.", 2},
      {"ERROR\r\n", "ERROR !!! Unknow command.", 2},
      {"OK\r\nERROR 61\r\n", "Impossible Add Service on channel output.", 2},
      {"", "Impossible Add Service on channel output.", 2},  // no reply is no success
  };
  for (const Case& c : cases) {
    s.AddSid[0] = "1234";
    s.AddHasLcn[0] = kTrue;
    s.AddLcn[0] = 7;
    s.RequestServiceAdd[0] = kTrue;
    s.ServiceAddResult = 0;
    // The line is built from AddSid and AddLcn. Every outcome clears the pending add and asks for
    // the channel list again.
    EXPECT_EQ(run(8, 0, c.reply), "SERVICEADD 1234, 7");
    EXPECT_EQ(lastMessage(), c.message) << c.reply;
    EXPECT_EQ(s.ServiceAddResult, c.result) << c.reply;
    EXPECT_TRUE(s.AddSid[0].isEmpty());
    EXPECT_EQ(s.AddHasLcn[0], kFalse);
    EXPECT_EQ(s.RequestListChannel[0], kTrue);
    // Cleared so that the next row's list request is its own.
    s.RequestListChannel = {};
    s.RequestListTuner = {};
  }
}

TEST_F(States, ServiceResetAndRemoveCodes) {
  s.RequestServiceReset[0] = kTrue;
  // ERROR 64 on a reset gives 4, not the add's 2; a time-out gives 2.
  run(10, 0, "ERROR 64\r\n");
  EXPECT_EQ(s.ApplyResult, 4);
  EXPECT_EQ(lastMessage(), "Waiting remove all Service on channel output.");
  s.RequestServiceReset[0] = kTrue;
  run(10, 0, "");
  EXPECT_EQ(s.ApplyResult, 2);
  s.Selection[0].OutputKey = "S01234";
  s.RequestServiceRemove[0] = kTrue;
  // The key S01234 goes out as 1234; here ERROR 62 means there is nothing to remove.
  EXPECT_EQ(run(9, 0, "ERROR 62\r\n"), "SERVICEREMOVE 1234");
  EXPECT_EQ(lastMessage(), "No Service on output channel.");
}

TEST_F(States, TuneAndChannelWithoutAReplyFail) {
  s.Input[0].ReqSatFrequency = 11747;
  s.Input[0].ReqSatOscillator = 1;
  s.RequestSetTuner[0] = kTrue;
  // A root node, so the test can see the failure empty the tree.
  trees.TreeViewInput[0].Add(QString(), kRootKey, "Root", 8);
  // A tune with no reply fails (2), sets icon 1, empties the input tree and still asks for the
  // tuner's state.
  EXPECT_EQ(run(3, 0, ""), "TUNER 1147000, 0, 999, 0, 0, 1");
  EXPECT_EQ(s.ApplyResult, 2);
  EXPECT_EQ(s.StatusIcon, 1);
  EXPECT_TRUE(trees.TreeViewInput[0].IsEmpty());
  EXPECT_EQ(s.RequestGetTuner[0], kTrue);  // read back all the same
  s.RequestSetChannel = kTrue;
  // A channel write with no reply fails the same way.
  run(5, 0, "");
  EXPECT_EQ(s.ApplyResult, 2);
}

TEST_F(States, TuneAndChannelJudgeTheReplyByItsErrorLine) {
  struct Case {
    int slot;
    const char* reply;
    int32_t result;
    const char* message;
    int32_t icon;
  };
  // Tuner and channel writes fail on any ERROR line, whether bare, coded or after OK; they then
  // show icon 1 and hold the failure. Letters inside an OK field are data.
  const Case cases[] = {
      {3, "OK\r\n", 1, "Tuner write OK.", 5},
      {3, "ERROR\r\n", 2, "Timeout send Tuner info Request !!!", 1},
      {3, "ERROR 17\r\n", 2, "Timeout send Tuner info Request !!!", 1},
      {3, "OK\r\nERROR 5\r\n", 2, "Timeout send Tuner info Request !!!", 1},
      {3, "OK ERROR TV\r\n", 1, "Tuner write OK.", 5},  // the letters inside a field are data
      {5, "OK\r\n", 1, "Channel write OK.", 5},
      {5, "ERROR\r\n", 2, "Timeout send Channel info Request !!!", 1},
      {5, "ERROR 99\r\n", 2, "Timeout send Channel info Request !!!", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    s.RequestGetTuner = {};
    s.RequestGetChannel = kFalse;
    s.ApplyResult = 0;
    // Each row is a command the user starts anew, which ends the hold of a
    // failure before it.
    s.StatusFailureHeld = kFalse;
    if (c.slot == 3) s.RequestSetTuner[0] = kTrue;
    else s.RequestSetChannel = kTrue;
    run(c.slot, 0, c.reply);
    EXPECT_EQ(s.ApplyResult, c.result);
    EXPECT_EQ(lastMessage(), c.message);
    EXPECT_EQ(s.StatusIcon, c.icon);
    // The hold is set exactly when the icon turns to 1.
    EXPECT_EQ(s.StatusFailureHeld, c.icon == 1 ? kTrue : kFalse);
    // Refused or not, the unit's real state is read back.
    if (c.slot == 3) EXPECT_EQ(s.RequestGetTuner[0], kTrue);
    else EXPECT_EQ(s.RequestGetChannel, kTrue);
  }
}

TEST_F(States, StatusFailureIsALostUnit) {
  twoInputs();
  s.SerialPort = 4;
  s.DeviceSerial = "5001";
  // The first tick has nothing to send and moves toward the status poll. After a full pass of
  // kSlotCount × PollInterval, the next two ticks send STATUS, and the time-out plus one tick ends
  // it.
  engine.Tick();  // nothing pending: walk to the status poll
  s.PollIndex = 37;
  clock.now += CommandEngine::kSlotCount * s.PollInterval;  // its time has come
  engine.Tick();
  engine.Tick();
  engine.OnReplyTimeout();
  engine.Tick();
  // Port 4 reopens twice. The unit is forgotten, both inputs reload, and ten button states are
  // set, with channel 1's tune-in off.
  EXPECT_EQ(host.reopened, (std::vector<int16_t>{4, 4}));  // the time-out's and the failure's
  EXPECT_TRUE(s.DeviceSerial.isEmpty());
  EXPECT_EQ(s.RequestInputReload, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.StatusIcon, 1);
  EXPECT_EQ(lastMessage(), "ERROR send Status Request !!!");
  const std::pair<int, int> tuneInB{static_cast<int>(ChannelButton::TuneIn), 1};
  EXPECT_FALSE(host.buttons[tuneInB]);
  EXPECT_EQ(host.buttons.size(), 10u);
}

TEST_F(States, OkTestRefusesErrorLinesAndTimeouts) {
  s.RequestSetMode = kTrue;
  // An ERROR line after OK refuses the set and asks for VERSION again with icon 1; a plain OK asks
  // to read the mode back instead.
  run(18, 0, "OK\r\nERROR 3\r\n");
  EXPECT_EQ(s.RequestVersion, kTrue);
  EXPECT_EQ(s.StatusIcon, 1);
  s.RequestVersion = kFalse;
  s.RequestSetMode = kTrue;
  run(18, 0, "OK\r\n");
  EXPECT_EQ(s.RequestGetMode, kTrue);
  EXPECT_EQ(s.RequestVersion, kFalse);
}

TEST_F(States, AudioRetriesOnWaitStopAfterFiveTries) {
  twoInputs();
  s.CamType = "CAMTWIN";
  s.AudioService = "4321";
  s.AudioMask = 3;
  s.RequestServiceAddAudio[1] = kTrue;
  int sent = 0;
  // The cap of 10 makes a retry that never stops fail the count rather than hang. Each ERROR 64
  // resends the same line until kMaxRepeats, which ends with result 2 and the service cleared.
  for (int k = 0; k < 10 && s.RequestServiceAddAudio[1] == kTrue; ++k) {
    EXPECT_EQ(run(21, 1, "ERROR 64\r\n"), "SERVICEADDAUDIO 1, 4321, 3");
    ++sent;
  }
  EXPECT_EQ(sent, CommandStates::kMaxRepeats);
  EXPECT_EQ(s.AudioAddResult, 2);
  EXPECT_TRUE(s.AudioService.isEmpty());
  s.AudioService = "4321";
  s.RequestServiceAddAudio[1] = kTrue;
  run(21, 1, "");  // no reply is a refusal, not an acceptance
  EXPECT_EQ(s.AudioAddResult, 2);
  EXPECT_EQ(s.RequestListChannelAudio[1], kFalse);
}

TEST_F(States, OneInputUnitStuckOnTheTwinMatrixStopsBeingCorrected) {
  s.SoftwareVersion = "7.20";
  int setModes = 0;
  // Each round reads the mode. While the reply makes the states ask for a set, the test sends it
  // and counts, until kMaxRepeats sets end the correction with an error message.
  for (int k = 0; k < 20; ++k) {
    s.RequestGetMode = kTrue;
    run(19, 0, "OK 1,0,0,0\r\n");
    if (s.RequestSetMode != kTrue) break;
    ++setModes;
    run(18, 0, "OK\r\n");
  }
  EXPECT_EQ(setModes, CommandStates::kMaxRepeats);
  EXPECT_EQ(s.RequestSetMode, kFalse);
  EXPECT_EQ(lastMessage(), "ERROR send Mode status Request !!!");
}

TEST_F(States, FreeChannelHoldsASecondOnItsOwnClock) {
  s.FreeChannelCount = {2, 3};
  s.RequestSetFreeChannel = kTrue;
  // After OK the set stays in its state until 1000 ms pass on the virtual clock. At 999 it holds;
  // at 1000 it goes idle and asks for the free-channel counts, with the icon still 5.
  EXPECT_EQ(run(40, 0, "OK\r\n"), "SETFREECHANNEL 2, 3");
  EXPECT_EQ(s.CommandState, cmd::SetFreeChannel);
  EXPECT_EQ(s.RequestGetFreeChannel, kFalse);
  clock.now += 999;
  engine.Tick();
  EXPECT_EQ(s.CommandState, cmd::SetFreeChannel);
  clock.now += 1;
  engine.Tick();
  EXPECT_EQ(s.CommandState, kStateIdle);
  EXPECT_EQ(s.RequestGetFreeChannel, kTrue);
  EXPECT_EQ(s.StatusIcon, 5);
}

TEST_F(States, SecretsLeaveMemoryWithTheirLine) {
  s.LoginPassword = "2468";
  s.RequestVerifyPassword = kTrue;
  // The password is cleared once sent, and the login counts as 1.
  EXPECT_EQ(run(23, 0, "OK\r\n"), "VERIFYPASSWORD 2468");
  EXPECT_TRUE(s.LoginPassword.isEmpty());
  EXPECT_EQ(s.LoginResult, 1);
  s.LoginPassword = "1,2";
  s.RequestVerifyPassword = kTrue;
  // A password containing a comma is refused before sending, gives 2 and is cleared as well.
  EXPECT_EQ(run(23, 0, ""), "");  // refused: nothing sent
  EXPECT_EQ(s.LoginResult, 2);
  EXPECT_TRUE(s.LoginPassword.isEmpty());
  s.PendingUser = "tech";
  s.PendingPassword = "pw";
  s.RequestRemoteLogin = kTrue;
  // The pending password is cleared with its line; the unanswered OK-test login gives 2.
  EXPECT_EQ(run(26, 0, ""), "#LOGIN CONFIGURATOR, tech, pw");
  EXPECT_TRUE(s.PendingPassword.isEmpty());
  EXPECT_EQ(s.RemoteResult, 2);  // an OK-test command that timed out
}

TEST_F(States, InputListPlaceholdersAndResults) {
  trees.TreeViewInput[0].Add(QString(), kRootKey, "Root", 8);
  // ERROR 12, twice, gives result 3 and download state 2, and the tree holds only the root plus a
  // single no-transponder placeholder.
  for (int k = 0; k < 2; ++k) {
    s.RequestListTuner[0] = kTrue;
    EXPECT_EQ(run(7, 0, "ERROR 12\r\n"), "GETLISTTUNER");
    EXPECT_EQ(s.ListTunerResult, 3);
    EXPECT_EQ(s.Input[0].SatDownloadState, 2);
  }
  const ServiceTree& tree = trees.TreeViewInput[0];
  ASSERT_EQ(tree.Count(), 2);
  ASSERT_NE(tree.NodeAt(2), nullptr);
  EXPECT_EQ(tree.NodeAt(2)->Key, kNoTransponderKey);
  EXPECT_EQ(tree.NodeAt(2)->Text, "No transponder found.");
  s.RequestListTuner[0] = kTrue;
  // A time-out gives 2, with its own message.
  run(7, 0, "");
  EXPECT_EQ(s.ListTunerResult, 2);
  EXPECT_EQ(lastMessage(), "ERROR send Tuner Service Request !!!");
}

TEST_F(States, RemoteParsedCommandsPassTheirCodes) {
  s.LinkType = 1;
  s.RemoteDeviceSelected = kFalse;
  host.serialOpen = false;
  host.socketConnected = true;
  s.RequestConcentratorList = kTrue;
  // On the socket link, OK 2,17,4 reads as a count of 2 with ids 17 and 4; a count of 3 with only
  // two ids fails (2).
  EXPECT_EQ(run(28, 0, "OK 2,17,4\r\n"), "#LISTDEVICE");
  EXPECT_EQ(s.RemoteResult, 1);
  ASSERT_EQ(s.ConcentratorList.size(), 2u);
  EXPECT_EQ(s.ConcentratorList[1].Id, 4);
  s.RequestConcentratorList = kTrue;
  run(28, 0, "OK 3,17,4\r\n");
  EXPECT_EQ(s.RemoteResult, 2);
  s.RequestServerVersion = kTrue;
  // A server-version time-out leaves the result at 0, unlike the OK-test commands.
  run(27, 0, "");
  EXPECT_EQ(s.RemoteResult, 0);
  s.RequestUsbDeviceList = kTrue;
  // OK 2,0,7 marks USB device 7 present as -1; device 3, which is not listed, stays 0.
  run(31, 0, "OK 2,0,7\r\n");
  EXPECT_EQ(s.UsbDevices[7].Present, -1);
  EXPECT_EQ(s.UsbDevices[3].Present, 0);
  s.RequestConcentratorVersion = kTrue;
  // Lower-case ok is accepted. With row 0 selected the line carries no id, and the result is 2.
  EXPECT_EQ(run(30, 0, "ok HALLOR TMX,17,2.1,Roof\r\n"), "*GETVERSION ");
  EXPECT_EQ(s.RemoteResult, 2);  // row 0 is not in the list
  s.SelectedConcentratorRow = 1;
  s.RequestConcentratorVersion = kTrue;
  // Row 1 picks the first entry. The padding around the name is accepted, and the entry's
  // description becomes Roof.
  run(30, 0, "ok  HALLOR TMX ,17,2.1,Roof\r\n");
  EXPECT_EQ(s.RemoteResult, 1);
  EXPECT_EQ(s.ConcentratorList[0].Description, "Roof");
}
}  // namespace
