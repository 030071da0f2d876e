/*
 * Tests LinkRouter over two FakeLinks, one serial and one TCP. It passes on received bytes only
 * from the link named by the shared link type, writes each send on the link of the type given, and
 * announces changes of either link.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "fakelink.h"
#include "link/linkrouter.h"
#include "linkwait.h"

namespace {

class RouterTest : public ::testing::Test {
 protected:
  RouterTest() {
    QObject::connect(&router_, &LinkRouter::received, &router_, [this](const QByteArray& b) { got_ << b; });
    serial_.bringUp();
    tcp_.bringUp();
  }
  // Declared before the router, which is built from it. The router follows later changes to it, as
  // the first test shows by switching it to 1.
  int32_t linkType_ = 0;
  FakeLink serial_, tcp_;
  LinkRouter router_{linkType_, serial_, tcp_};
  QList<QByteArray> got_;
};

TEST_F(RouterTest, BytesOfTheLinkInUseGoOnAndTheOthersAreDropped) {
  serial_.deliver("OK 1\r\n");
  tcp_.deliver("OK stray\r\n");
  linkType_ = 1;
  serial_.deliver("OK late serial\r\n");
  tcp_.deliver("OK 2\r\n");
  EXPECT_EQ(got_, (QList<QByteArray>{"OK 1\r\n", "OK 2\r\n"}));
  // The dropped bytes were taken out, so they cannot turn up later.
  EXPECT_TRUE(serial_.inbox.isEmpty());
  EXPECT_TRUE(tcp_.inbox.isEmpty());
}

TEST_F(RouterTest, SendWritesOnTheLinkTypeNamed) {
  EXPECT_TRUE(router_.send("VERSION\r\n", 0));
  EXPECT_TRUE(router_.send("STATUS\r\n", 1));
  // Link type 2 names neither link, so the send fails and nothing is written.
  EXPECT_FALSE(router_.send("RESET\r\n", 2));
  EXPECT_EQ(serial_.written, std::vector<QByteArray>{"VERSION\r\n"});
  EXPECT_EQ(tcp_.written, std::vector<QByteArray>{"STATUS\r\n"});
  serial_.close();
  EXPECT_FALSE(router_.send("VERSION\r\n", 0));
  EXPECT_FALSE(router_.serialUp());
  EXPECT_TRUE(router_.tcpUp());
}

TEST_F(RouterTest, ChangesOfEitherLinkAreAnnounced) {
  SignalCount changed(&router_, &LinkRouter::linkChanged);
  serial_.close();
  tcp_.close();
  serial_.bringUp();
  // One announcement for each of the three changes: both closes and the serial link's bring-up.
  EXPECT_EQ(changed.count(), 3);
}

}  // namespace
