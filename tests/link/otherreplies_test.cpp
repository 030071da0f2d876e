// CAM, NIT, mode, audio, password and free-channel replies.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "state/engineglobals.h"
#include "link/parsers/camreply.h"
#include "link/parsers/miscreplies.h"
#include "link/parsers/modereply.h"
#include "link/parsers/nitreply.h"

using namespace reply;

namespace {

// The loops in these tests reuse s. Unless a case resets it, each case sees what the previous one
// left, and the fault rows count on that.
class OtherRepliesTest : public ::testing::Test {
 protected:
  AppState s;
};

TEST_F(OtherRepliesTest, CamModuleInfo) {
  CiSlotRecord& slot = s.CiSlot[1];
  // The reply is eight numbers followed by the module name. Text after the ninth field is ignored,
  // and ERROR inside the name does not make this an error reply. Slot 0 must stay default.
  ASSERT_EQ(ParseCamModuleInfoReply(s, "OK 2,1,1024,4660,22136,0,1,2,ERROR Module, more\r\n", 1), kParsed);
  EXPECT_EQ(slot.ModuleState, 2);
  EXPECT_EQ(slot.ModuleKind, 1);
  EXPECT_EQ(slot.LinkBufferSize, 1024);
  EXPECT_EQ(slot.ManufacturerId, 4660);
  EXPECT_EQ(slot.DeviceId, 22136);
  EXPECT_EQ(slot.Application, 1);
  EXPECT_EQ(slot.Manufacturer, 2);
  EXPECT_EQ(slot.ModuleName, "ERROR Module");
  EXPECT_EQ(s.CiSlot[0], CiSlotRecord{});

  // Fields are stored in order until the first bad one. 300 in the state field fails at once and
  // leaves 2. 256 in the kind field fails after state 3 was stored. 256 in the sixth field fails
  // after kind 0 was stored. A reply without the ninth field fails after the numbers and keeps the
  // old name.
  const std::tuple<const char*, int32_t, int32_t, QString> faults[] = {
      {"OK 300,1,1,1,1,0,1,1,x", 2, 1, "ERROR Module"},
      {"OK 3,256,1,1,1,0,1,1,x", 3, 1, "ERROR Module"},
      {"OK 3,0,1,1,1,256,1,1,x", 3, 0, "ERROR Module"},
      {"OK 3,0,1,1,1,0,1,1", 3, 0, "ERROR Module"},
  };
  for (const auto& [reply, state, kind, name] : faults) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(ParseCamModuleInfoReply(s, QString(reply) + "\r\n", 1), kFailed);
    EXPECT_EQ(slot.ModuleState, state);
    EXPECT_EQ(slot.ModuleKind, kind);
    EXPECT_EQ(slot.ModuleName, name);
  }
  // An index of 2 fails even with a well-formed reply.
  EXPECT_EQ(ParseCamModuleInfoReply(s, "OK 2,1,1,1,1,0,1,1,x\r\n", 2), kFailed);
}

TEST_F(OtherRepliesTest, CamModuleSupportCommitsOnlyAWholeList) {
  struct Case {
    const char* name;
    QString reply;
    ReplyArrival arrival;
    int16_t code;
    std::vector<int32_t> ids;
    int16_t valid;
  };
  // Each case starts from this list, marked valid, so the failure rows expect it back with only
  // the flag cleared.
  const std::vector<int32_t> old = {0x500};
  // Ids are read as hexadecimal, then sorted and stripped of repeats, and lines past the count are
  // ignored. A count of 0 empties the list and marks it not valid. Any fault, error reply or
  // time-out keeps the old ids but clears the valid flag.
  const Case cases[] = {
      {"sorted without repeats", "OK 3\r\n0B00\r\n0100\r\n0B00\r\n", ReplyArrival::Received, kParsed, {0x100, 0xB00},
       kTrue},
      {"lines beyond the count ignored", "OK 1\r\n1702\r\n0100\r\n", ReplyArrival::Received, kParsed, {0x1702}, kTrue},
      {"no CA system", "OK 0\r\n", ReplyArrival::Received, kParsed, {}, kFalse},
      {"a line missing", "OK 3\r\n0B00\r\n0100\r\n", ReplyArrival::Received, kFailed, old, kFalse},
      {"not hexadecimal", "OK 2\r\n0B00\r\nxyz\r\n", ReplyArrival::Received, kFailed, old, kFalse},
      {"beyond 32 bits", "OK 1\r\n1FFFFFFFF\r\n", ReplyArrival::Received, kFailed, old, kFalse},
      {"negative count", "OK -1\r\n0B00\r\n", ReplyArrival::Received, kFailed, old, kFalse},
      {"huge count", "OK 30000\r\n0B00\r\n", ReplyArrival::Received, kFailed, old, kFalse},
      {"count beyond 16 bits", "OK 70000\r\n0B00\r\n", ReplyArrival::Received, kFailed, old, kFalse},
      {"count not a number", "OK x\r\n0B00\r\n", ReplyArrival::Received, kFailed, old, kFalse},
      {"error reply", "ERROR\r\n", ReplyArrival::Received, kErrorReply, old, kFalse},
      {"time-out", "OK 1\r\n0B00\r\n", ReplyArrival::TimedOut, kFailed, old, kFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.CiSlot[0].CaSystemIds = old;
    s.CiSlot[0].CaSystemIdsValid = kTrue;
    EXPECT_EQ(ParseCamModuleSupportReply(s, c.reply, 0, c.arrival), c.code);
    EXPECT_EQ(s.CiSlot[0].CaSystemIds, c.ids);
    EXPECT_EQ(s.CiSlot[0].CaSystemIdsValid, c.valid);
  }
}

// A failed parse keeps what was read before the bad field. 256 in the monitor field fails after
// CamMode 2 was stored. A five-field reply stores its five values and fails on the missing sixth,
// so CaPmtToCaPmtDelay stays 300.
TEST_F(OtherRepliesTest, CamWorkingMode) {
  CiSlotRecord& slot = s.CiSlot[0];
  ASSERT_EQ(ParseCamWorkingModeReply(s, "OK 1,1,5000,100,200,300\r\n", 0), kParsed);
  EXPECT_EQ(slot.CamMode, 1);
  EXPECT_EQ(slot.CamMonitor, 1);
  EXPECT_EQ(slot.TimeoutTimer, 5000);
  EXPECT_EQ(slot.PollingTimer, 100);
  EXPECT_EQ(slot.PmtToCaPmtDelay, 200);
  EXPECT_EQ(slot.CaPmtToCaPmtDelay, 300);
  EXPECT_EQ(ParseCamWorkingModeReply(s, "OK 2,256,1,1,1,1\r\n", 0), kFailed);
  EXPECT_EQ(slot.CamMode, 2);
  EXPECT_EQ(slot.CamMonitor, 1);
  EXPECT_EQ(ParseCamWorkingModeReply(s, "OK 0,0,1,1,1\r\n", 0), kFailed);
  EXPECT_EQ(slot.PmtToCaPmtDelay, 1);
  EXPECT_EQ(slot.CaPmtToCaPmtDelay, 300);
}

// From 7.2 the reply fills the NIT generator record and leaves Nit alone. The name's trailing
// space is trimmed.
TEST_F(OtherRepliesTest, NitRecordFollowsTheSoftware) {
  s.SoftwareVersion = "7.20";
  s.Nit[0].NetworkId = 5;
  ASSERT_EQ(ParseNitReply(s, "OK 318,1,8916,10,My Net ,2,3\r\n", 0), kParsed);
  const NitGeneratorRecord& g = s.NitGenerator[0];
  EXPECT_EQ(g.OriginalNetworkId, 318);
  EXPECT_EQ(g.TransportId, 1);
  EXPECT_EQ(g.NetworkId, 8916);
  EXPECT_EQ(g.PrivateData, 10);
  EXPECT_EQ(g.NetworkName, "My Net");
  EXPECT_EQ(g.InputTransportId, 2);
  EXPECT_EQ(g.InputNetworkId, 3);
  EXPECT_EQ(s.Nit[0].NetworkId, 5);

  // Below 7.2 the name is read only above 6.12 and from exactly seven fields.
  const std::tuple<const char*, const char*, int16_t, const char*> names[] = {
      {"6.12", "OK 1,318,1,8916,10,11,Net A\r\n", kParsed, "old"},
      {"6.13", "OK 1,318,1,8916,10,11,Net A\r\n", kParsed, "Net A"},
      {"6.13", "OK 1,318,1,8916,10,11,Net A,x\r\n", kParsed, "old"},
      {"6.13", "OK 1,318,1,8916,10,11\r\n", kParsed, "old"},
      {"6.13", "OK 1,318,256,8916,10,11,Net A\r\n", kFailed, "old"},
  };
  // Below 7.2 the reply fills Nit and the generator record stays default. The first two fields go
  // to NetworkIdState and NetworkId. 256 in the third field fails, so TransportIdState stays 0
  // even though the first two were already stored.
  for (const auto& [version, reply, code, name] : names) {
    SCOPED_TRACE(std::string(version) + " " + reply);
    s = AppState{};
    s.SoftwareVersion = version;
    s.Nit[1].NetworkName = "old";
    EXPECT_EQ(ParseNitReply(s, reply, 1), code);
    EXPECT_EQ(s.Nit[1].NetworkName, name);
    EXPECT_EQ(s.Nit[1].NetworkIdState, 1);
    EXPECT_EQ(s.Nit[1].NetworkId, 318);
    EXPECT_EQ(s.Nit[1].TransportIdState, code == kParsed ? 1 : 0);
    EXPECT_EQ(s.NitGenerator[1], NitGeneratorRecord{});
  }
}

// Matrix and modulator are read first, then the table mode from 6.00 and the parental mode from
// 7.00. A reply shorter than its version expects fails after storing what it had. Without twin
// inputs, a reported matrix of 1 is stored as 0 and RequestSetMode is raised, but only when the
// parse succeeds: the failing -1 row keeps matrix 1.
TEST_F(OtherRepliesTest, GetModeGatesAndSingleInputCorrection) {
  struct Case {
    const char* version;
    int16_t twin;
    const char* reply;
    int16_t code;
    uint8_t matrix, modulator, table, parental;
    int16_t setMode;
  };
  // Old table and parental modes: 7 and 8.
  const Case cases[] = {
      {"7.00", kTrue, "OK 1,2,1,1", kParsed, 1, 2, 1, 1, kFalse},
      {"7.00", kFalse, "OK 1,2,1,1", kParsed, 0, 2, 1, 1, kTrue},
      {"7.00", kFalse, "OK 0,1,0,0", kParsed, 0, 1, 0, 0, kFalse},
      {"5.90", kFalse, "OK 0,1", kParsed, 0, 1, 7, 8, kFalse},
      {"6.00", kFalse, "OK 0,1,1", kParsed, 0, 1, 1, 8, kFalse},
      {"6.00", kFalse, "OK 0,1", kFailed, 0, 1, 7, 8, kFalse},
      {"7.00", kTrue, "OK 1,2,1", kFailed, 1, 2, 1, 8, kFalse},
      {"7.00", kFalse, "OK 256,2,1,1", kFailed, 0, 0, 7, 8, kFalse},
      {"7.00", kFalse, "OK 1,2,1,-1", kFailed, 1, 2, 1, 8, kFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.reply);
    s = AppState{};
    s.SoftwareVersion = c.version;
    s.HasTwinInput = c.twin;
    s.TableMode = 7;
    s.ParentalMode = 8;
    EXPECT_EQ(ParseGetModeReply(s, QString(c.reply) + "\r\n"), c.code);
    EXPECT_EQ(s.WorkingMatrix, c.matrix);
    EXPECT_EQ(s.WorkingModulator, c.modulator);
    EXPECT_EQ(s.TableMode, c.table);
    EXPECT_EQ(s.ParentalMode, c.parental);
    EXPECT_EQ(s.RequestSetMode, c.setMode);
  }
}

// fill() puts a non-empty entry in all sixteen places. Any place the parser neither clears nor
// rewrites therefore shows up in entries() or in the check after each case.
TEST_F(OtherRepliesTest, AudioListIsEmptiedFirst) {
  const auto fill = [this] {
    for (AudioMaskEntry& e : s.CiSlot[0].AudioMaskList) e = AudioMaskEntry{"99", 1};
  };
  const auto entries = [this] {
    qsizetype n = 0;
    for (const AudioMaskEntry& e : s.CiSlot[0].AudioMaskList) n += e.Service.isEmpty() ? 0 : 1;
    return n;
  };
  QString seventeen = "OK 17\r\n";
  for (int k = 0; k < 17; ++k) seventeen += QString("0,%1,255\r\n").arg(1000 + k);
  // ERROR 16 alone means no audio list, while ERROR 160, other codes and empty text are plain
  // errors. A count of 17 exceeds the sixteen places, so it stores sixteen and fails. A missing
  // line, a missing field or a mask above 16 bits fails but keeps the entries stored before it.
  // Any negative count parses as an empty list, and a service with an inner space is accepted.
  const std::tuple<const char*, QString, ReplyArrival, int16_t, qsizetype> cases[] = {
      {"no list", "ERROR 16\r\n", ReplyArrival::Received, kNoAudioList, 0},
      {"other error", "ERROR 17\r\n", ReplyArrival::Received, kErrorReply, 0},
      {"error 160", "ERROR 160\r\n", ReplyArrival::Received, kErrorReply, 0},
      {"bare error", "ERROR\r\n", ReplyArrival::Received, kErrorReply, 0},
      {"empty", "", ReplyArrival::Received, kErrorReply, 0},
      {"time-out", "OK 0\r\n", ReplyArrival::TimedOut, kFailed, 0},
      {"count 0", "OK 0\r\n", ReplyArrival::Received, kParsed, 0},
      {"two entries", "OK 2\r\nx,1234,255\r\nx, 5678 ,3\r\n", ReplyArrival::Received, kParsed, 2},
      {"seventeen entries", seventeen, ReplyArrival::Received, kFailed, 16},
      {"a line missing", "OK 3\r\nx,1234,255\r\nx,5678,3\r\n", ReplyArrival::Received, kFailed, 2},
      {"a part missing", "OK 2\r\nx,1234,255\r\nx,5678\r\n", ReplyArrival::Received, kFailed, 1},
      {"mask beyond 16 bits", "OK 2\r\nx,1234,255\r\nx,5678,70000\r\n", ReplyArrival::Received, kFailed, 1},
      {"service not digits", "OK 2\r\nx,1234,255\r\nx,56 78,3\r\n", ReplyArrival::Received, kParsed, 2},
      {"count -1", "OK -1\r\n", ReplyArrival::Received, kParsed, 0},
      {"negative count with lines", "OK -2\r\nx,1234,255\r\n", ReplyArrival::Received, kParsed, 0},
      {"count not a number", "OK two\r\n", ReplyArrival::Received, kFailed, 0},
  };
  for (const auto& [name, reply, arrival, code, count] : cases) {
    SCOPED_TRACE(name);
    fill();
    EXPECT_EQ(ParseListChannelAudioReply(s, reply, 0, arrival), code);
    EXPECT_EQ(entries(), count);
    // An entry is stored whole or not at all.
    for (qsizetype k = count; k < 16; ++k) EXPECT_EQ(s.CiSlot[0].AudioMaskList[k], (AudioMaskEntry{"", 0}));
  }
  fill();
  // Called without an arrival argument, the parse succeeds like a received reply, and slot 1 is
  // untouched.
  ASSERT_EQ(ParseListChannelAudioReply(s, "OK 2\r\nx,1234,255\r\nx, 5678 ,3\r\n", 0), kParsed);
  EXPECT_EQ(s.CiSlot[0].AudioMaskList[0], (AudioMaskEntry{"1234", 255}));
  EXPECT_EQ(s.CiSlot[0].AudioMaskList[1], (AudioMaskEntry{"5678", 3}));
  EXPECT_EQ(s.CiSlot[1].AudioMaskList[0], (AudioMaskEntry{"", 0}));
  // The service field is stored as the unit wrote it, trimmed.
  ASSERT_EQ(ParseListChannelAudioReply(s, "OK 3\r\nx,Radio Uno ,7\r\nx,,3\r\nx, 0x1F ,1\r\n", 0), kParsed);
  EXPECT_EQ(s.CiSlot[0].AudioMaskList[0], (AudioMaskEntry{"Radio Uno", 7}));
  // An empty service field is stored empty, which entries() would not count as an entry.
  EXPECT_EQ(s.CiSlot[0].AudioMaskList[1], (AudioMaskEntry{"", 3}));
  EXPECT_EQ(s.CiSlot[0].AudioMaskList[2], (AudioMaskEntry{"0x1F", 1}));
}

TEST_F(OtherRepliesTest, RestorePasswordAndFreeChannels) {
  // The reply is the access flag, an ignored field, then the seed code with its trailing space
  // trimmed. ERROR inside the seed does not make this an error reply.
  ASSERT_EQ(ParseRestorePasswordReply(s, "OK 1,whatever,SEED-ERROR-TIMEOUT \r\n"), kParsed);
  EXPECT_EQ(s.PasswordAccessFree, 1);
  EXPECT_EQ(s.SeedCode, "SEED-ERROR-TIMEOUT");
  // 256 in the flag fails and the seed is kept. A reply without the seed stores flag 0 and then
  // fails.
  EXPECT_EQ(ParseRestorePasswordReply(s, "OK 256,x,NEW\r\n"), kFailed);
  EXPECT_EQ(s.SeedCode, "SEED-ERROR-TIMEOUT");
  EXPECT_EQ(ParseRestorePasswordReply(s, "OK 0,x\r\n"), kFailed);
  EXPECT_EQ(s.PasswordAccessFree, 0);
  EXPECT_EQ(s.SeedCode, "SEED-ERROR-TIMEOUT");
  EXPECT_EQ(ParseRestorePasswordReply(s, "ERROR\r\n"), kErrorReply);

  // Counts are stored one at a time. A bad second count still leaves the first stored, as 4 from
  // OK 4,300 shows. A negative or fractional first count stores nothing.
  const std::tuple<const char*, int16_t, uint8_t, uint8_t> free[] = {
      {"OK 8,16", kParsed, 8, 16}, {"OK 4,300", kFailed, 4, 16}, {"OK -1,2", kFailed, 4, 16},
      {"OK 5", kFailed, 5, 16},    {"OK 1.5,2", kFailed, 5, 16},
  };
  for (const auto& [reply, code, a, b] : free) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(ParseFreeChannelReply(s, QString(reply) + "\r\n"), code);
    EXPECT_EQ(s.FreeChannelCount[0], a);
    EXPECT_EQ(s.FreeChannelCount[1], b);
  }
  // A timed-out reply fails without storing anything, even when its text is well formed.
  EXPECT_EQ(ParseFreeChannelReply(s, "OK 1,1\r\n", ReplyArrival::TimedOut), kFailed);
  EXPECT_EQ(s.FreeChannelCount[0], 5);
}

}  // namespace
