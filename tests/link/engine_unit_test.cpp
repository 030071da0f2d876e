// The engine and the command states against the simulated unit's core, in
// process and on virtual time: what the engine sends, how long it waits, and
// what it makes of refusals, endless replies and odd audio lists.
#include <gtest/gtest.h>

#include <functional>

#include "app/waitclock.h"
#include "qtprinters.h"
#include "state/pictures.h"
#include "support/engineharness.h"

namespace {
using enginetest::EngineHarness;
using enginetest::HarnessOptions;

HarnessOptions Profile(const char* name) {
  HarnessOptions o;
  o.profile = QString::fromLatin1(name);
  return o;
}

// Runs until the command whose line starts with `word`, sent after line
// `mark`, has been handled.
bool RunUntilHandled(EngineHarness& h, const QByteArray& word, int32_t state, size_t mark, uint32_t maxMs) {
  return h.RunUntil(
      [&] {
        for (size_t k = mark; k < h.Sent().size(); ++k)
          if (h.Sent()[k].line.startsWith(word)) return h.s.CommandState != state;
        return false;
      },
      maxMs);
}

TEST(EngineUnit, AFirstReadOfAOneInputUnitSendsTheReloadInSlotOrder) {
  EngineHarness h(Profile("single"));
  h.Connect();
  ASSERT_TRUE(h.Settle());
  // The reconnection's VERSION finds a new unit, whose lists and NIT are
  // asked for at once (the output's list first); the reload of A raises its
  // reads, which run in slot order from slot 12 on and then in the next pass;
  // the input's list read, as at 7.2 the NIT menu is offered, asks for the
  // NIT once more; the reload of B on a one-input unit asks only for the mode
  // again.
  EXPECT_EQ(h.Lines(), (QList<QByteArray>{"VERSION", "GETLISTCHANNEL", "GETLISTTUNER", "GETNIT",
                                          "GETMODE microchip", "STATUS", "VERSION", "GETTUNER", "GETCHANNEL",
                                          "GETLISTCHANNEL", "GETLISTTUNER", "GETNIT", "GETMODE microchip"}));
  EXPECT_EQ(h.s.DeviceSerial, h.Unit().state().id.serial);
  EXPECT_EQ(h.s.StatusIcon, 5);
  EXPECT_GT(h.trees.TreeViewInput[0].Count(), 1);
}

struct RefusalCase {
  const char* name;
  const char* fault;  // a unitsim fault, as --fault takes it
  bool tuner;         // TUNER, else CHANNEL
  int32_t result;
  const char* message;
  int32_t icon;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class EngineUnitRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EngineUnitRefusal, AnErrorReplyToATuningIsARefusal) {
  const RefusalCase& c = GetParam();
  HarnessOptions o = Profile("single");
  if (c.fault[0] != '\0') o.faults << QString::fromLatin1(c.fault);
  EngineHarness h(o);
  h.Connect();
  ASSERT_TRUE(h.Settle());
  h.s.ApplyResult = 0;
  h.s.Input[0].ReqSatFrequency = 11747;
  h.s.Input[0].ReqSatSymbolRate = 27500;
  h.s.Input[0].ReqSatOscillator = 1;
  if (c.tuner) h.s.RequestSetTuner[0] = kTrue;
  else h.s.RequestSetChannel = kTrue;
  const size_t mark = h.Sent().size();
  const QByteArray word = c.tuner ? "TUNER" : "CHANNEL";
  const int32_t state = c.tuner ? cmd::Tuner : cmd::Channel;
  ASSERT_TRUE(RunUntilHandled(h, word + ' ', state, mark, 10000));
  EXPECT_EQ(h.s.ApplyResult, c.result);
  EXPECT_EQ(h.host.messages.last(), c.message);
  // The engine has gone on to the read-back by now: the picture is the one
  // the command left.
  ASSERT_NE(h.handled.Last(state), nullptr);
  EXPECT_EQ(h.handled.Last(state)->statusIcon, c.icon);
  // Whatever the answer, the unit's state is read back.
  ASSERT_TRUE(h.Settle());
  EXPECT_TRUE(h.Lines(mark).contains(c.tuner ? QByteArray("GETTUNER") : QByteArray("GETCHANNEL")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineUnitRefusal,
    ::testing::Values(
        RefusalCase{"TunerAccepted", "", true, 1, "Tuner write OK.", 5},
        RefusalCase{"TunerBareError", "error@TUNER/1", true, 2, "Timeout send Tuner info Request !!!", 1},
        RefusalCase{"TunerErrorCode", "error:17@TUNER/1", true, 2, "Timeout send Tuner info Request !!!", 1},
        RefusalCase{"TunerSilent", "noreply@TUNER/1", true, 2, "Timeout send Tuner info Request !!!", 1},
        RefusalCase{"ChannelAccepted", "", false, 1, "Channel write OK.", 5},
        RefusalCase{"ChannelBareError", "error@CHANNEL/1", false, 2, "Timeout send Channel info Request !!!", 1},
        RefusalCase{"ChannelErrorCode", "error:99@CHANNEL/1", false, 2, "Timeout send Channel info Request !!!",
                    1}));

struct HeldCase {
  const char* name;
  const char* fault;
  std::function<void(AppState&)> raise;  // the user's command
  const char* message;
  QByteArray readBack;  // a read the failure leads to
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class EngineUnitHeldFailure : public ::testing::TestWithParam<HeldCase> {};

TEST_P(EngineUnitHeldFailure, TheFailureOfAUsersCommandOutlastsTheReadBacksAndPolls) {
  const HeldCase& c = GetParam();
  HarnessOptions o = Profile("single");
  o.faults << QString::fromLatin1(c.fault);
  EngineHarness h(o);
  h.Connect();
  ASSERT_TRUE(h.Settle());
  const size_t mark = h.Sent().size();
  c.raise(h.s);
  ASSERT_TRUE(h.Settle());
  // Several passes of polls later the unit answers again, and the engine
  // knows it; the status line still shows the refusal and its picture.
  h.Run(5 * CommandEngine::kSlotCount * h.options.pollIntervalMs);
  const QList<QByteArray> lines = h.Lines(mark);
  EXPECT_TRUE(lines.contains(c.readBack)) << lines.join(" | ").toStdString();
  EXPECT_GE(lines.count("STATUS"), 3) << lines.join(" | ").toStdString();
  EXPECT_EQ(h.host.messages.last(), c.message);
  EXPECT_EQ(h.host.picture_, picture::kOffline);
  EXPECT_EQ(h.s.StatusIcon, picture::kGood);
  EXPECT_TRUE(h.engine.UnitReachable());

  // The user starts another command (the window ends the hold): what it
  // reports is shown again.
  h.s.StatusFailureHeld = kFalse;
  h.s.RequestSetChannel = kTrue;
  ASSERT_TRUE(h.Settle());
  EXPECT_NE(h.host.messages.last(), c.message);
  EXPECT_TRUE(h.host.messages.contains("Channel write OK."));
  EXPECT_EQ(h.host.picture_, picture::kGood);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineUnitHeldFailure,
    ::testing::Values(
        HeldCase{"TunerRefused", "error@TUNER/1", [](AppState& s) { s.RequestSetTuner[0] = kTrue; },
                 "Timeout send Tuner info Request !!!", "GETTUNER"},
        HeldCase{"ChannelUnanswered", "noreply@CHANNEL/1", [](AppState& s) { s.RequestSetChannel = kTrue; },
                 "Timeout send Channel info Request !!!", "GETCHANNEL"},
        HeldCase{"NitRefused", "error@SETNIT/1", [](AppState& s) { s.RequestSetNit[0] = kTrue; },
                 "ERROR send NIT status Request !!!", "GETNIT"}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST(EngineUnit, ADialogWaitingOnTheClockRunsTheEngine) {
  // The same clock under the engine and a dialog's wait: while the dialog
  // waits for its result, the engine sends the line and the unit answers.
  EngineHarness h(Profile("single"));
  h.Connect();
  ASSERT_TRUE(h.Settle());
  h.s.ApplyResult = 0;
  h.s.RequestSetChannel = kTrue;
  const uint32_t start = h.clock.TickCount();
  WaitPast(h.clock, start, 5000, [&] { return h.s.ApplyResult != 0; });
  EXPECT_EQ(h.s.ApplyResult, 1);
  EXPECT_LT(h.clock.TickCount() - start, 5000u);
  EXPECT_GE(h.LastSentAt("CHANNEL"), static_cast<int64_t>(start));
}

TEST(EngineUnit, TheNitIsReadBackAfterTuningOnlyWhereTheWindowOffersItsMenu) {
  const struct {
    const char* profile;
    int16_t advanced;
    bool menu;  // the NIT menu is offered: from software 7.2, below it in the advanced view
  } cases[] = {{"old", 0, false}, {"old", 1, true}, {"single", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " advanced " + std::to_string(c.advanced));
    EngineHarness h(Profile(c.profile));
    h.s.AdvancedMode = c.advanced;
    h.Connect();
    ASSERT_TRUE(h.Settle());
    h.s.RequestSetTuner[0] = kTrue;
    const size_t mark = h.Sent().size();
    ASSERT_TRUE(h.Settle());
    const QList<QByteArray> lines = h.Lines(mark);
    ASSERT_TRUE(lines.contains("GETTUNER"));
    EXPECT_EQ(lines.contains("GETNIT"), c.menu);
  }
}

struct EndlessCase {
  const char* name;
  QByteArray word;
  int32_t state;
  QByteArray prefix;   // sent once
  QByteArray pattern;  // then sent without end
  int lines;           // the reply's lines the ceiling allows for
  const char* message;
};
void PrintTo(const EndlessCase& c, std::ostream* os) { *os << c.name; }

class EngineUnitEndless : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EngineUnitEndless, AReplyThatNeverEndsIsCutAtTheCeilingAndPollingGoesOn) {
  const EndlessCase& c = GetParam();
  EngineHarness h(Profile("single"));
  h.Connect();
  ASSERT_TRUE(h.Settle());
  h.Babble(c.word, c.prefix, c.pattern);
  if (c.state == cmd::GetListTuner) h.s.RequestListTuner[0] = kTrue;
  const size_t mark = h.Sent().size();
  const auto sentSinceMark = [&] {
    for (size_t k = mark; k < h.Sent().size(); ++k)
      if (h.Sent()[k].line.startsWith(c.word)) return true;
    return false;
  };
  ASSERT_TRUE(h.RunUntil(sentSinceMark, 10000));
  const int64_t sentAt = h.LastSentAt(c.word);
  ASSERT_EQ(h.s.CommandState, c.state);
  const qint64 ceiling = CommandEngine::ReplyCeilingMs(h.s.ReplyTimeout, c.lines);
  ASSERT_TRUE(h.RunUntil([&] { return h.s.CommandState != c.state; }, 60000));
  const int64_t held = h.Now() - sentAt;
  // The silence time-out alone never fires: the bytes keep coming.
  EXPECT_GT(held, h.s.ReplyTimeout);
  EXPECT_GT(held, ceiling);
  EXPECT_LE(held, ceiling + h.s.PollInterval);
  EXPECT_EQ(h.host.messages.last(), c.message);
  EXPECT_FALSE(h.host.reopened.empty());

  // The command ended as a failure, and the engine serves what is asked next;
  // the unit stops babbling at the next line it receives, the list is read
  // and the periodic status poll is answered once more.
  ASSERT_NE(h.handled.Last(c.state), nullptr);
  EXPECT_EQ(h.handled.Last(c.state)->statusIcon, picture::kOffline);
  const int64_t cutAt = h.Now();
  h.s.ListTunerResult = 0;
  h.s.RequestListTuner[0] = kTrue;
  ASSERT_TRUE(h.RunUntil([&] { return h.s.ListTunerResult == 1 && h.LastSentAt("STATUS") > cutAt &&
                                      h.s.CommandState == kStateIdle && h.s.StatusIcon == 5; },
                         30000));
  EXPECT_FALSE(h.s.DeviceSerial.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineUnitEndless,
    ::testing::Values(
        EndlessCase{"StatusWithoutLineEnd", "STATUS", cmd::Status, "OK 1,1,", "0", 1,
                    "ERROR send Status Request !!!"},
        EndlessCase{"ListLineWithoutEnd", "GETLISTTUNER", cmd::GetListTuner, "OK 3\r\n1001,T,One\r\n",
                    "1002,T,Never ending name ", 4, "ERROR send Tuner Service Request !!!"},
        EndlessCase{"ListWithUnusableCount", "GETLISTTUNER", cmd::GetListTuner, "OK 40000\r\n", "1001,T,One\r\n",
                    1, "ERROR send Tuner Service Request !!!"}));

TEST(EngineUnit, ALongListAtTheLinkRateIsNotCut) {
  // 1500 services take several seconds on the wire, longer than the
  // time-out, but the unit never falls silent and stays under the ceiling.
  HarnessOptions o = Profile("single");
  o.overrides = "[unit]\nservices_per_input=1500\n";
  EngineHarness h(o);
  h.Connect();
  ASSERT_TRUE(h.Settle(120000));
  h.s.ListTunerResult = 0;
  h.s.RequestListTuner[0] = kTrue;
  const size_t mark = h.Sent().size();
  ASSERT_TRUE(RunUntilHandled(h, "GETLISTTUNER", cmd::GetListTuner, mark, 120000));
  const int64_t took = h.Now() - h.LastSentAt("GETLISTTUNER");
  EXPECT_GT(took, h.s.ReplyTimeout);
  EXPECT_EQ(h.s.ListTunerResult, 1);
  EXPECT_TRUE(h.host.reopened.empty());
  EXPECT_GT(h.trees.TreeViewInput[0].Count(), 1500);
}

TEST(EngineUnit, ReplyCeilingFollowsTheLinkRateAndTheAnnouncedLines) {
  // 512 bytes a line at 5760 bytes/s: 88.9 ms a line, rounded up per reply.
  EXPECT_EQ(CommandEngine::ReplyCeilingMs(2000, 1), 2089);
  EXPECT_EQ(CommandEngine::ReplyCeilingMs(2000, 4), 2356);
  EXPECT_EQ(CommandEngine::ReplyCeilingMs(30000, 32767), 30000 + 2912623);
  // Out-of-range counts are held to one line and to the largest reply.
  EXPECT_EQ(CommandEngine::ReplyCeilingMs(1000, 0), 1089);
  EXPECT_EQ(CommandEngine::ReplyCeilingMs(1000, 100000), 1000 + 2912623);
}

struct AudioCase {
  const char* name;
  QByteArray reply;
  std::vector<AudioMaskEntry> entries;
};
void PrintTo(const AudioCase& c, std::ostream* os) { *os << c.name; }

class EngineUnitAudio : public ::testing::TestWithParam<AudioCase> {};

TEST_P(EngineUnitAudio, AnAudioListIsStoredAsSentAndAnEmptyOneIsNoFailure) {
  const AudioCase& c = GetParam();
  EngineHarness h(Profile("twin"));
  h.Connect();
  ASSERT_TRUE(h.Settle());
  ASSERT_EQ(h.s.CamType, "CAMTWIN");
  h.Answer("GETLISTCHANNELAUDIO", c.reply);
  for (AudioMaskEntry& e : h.s.CiSlot[0].AudioMaskList) e = AudioMaskEntry{"4321", 9};
  h.s.RequestListChannelAudio[0] = kTrue;
  const size_t mark = h.Sent().size();
  ASSERT_TRUE(RunUntilHandled(h, "GETLISTCHANNELAUDIO", cmd::GetListChannelAudio, mark, 10000));
  // Handled as soon as it came: no wait for the time-out, no red picture.
  EXPECT_LT(h.Now() - h.LastSentAt("GETLISTCHANNELAUDIO"), h.s.ReplyTimeout);
  EXPECT_EQ(h.s.StatusIcon, 5);
  EXPECT_TRUE(h.host.reopened.empty());
  for (size_t k = 0; k < 16; ++k)
    EXPECT_EQ(h.s.CiSlot[0].AudioMaskList[k], k < c.entries.size() ? c.entries[k] : AudioMaskEntry{}) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EngineUnitAudio,
    ::testing::Values(AudioCase{"CountZero", "OK 0\r\n", {}}, AudioCase{"CountMinusOne", "OK -1\r\n", {}},
                      AudioCase{"ServiceNotANumber", "OK 2\r\n0,Radio 1,3\r\n0, 1002 ,255\r\n",
                                {AudioMaskEntry{"Radio 1", 3}, AudioMaskEntry{"1002", 255}}}));

TEST(EngineUnit, AStoredServiceThatIsNoIdNeverReachesTheUnit) {
  EngineHarness h(Profile("twin"));
  h.Connect();
  ASSERT_TRUE(h.Settle());
  h.s.AudioService = QStringLiteral("Radio 1");
  h.s.AudioMask = 3;
  h.s.AudioAddResult = 0;
  h.s.RequestServiceAddAudio[0] = kTrue;
  ASSERT_TRUE(h.RunUntil([&] { return h.s.AudioAddResult != 0; }, 10000));
  EXPECT_EQ(h.s.AudioAddResult, 2);
  for (const QByteArray& line : h.Lines()) EXPECT_FALSE(line.startsWith("SERVICEADDAUDIO")) << line.constData();
}
}  // namespace
