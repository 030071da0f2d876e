// Replies of the remote-management server and its concentrators: the empty
// concentrator list and a port number the USB list cannot hold.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "link/parsers/remotereplies.h"

namespace {

class RemoteRepliesTest : public ::testing::Test {
 protected:
  AppState s;
};

TEST_F(RemoteRepliesTest, ZeroConcentratorsIsAnEmptyListThatWasReceived) {
  s.ConcentratorList.assign(3, ConcentratorEntry{5, "1.0", "old"});
  EXPECT_EQ(ParseConcentratorListReply(s, "OK 0\r\n"), 1);
  EXPECT_TRUE(s.ConcentratorList.empty());
  EXPECT_TRUE(s.ConcentratorListReceived);
}

TEST_F(RemoteRepliesTest, ConcentratorCountMustMatchTheIds) {
  EXPECT_EQ(ParseConcentratorListReply(s, "OK 2, 17, 4\r\n"), 1);
  ASSERT_EQ(s.ConcentratorList.size(), 2u);
  EXPECT_EQ(s.ConcentratorList[0].Id, 17);
  EXPECT_EQ(s.ConcentratorList[1].Id, 4);
  // Too few ids: an error, and the list keeps its new size with what was read.
  EXPECT_EQ(ParseConcentratorListReply(s, "OK 3, 17, 4\r\n"), 2);
  ASSERT_EQ(s.ConcentratorList.size(), 3u);
  EXPECT_EQ(s.ConcentratorList[1].Id, 4);
  EXPECT_EQ(s.ConcentratorList[2].Id, 0);
}

TEST_F(RemoteRepliesTest, ZeroUsbPortsClearsEveryPort) {
  s.UsbDevices[2].Present = -1;
  s.UsbDevices[2].Serial = "12";
  EXPECT_EQ(ParseUsbDeviceListReply(s, "OK 0\r\n"), 1);
  for (const UsbDeviceEntry& e : s.UsbDevices) {
    EXPECT_EQ(e.Present, 0);
    EXPECT_TRUE(e.Serial.isEmpty());
  }
}

TEST_F(RemoteRepliesTest, PortEightIsAnErrorAfterTheClear) {
  s.UsbDevices[5].Present = -1;
  EXPECT_EQ(ParseUsbDeviceListReply(s, "OK 2, 0, 7\r\n"), 1);
  EXPECT_EQ(s.UsbDevices[0].Present, -1);
  EXPECT_EQ(s.UsbDevices[7].Present, -1);
  EXPECT_EQ(s.UsbDevices[5].Present, 0);

  EXPECT_EQ(ParseUsbDeviceListReply(s, "OK 2, 8, 1\r\n"), 2);
  for (const UsbDeviceEntry& e : s.UsbDevices) EXPECT_EQ(e.Present, 0);
  // A port marked before the bad one stays marked.
  EXPECT_EQ(ParseUsbDeviceListReply(s, "OK 2, 3, 8\r\n"), 2);
  EXPECT_EQ(s.UsbDevices[3].Present, -1);
  EXPECT_EQ(s.UsbDevices[0].Present, 0);
}

TEST_F(RemoteRepliesTest, LowerCaseMarkerAndPaddedIdentityAreRead) {
  const QStringList identities{"HALLOR TMX", "TAMSU TMX"};
  EXPECT_EQ(ParseServerVersionReply(s, "ok  TAMSU TMX , 900001, 2.10, Head end\r\n", identities), 1);
  EXPECT_EQ(s.ServerSerial, "900001");
  EXPECT_EQ(s.ServerDescription, "Head end");
  EXPECT_EQ(ParseServerVersionReply(s, "OK tamsu tmx, 1, 2, 3\r\n", identities), 2);
  EXPECT_EQ(s.ServerSerial, "900001");
  EXPECT_EQ(ParseServerVersionReply(s, "TIMEOUT\r\n", identities, ReplyArrival::TimedOut), 0);
}

}  // namespace
