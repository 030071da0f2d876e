// The simulated unit's injected faults: how each one changes the bytes that
// go out, and which commands it hits.
#include <gtest/gtest.h>

#include "unitsim_helpers.h"

using namespace unitsim_test;
using unitsim::FaultKind;

namespace {

// Each spec must read back as the same text through text(). remaining is -1 for unlimited uses,
// and arg is 0 when no argument is given.
TEST(UnitsimFaults, SpecsParseAndPrintBack) {
  struct Case {
    const char* text;
    FaultKind kind;
    int arg;
    const char* word;
    int remaining;
  };
  const Case cases[] = {
      {"noreply", FaultKind::NoReply, 0, "", -1},
      {"late:700@VERSION", FaultKind::Late, 700, "VERSION", -1},
      {"split:3", FaultKind::Split, 3, "", -1},
      {"double@GETLISTTUNER/2", FaultKind::Double, 0, "GETLISTTUNER", 2},
      {"garbage", FaultKind::Garbage, 0, "", -1},
      {"wrongcount:-2@GETLISTCHANNEL", FaultKind::WrongCount, -2, "GETLISTCHANNEL", -1},
      {"error:64@SERVICEADD/1", FaultKind::Error, 64, "SERVICEADD", 1},
      {"drop@#LOGIN", FaultKind::Drop, 0, "#LOGIN", -1},
  };
  for (const Case& c : cases) {
    QString error;
    const auto f = unitsim::ParseFault(c.text, &error);
    ASSERT_TRUE(f) << c.text << ": " << error.toStdString();
    EXPECT_EQ(f->kind, c.kind) << c.text;
    EXPECT_EQ(f->arg, c.arg) << c.text;
    EXPECT_EQ(f->word, QByteArray(c.word)) << c.text;
    EXPECT_EQ(f->remaining, c.remaining) << c.text;
    EXPECT_EQ(f->text(), QString(c.text));
  }
  // Refused: an empty or unknown kind, an argument on noreply, a negative or non-numeric delay, a
  // zero split size, an empty word, a zero count and a word with a space. Each one must also set
  // an error message.
  for (const char* bad : {"", "explode", "noreply:5", "late:-1", "split:0", "late:soon", "noreply@", "noreply/0", "error@A B"}) {
    QString error;
    EXPECT_FALSE(unitsim::ParseFault(bad, &error)) << bad;
    EXPECT_FALSE(error.isEmpty()) << bad;
  }
}

// The clean bytes of a command, from an identical unit without faults.
QByteArray Clean(const char* profile, const QByteArray& line) {
  auto unit = MakeUnit(profile);
  return unit ? Ask(*unit, line) : QByteArray();
}

TEST(UnitsimFaults, EachFaultChangesTheBytesAsNamed) {
  const QByteArray version = Clean("twin", "VERSION");
  const QByteArray list = Clean("twin", "GETLISTTUNER 0");
  ASSERT_TRUE(version.startsWith("OK "));
  ASSERT_TRUE(list.startsWith("OK 8\r\n"));

  {
    auto unit = MakeUnit("twin", {}, {"noreply"});
    const unitsim::Exchange ex = unit->handle("VERSION");
    EXPECT_TRUE(ex.delivery.bytes().isEmpty());
    EXPECT_FALSE(ex.delivery.dropLink);
    // noreply sends nothing and keeps the link open. The log marks the swallowed reply with "!
    // noreply".
    EXPECT_EQ(ex.log, (QList<QByteArray>{"> VERSION", "! noreply"}));
  }
  {
    auto unit = MakeUnit("twin", {}, {"late:700"});
    const unitsim::Exchange ex = unit->handle("VERSION");
    ASSERT_EQ(ex.delivery.chunks.size(), 1u);
    // The whole reply goes as one chunk, held back 700 ms.
    EXPECT_EQ(ex.delivery.chunks[0].delayMs, 700);
    EXPECT_EQ(ex.delivery.bytes(), version);
  }
  {
    auto unit = MakeUnit("twin", {}, {"split:3"});
    const unitsim::Exchange ex = unit->handle("VERSION");
    // Chunks hold at most 3 bytes, so a 10-byte reply would give (10+2)/3 = 4 chunks. Only the
    // first chunk goes out at once.
    ASSERT_EQ(ex.delivery.chunks.size(), static_cast<size_t>((version.size() + 2) / 3));
    for (size_t k = 0; k < ex.delivery.chunks.size(); ++k) {
      EXPECT_LE(ex.delivery.chunks[k].bytes.size(), 3);
      EXPECT_EQ(ex.delivery.chunks[k].delayMs, k == 0 ? 0 : unitsim::kSplitGapMs);
    }
    EXPECT_EQ(ex.delivery.bytes(), version);
  }
  {
    auto unit = MakeUnit("twin", {}, {"double"});
    // double sends the clean reply, then an extra "OK\r\n".
    EXPECT_EQ(Ask(*unit, "VERSION"), version + "OK\r\n");
  }
  {
    auto unit = MakeUnit("twin", {}, {"garbage"});
    const QByteArray bytes = Ask(*unit, "VERSION");
    ASSERT_TRUE(bytes.endsWith(version));
    const QByteArray prefix = bytes.left(bytes.size() - version.size());
    EXPECT_GE(prefix.size(), 8);
    EXPECT_LE(prefix.size(), 24);
    // garbage puts 8 to 24 bytes without line ends in front of the clean reply.
    EXPECT_FALSE(prefix.contains('\r') || prefix.contains('\n'));
  }
  {
    auto unit = MakeUnit("twin", {}, {"drop"});
    const unitsim::Exchange ex = unit->handle("VERSION");
    EXPECT_TRUE(ex.delivery.dropLink);
    // drop sends the first half of the reply, rounded down, and then closes the link.
    EXPECT_EQ(ex.delivery.bytes(), version.left(version.size() / 2));
  }
}

TEST(UnitsimFaults, WrongCountAnnouncesAnotherNumberOfLines) {
  struct Case {
    const char* fault;
    QByteArray header;
  };
  // wrongcount on its own adds 1 to the announced count, so 8 becomes 9. -2 gives 6, and -20 stops
  // at 0. The 8 tuner lines below the header are sent unchanged each time.
  const Case cases[] = {{"wrongcount", "OK 9"}, {"wrongcount:-2", "OK 6"}, {"wrongcount:-20", "OK 0"}};
  for (const Case& c : cases) {
    auto unit = MakeUnit("twin", {}, {c.fault});
    const QList<QByteArray> lines = Lines(*unit, "GETLISTTUNER 0");
    ASSERT_EQ(lines.size(), 9) << c.fault;
    EXPECT_EQ(lines[0], c.header) << c.fault;
    EXPECT_EQ(lines[8], "208, T, Weather Now");
    // A single-line reply has no count to get wrong.
    EXPECT_EQ(Ask(*unit, "GETFREECHANNEL"), "OK 16, 16\r\n");
  }
}

TEST(UnitsimFaults, AnErrorFaultRefusesWithoutRunningTheCommand) {
  auto unit = MakeUnit("twin", {}, {"error:64@SERVICEADD/1", "error@SETMODE"});
  ASSERT_TRUE(unit);
  // ERROR 64 comes with the command not applied: the channel list stays at 3. Once the fault is
  // spent, SERVICEADD runs and the list grows to 4.
  EXPECT_EQ(Ask(*unit, "SERVICEADD 0, 202, 5, 0"), "ERROR 64\r\n");
  EXPECT_EQ(Lines(*unit, "GETLISTCHANNEL 0").value(0), "OK 3");
  EXPECT_EQ(Ask(*unit, "SERVICEADD 0, 202, 5, 0"), "OK\r\n");  // spent after one use
  EXPECT_EQ(Lines(*unit, "GETLISTCHANNEL 0").value(0), "OK 4");
  // error without an argument sends a plain ERROR, and the mode stays at zeros.
  EXPECT_EQ(Ask(*unit, "SETMODE microchip, 1, 0, 0, 0"), "ERROR\r\n");
  EXPECT_EQ(One(*unit, "GETMODE microchip"), "OK 0, 0, 0, 0");
}

TEST(UnitsimFaults, ASwallowedReplyStillChangesTheUnit) {
  auto unit = MakeUnit("twin", {}, {"noreply@TUNER"});
  ASSERT_TRUE(unit);
  // Nothing is sent back, yet the tuner is set to 482000, as GETTUNER then shows.
  EXPECT_TRUE(Ask(*unit, "TUNER 1, 482000, 1").isEmpty());
  EXPECT_EQ(One(*unit, "GETTUNER 1"), "OK 482000, 1, 125, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0");
}

TEST(UnitsimFaults, WordAndCountLimitWhatAFaultHits) {
  // noreply@STATUS/2 hits the first two STATUS lines whatever their argument. Lines with other
  // command words do not use up its count. late@VERSION has no count and delays every VERSION.
  auto unit = MakeUnit("twin", {}, {"noreply@STATUS/2", "late:300@VERSION"});
  ASSERT_TRUE(unit);
  EXPECT_TRUE(Ask(*unit, "STATUS 0").isEmpty());
  EXPECT_EQ(unit->handle("VERSION").delivery.chunks.at(0).delayMs, 300);
  EXPECT_TRUE(Ask(*unit, "STATUS 1").isEmpty());
  EXPECT_TRUE(Ask(*unit, "STATUS 0").startsWith("OK "));
  EXPECT_EQ(unit->handle("GETFREECHANNEL").delivery.chunks.at(0).delayMs, 0);
  EXPECT_EQ(unit->handle("VERSION").delivery.chunks.at(0).delayMs, 300);
}

TEST(UnitsimFaults, FaultsCombine) {
  auto unit = MakeUnit("twin", {}, {"late:500", "split:10", "double"});
  ASSERT_TRUE(unit);
  const unitsim::Exchange ex = unit->handle("GETFREECHANNEL");
  // double's extra line is added before splitting, giving 11 + 4 = 15 bytes. split:10 cuts them
  // into 2 chunks, and only the first carries the 500 ms delay.
  EXPECT_EQ(ex.delivery.bytes(), "OK 16, 16\r\nOK\r\n");
  ASSERT_EQ(ex.delivery.chunks.size(), 2u);
  EXPECT_EQ(ex.delivery.chunks[0].delayMs, 500);
  EXPECT_EQ(ex.delivery.chunks[1].delayMs, unitsim::kSplitGapMs);
  EXPECT_EQ(ex.replyLines, (QList<QByteArray>{"OK 16, 16", "OK"}));

  // A drop after a delay still drops, also when nothing is left to send.
  auto silent = MakeUnit("twin", {}, {"noreply", "drop", "late:200"});
  ASSERT_TRUE(silent);
  // noreply leaves no bytes, but the 200 ms delay still sits in one empty chunk before the drop.
  const unitsim::Exchange gone = silent->handle("VERSION");
  EXPECT_TRUE(gone.delivery.dropLink);
  EXPECT_TRUE(gone.delivery.bytes().isEmpty());
  ASSERT_EQ(gone.delivery.chunks.size(), 1u);
  EXPECT_EQ(gone.delivery.chunks[0].delayMs, 200);
}

TEST(UnitsimFaults, ProfileFaultsApplyLikeCommandLineOnes) {
  // Keys in a [faults] section can have any name. Their values use the same spec syntax as the
  // command-line faults.
  auto unit = MakeUnit("twin", "[faults]\na=error:41@GETLISTTUNER\nb=double@GETMODE/1\n");
  ASSERT_TRUE(unit);
  EXPECT_EQ(Ask(*unit, "GETLISTTUNER 1"), "ERROR 41\r\n");
  // GETMODE/1 is doubled only the first time, and the next GETMODE is clean.
  EXPECT_EQ(Ask(*unit, "GETMODE microchip"), "OK 0, 0, 0, 0\r\nOK\r\n");
  EXPECT_EQ(Ask(*unit, "GETMODE microchip"), "OK 0, 0, 0, 0\r\n");
}

}  // namespace
