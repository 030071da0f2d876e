// The output-channel reply.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "state/engineglobals.h"
#include "link/parsers/channelreply.h"

using namespace reply;

namespace {

// Adds the CR LF that ends each reply line; the bare ERROR case writes its own.
QString Line(const QString& body) { return body + "\r\n"; }

class ChannelReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entries read name, frequency, then three more fields, and each table ends with an empty
    // entry; a reply of 474000 finds 474.000, so the name is K21.
    s.Output[0].DvbtChannelEntries = {"K21,474.000,x,y,0", "K22,482.000,x,y,0", "K23,490.000,x,y,0", ""};
    s.Output[1].DvbtChannelEntries = {"Z,482.000,x,y,0", ""};
    s.Output[0].DvbcChannelEntries = {"S21,306.000,x,y,0", "S22,314.000,x,y,0", ""};
  }
  AppState s;
};

// With no hardware version set, the nine fields are frequency, FEC, mapping, band, mode, guard,
// in-depth, cell-id status and cell-id value.
TEST_F(ChannelReplyTest, DvbtNineFieldLayoutBeforeHardware3) {
  s.Output[0].DvbtChannelName = "old";
  ASSERT_EQ(ParseChannelReply(s, Line("OK 474000,2,2,0,1,3,1,1,1234")), kParsed);
  const OutputRecord& a = s.Output[0];
  EXPECT_EQ(a.DvbtFrequency, 474.0f);
  EXPECT_EQ(a.DvbtChannelName, "K21");
  EXPECT_EQ(a.DvbtFec, 2);
  EXPECT_EQ(a.DvbtMapping, 2);
  EXPECT_EQ(a.DvbtBand, 0);
  EXPECT_EQ(a.DvbtMode, 1);
  EXPECT_EQ(a.DvbtGuard, 3);
  EXPECT_EQ(a.DvbtInDepth, 1);
  EXPECT_EQ(a.DvbtCellIdStatus, 1);
  EXPECT_EQ(a.DvbtCellIdValue, 1234);
  EXPECT_EQ(s.Output[1].DvbtFrequency, 0.0f);  // single-input unit

  // A seven-field reply to such a unit stops after the in-depth interleaver.
  s.Output[0].DvbtCellIdStatus = 9;
  // The call fails, yet the fields read so far (482.0, mode 2, guard 0) are stored, while cell-id
  // status keeps its 9.
  EXPECT_EQ(ParseChannelReply(s, Line("OK 482000,3,1,1,2,0,1")), kFailed);
  EXPECT_EQ(a.DvbtFrequency, 482.0f);
  EXPECT_EQ(a.DvbtMode, 2);
  EXPECT_EQ(a.DvbtGuard, 0);
  EXPECT_EQ(a.DvbtInDepth, 1);
  EXPECT_EQ(a.DvbtCellIdStatus, 9);
}

// From 3.00 the seven fields leave out mode and in-depth, so the preset mode 4 and in-depth 1 must
// survive.
TEST_F(ChannelReplyTest, DvbtSevenFieldLayoutFromHardware3) {
  s.HardwareVersion = "3.00";
  s.Output[0].DvbtMode = 4;
  s.Output[0].DvbtInDepth = 1;
  ASSERT_EQ(ParseChannelReply(s, Line("OK 490000,1,3,2,3,1,65535")), kParsed);
  const OutputRecord& a = s.Output[0];
  EXPECT_EQ(a.DvbtFrequency, 490.0f);
  EXPECT_EQ(a.DvbtChannelName, "K23");
  EXPECT_EQ(a.DvbtBand, 2);
  EXPECT_EQ(a.DvbtGuard, 3);
  EXPECT_EQ(a.DvbtCellIdStatus, 1);
  EXPECT_EQ(a.DvbtCellIdValue, 65535);
  EXPECT_EQ(a.DvbtMode, 4);
  EXPECT_EQ(a.DvbtInDepth, 1);
}

TEST_F(ChannelReplyTest, DvbtTwinOutputOneChannelAbove) {
  s.HasTwinInput = kTrue;
  s.HardwareVersion = "3.00";
  const std::tuple<int, float, const char*> bands[] = {
      {0, 482.0f, "K22"}, {1, 481.0f, ""}, {2, 480.0f, ""}, {3, 474.0f, "K21"}};
  // The second output follows the first, at 474.0, by band: 0, 1, 2 and 3 give 482, 481, 480 and
  // 474. Names come from the first output's table (K22, not Z), so 481 and 480 get none.
  for (const auto& [band, second, name] : bands) {
    SCOPED_TRACE(band);
    ASSERT_EQ(ParseChannelReply(s, Line(QString("OK 474000,2,2,%1,3,1,7").arg(band))), kParsed);
    EXPECT_EQ(s.Output[0].DvbtFrequency, 474.0f);
    EXPECT_EQ(s.Output[0].DvbtChannelName, "K21");
    EXPECT_EQ(s.Output[1].DvbtFrequency, second);
    EXPECT_EQ(s.Output[1].DvbtChannelName, name);
    EXPECT_EQ(s.Output[1].DvbtBand, band);
    EXPECT_EQ(s.Output[1].DvbtFec, 2);
    EXPECT_EQ(s.Output[1].DvbtGuard, 3);
    EXPECT_EQ(s.Output[1].DvbtCellIdValue, 7);
  }
}

TEST_F(ChannelReplyTest, DvbcAndDvbs) {
  s.OutputType = {"DVB-C", "DVB-C"};
  s.HasTwinInput = kTrue;
  // Both outputs get mapping, roll-off and symbol rate; the second sits 8 above the first, at
  // 314.0, named S22.
  ASSERT_EQ(ParseChannelReply(s, Line("OK 306000,2,1,6900")), kParsed);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(s.Output[k].DvbcMapping, 2);
    EXPECT_EQ(s.Output[k].DvbcRolloff, 1);
    EXPECT_EQ(s.Output[k].DvbcSymbolRate, 6900);
  }
  EXPECT_EQ(s.Output[0].DvbcFrequency, 306.0f);
  EXPECT_EQ(s.Output[1].DvbcFrequency, 314.0f);
  EXPECT_EQ(s.Output[0].DvbcChannelName, "S21");
  EXPECT_EQ(s.Output[1].DvbcChannelName, "S22");
  // A symbol rate of 40000 fails the reply and leaves the second output's 6900.
  EXPECT_EQ(ParseChannelReply(s, Line("OK 306000,2,1,40000")), kFailed);
  EXPECT_EQ(s.Output[1].DvbcSymbolRate, 6900);

  s.OutputType = {"DVB-S", "DVB-S"};
  s.Output[0].DvbsChannelName = "x";
  // No DVB-S table is set, so the name empties; the second output stays at 0.0 although the twin
  // flag is still set.
  ASSERT_EQ(ParseChannelReply(s, Line("OK 1550000,3,2,27500")), kParsed);
  EXPECT_EQ(s.Output[0].DvbsChannelName, "");
  EXPECT_EQ(s.Output[0].DvbsFrequency, 1550.0f);
  EXPECT_EQ(s.Output[0].DvbsFec, 3);
  EXPECT_EQ(s.Output[0].DvbsRolloff, 2);
  EXPECT_EQ(s.Output[0].DvbsSymbolRate, 27500);
  EXPECT_EQ(s.Output[1].DvbsFrequency, 0.0f);
}

TEST_F(ChannelReplyTest, IpOutputAddresses) {
  s.OutputType[0] = "DVB-ETH";
  // A fifth destination part is ignored. MAC groups are hex of either case, with spaces allowed
  // around them: 0a, 0B, ff, 10 and 20 read as 10, 11, 255, 16 and 32.
  ASSERT_EQ(ParseChannelReply(s, Line("OK 20000,192.168.1.10,239.1.1.1.9, 00:0a:0B :ff:10:20,1234,5000,1")),
            kParsed);
  const OutputRecord& a = s.Output[0];
  EXPECT_EQ(a.EthOutputRate, 20000);
  EXPECT_EQ(a.EthSourceIp, (std::array<int16_t, 4>{192, 168, 1, 10}));
  EXPECT_EQ(a.EthDestinationIp, (std::array<int16_t, 4>{239, 1, 1, 1}));
  EXPECT_EQ(a.EthMacAddress, (std::array<int16_t, 6>{0, 10, 11, 255, 16, 32}));
  EXPECT_EQ(a.EthSourcePort, 1234);
  EXPECT_EQ(a.EthDestinationPort, 5000);
  EXPECT_EQ(a.EthOutputMode, 1);

  // An address that does not read is left whole; what came before it stays.
  const char* bad[] = {
      "OK 30000,10.0.0,239.1.1.2,00:00:00:00:00:01,1,2,0",
      "OK 30000,10.0.0.300,239.1.1.2,00:00:00:00:00:01,1,2,0",
      "OK 30000,10.0.0.-1,239.1.1.2,00:00:00:00:00:01,1,2,0",
      "OK 30000,10.0.0.x,239.1.1.2,00:00:00:00:00:01,1,2,0",
  };
  // Each bad source address fails after the rate 30000 is stored; the source IP from before stays.
  for (const char* reply : bad) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(ParseChannelReply(s, Line(reply)), kFailed);
    EXPECT_EQ(a.EthOutputRate, 30000);
    EXPECT_EQ(a.EthSourceIp, (std::array<int16_t, 4>{192, 168, 1, 10}));
  }
  const char* badMac[] = {"00:00:00:00:01", "00:00:00:00:00:1FF", "00:00:00:00:00:0G", "00:00:00:00:00:"};
  // Too few groups, three digits, a non-hex digit or an empty group each fail; the destination
  // before the MAC is stored, the ports after it are not.
  for (const char* mac : badMac) {
    SCOPED_TRACE(mac);
    EXPECT_EQ(ParseChannelReply(s, Line(QString("OK 1,10.0.0.1,239.1.1.2,%1,1,2,0").arg(mac))), kFailed);
    EXPECT_EQ(a.EthDestinationIp, (std::array<int16_t, 4>{239, 1, 1, 2}));
    EXPECT_EQ(a.EthMacAddress, (std::array<int16_t, 6>{0, 10, 11, 255, 16, 32}));
    EXPECT_EQ(a.EthSourcePort, 1234);
  }
}

TEST_F(ChannelReplyTest, OtherOutputKindsAndFailures) {
  s.OutputType[0] = "DVB-X";
  const OutputRecord before = s.Output[0];
  // An unknown output type parses, yet writes nothing.
  EXPECT_EQ(ParseChannelReply(s, Line("OK 1,2,3")), kParsed);
  EXPECT_EQ(s.Output[0], before);
  s.OutputType[0] = "";
  EXPECT_EQ(ParseChannelReply(s, "ERROR\r\n"), kErrorReply);
  // A timed-out arrival fails even a well-formed reply and writes nothing.
  EXPECT_EQ(ParseChannelReply(s, Line("OK 474000,2,2,0,1,3,1,1,1234"), ReplyArrival::TimedOut), kFailed);
  EXPECT_EQ(s.Output[0], before);
}

}  // namespace
