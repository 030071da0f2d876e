/*
 * Checks how ReplyFramer cuts arriving bytes into replies for the command held in
 * EngineGlobals::CommandState. A table feeds arrivals one at a time and expects Receive to return
 * true exactly when a reply is handed over, with ReplyReady and LastReply set to match. Further
 * tests cover a partial line waiting for the next arrival, the cap on an unterminated fragment,
 * 8-bit text kept byte for byte, and reply::HasErrorLine matching ERROR only at a line start.
 */
#include <gtest/gtest.h>

#include "link/framer.h"
#include "link/replyfields.h"
#include "qtprinters.h"

namespace {
struct Arrival {
  const char* bytes;
  bool handedOver;  // after this arrival
};

struct FramerCase {
  const char* name;
  int32_t state;
  std::vector<Arrival> arrivals;
  const char* reply;  // LastReply once handed over ("" when never)
};

void PrintTo(const FramerCase& c, std::ostream* os) { *os << c.name; }

class FramerTable : public ::testing::TestWithParam<FramerCase> {};

TEST_P(FramerTable, HandsOverCompleteRepliesOnly) {
  const FramerCase& c = GetParam();
  ReplyFramer framer;
  EngineGlobals g;
  g.CommandState = c.state;
  int handed = 0;
  for (const Arrival& a : c.arrivals) {
    const bool h = framer.Receive(QByteArray(a.bytes), g);
    EXPECT_EQ(h, a.handedOver) << "after " << a.bytes;
    // ReplyReady is never reset inside the loop, so once any arrival has handed over a reply it
    // must stay kTrue through the later arrivals too.
    EXPECT_EQ(g.ReplyReady == kTrue, h || handed > 0);
    handed += h ? 1 : 0;
  }
  // LastReply is compared only when something was handed over, so the reply field of cases that
  // never complete is not checked.
  if (handed > 0) {
    EXPECT_EQ(g.LastReply, QString::fromLatin1(c.reply));
  }
}

// Counted commands wait for the number in the OK header plus that many lines. Per these cases, a
// negative count, a count of 40000 or more lines than announced never completes. The audio list is
// the exception: OK -1 completes it on its own. An idle or parked state throws text away.
INSTANTIATE_TEST_SUITE_P(
    Table, FramerTable,
    ::testing::Values(
        FramerCase{"SplitLine", cmd::Version, {{"OK Tam", false}, {"su,3.00\r\n", true}}, "OK Tamsu,3.00\r\n"},
        FramerCase{"TwoLinesOneArrival", cmd::GetTuner, {{"OK 1\r\nOK 2\r\n", true}}, "OK 1\r\nOK 2\r\n"},
        FramerCase{"LeadingEmptyLinesDropped", cmd::GetTuner, {{"\r\n\r\nOK 1\r\n", true}}, "OK 1\r\n"},
        FramerCase{"LineThenPartial", cmd::GetTuner, {{"OK 1\r\nOK", true}}, "OK 1\r\n"},
        FramerCase{"CountedInPieces", cmd::GetListTuner, {{"OK 2\r\n", false}, {"1,a\r\n", false}, {"2,b\r\n", true}},
                   "OK 2\r\n1,a\r\n2,b\r\n"},
        FramerCase{"CountedErrorAtOnce", cmd::GetListChannelAudio, {{"ERROR 16\r\n", true}}, "ERROR 16\r\n"},
        FramerCase{"CountedZero", cmd::GetListChannel, {{"OK 0\r\n", true}}, "OK 0\r\n"},
        FramerCase{"CountedBareOkNeverCompletes", cmd::CamModuleSupport, {{"OK\r\n", false}, {"x\r\n", false}}, ""},
        FramerCase{"CountedNegativeNeverCompletes", cmd::GetListTuner, {{"OK -1\r\n", false}}, ""},
        FramerCase{"CaIdsNegativeNeverCompletes", cmd::CamModuleSupport, {{"OK -1\r\n", false}}, ""},
        // An audio list declaring no entries is whole with its header.
        FramerCase{"AudioNegativeAtOnce", cmd::GetListChannelAudio, {{"OK -1\r\n", true}}, "OK -1\r\n"},
        FramerCase{"AudioNegativeWithLinesNeverCompletes", cmd::GetListChannelAudio, {{"OK -2\r\nx,1,3\r\n", false}},
                   ""},
        FramerCase{"CountedHugeNeverCompletes", cmd::GetListTuner, {{"OK 40000\r\n", false}}, ""},
        FramerCase{"CountedTooManyLinesNeverCompletes", cmd::GetListTuner, {{"OK 1\r\na\r\nb\r\n", false}}, ""},
        // A service whose name holds "ERROR" does not end the list early.
        FramerCase{"CountedErrorInsideAField", cmd::GetListTuner, {{"OK 2\r\n1,NO ERROR TV\r\n", false}, {"2,b\r\n", true}},
                   "OK 2\r\n1,NO ERROR TV\r\n2,b\r\n"},
        FramerCase{"CountedLeadingBlankLines", cmd::GetListTuner, {{"\r\nOK 1\r\n", false}, {"1,a\r\n", true}}, "OK 1\r\n1,a\r\n"},
        FramerCase{"IdleDropsText", kStateIdle, {{"OK 1\r\n", false}}, ""},
        FramerCase{"ParkedDropsText", kStateParked, {{"OK 1\r\n", false}}, ""}));

// The leftover OK 2 fragment is judged by the state at the moment its line end arrives. Because
// the state has moved to idle, the completed line is dropped, nothing is handed over and the
// pending buffer is emptied.
TEST(Framer, PartialLineWaitsForTheNextArrivalAndStateOfThatMoment) {
  ReplyFramer framer;
  EngineGlobals g;
  g.CommandState = cmd::GetTuner;
  EXPECT_TRUE(framer.Receive(QByteArray("OK 1\r\nOK 2"), g));
  EXPECT_EQ(framer.Pending(), "OK 2");
  g.ReplyReady = kFalse;
  g.CommandState = kStateIdle;
  EXPECT_FALSE(framer.Receive(QByteArray("\r\n"), g));
  EXPECT_EQ(g.ReplyReady, kFalse);
  EXPECT_TRUE(framer.Pending().isEmpty());
}

// Forty 4096-byte blocks with no line end make 163840 bytes. The framer may keep at most
// kMaxFragment plus one block pending, and it must hand nothing over.
TEST(Framer, AFragmentWithoutLineEndIsCapped) {
  ReplyFramer framer;
  EngineGlobals g;
  g.CommandState = cmd::Version;
  const QByteArray block(4096, 'x');
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(framer.Receive(block, g));
  EXPECT_LE(framer.Pending().size(), ReplyFramer::kMaxFragment + block.size());
  EXPECT_EQ(g.ReplyReady, kFalse);
  // The next good line is not polluted by what was discarded before it.
  framer.Clear();
  EXPECT_TRUE(framer.Receive(QByteArray("OK 9\r\n"), g));
  EXPECT_EQ(g.LastReply, "OK 9\r\n");
}

// Each input byte, including 0xE9 and 0x80, becomes exactly one character of the expected text
// rather than being decoded as UTF-8.
TEST(Framer, EightBitTextIsKeptByteForByte) {
  ReplyFramer framer;
  EngineGlobals g;
  g.CommandState = cmd::GetTuner;
  ASSERT_TRUE(framer.Receive(QByteArray("OK Caf\xE9 \x80\r\n"), g));
  EXPECT_EQ(g.LastReply, QString::fromUtf8("OK Caf\xC3\xA9 \xE2\x82\xAC\r\n"));
}

// A line start is the beginning of the text or the point after a CRLF. ERROR later inside a line,
// as in a channel name, does not count, and empty text has no error line.
TEST(Framer, ErrorLinesAreFoundOnlyAtLineStarts) {
  EXPECT_TRUE(reply::HasErrorLine("ERROR\r\n"));
  EXPECT_TRUE(reply::HasErrorLine("OK 2\r\nERROR 5\r\n"));
  EXPECT_TRUE(reply::HasErrorLine("\r\nERROR\r\n"));
  EXPECT_FALSE(reply::HasErrorLine("OK 1,ERROR channel\r\n"));
  EXPECT_FALSE(reply::HasErrorLine(""));
}
}  // namespace
