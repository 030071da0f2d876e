// Both builders on arbitrary bytes, through the entry points fuzzing uses:
// whatever arrives, the trees stay consistent, a root is always node 1, and a
// reply that fails leaves the trees as they were.
#include <gtest/gtest.h>

#include <random>

#include "qtprinters.h"
#include "services/inputlist.h"
#include "services/outputlist.h"
#include "services/servicekeys.h"

namespace {
// The seeds are good replies for the input list and for several output field layouts, including
// hotel free positions, plus an error, a time-out and a zero count.
const char* const kSeeds[] = {
    "OK 3\r\n101,T, One\r\n102,r,Two\r\n103,x,Three\r\n",
    "OK 2\r\n7,T,TV,5,1,1,1,4321,15\r\n0,T,,0,0,0,0,0,3\r\n",
    "OK 4\r\n0,T,,0,0,0\r\n1234,T,Rai,1,0,1\r\n0,x,,7,0,2\r\n1234,T,Rai,4,0,3\r\n",
    "OK 2\r\n7,t,TV,1,1,1,0,0,5,3\r\n8,R,FM,0,0,0,1,80,9,0\r\n",
    "ERROR 16\r\n",
    "TIMEOUT\r\n",
    "OK 0\r\n",
};

// The alphabet holds the bytes replies are made of, with the comma listed three times so it is
// picked more often. The sizeof - 2 bound below skips the terminating NUL.
const char kAlphabet[] = "0123456789,,,\r\n OKERROR-TtRrxP";

// Applies one to six edits: insert, overwrite, delete, truncate at the chosen place, overwrite
// with any byte value, or insert a run of one to eight copies. It stops early once the bytes are
// empty, and `at` is 0 for empty bytes.
QByteArray Mutate(std::mt19937& rng, QByteArray bytes) {
  std::uniform_int_distribution<int> pick(0, 5);
  const int edits = 1 + pick(rng);
  for (int e = 0; e < edits; ++e) {
    const int at = bytes.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, static_cast<int>(bytes.size()) - 1)(rng);
    const char c = kAlphabet[std::uniform_int_distribution<size_t>(0, sizeof(kAlphabet) - 2)(rng)];
    switch (pick(rng)) {
      case 0: bytes.insert(at, c); break;
      case 1: if (!bytes.isEmpty()) bytes[at] = c; break;
      case 2: bytes.remove(at, 1); break;
      case 3: bytes.truncate(at); break;
      case 4: if (!bytes.isEmpty()) bytes[at] = static_cast<char>(rng() & 0xFF); break;
      default: bytes.insert(at, QByteArray(1 + static_cast<int>(rng() % 8), c)); break;
    }
    if (bytes.isEmpty()) break;
  }
  return bytes;
}

void ExpectSound(const ServiceTree& t, const QByteArray& reply) {
  EXPECT_TRUE(t.IsConsistent()) << reply.toStdString();
  if (!t.IsEmpty()) { EXPECT_EQ(t.NodeAt(1)->Key, "Root") << reply.toStdString(); }
}

// Leading CR and LF are skipped, so an error reply that follows blank lines still counts as an
// error reply.
bool BeginsWithError(const QByteArray& reply) {
  qsizetype i = 0;
  while (i < reply.size() && (reply[i] == '\r' || reply[i] == '\n')) ++i;
  return reply.mid(i).startsWith("ERROR");
}
}  // namespace

// The fixed seed makes every run repeat the same replies. The low four bits of the round pick the
// mode and the rebuild flag, bit 4 picks the channel, and every tenth round sends its seed
// unmutated.
TEST(ListBytes, MutatedRepliesNeverBreakTheTrees) {
  std::mt19937 rng(20240611);
  AppState s;
  s.LanguageCode = "eng";
  s.InputType = {"DVB-SAT", "DVB-DTT"};
  ServiceTrees trees;
  for (int round = 0; round < 4000; ++round) {
    // Every mode in turn, so each field layout meets the same bytes.
    s.WorkingMode = (round & 1) ? "REMULTIPLEXER" : "";
    s.HotelMode = (round & 2) ? kTrue : kFalse;
    s.HasTwinInput = (round & 4) ? kTrue : kFalse;
    s.InputTreeRebuild[0] = (round & 8) ? kTrue : kFalse;
    const QByteArray seed(kSeeds[static_cast<size_t>(round) % std::size(kSeeds)]);
    const QByteArray reply = round % 10 == 0 ? seed : Mutate(rng, seed);
    const int16_t channel = static_cast<int16_t>((round >> 4) & 1);

    const uint64_t inBefore = trees.TreeViewInput[channel].Revision();
    const int16_t inCode = BuildInputServiceTreeFromBytes(s, trees, reply, channel);
    ExpectSound(trees.TreeViewInput[channel], reply);
    // Codes 1 and 2 must leave the tree's revision alone, unless the reply is an error reply,
    // which is allowed to clear the tree. Codes above 2 may only come from error replies.
    if ((inCode == 1 || inCode == 2) && !BeginsWithError(reply)) {
      EXPECT_EQ(trees.TreeViewInput[channel].Revision(), inBefore) << reply.toStdString();
    }
    if (inCode > 2) { EXPECT_TRUE(BeginsWithError(reply)) << reply.toStdString(); }

    // The output builder writes the channel's tree only in REMULTIPLEXER mode, and tree 0
    // otherwise.
    const int16_t c = s.WorkingMode == "REMULTIPLEXER" ? channel : int16_t{0};
    const uint64_t outBefore = trees.TreeViewOutput[c].Revision();
    const int16_t outCode = BuildOutputServiceTreeFromBytes(s, trees, reply, channel);
    ExpectSound(trees.TreeViewOutput[c], reply);
    // The output builder also marks services in the input tree, so that tree is checked again.
    ExpectSound(trees.TreeViewInput[channel], reply);
    if ((outCode == 1 || outCode == 2) && !BeginsWithError(reply)) {
      EXPECT_EQ(trees.TreeViewOutput[c].Revision(), outBefore) << reply.toStdString();
    }
    if (outCode > 2) { EXPECT_TRUE(BeginsWithError(reply)) << reply.toStdString(); }
    ASSERT_GE(inCode, 0);
    ASSERT_GE(outCode, 0);
    // The loop stops at the first failing round, so one bad reply does not flood the log.
    if (HasFailure()) break;
  }
}

// Random bytes of 0 to 199 values. Every odd round starts with a valid "OK 3" line, so the parser
// gets past the count into a broken body.
TEST(ListBytes, RawBytesOfAnyValue) {
  std::mt19937 rng(7);
  AppState s;
  ServiceTrees trees;
  for (int round = 0; round < 500; ++round) {
    QByteArray bytes(static_cast<qsizetype>(rng() % 200), '\0');
    for (char& b : bytes) b = static_cast<char>(rng() & 0xFF);
    if (round % 2) bytes.prepend("OK 3\r\n");
    const int16_t inCode = BuildInputServiceTreeFromBytes(s, trees, bytes, 0);
    const int16_t outCode = BuildOutputServiceTreeFromBytes(s, trees, bytes, 0);
    EXPECT_TRUE(inCode == 0 || inCode == 1 || inCode == 2 || BeginsWithError(bytes));
    EXPECT_TRUE(outCode == 0 || outCode == 1 || outCode == 2 || BeginsWithError(bytes));
    ExpectSound(trees.TreeViewInput[0], bytes);
    ExpectSound(trees.TreeViewOutput[0], bytes);
  }
}

// Bytes above 0x7F in names are read as Windows-1252, so 0xE9 becomes é and 0x80 becomes €.
TEST(ListBytes, EightBitNamesAreWindows1252) {
  AppState s;
  ServiceTrees trees;
  s.InputTreeRebuild[0] = kTrue;
  ASSERT_EQ(BuildInputServiceTreeFromBytes(s, trees, QByteArray("OK 1\r\n5,T,Caf\xe9 \x80\r\n"), 0), 0);
  EXPECT_EQ(trees.TreeViewInput[0].NodeAt(2)->Text, QString::fromUtf8("[5]Café €"));
}
