#include <gtest/gtest.h>

#include "state/appstate.h"
#include "link/engine.h"
#include "support/enginefakes.h"
#include "support/engineharness.h"
#include "qtprinters.h"

namespace {
// The line the recording command set sends for a state.
QByteArray Line(int32_t state) { return "CMD" + QByteArray::number(state); }

class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    s.CommandState = kStateIdle;
    s.PollInterval = 5;
    s.ReplyTimeout = 2000;
    s.StatusIcon = 5;
    s.InputType = {"SAT", "NONE"};
  }
  void twoInputs() {
    s.HasTwinInput = kTrue;
    s.InputType = {"SAT", "SAT"};
  }
  // One TimerSerial tick, a poll interval after the one before.
  void tick() {
    clock.now += static_cast<uint32_t>(s.PollInterval);
    engine.Tick();
  }
  // Lets the time of a pass of one slot per tick go by: the status slot's
  // pace.
  void passTime() { clock.now += static_cast<uint32_t>(CommandEngine::kSlotCount * s.PollInterval); }
  bool awaitingReply() const { return cmd::IsCommand(s.CommandState) && s.CommandPhase == kTrue; }
  // Answers the command whose line is out with `reply`, ticking first until
  // one is (or giving up). Returns its line without CR LF.
  QByteArray serveNext(const QByteArray& reply = "OK 0\r\n", int maxTicks = 200) {
    for (int i = 0; i < maxTicks && !awaitingReply(); ++i) tick();
    if (!awaitingReply()) return {};
    const QByteArray line = host.sent.back().chopped(2);
    engine.OnDataArrived(reply);
    return line;
  }
  // The lines of the next n commands.
  QList<QByteArray> serve(int n) {
    QList<QByteArray> lines;
    for (int i = 0; i < n; ++i) lines << serveNext();
    return lines;
  }

  AppState s;
  FakeEngineHost host;
  RecordingCommands commands;
  enginetest::VirtualClock clock;
  CommandEngine engine{s, host, commands, clock};
};

TEST_F(Engine, ParkedStepChangesNothingButThePicture) {
  s.CommandState = kStateParked;
  s.RequestVersion = kTrue;
  s.StatusIcon = 4;
  for (int i = 0; i < 50; ++i) engine.Tick();
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(s.RequestVersion, kTrue);
  EXPECT_EQ(s.PollIndex, 0);
  EXPECT_EQ(host.picture_, 4);
}

TEST_F(Engine, APickedCommandGoesOutAtOnceAndChannelBWaitsForTheNextVisit) {
  twoInputs();
  // A remote link with no unit selected: no status poll gets in the way.
  s.LinkType = 1;
  host.serialOpen = false;
  host.socketConnected = true;
  s.RequestGetTuner = {kTrue, kTrue};
  s.RequestSetChannel = kTrue;
  s.PollIndex = 2;
  tick();  // slot 2 takes channel A, and its line goes out in the same tick
  EXPECT_EQ(s.CommandState, cmd::GetTuner);
  EXPECT_EQ(s.CurrentInput, 0);
  EXPECT_EQ(s.RequestGetTuner, (ChannelFlag{kFalse, kTrue}));
  EXPECT_TRUE(host.hourglass);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent.back(), Line(cmd::GetTuner) + "\r\n");
  EXPECT_EQ(s.StatusIcon, 3);
  EXPECT_TRUE(host.timerRunning);
  EXPECT_EQ(host.timerInterval, 2000);
  tick();
  EXPECT_EQ(s.StatusIcon, 4);
  // The reply is handled as it comes, not at the next tick, and the walk
  // goes on: slot 5's CHANNEL before B, whose turn is the next visit of slot 2.
  engine.OnDataArrived("OK 1\r\n");
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_EQ(commands.handled[0].reply, "OK 1\r\n");
  EXPECT_FALSE(commands.handled[0].timedOut);
  EXPECT_EQ(s.CommandState, cmd::Channel);
  EXPECT_EQ(host.sent.back(), Line(cmd::Channel) + "\r\n");
  EXPECT_EQ(host.picture_, 3);  // shown at once, not at the next tick
  engine.OnDataArrived("OK\r\n");
  EXPECT_EQ(s.CommandState, kStateIdle);
  EXPECT_TRUE(s.LastReply.isEmpty());
  EXPECT_FALSE(host.timerRunning);
  // The next pass begins only when a pass's worth of ticks has gone by.
  const uint32_t passedAt = clock.now;
  while (s.CommandState == kStateIdle && clock.now - passedAt < 1000) tick();
  EXPECT_EQ(s.CommandState, cmd::GetTuner);
  EXPECT_EQ(s.CurrentInput, 1);
  EXPECT_GE(clock.now, static_cast<uint32_t>(CommandEngine::kSlotCount * s.PollInterval));
}

struct BRuleCase {
  const char* name;
  ChannelFlag RequestFlags::*flag;
  int slot;
  const char* secondInput;
  const char* camType;
  bool served;
};
void PrintTo(const BRuleCase& c, std::ostream* os) { *os << c.name; }

class EngineBRule : public Engine, public ::testing::WithParamInterface<BRuleCase> {};

TEST_P(EngineBRule, ChannelBIsServedOnlyWhenItsRuleHolds) {
  const BRuleCase& c = GetParam();
  s.InputType = {"SAT", c.secondInput};
  s.CamType = c.camType;
  (s.*(c.flag))[1] = kTrue;
  s.PollIndex = static_cast<int16_t>(c.slot);
  engine.Tick();
  EXPECT_EQ((s.*(c.flag))[1], kFalse);
  EXPECT_EQ(s.CommandState != kStateIdle, c.served);
  if (c.served) {
    EXPECT_EQ(s.CurrentInput, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineBRule,
    ::testing::Values(BRuleCase{"SetTunerOneInput", &RequestFlags::RequestSetTuner, 3, "NONE", "", false},
                      BRuleCase{"SetTunerTwoInputs", &RequestFlags::RequestSetTuner, 3, "SAT", "", true},
                      BRuleCase{"CamInfoSingleSlot", &RequestFlags::RequestCamModuleInfo, 12, "SAT", "CAM", false},
                      BRuleCase{"CamInfoTwinSlots", &RequestFlags::RequestCamModuleInfo, 12, "NONE", "CAMTWIN", true},
                      BRuleCase{"LcnAlwaysServed", &RequestFlags::RequestServiceAddLcnTable, 38, "NONE", "", true},
                      BRuleCase{"LcnResetAlwaysServed", &RequestFlags::RequestServiceResetLcn, 39, "NONE", "", true}));

TEST_F(Engine, DroppedBRequestStillShowsTheHourglass) {
  s.RequestSetTuner[1] = kTrue;
  s.PollIndex = 3;
  engine.Tick();
  EXPECT_TRUE(host.hourglass);
  EXPECT_EQ(s.CommandState, kStateIdle);
  engine.Tick();
  EXPECT_FALSE(host.hourglass);
}

TEST_F(Engine, InputReloadRunsTheReadsInSlotOrder) {
  s.CamType = "CAM";
  s.AdvancedMode = 1;  // the NIT menu is offered
  s.RequestInputReload[0] = kTrue;
  s.PollIndex = 11;
  tick();
  // The reload itself starts nothing: the walk goes on, and the first of the
  // reads it raised, slot 14's, is out before the others are taken.
  EXPECT_EQ(s.CommandState, cmd::GetNit);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(s.RequestGetCamWorkingMode, (ChannelFlag{kTrue, kFalse}));
  const QList<QByteArray> lines = serve(10);
  // The status poll of the pass asked for the CAM's module information.
  EXPECT_EQ(lines, (QList<QByteArray>{Line(cmd::GetNit), Line(cmd::GetCamWorkingMode), Line(cmd::GetMode),
                                      Line(cmd::Status), Line(cmd::Version), Line(cmd::GetTuner),
                                      Line(cmd::GetChannel), Line(cmd::GetListChannel), Line(cmd::GetListTuner),
                                      Line(cmd::CamModuleInfo)}));
}

TEST_F(Engine, ReloadOfChannelBOnAOneInputUnitOnlyAsksForTheMode) {
  s.RequestInputReload[1] = kTrue;
  s.PollIndex = 11;
  tick();
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent.back(), Line(cmd::GetMode) + "\r\n");
  EXPECT_EQ(s.RequestVersion, kFalse);
  EXPECT_EQ(s.RequestGetTuner, (ChannelFlag{kFalse, kFalse}));
  EXPECT_EQ(s.RequestListTuner, (ChannelFlag{kFalse, kFalse}));
}

TEST_F(Engine, NitIsReadFromSoftware72WithoutTheMenu) {
  // The first read after the reload is slot 14's NIT when it is due, else
  // slot 19's mode.
  s.SoftwareVersion = "7.20";
  s.RequestInputReload[0] = kTrue;
  s.PollIndex = 11;
  tick();
  EXPECT_EQ(host.sent.back(), Line(cmd::GetNit) + "\r\n");
  EXPECT_EQ(serve(2), (QList<QByteArray>{Line(cmd::GetNit), Line(cmd::GetMode)}));
  s.SoftwareVersion = "7.19";
  s.RequestInputReload[0] = kTrue;
  s.PollIndex = 11;
  tick();
  EXPECT_EQ(s.RequestGetNit[0], kFalse);
  EXPECT_EQ(host.sent.back(), Line(cmd::GetMode) + "\r\n");
}

TEST_F(Engine, StatusPollAlternatesBAOnTwoInputUnits) {
  twoInputs();
  std::vector<int16_t> channels;
  for (int i = 0; i < 3; ++i) {
    serveNext();
    ASSERT_EQ(commands.handled.back().state, cmd::Status);
    channels.push_back(s.CurrentInput);
  }
  EXPECT_EQ(channels, (std::vector<int16_t>{1, 0, 1}));
}

TEST_F(Engine, StatusPollNeedsAReachableUnit) {
  s.StatusIcon = 1;  // serial link, last command failed
  for (int i = 0; i < 84; ++i) engine.Tick();
  EXPECT_TRUE(host.sent.empty());
  s.LinkType = 1;
  s.RemoteDeviceSelected = kTrue;
  host.serialOpen = false;
  host.socketConnected = true;
  EXPECT_EQ(serveNext(), Line(cmd::Status));
  EXPECT_EQ(host.lastLinkType, 1);
}

TEST_F(Engine, StatusPollAsksForModuleInformationByCamType) {
  s.CamType = "CAMTWIN";
  s.CiSlot[0].ModuleKind = 1;
  s.CiSlot[0].ModuleState = 2;
  s.PollIndex = 37;
  passTime();
  tick();
  EXPECT_EQ(s.CommandState, cmd::Status);
  EXPECT_EQ(s.RequestCamModuleInfo[0], kTrue);
  EXPECT_EQ(s.RequestCamModuleSupport[0], kTrue);
  s.CommandState = kStateIdle;
  s.CommandPhase = kFalse;
  s.CamType = "FREE";
  s.PollIndex = 37;
  passTime();
  tick();
  EXPECT_EQ(s.RequestCamModuleInfo[0], kFalse);
  EXPECT_EQ(s.RequestCamModuleSupport[0], kFalse);
}

TEST_F(Engine, TimeoutReopensThePortAndHandsOverTimeout) {
  s.SerialPort = 5;
  s.RequestSetTuner[0] = kTrue;
  s.PollIndex = 3;
  engine.Tick();
  engine.Tick();  // sent
  engine.OnDataArrived("OK par");  // a partial reply
  engine.OnReplyTimeout();
  EXPECT_EQ(host.reopened, std::vector<int16_t>{5});
  EXPECT_EQ(s.ApplyResult, 3);
  EXPECT_TRUE(engine.Framer().Pending().isEmpty());
  engine.Tick();
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_EQ(commands.handled[0].reply, "TIMEOUT\r\n");
  EXPECT_TRUE(commands.handled[0].timedOut);
  EXPECT_EQ(s.CommandState, kStateIdle);
}

TEST_F(Engine, TimeoutOfAStatusPollLeavesApplyResultAlone) {
  s.ApplyResult = 0;
  s.PollIndex = 37;
  passTime();
  engine.Tick();
  engine.Tick();
  engine.OnReplyTimeout();
  EXPECT_EQ(s.ApplyResult, 0);
  s.LinkType = 1;
  engine.OnReplyTimeout();
  EXPECT_EQ(host.reopened.size(), 1u);  // only the serial link is reopened
}

TEST_F(Engine, ALongReplyStillArrivingRestartsTheTimeout) {
  s.RequestListTuner[0] = kTrue;
  s.PollIndex = 7;
  engine.Tick();
  engine.Tick();  // GETLISTTUNER sent, time-out armed
  host.timerInterval = 0;
  host.timerRunning = false;
  engine.OnDataArrived("OK 500\r\n1,T,Alpha\r\n");
  EXPECT_TRUE(host.timerRunning);  // re-armed by the arrival
  EXPECT_EQ(host.timerInterval, 2000);
  host.timerRunning = false;
  engine.Tick();
  EXPECT_EQ(s.CommandState, cmd::GetListTuner);  // still collecting
  // Once the reply is complete nothing re-arms it.
  QByteArray rest;
  for (int k = 2; k <= 500; ++k) rest += QByteArray::number(k) + ",T,Svc\r\n";
  engine.OnDataArrived(rest);
  EXPECT_FALSE(host.timerRunning);
  engine.Tick();
  EXPECT_EQ(s.CommandState, kStateIdle);
  EXPECT_FALSE(commands.handled.back().timedOut);
}

TEST_F(Engine, AReplyThatKeepsComingEndsAtItsCeiling) {
  s.SerialPort = 3;
  s.RequestListTuner[0] = kTrue;
  s.PollIndex = 7;
  engine.Tick();
  engine.Tick();  // GETLISTTUNER sent at 0
  engine.OnDataArrived("OK 3\r\n");
  // The header announces 3 lines: the ceiling allows for 4 lines' wire time.
  const qint64 ceiling = CommandEngine::ReplyCeilingMs(s.ReplyTimeout, 4);
  EXPECT_EQ(engine.CurrentReplyCeilingMs(), ceiling);
  for (clock.now = 1; clock.now <= ceiling; ++clock.now) {
    engine.OnDataArrived("x");  // a line that never ends
    engine.Tick();
  }
  EXPECT_TRUE(commands.handled.empty());
  EXPECT_EQ(s.CommandState, cmd::GetListTuner);
  engine.Tick();
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_TRUE(commands.handled[0].timedOut);
  EXPECT_EQ(commands.handled[0].reply, "TIMEOUT\r\n");
  EXPECT_EQ(host.reopened, std::vector<int16_t>{3});
  // The walk went on to the status poll, long due by now.
  EXPECT_EQ(s.CommandState, cmd::Status);
}

TEST_F(Engine, APartialLineFromBeforeTheSendIsNoPartOfTheReply) {
  engine.OnDataArrived("OK 1,stale");  // no line end: kept by the framer
  s.PollIndex = 37;
  passTime();
  engine.Tick();
  engine.Tick();  // STATUS sent
  engine.OnDataArrived("OK 2,3\r\n");
  engine.Tick();
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_EQ(commands.handled[0].reply, "OK 2,3\r\n");
}

TEST_F(Engine, ARealReplyThatOvertakesTheTimeoutIsNotATimeout) {
  s.PollIndex = 37;
  passTime();
  engine.Tick();
  engine.Tick();
  engine.OnReplyTimeout();
  engine.OnDataArrived("OK 1,2\r\n");
  engine.Tick();
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_FALSE(commands.handled[0].timedOut);
  EXPECT_EQ(commands.handled[0].reply, "OK 1,2\r\n");
}

TEST_F(Engine, ReplyTextSayingTimeoutIsNoTimeout) {
  s.PollIndex = 37;
  passTime();
  engine.Tick();
  engine.Tick();
  engine.OnDataArrived("OK TIMEOUT\r\n");
  engine.Tick();
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_FALSE(commands.handled[0].timedOut);
}

TEST_F(Engine, OfflineTickForgetsTheUnitButKeepsLcnAndRemoteRequests) {
  host.serialOpen = false;
  s.SoftwareVersion = "7.20";
  s.DeviceSerial = "1234";
  s.RequestVersion = kTrue;
  s.RequestGetTuner = {kTrue, kTrue};
  s.RequestServiceAddLcnTable = {kFalse, kTrue};
  s.RequestServiceResetLcn = {kTrue, kFalse};
  s.RequestRemoteLogin = kTrue;
  s.RequestRemoteReboot = kTrue;
  s.RequestGetFreeChannel = kTrue;
  s.CommandState = cmd::Tuner;
  s.CommandPhase = kTrue;
  s.PollIndex = 17;
  engine.Tick();
  EXPECT_EQ(s.SoftwareVersion, "0.00");
  EXPECT_TRUE(s.DeviceSerial.isEmpty());
  EXPECT_EQ(host.displayClears, 1);
  EXPECT_EQ(s.RequestVersion, kFalse);
  EXPECT_EQ(s.RequestGetTuner, (ChannelFlag{kFalse, kFalse}));
  EXPECT_EQ(s.RequestGetFreeChannel, kFalse);
  EXPECT_EQ(s.RequestServiceAddLcnTable, (ChannelFlag{kFalse, kTrue}));
  EXPECT_EQ(s.RequestServiceResetLcn, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.RequestRemoteLogin, kTrue);
  EXPECT_EQ(s.RequestRemoteReboot, kTrue);
  EXPECT_EQ(s.StatusIcon, 1);
  EXPECT_EQ(host.picture_, 1);
  // The engine's own state is left for the command to resume.
  EXPECT_EQ(s.CommandState, cmd::Tuner);
  EXPECT_EQ(s.CommandPhase, kTrue);
  EXPECT_EQ(s.PollIndex, 17);
}

TEST_F(Engine, LinkDownWhileWaitingResumesWithTimeoutOnceBack) {
  s.SerialPort = 2;
  s.PollIndex = 37;
  passTime();
  engine.Tick();
  engine.Tick();  // STATUS sent
  host.serialOpen = false;
  engine.Tick();
  engine.OnReplyTimeout();
  engine.Tick();
  engine.OnReplyTimeout();
  EXPECT_EQ(host.reopened.size(), 2u);
  EXPECT_TRUE(commands.handled.empty());
  host.serialOpen = true;
  engine.Tick();
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_TRUE(commands.handled[0].timedOut);
}

TEST_F(Engine, ALinkThatRefusesWritesReplacesAHeldFailure) {
  s.StatusFailureHeld = kTrue;
  host.messages.append(QStringLiteral("Tune In !!!"));
  host.sendWorks = false;
  s.RequestSetTuner[0] = kTrue;
  s.PollIndex = 3;
  tick();
  EXPECT_EQ(host.messages.last(), "ERROR !!! Hardware disconnected.");
  EXPECT_EQ(s.StatusFailureHeld, kFalse);
}

TEST_F(Engine, SendFailureRunsTheErrorTailAndGivesTheCommandUp) {
  host.sendWorks = false;
  s.RequestSetTuner[0] = kTrue;
  s.PollIndex = 3;
  tick();  // taken and sent in one tick
  EXPECT_EQ(host.messages.last(), "ERROR !!! Hardware disconnected.");
  EXPECT_EQ(s.StatusIcon, 1);
  EXPECT_EQ(s.RequestInputReload, (ChannelFlag{kTrue, kTrue}));
  ASSERT_EQ(commands.abandoned.size(), 1u);
  EXPECT_EQ(commands.abandoned[0], (std::pair<int32_t, bool>{cmd::Tuner, false}));
  EXPECT_EQ(s.CommandState, kStateIdle);
  EXPECT_EQ(s.CommandPhase, kFalse);
  EXPECT_FALSE(host.timerRunning);
  // The engine serves the reload instead of retrying the same send forever.
  host.sendWorks = true;
  const size_t sentBefore = host.sent.size();
  for (int i = 0; i < 50; ++i) tick();
  EXPECT_GT(host.sent.size(), sentBefore);
  EXPECT_NE(host.sent.back(), Line(cmd::Tuner) + "\r\n");
}

TEST_F(Engine, ALineThatCannotBeBuiltIsAbandonedAsFailed) {
  commands.refuseState = cmd::ServiceAdd;
  s.RequestServiceAdd[0] = kTrue;
  s.PollIndex = 8;
  engine.Tick();
  engine.Tick();
  EXPECT_TRUE(host.sent.empty());
  ASSERT_EQ(commands.abandoned.size(), 1u);
  EXPECT_EQ(commands.abandoned[0], (std::pair<int32_t, bool>{cmd::ServiceAdd, true}));
  EXPECT_EQ(s.CommandState, kStateIdle);
  EXPECT_FALSE(host.timerRunning);
}

TEST_F(Engine, AHeldCommandKeepsTheEngineUntilItIsDone) {
  commands.holdTicks = 2;
  s.RequestSetFreeChannel = kTrue;
  s.PollIndex = 40;
  engine.Tick();
  engine.Tick();
  engine.OnDataArrived("OK\r\n");
  engine.Tick();
  EXPECT_EQ(s.CommandState, cmd::SetFreeChannel);
  EXPECT_FALSE(host.timerRunning);
  // Arrivals while it holds are not replies to anything.
  engine.OnDataArrived("OK stray\r\n");
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(commands.continued, (std::vector<int32_t>{cmd::SetFreeChannel, cmd::SetFreeChannel}));
  EXPECT_EQ(commands.handled.size(), 1u);
  EXPECT_EQ(s.CommandState, kStateIdle);
  EXPECT_EQ(s.StatusIcon, 4);
  // The stray line is not taken for the reply of the next command.
  s.RequestGetMode = kTrue;
  s.PollIndex = 19;
  engine.Tick();
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(commands.handled.size(), 1u);
  EXPECT_EQ(s.CommandState, cmd::GetMode);
}

TEST_F(Engine, EndOfAPassClearsThePhase) {
  s.PollIndex = 41;
  s.CommandPhase = kTrue;
  tick();
  EXPECT_EQ(s.CommandPhase, kFalse);
  // The walk went round to the status slot and waits there for its time.
  EXPECT_EQ(s.PollIndex, CommandEngine::kStatusPollSlot);
  // Any index past the last slot starts a pass: slot 0's request is taken.
  s.PollIndex = 77;
  s.RequestReset = kTrue;
  tick();
  EXPECT_EQ(s.CommandState, cmd::Reset);
  EXPECT_EQ(s.PollIndex, 1);
}

TEST_F(Engine, OneTickWalksToTheNextSlotWithWork) {
  // From slot 0 to slot 25 in one tick, with no tick spent on the empty
  // slots between, and the line out in the same tick.
  s.RequestGetRestorePassword = kTrue;
  tick();
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0], Line(cmd::GetRestorePassword) + "\r\n");
  EXPECT_EQ(s.PollIndex, 26);
  // The walk stops at the status slot, not due yet, and does not pass it
  // although slot 2 has work beyond it.
  engine.OnDataArrived("OK\r\n");
  s.RequestGetTuner[0] = kTrue;
  tick();
  EXPECT_EQ(s.PollIndex, CommandEngine::kStatusPollSlot);
  EXPECT_EQ(host.sent.size(), 1u);
}

TEST_F(Engine, StatusKeepsThePaceOfAPassWhenThereIsNothingElseToDo) {
  const uint32_t pass = CommandEngine::kSlotCount * s.PollInterval;
  std::vector<uint32_t> sentAt;
  while (clock.now < 20 * pass) {
    const size_t before = host.sent.size();
    tick();
    if (host.sent.size() == before) continue;
    sentAt.push_back(clock.now);
    engine.OnDataArrived("OK 1\r\n");  // answered at once
  }
  ASSERT_GE(sentAt.size(), 18u);
  EXPECT_LE(sentAt.size(), 20u);
  EXPECT_EQ(commands.handled.size(), sentAt.size());
  for (size_t k = 1; k < sentAt.size(); ++k) EXPECT_GE(sentAt[k] - sentAt[k - 1], pass) << k;
  for (const QByteArray& line : host.sent) EXPECT_EQ(line, Line(cmd::Status) + "\r\n");
}

TEST_F(Engine, AWalkWithNothingToDoGoesRoundAtMostOnceAPass) {
  // The status slot does nothing for an unreachable unit; the walk must still
  // come to rest instead of circling.
  s.StatusIcon = 1;
  s.PollIndex = 38;
  passTime();
  tick();  // round once, past the status slot whose time had come
  EXPECT_EQ(s.PollIndex, 38);
  tick();  // and now waits at it
  EXPECT_EQ(s.PollIndex, CommandEngine::kStatusPollSlot);
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(Engine, TicksAndArrivalsInsideAHandlerWaitForItToReturn) {
  // A handler that waits with the event loop running (a message box) lets
  // the link timer and the link's arrivals in while its reply is handled.
  s.RequestGetMode = kTrue;
  s.RequestGetRestorePassword = kTrue;
  s.PollIndex = 19;
  tick();  // GETMODE out
  int nested = 0;
  commands.whileHandling = [&] {
    if (nested++ > 0) return;
    tick();
    engine.OnDataArrived("OK 2\r\n");
    tick();
  };
  engine.OnDataArrived("OK 1\r\n");
  // Only the one reply was handled, nothing went out meanwhile, and once the
  // handler returned the walk went on to slot 25.
  ASSERT_EQ(commands.handled.size(), 1u);
  EXPECT_EQ(commands.handled[0].reply, "OK 1\r\n");
  ASSERT_EQ(host.sent.size(), 2u);
  EXPECT_EQ(host.sent[1], Line(cmd::GetRestorePassword) + "\r\n");
  EXPECT_EQ(s.CommandState, cmd::GetRestorePassword);
  // The stray line in the middle does not count as the reply of the command
  // sent after it.
  EXPECT_EQ(s.ReplyReady, kFalse);
  EXPECT_TRUE(s.LastReply.isEmpty());
}

TEST_F(Engine, IndexRuleNamesTheChannelOnlyOnTwoInputUnits) {
  EXPECT_EQ(IndexedWord(s, "GETTUNER", 1), "GETTUNER");
  twoInputs();
  EXPECT_EQ(IndexedWord(s, "GETTUNER", 1), "GETTUNER 1");
  EXPECT_EQ(IndexedWord(s, "GETLISTTUNER", 0), "GETLISTTUNER 0");
}
}  // namespace
