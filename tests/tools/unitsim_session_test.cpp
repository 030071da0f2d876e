// The session between a link and the unit: one command at a time, replies
// played out piece by piece, the link dropped on demand.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "link.h"
#include "session.h"
#include "unitsim_helpers.h"

using namespace unitsim_test;

namespace {

// Records each write separately so tests can see how a reply was chunked, and counts drops. drop()
// also emits restarted, so the session goes through the same reset path as on a link restart.
class FakeLink final : public unitsim::Link {
 public:
  void write(const QByteArray& bytes) override { writes.append(bytes); }
  void drop() override {
    ++drops;
    emit restarted();
  }
  void feed(const QByteArray& bytes) { emit received(bytes); }
  QByteArray all() const { return writes.join(); }

  QList<QByteArray> writes;
  int drops = 0;
};

// Runs the Qt event loop in 10 ms slices with short sleeps until done() holds or ms elapse. It
// returns a final check of done(), so a timeout fails the caller's ASSERT.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return done();
}

TEST(UnitsimSession, ALateReplyHoldsUpTheNextCommand) {
  // The fault delays VERSION's reply by 150 ms. GETFREECHANNEL arrives in the same feed and is
  // completed by the next one, so its reply must wait and come out second.
  auto unit = MakeUnit("single", {}, {"late:150@VERSION"});
  ASSERT_TRUE(unit);
  FakeLink link;
  unitsim::Session session(*unit, link, nullptr, 0);
  // Both lines in one arrival, the second one in two pieces.
  link.feed("VERSION\r\nGETFREE");
  link.feed("CHANNEL\r\n");
  ASSERT_TRUE(WaitFor([&] { return link.all().count("\r\n") == 2; }));
  EXPECT_TRUE(link.all().startsWith("OK ")) << link.all().toStdString();
  EXPECT_TRUE(link.all().endsWith("\r\nOK 16, 16\r\n")) << link.all().toStdString();
}

TEST(UnitsimSession, ASplitReplyGoesOutInItsPieces) {
  // The fault cuts the 11-byte reply into writes of at most 4 bytes: "OK 1", "6, 1", "6\r\n".
  auto unit = MakeUnit("single", {}, {"split:4"});
  ASSERT_TRUE(unit);
  FakeLink link;
  unitsim::Session session(*unit, link, nullptr, 0);
  link.feed("GETFREECHANNEL\r\n");
  ASSERT_TRUE(WaitFor([&] { return link.all() == "OK 16, 16\r\n"; }));
  EXPECT_EQ(link.writes, (QList<QByteArray>{"OK 1", "6, 1", "6\r\n"}));
}

TEST(UnitsimSession, ADropClosesTheLinkAndForgetsWhatWasPending) {
  // The fault drops the link partway through GETTUNER's reply. GETFREECHANNEL, queued in the same
  // feed, is never answered.
  auto unit = MakeUnit("twin", "[password]\npassword=pw\n", {"drop@GETTUNER"});
  ASSERT_TRUE(unit);
  FakeLink link;
  unitsim::Session session(*unit, link, nullptr, 0);
  link.feed("VERIFYPASSWORD pw\r\nGETTUNER 0\r\nGETFREECHANNEL\r\n");
  ASSERT_TRUE(WaitFor([&] { return link.drops == 1; }));
  const QByteArray tuner = "OK 1362000, 27500, 999, 0, 0, 0\r\n";
  // Only the sign-in's OK and the first half of the 33-byte tuner reply, 16 bytes, went out before
  // the drop.
  EXPECT_EQ(link.all(), "OK\r\n" + tuner.left(tuner.size() / 2));
  // The line that came with the dropped command is gone, and so is the sign-in.
  link.writes.clear();
  link.feed("GETRESTOREPASSWORD\r\n");
  ASSERT_TRUE(WaitFor([&] { return link.all().endsWith("\r\n"); }));
  // The first field of 0 shows that the sign-in was forgotten with the drop.
  EXPECT_EQ(link.all(), "OK 0, 1, 5A3C9E1F0B7D2468\r\n");
}

TEST(UnitsimSession, ARestartDiscardsAHalfReceivedLine) {
  auto unit = MakeUnit("single");
  ASSERT_TRUE(unit);
  FakeLink link;
  unitsim::Session session(*unit, link, nullptr, 0);
  // The restart discards the partial "VERS", so "ION" reaches the unit as a line of its own and
  // gets ERROR.
  link.feed("VERS");
  emit link.restarted();
  link.feed("ION\r\nGETFREECHANNEL\r\n");
  ASSERT_TRUE(WaitFor([&] { return link.all().count("\r\n") == 2; }));
  EXPECT_EQ(link.all(), "ERROR\r\nOK 16, 16\r\n");
}

}  // namespace
