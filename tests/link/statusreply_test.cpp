/*
 * Tests ParseStatusReply, which reads a fifteen-field "OK" status line into one channel's input,
 * selection and output records according to that channel's input and output types. After a
 * complete reply, and only when a window hook reports the shown tab, it compares lock states to
 * raise the get-tuner, list-tuner and list-channel requests. kStatus is the reference reply and
 * StatusWith swaps one field to probe the width and type limits of each field. The fixture's
 * shownTab is what the hook reports, so tests switch the visible tab by assigning it.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "state/engineglobals.h"
#include "link/parsers/statusreply.h"

using namespace reply;

namespace {

// input bitrate, remux bitrate, output bitrate, overflow, FIFO average, FIFO
// maximum, download state, percent, overflow counter, lock, level, quality,
// unused, unused or packet size, output running
const QStringList kStatus = {"38000000", "30000000", "31000000", "1", "50", "90", "2", "40",
                             "7",        "1",        "-45",      "80", "0", "188", "1"};

// For example, kStatus becomes "OK 38000000,30000000,...,188,1\r\n".
QString StatusReply(const QStringList& fields) { return "OK " + fields.join(",") + "\r\n"; }
QString StatusWith(qsizetype field, const QString& value) {
  QStringList f = kStatus;
  f[field] = value;
  return StatusReply(f);
}

class StatusReplyTest : public ::testing::Test {
 protected:
  int16_t Parse(const QString& text, int16_t i, ReplyArrival arrival = ReplyArrival::Received) {
    return ParseStatusReply(s, text, i, hooks, arrival);
  }
  // True when any of the three request flags of channel i is set; AllRequests needs all three to
  // be kTrue.
  bool AnyRequest(int16_t i) const {
    return s.RequestGetTuner[i] || s.RequestListTuner[i] || s.RequestListChannel[i];
  }
  bool AllRequests(int16_t i) const {
    return s.RequestGetTuner[i] == kTrue && s.RequestListTuner[i] == kTrue && s.RequestListChannel[i] == kTrue;
  }
  void ClearRequests() {
    s.RequestGetTuner = s.RequestListTuner = s.RequestListChannel = ChannelFlag{};
  }
  AppState s;
  int16_t shownTab = 0;
  // The first hook is left empty; the second reports shownTab as the tab on screen.
  ParserHooks hooks{{}, [this] { return shownTab; }};
};

TEST_F(StatusReplyTest, SatelliteInputOfEachOutputKind) {
  struct Kind {
    const char* type;
    // Member pointers let one loop check the same five fields of each output kind.
    int32_t OutputRecord::*bitrate;
    uint8_t OutputRecord::*overflow;
    int16_t OutputRecord::*average;
    int16_t OutputRecord::*max;
    uint8_t OutputRecord::*running;
  };
  const Kind kinds[] = {
      {"", &OutputRecord::DvbtOutputBitrate, &OutputRecord::DvbtOverflow, &OutputRecord::DvbtFifoAverage,
       &OutputRecord::DvbtFifoMax, &OutputRecord::DvbtLocked},
      {"DVB-C", &OutputRecord::DvbcOutputBitrate, &OutputRecord::DvbcOverflow, &OutputRecord::DvbcFifoAverage,
       &OutputRecord::DvbcFifoMax, &OutputRecord::DvbcLocked},
      {"DVB-S", &OutputRecord::DvbsOutputBitrate, &OutputRecord::DvbsOverflow, &OutputRecord::DvbsFifoAverage,
       &OutputRecord::DvbsFifoMax, &OutputRecord::DvbsLocked},
      {"DVB-ETH", &OutputRecord::EthOutputBitrate, &OutputRecord::EthOverflow, &OutputRecord::EthFifoAverage,
       &OutputRecord::EthFifoMax, &OutputRecord::EthLocked},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.type);
    // The state is reset each round so one kind's writes cannot show up in the next.
    s = AppState{};
    s.OutputType[1] = k.type;
    ASSERT_EQ(Parse(StatusReply(kStatus), 1), kParsed);
    const InputRecord& in = s.Input[1];
    EXPECT_EQ(in.SatBitrate, 38000000);
    EXPECT_EQ(in.SatDownloadState, 2);
    EXPECT_EQ(in.SatDownloadPercent, 40);
    EXPECT_EQ(in.SatLocked, 1);
    EXPECT_EQ(in.SatLevel, -45);
    EXPECT_EQ(in.SatQuality, 80);
    EXPECT_EQ(s.Selection[1].RemuxBitrate, 30000000);
    EXPECT_EQ(s.Selection[1].OverflowCount, 7);
    const OutputRecord& out = s.Output[1];
    EXPECT_EQ(out.*k.bitrate, 31000000);
    EXPECT_EQ(out.*k.overflow, 1);
    EXPECT_EQ(out.*k.average, 50);
    EXPECT_EQ(out.*k.max, 90);
    EXPECT_EQ(out.*k.running, 1);
    // Only the kind named is written.
    OutputRecord only = OutputRecord{};
    only.*k.bitrate = 31000000;
    only.*k.overflow = 1;
    only.*k.average = 50;
    only.*k.max = 90;
    only.*k.running = 1;
    // Comparing with a record that has only these five fields set proves no other kind's fields
    // were written.
    EXPECT_EQ(out, only);
    // Parsing channel 1 leaves channel 0 untouched.
    EXPECT_EQ(s.Output[0], OutputRecord{});
    EXPECT_EQ(s.Input[0], InputRecord{});
  }
}

TEST_F(StatusReplyTest, TerrestrialAndAsiInputs) {
  s.InputType[0] = "DVB-DTT";
  ASSERT_EQ(Parse(StatusReply(kStatus), 0), kParsed);
  EXPECT_EQ(s.Input[0].DttBitrate, 38000000);
  EXPECT_EQ(s.Input[0].DttLocked, 1);
  EXPECT_EQ(s.Input[0].DttQuality, 80);
  // A terrestrial input fills only its own fields; the satellite ones stay zero.
  EXPECT_EQ(s.Input[0].SatBitrate, 0);

  s.InputType[0] = "ASI";
  QStringList f = kStatus;
  // For ASI, fields 10 to 12 are not read as numbers, so non-numeric or empty text there still
  // parses, while the same "x" in field 12 fails a satellite input below.
  f[10] = "level?";
  f[11] = "";
  f[12] = "x";
  ASSERT_EQ(Parse(StatusReply(f), 0), kParsed);
  EXPECT_EQ(s.Input[0].AsiBitrate, 38000000);
  EXPECT_EQ(s.Input[0].AsiDownloadPercent, 40);
  EXPECT_EQ(s.Input[0].AsiLocked, 1);
  EXPECT_EQ(s.Input[0].AsiPacketSize, 188);
}

TEST_F(StatusReplyTest, FaultsStopWhereTheyAre) {
  struct Case {
    const char* name;
    const char* input;
    QString reply;
    int16_t code;
    int32_t quality;  // input field 11, old value 5
    uint8_t running;  // output field 14, old value 9
  };
  // Fields are stored as they are read, so a fault leaves earlier fields written and later ones
  // old. A fault at field 13 or a missing field 14 keeps quality (field 11) at 80 and running at
  // 9. A fault at field 3 or 9 keeps quality at 5. 70000 overflows the terrestrial 16-bit read of
  // field 13, while a satellite input reads it as 32 bits.
  const Case cases[] = {
      {"terrestrial packet field beyond 16 bits", "DTT", StatusWith(13, "70000"), kFailed, 80, 9},
      {"satellite reads it as 32 bits", "SAT", StatusWith(13, "70000"), kParsed, 80, 1},
      {"fourteen fields", "SAT", StatusReply(kStatus.mid(0, 14)), kFailed, 80, 9},
      {"overflow beyond 8 bits", "SAT", StatusWith(3, "256"), kFailed, 5, 9},
      {"lock beyond 8 bits", "SAT", StatusWith(9, "-1"), kFailed, 5, 9},
      {"unused field not a number", "SAT", StatusWith(12, "x"), kFailed, 80, 9},
      {"ASI packet size not a number", "ASI", StatusWith(13, "x"), kFailed, 5, 9},
      {"time-out text", "SAT", "TIMEOUT\r\n", kFailed, 5, 9},
      {"error reply", "SAT", "ERROR\r\n", kErrorReply, 5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s = AppState{};
    s.InputType[0] = c.input;
    s.Input[0].SatQuality = s.Input[0].DttQuality = 5;
    s.Output[0].DvbtLocked = 9;
    EXPECT_EQ(Parse(c.reply, 0), c.code);
    // Which quality field holds the value depends on the input type under test.
    EXPECT_EQ(c.input == QString("DTT") ? s.Input[0].DttQuality : s.Input[0].SatQuality, c.quality);
    EXPECT_EQ(s.Output[0].DvbtLocked, c.running);
    // The lock rule runs only after a whole reply.
    EXPECT_EQ(AnyRequest(0), c.code == kParsed);
  }
}

TEST_F(StatusReplyTest, KindsWithoutRecord) {
  // Input type "NONE" writes neither input nor selection fields and raises no request.
  s.InputType[1] = "NONE";
  EXPECT_EQ(Parse(StatusReply(kStatus), 1), kParsed);
  EXPECT_EQ(s.Input[1], InputRecord{});
  EXPECT_EQ(s.Selection[1], ServiceSelection{});
  EXPECT_FALSE(AnyRequest(1));

  // An unknown output kind leaves the output record alone, but the selection is still written and
  // the lock rule still runs: lock 1 against LastLockState 0 on the shown tab 0.
  s.OutputType[0] = "DVB-X";
  s.Output[0].DvbtLocked = 9;
  EXPECT_EQ(Parse(StatusReply(kStatus), 0), kParsed);
  EXPECT_EQ(s.Output[0].DvbtLocked, 9);
  EXPECT_EQ(s.Output[0].DvbtOutputBitrate, 0);
  EXPECT_EQ(s.Selection[0].OverflowCount, 7);
  EXPECT_TRUE(AllRequests(0));
  // Channel index 2 is beyond the channels, so the parse fails.
  EXPECT_EQ(Parse(StatusReply(kStatus), 2), kFailed);
}

TEST_F(StatusReplyTest, LockChangeOnTheTabShown) {
  s.HasTwinInput = kTrue;
  // Lock 1 differs from the initial LastLockState 0, so all three requests for channel 0 are
  // raised and LastLockState becomes 1.
  ASSERT_EQ(Parse(StatusWith(9, "1"), 0), kParsed);
  EXPECT_TRUE(AllRequests(0));
  EXPECT_FALSE(AnyRequest(1));
  EXPECT_EQ(s.LastLockState, 1);

  ClearRequests();
  // The same lock again is no change, so nothing is requested.
  ASSERT_EQ(Parse(StatusWith(9, "1"), 0), kParsed);
  EXPECT_FALSE(AnyRequest(0));

  // Channel B changes while tab A is shown: nothing.
  ASSERT_EQ(Parse(StatusWith(9, "0"), 1), kParsed);
  EXPECT_FALSE(AnyRequest(1));
  EXPECT_EQ(s.LastLockState, 1);

  // Tab B now: its lock is compared with A's last value, once.
  shownTab = 1;
  ASSERT_EQ(Parse(StatusWith(9, "0"), 1), kParsed);
  EXPECT_TRUE(AllRequests(1));
  EXPECT_FALSE(AnyRequest(0));
  ClearRequests();
  ASSERT_EQ(Parse(StatusWith(9, "0"), 1), kParsed);
  EXPECT_FALSE(AnyRequest(1));

  // Lock lost on the shown input: the requests come again.
  ASSERT_EQ(Parse(StatusWith(9, "1"), 1), kParsed);
  EXPECT_TRUE(AllRequests(1));
}

TEST_F(StatusReplyTest, NoWindowNoLockRule) {
  // Hooks without a window function skip the lock rule, so LastLockState stays at 0.
  hooks = ParserHooks{};
  ASSERT_EQ(Parse(StatusWith(9, "1"), 0), kParsed);
  EXPECT_FALSE(AnyRequest(0));
  EXPECT_EQ(s.LastLockState, 0);
}

}  // namespace
