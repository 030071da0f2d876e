// The identity and tuner replies.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "state/engineglobals.h"
#include "link/parsers/tunerreply.h"
#include "link/parsers/versionreply.h"

using namespace reply;

namespace {

// Appends the CR LF that ends every reply line fed to the parsers.
QString Line(const QString& body) { return body + "\r\n"; }

// Maker identities the version parser accepts in the first field; the match is case-sensitive, so
// "maker one" is refused with kErrorReply.
const QStringList kMakers = {"MAKER ONE", "MAKER TWO"};

// identity, hardware, software, serial, input A, input B, outputs, CAM, mode,
// password, parental, compatibility
const QStringList kFullVersion = {"MAKER ONE", "6.00",          "7.20",     "12345",  "DVB-SAT", "DVB-DTT",
                                  "DVB-T",     "CAMTWIN",       "REMULTIPLEXER_HOTEL", "PWD",    "ENABLE",  "1"};

// Builds "OK " followed by the comma-joined fields, e.g. {"A","B"} gives "OK A,B\r\n".
QString VersionReply(const QStringList& fields) { return Line("OK " + fields.join(",")); }
// Takes the first count fields of kFullVersion, so 4 ends after the serial and 9 after the working
// mode.
QString VersionReply(qsizetype count) { return VersionReply(kFullVersion.mid(0, count)); }

class VersionReplyTest : public ::testing::Test {
 protected:
  // Runs the version parser on the fixture's state, maker list and hooks; replies count as
  // received unless a test passes TimedOut.
  int16_t Parse(const QString& text, ReplyArrival arrival = ReplyArrival::Received) {
    return ParseVersionReply(s, text, kMakers, hooks, arrival);
  }
  AppState s;
  int refreshes = 0;
  // The first hook bumps refreshes; the tests expect one call for each reply returning kOtherUnit
  // and none for failed, unsupported or error replies.
  ParserHooks hooks{[this] { ++refreshes; }, {}};
};

// With nine fields password and parental stay 0, with ten only the password is set, and from
// eleven both are; a missing compatibility field, 1 and -1 are accepted, 0 and 2 give
// kUnsupported, and text or a value above 16 bits gives kFailed.
TEST_F(VersionReplyTest, FieldCountsAndCompatibilityValues) {
  struct Case {
    const char* name;
    QString reply;
    int16_t code;
    int16_t password, parental;
  };
  // Replaces only the compatibility field, index 11, in an otherwise full reply.
  const auto withCompat = [](const QString& v) {
    QStringList f = kFullVersion;
    f[11] = v;
    return VersionReply(f);
  };
  const Case cases[] = {
      {"nine fields", VersionReply(9), kOtherUnit, 0, 0},
      {"ten fields", VersionReply(10), kOtherUnit, -1, 0},
      {"eleven, ENABLE", VersionReply(11), kOtherUnit, -1, -1},
      {"twelve, value 1", withCompat("1"), kOtherUnit, -1, -1},
      {"twelve, value -1", withCompat("-1"), kOtherUnit, -1, -1},
      {"thirteen, extra ignored", VersionReply(kFullVersion + QStringList{"extra"}), kOtherUnit, -1, -1},
      {"value 0", withCompat("0"), kUnsupported, -1, -1},
      {"value 2", withCompat("2"), kUnsupported, -1, -1},
      {"value not a number", withCompat("x"), kFailed, -1, -1},
      {"value beyond 16 bits", withCompat("65537"), kFailed, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // State is reset for each case because a second reply with the same serial returns kParsed
    // instead of kOtherUnit.
    s = AppState{};
    refreshes = 0;
    EXPECT_EQ(Parse(c.reply), c.code);
    EXPECT_EQ(s.PasswordEnabled, c.password);
    EXPECT_EQ(s.ParentalEnabled, c.parental);
    // Identity and modes are written before the compatibility value is judged.
    EXPECT_EQ(s.InputType[1], "DVB-DTT");
    EXPECT_EQ(s.OutputType[1], "DVB-T");
    EXPECT_EQ(s.CamType, "CAMTWIN");
    // Set in every case here, even the nine-field one that stops at the working mode; the
    // five-field reply below leaves both kFalse.
    EXPECT_EQ(s.HotelDisplayDirty, kTrue);
    EXPECT_EQ(s.PasswordDisplayDirty, kTrue);
    // Only an accepted unit gets its serial stored and the refresh hook called; kUnsupported and
    // kFailed leave the serial empty although identity and modes were written.
    const bool accepted = c.code == kOtherUnit;
    EXPECT_EQ(s.DeviceSerial, accepted ? "12345" : "");
    EXPECT_EQ(refreshes, accepted ? 1 : 0);
  }
}

// Five fields end at input A; the expectations show input A, the first output and the CAM set to
// "SAT", "DVB-T" and "FREE", while input B, the second output and both modes keep the values
// preset here.
TEST_F(VersionReplyTest, ShortReplyIsAnEarlyUnit) {
  s.InputType = {"DTT", "NONE"};
  s.OutputType = {"DVB-C", "DVB-C"};
  s.WorkingMode = "MUX";
  s.HotelMode = kTrue;
  EXPECT_EQ(Parse(VersionReply(5)), kOtherUnit);
  EXPECT_EQ(s.InputType[0], "SAT");
  EXPECT_EQ(s.OutputType[0], "DVB-T");
  EXPECT_EQ(s.CamType, "FREE");
  EXPECT_EQ(s.InputType[1], "NONE");
  EXPECT_EQ(s.OutputType[1], "DVB-C");
  EXPECT_EQ(s.WorkingMode, "MUX");
  EXPECT_EQ(s.HotelMode, kTrue);
  EXPECT_EQ(s.HotelDisplayDirty, kFalse);
  EXPECT_EQ(s.PasswordDisplayDirty, kFalse);
  EXPECT_EQ(refreshes, 1);

  // Identity, versions and serial alone are enough.
  s = AppState{};
  // Four fields end at the serial, which is stored with kOtherUnit.
  EXPECT_EQ(Parse(VersionReply(4)), kOtherUnit);
  EXPECT_EQ(s.DeviceSerial, "12345");
  // Without a serial the reply does not read; the versions are kept.
  s = AppState{};
  // Three fields end before the serial; the versions were stored field by field before the missing
  // serial failed the reply.
  EXPECT_EQ(Parse(VersionReply(3)), kFailed);
  EXPECT_EQ(s.HardwareVersion, "6.00");
  EXPECT_EQ(s.SoftwareVersion, "7.20");
  EXPECT_EQ(s.DeviceSerial, "");
}

// Hardware is judged before software: a hardware version outside 5 to 10.00 or not a plain number
// stores "0.00" and stops, so software is never reached; a bad software version is stored as
// "0.00" after the hardware one was kept.
TEST_F(VersionReplyTest, VersionRanges) {
  struct Case {
    const char* hardware;
    const char* software;
    int16_t code;
    const char* storedHardware;
    const char* storedSoftware;
  };
  const Case cases[] = {
      {"5", "0", kOtherUnit, "5", "0"},
      {"10.00", "10.00", kOtherUnit, "10.00", "10.00"},
      {"4.99", "7.20", kFailed, "0.00", "0.00"},
      {"10.01", "7.20", kFailed, "0.00", "0.00"},
      {"abc", "7.20", kFailed, "0.00", "0.00"},
      {"6.0.0", "7.20", kFailed, "0.00", "0.00"},
      {"6.00", "10.5", kFailed, "6.00", "0.00"},
      {"6.00", "-0.10", kFailed, "6.00", "0.00"},
      {"6.00", "", kFailed, "6.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hardware) + " / " + c.software);
    s = AppState{};
    // A non-default software version shows whether the parser wrote the field at all.
    s.SoftwareVersion = "9.99";
    QStringList f = kFullVersion;
    f[1] = c.hardware;
    f[2] = c.software;
    EXPECT_EQ(Parse(VersionReply(f)), c.code);
    EXPECT_EQ(s.HardwareVersion, c.storedHardware);
    // A hardware failure stops before the software field, so the preset "9.99" must survive.
    if (c.code == kFailed && QString(c.storedHardware) == "0.00") {
      EXPECT_EQ(s.SoftwareVersion, "9.99");  // never reached
    } else {
      EXPECT_EQ(s.SoftwareVersion, c.storedSoftware);
    }
    // Any version failure stops before the CAM field, which stays empty.
    if (c.code == kFailed) {
      EXPECT_EQ(s.CamType, "");
    }
  }
}

// A time-out flag fails even with a full valid text and "TIMEOUT" text fails, while "ERROR", an
// empty reply and an unknown maker give kErrorReply; none may write a record or call a hook.
TEST_F(VersionReplyTest, FailuresWriteNothing) {
  const std::tuple<const char*, QString, ReplyArrival, int16_t> cases[] = {
      {"time-out flag", VersionReply(12), ReplyArrival::TimedOut, kFailed},
      {"time-out text", "TIMEOUT\r\n", ReplyArrival::Received, kFailed},
      {"error reply", "ERROR\r\n", ReplyArrival::Received, kErrorReply},
      {"empty reply", "", ReplyArrival::Received, kErrorReply},
      {"other maker", VersionReply(QStringList{"OTHER"} + kFullVersion.mid(1)), ReplyArrival::Received, kErrorReply},
      {"maker in other case", VersionReply(QStringList{"maker one"} + kFullVersion.mid(1)), ReplyArrival::Received,
       kErrorReply},
  };
  for (const auto& [name, text, arrival, code] : cases) {
    SCOPED_TRACE(name);
    s = AppState{};
    EXPECT_EQ(Parse(text, arrival), code);
    // Slices AppState to its DeviceRecords base and compares it with a default-built one, so any
    // written field shows.
    EXPECT_EQ(static_cast<const DeviceRecords&>(s), DeviceRecords{});
    EXPECT_EQ(refreshes, 0);
  }
}

// Error words count only at the start of the reply line, so a serial or mode that contains them is
// stored as data.
TEST_F(VersionReplyTest, WordsInsideFieldsAreData) {
  QStringList f = kFullVersion;
  f[3] = "SN-ERROR-TIMEOUT";
  f[8] = "ERROR";  // not at the start of a line
  EXPECT_EQ(Parse(VersionReply(f)), kOtherUnit);
  EXPECT_EQ(s.DeviceSerial, "SN-ERROR-TIMEOUT");
  EXPECT_EQ(s.WorkingMode, "ERROR");
}

// The same serial as the stored one gives kParsed; a new one gives kOtherUnit and is stored.
TEST_F(VersionReplyTest, SerialDecidesSameOrOtherUnit) {
  EXPECT_EQ(Parse(VersionReply(12)), kOtherUnit);
  EXPECT_EQ(Parse(VersionReply(12)), kParsed);
  QStringList f = kFullVersion;
  f[3] = "777";
  EXPECT_EQ(Parse(VersionReply(f)), kOtherUnit);
  EXPECT_EQ(s.DeviceSerial, "777");
  // An unsupported unit leaves the serial of the last one.
  f[3] = "888";
  f[11] = "3";
  // Compatibility 3 is unsupported, so the serial 888 is not stored.
  EXPECT_EQ(Parse(VersionReply(f)), kUnsupported);
  EXPECT_EQ(s.DeviceSerial, "777");

  // "xxxxx" is no serial: the first contact is then the same unit.
  s = AppState{};
  f = kFullVersion;
  f[3] = "xxxxx";
  // The serial "xxxxx" gives kParsed on fresh state and nothing is stored.
  EXPECT_EQ(Parse(VersionReply(f)), kParsed);
  EXPECT_EQ(s.DeviceSerial, "");
}

// A working mode containing "_HOTEL" in any case is cut at its first occurrence and sets HotelMode
// to kTrue; "MUX_Hotel_HOTEL" becomes "MUX", and the kept text keeps its case.
TEST_F(VersionReplyTest, WorkingModeAndInputs) {
  const std::tuple<const char*, const char*, int16_t> modes[] = {
      {"REMULTIPLEXER_HOTEL", "REMULTIPLEXER", kTrue},
      {"remultiplexer_hotel", "remultiplexer", kTrue},
      {"MUX_Hotel_HOTEL", "MUX", kTrue},
      {"REMULTIPLEXER", "REMULTIPLEXER", kFalse},
  };
  for (const auto& [sent, mode, hotel] : modes) {
    SCOPED_TRACE(sent);
    QStringList f = kFullVersion;
    f[8] = sent;
    // Presets the opposite hotel value so each case proves the flag was written.
    s.HotelMode = hotel == kTrue ? kFalse : kTrue;
    ASSERT_NE(Parse(VersionReply(f)), kFailed);
    EXPECT_EQ(s.WorkingMode, mode);
    EXPECT_EQ(s.HotelMode, hotel);
  }
  // Input B "DVB-DTT" counts as a twin input; "NONE" below clears it.
  EXPECT_EQ(s.HasTwinInput, kTrue);
  QStringList f = kFullVersion;
  f[5] = "NONE";
  // Parental is matched case-sensitively: lowercase "enable" gives kFalse.
  f[10] = "enable";
  Parse(VersionReply(f));
  EXPECT_EQ(s.HasTwinInput, kFalse);
  EXPECT_EQ(s.ParentalEnabled, kFalse);
}

class TunerReplyTest : public ::testing::Test {
 protected:
  AppState s;
};

// The pairs fit kHz divided by 1000 and rounded to nearest with ties to even (1362500 to 1362,
// 1363500 to 1364), then plus 9750 for oscillator 0, plus 10600 for oscillator 1, or subtracted
// from 5150 for oscillator 2; oscillator 3 gives no value, and INT32_MAX gives 2158084, so the sum
// does not wrap.
TEST_F(TunerReplyTest, SatelliteFrequencyByOscillator) {
  const std::tuple<int32_t, uint8_t, std::optional<int32_t>> cases[] = {
      {1362000, 0, 11112}, {1362500, 0, 11112}, {1363500, 0, 11114}, {1362501, 0, 11113},
      {1000000, 1, 11600}, {1000000, 2, 4150},  {1000500, 2, 4150},  {6000000, 2, -850},
      {1362000, 3, {}},    {INT32_MAX, 1, 2158084},
  };
  for (const auto& [kHz, oscillator, mhz] : cases) {
    SCOPED_TRACE(kHz);
    EXPECT_EQ(SatelliteFrequencyMHz(kHz, oscillator), mhz);
  }
}

// Fields are stored in the order tone, oscillator, frequency, symbol rate, polarization, each
// before the next is read, and the first fault stops with kFailed; a bad frequency leaves tone and
// oscillator written but the rest old, and oscillator 3 skips only the frequency.
TEST_F(TunerReplyTest, SatelliteStoresInOrderUntilAFault) {
  struct Case {
    const char* reply;
    int16_t code;
    int32_t frequency, symbolRate;
    uint8_t tone, oscillator, polarization;
  };
  // Old values: frequency 1, symbol rate 2, tone 3, oscillator 1, polarization 2.
  const Case cases[] = {
      {"OK 1362000,27500,999,17,1,0", kParsed, 11112, 27500, 17, 0, 1},
      {"OK 1362000,27500,999,17,1,3", kParsed, 1, 27500, 17, 3, 1},
      {"OK 1362000,27500,999,256,1,0", kFailed, 1, 2, 3, 1, 2},
      {"OK 1362000,27500,999,17,1,x", kFailed, 1, 2, 17, 1, 2},
      {"OK 1362000.5,27500,999,17,1,0", kFailed, 1, 2, 17, 0, 2},
      {"OK 1362000,99999999999,999,17,1,0", kFailed, 11112, 2, 17, 0, 2},
      {"OK 1362000,27500,999,17,-1,0", kFailed, 11112, 27500, 17, 0, 2},
      {"OK 1362000,27500,999,17", kFailed, 1, 2, 17, 1, 2},
      {"OK 1362000,27500,999,17,1,0,extra", kParsed, 11112, 27500, 17, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // Input 1 is parsed; input 0 is checked afterwards to stay untouched.
    InputRecord& in = s.Input[1];
    in = InputRecord{};
    in.SatFrequency = 1;
    in.SatSymbolRate = 2;
    in.SatTone = 3;
    in.SatOscillator = 1;
    in.SatPolarization = 2;
    // The input type selects the reply layout; "DVB-SAT" picks the satellite fields.
    s.InputType[1] = "DVB-SAT";
    EXPECT_EQ(ParseTunerReply(s, Line(c.reply), 1), c.code);
    EXPECT_EQ(in.SatFrequency, c.frequency);
    EXPECT_EQ(in.SatSymbolRate, c.symbolRate);
    EXPECT_EQ(in.SatTone, c.tone);
    EXPECT_EQ(in.SatOscillator, c.oscillator);
    EXPECT_EQ(in.SatPolarization, c.polarization);
    EXPECT_EQ(s.Input[0], InputRecord{});
  }
}

// Frequency and offset are divided by 1000, so 474166 becomes 474.166 and 1500 becomes 1.5; the
// channel name comes from the first plan entry whose second field equals that frequency, trailing
// space kept.
TEST_F(TunerReplyTest, TerrestrialWithPlanName) {
  // The short type "DTT" selects the terrestrial layout as "DVB-DTT" does in the fault cases.
  s.InputType[0] = "DTT";
  InputRecord& in = s.Input[0];
  // The first two entries have no readable frequency and are passed over before "K21 " matches.
  in.DttChannelEntries = {", , , ", "bad,abc,x,y,0", "K21 ,474.166,x,y,0", "K22,482.000,x,y,0", ""};
  ASSERT_EQ(ParseTunerReply(s, Line("OK 474166,1,1500,2,0,0,2,1,3,0,0,0,1234"), 0), kParsed);
  EXPECT_EQ(in.DttFrequency, 474.166f);
  EXPECT_EQ(in.DttChannelName, "K21 ");
  EXPECT_EQ(in.DttBand, 1);
  EXPECT_EQ(in.DttOffset, 1.5f);
  EXPECT_EQ(in.DttFec, 2);
  EXPECT_EQ(in.DttMapping, 2);
  EXPECT_EQ(in.DttMode, 1);
  EXPECT_EQ(in.DttGuard, 3);
  EXPECT_EQ(in.DttCellId, 1234);

  // No plan entry for the frequency, and the list's last element is never an entry.
  in.DttChannelEntries = {"K22,482.000,x,y,0", "K23,490.000,x,y,0"};
  ASSERT_EQ(ParseTunerReply(s, Line("OK 490000,0,0,2,0,0,2,1,3,0,0,0,0"), 0), kParsed);
  EXPECT_EQ(in.DttChannelName, "");
  in.DttChannelEntries.clear();
  ASSERT_EQ(ParseTunerReply(s, Line("OK 482000,0,0,2,0,0,2,1,3,0,0,0,0"), 0), kParsed);
  EXPECT_EQ(in.DttChannelName, "");
}

// Fields are stored in reply order up to the first fault, and every failing reply empties the
// channel name, even one whose frequency does not read; a band of 256 fails after 474000 was
// stored as 474.0.
TEST_F(TunerReplyTest, TerrestrialFaults) {
  struct Case {
    const char* reply;
    float frequency;
    uint8_t band;
    int16_t guard;
    int32_t cellId;
  };
  // Old values: frequency 1, band 3, guard 5, cell id 9; every reply fails.
  const Case cases[] = {
      {"OK abc,1,0,2,0,0,2,1,3,0,0,0,7", 1.0f, 3, 5, 9},
      {"OK 474000,256,0,2,0,0,2,1,3,0,0,0,7", 474.0f, 3, 5, 9},
      {"OK 474000,1,0,2,0,70000,2,1,3,0,0,0,7", 474.0f, 1, 5, 9},
      {"OK 474000,1,0,2,0,0,2,1,3,0,300,0,7", 474.0f, 1, 3, 9},
      {"OK 474000,1,0,2,0,0,2,1,3,0,0,0", 474.0f, 1, 3, 9},
      {"OK 474000,1,0,2,0,0,2,1,3,0,0,0,2147483648", 474.0f, 1, 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    s.InputType[0] = "DVB-DTT";
    InputRecord& in = s.Input[0];
    in.DttFrequency = 1.0f;
    in.DttBand = 3;
    in.DttGuard = 5;
    in.DttCellId = 9;
    in.DttChannelName = "old";
    EXPECT_EQ(ParseTunerReply(s, Line(c.reply), 0), kFailed);
    EXPECT_EQ(in.DttFrequency, c.frequency);
    EXPECT_EQ(in.DttBand, c.band);
    EXPECT_EQ(in.DttGuard, c.guard);
    EXPECT_EQ(in.DttCellId, c.cellId);
    EXPECT_EQ(in.DttChannelName, "");
  }
}

// An ASI reply is bitrate, lock state and packet size; 70000 does not fit the packet size, so the
// bitrate 1 read before it stays written and 188 is kept.
TEST_F(TunerReplyTest, AsiAndInputsOfNoKind) {
  s.InputType = {"ASI", "NONE"};
  ASSERT_EQ(ParseTunerReply(s, Line("OK 38000000,1,188"), 0), kParsed);
  EXPECT_EQ(s.Input[0].AsiBitrate, 38000000);
  EXPECT_EQ(s.Input[0].AsiLocked, 1);
  EXPECT_EQ(s.Input[0].AsiPacketSize, 188);
  EXPECT_EQ(ParseTunerReply(s, Line("OK 1,1,70000"), 0), kFailed);
  EXPECT_EQ(s.Input[0].AsiBitrate, 1);
  EXPECT_EQ(s.Input[0].AsiPacketSize, 188);

  // An input of type "NONE" parses with kParsed but writes nothing.
  EXPECT_EQ(ParseTunerReply(s, Line("OK 1,2,3"), 1), kParsed);
  EXPECT_EQ(s.Input[1], InputRecord{});
  // Only inputs 0 and 1 exist; 2 and -1 fail.
  EXPECT_EQ(ParseTunerReply(s, Line("OK 1,2,3"), 2), kFailed);
  EXPECT_EQ(ParseTunerReply(s, Line("OK 1,2,3"), -1), kFailed);
  // A timed-out arrival fails even with a valid text.
  EXPECT_EQ(ParseTunerReply(s, Line("OK 1,2,3"), 0, ReplyArrival::TimedOut), kFailed);
  // An "ERROR" line gives kErrorReply and leaves the stored bitrate alone.
  EXPECT_EQ(ParseTunerReply(s, "ERROR 12\r\n", 0), kErrorReply);
  EXPECT_EQ(s.Input[0].AsiBitrate, 1);
}

}  // namespace
