// The simulated unit's protocol core: profiles, identity, tuning, the
// modulator, live status, password, reset and the log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "unitsim_helpers.h"

using namespace unitsim_test;

namespace {

// ---- profiles and identity -------------------------------------------------

TEST(UnitsimProfiles, EveryBuiltInAnswersVersionAsTheConfiguratorReadsIt) {
  // The identity comes from the edition's first listed unit identity, or its maker name if none is
  // listed. An empty one would let each case compare only its tail.
  const QByteArray id = AcceptedIdentity();
  ASSERT_FALSE(id.isEmpty());
  struct Case {
    const char* profile;
    QByteArray rest;  // after the identity
  };
  // The tails show each profile's software, serial, inputs, output kind, fittings and mode; "old"
  // stops after the mode, with no password or trailing fields.
  const Case cases[] = {
      {"single", ", 5.00, 7.20, SIM00001, SAT, NONE, DVB-T, FREE, REMULTIPLEXER, PASSWORD, ENABLE, 1"},
      {"twin", ", 5.00, 7.20, SIM00002, SAT, DTT, DVB-T, CAMTWIN, REMULTIPLEXER, PASSWORD, ENABLE, 1"},
      {"old", ", 5.00, 5.99, SIM00003, SAT, NONE, DVB-T, FREE, REMULTIPLEXER"},
      {"unsupported", ", 5.00, 7.20, SIM00004, SAT, NONE, DVB-T, FREE, REMULTIPLEXER, PASSWORD, ENABLE, 2"},
      {"hotel", ", 5.00, 7.20, SIM00005, SAT, DTT, DVB-T, CAMTWIN, MULTIPLEXER_HOTEL, PASSWORD, ENABLE, 1"},
      {"bench", ", 5.00, 7.20, SIM00006, SAT, DTT, DVB-T, CAMTWIN, REMULTIPLEXER, PASSWORD, ENABLE, 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    auto unit = MakeUnit(c.profile);
    ASSERT_TRUE(unit);
    // VERSION is checked as raw bytes, so spacing and the CRLF end count as well.
    EXPECT_EQ(Ask(*unit, "VERSION"), "OK " + id + c.rest + "\r\n");
  }
  const QStringList names = unitsim::BuiltInProfileNames();
  // Each profile used here must also be listed by BuiltInProfileNames.
  for (const char* name : {"single", "twin", "old", "unsupported", "hotel", "bench"}) EXPECT_TRUE(names.contains(name)) << name;
}

TEST(UnitsimProfiles, BadProfilesAreRefusedWithTheirPlace) {
  QString error;
  EXPECT_FALSE(unitsim::LoadProfile("nosuch", &error));
  // An unknown profile name is refused, and the error names it.
  EXPECT_TRUE(error.contains("no built-in profile 'nosuch'")) << error.toStdString();

  struct Case {
    QByteArray text;
    const char* where;
  };
  const Case cases[] = {
      {"[input_a]\nsymbol_rate=fast\n", "[input_a] symbol_rate"},
      {"[unit]\nversion_fields=13\n", "[unit] version_fields"},
      {"[routes]\n1=A, 999, 1, 0, 0\n", "[routes] 1"},
      {"[services_a]\nabc=T, Name\n", "[services_a] abc"},
      {"[ci_a]\nca_ids=0B00, XYZ\n", "[ci_a] ca_ids"},
      {"[faults]\n1=explode\n", "[faults] 1"},
      {"[output]\neth_mac=00:11:22\n", "[output] eth_mac"},
  };
  // Each row starts from a fresh "single" profile, and error is cleared, so the text checked comes
  // from this row alone.
  for (const Case& c : cases) {
    auto p = unitsim::LoadProfile("single", &error);
    ASSERT_TRUE(p);
    error.clear();
    EXPECT_FALSE(unitsim::ApplyProfile(IniDocument::parse(c.text), *p, &error)) << c.text.toStdString();
    // The error must name the section and key where the bad value sits.
    EXPECT_TRUE(error.contains(c.where)) << error.toStdString();
  }
}

TEST(UnitsimProfiles, AFileStartsFromABaseAndChangesWhatItNames) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/custom.ini";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file uses CRLF line ends and a ";" comment line. base=twin loads that profile first, and
  // the other keys change only what they name.
  f.write("; a test unit\r\n[unit]\r\nbase=twin\r\nsoftware=6.13\r\nserial=X1\r\n"
          "[faults]\r\n1=error:17@GETFREECHANNEL\r\n");
  f.close();
  QString error;
  auto p = unitsim::LoadProfile(path, &error);
  ASSERT_TRUE(p) << error.toStdString();
  unitsim::FaultSet faults;
  for (const auto& fault : p->faults) faults.add(fault);
  // The unit is built the way MakeUnit builds one, so the file's [faults] entry is part of it.
  unitsim::UnitCore unit(p->state, faults, p->seed);
  const QList<QByteArray> f0 = Fields(One(unit, "VERSION"));
  // Twelve fields, the full layout from 7.20, since the base's fields carry over.
  ASSERT_EQ(f0.size(), 12);
  EXPECT_EQ(f0[2], "6.13");
  EXPECT_EQ(f0[3], "X1");
  EXPECT_EQ(f0[7], "CAMTWIN");  // from the base
  // The file's fault answers 17 in place of the normal reply.
  EXPECT_EQ(One(unit, "GETFREECHANNEL"), "ERROR 17");
}

TEST(UnitsimProfiles, SyntheticServicesFillEveryInput) {
  auto unit = MakeUnit("bench");
  ASSERT_TRUE(unit);
  for (int input = 0; input < 2; ++input) {
    const QList<QByteArray> lines = Lines(*unit, "GETLISTTUNER " + QByteArray::number(input));
    // The bench synthesises 200 services per input, and the reply is the count line plus 200.
    ASSERT_EQ(lines.size(), 201);
    EXPECT_EQ(lines[0], "OK 200");
    EXPECT_EQ(lines[1], input == 0 ? "1001, T, Service A-0001" : "2001, T, Service B-0001");
    std::set<QByteArray> ids;
    for (int k = 1; k < lines.size(); ++k) {
      // Words the configurator's list builders take for a failure must not appear.
      EXPECT_FALSE(lines[k].contains("ERROR") || lines[k].contains("TIMEOUT")) << lines[k].toStdString();
      // The sid is the text before the first comma; the set must end with 200 distinct ids.
      ids.insert(lines[k].left(lines[k].indexOf(',')));
    }
    EXPECT_EQ(ids.size(), 200u);
  }
  // The base's routes of services that no longer exist are gone; the bench's own stay.
  const QList<QByteArray> out = Lines(*unit, "GETLISTCHANNEL 0");
  // Only the bench's own two routes remain on input 0.
  EXPECT_EQ(out, (QList<QByteArray>{"OK 2", "1001, T, Service A-0001, 1, 0, 0", "1002, T, Service A-0002, 2, 0, 0"}));
}

// ---- tuning ---------------------------------------------------------------

TEST(UnitsimTuning, ATuneIsReadBackAsSent) {
  auto single = MakeUnit("single");
  ASSERT_TRUE(single);
  // A single-input TUNER line takes six values and no index, and GETTUNER returns them unchanged.
  EXPECT_EQ(One(*single, "TUNER 950000, 22000, 999, 17, 0, 0"), "OK");
  EXPECT_EQ(One(*single, "GETTUNER"), "OK 950000, 22000, 999, 17, 0, 0");

  auto twin = MakeUnit("twin");
  ASSERT_TRUE(twin);
  // A two-input line starts with the index. Input 1 takes frequency and band, then reads back with
  // its other fields at their profile values, while input 0 keeps its own tune.
  EXPECT_EQ(One(*twin, "TUNER 1, 482000, 1"), "OK");
  EXPECT_EQ(One(*twin, "GETTUNER 1"), "OK 482000, 1, 125, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0");
  EXPECT_EQ(One(*twin, "GETTUNER 0"), "OK 1362000, 27500, 999, 0, 0, 0");
}

TEST(UnitsimTuning, MalformedTuningLinesAreRefused) {
  struct Case {
    const char* profile;
    QByteArray line;
  };
  const Case cases[] = {
      {"single", "TUNER 1147000, 27500"},                // too few values
      {"single", "TUNER 1147000, 27500, 999, 1, 3, 1"},  // no such LNB supply
      {"single", "TUNER 0, 1147000, 27500, 999, 1, 1, 1"},  // a single-input unit takes no index
      {"single", "GETTUNER 0"},
      {"single", "TUNER 11x7000, 27500, 999, 1, 1, 1"},
      {"twin", "GETTUNER"},  // a two-input unit needs one
      {"twin", "TUNER 2, 474000, 0"},
      {"twin", "TUNER 1, 474000, 4"},  // no such band
      {"twin", "TUNER"},               // no ASI input to restart
  };
  // Each malformed line answers exactly "ERROR" with no code, and nothing else.
  for (const Case& c : cases) {
    auto unit = MakeUnit(c.profile);
    ASSERT_TRUE(unit);
    EXPECT_EQ(Ask(*unit, c.line), "ERROR\r\n") << c.profile << ": " << c.line.toStdString();
  }
}

TEST(UnitsimTuning, AnIntermediateFrequencyOutOfBandFindsNoTransponder) {
  auto unit = MakeUnit("single");
  ASSERT_TRUE(unit);
  // A negative frequency is accepted and read back, yet STATUS shows no bitrate and no lock.
  EXPECT_EQ(One(*unit, "TUNER -50000, 27500, 999, 0, 0, 0"), "OK");
  EXPECT_EQ(One(*unit, "GETTUNER"), "OK -50000, 27500, 999, 0, 0, 0");
  const QList<QByteArray> status = Fields(One(*unit, "STATUS"));
  ASSERT_EQ(status.size(), 15);
  EXPECT_EQ(status[0], "0");  // no input bitrate
  EXPECT_EQ(status[9], "0");  // not locked
  EXPECT_EQ(status[11], "0");
  // With no transponder the list is refused with 12, and routing a service gets 64.
  EXPECT_EQ(One(*unit, "GETLISTTUNER"), "ERROR 12");
  EXPECT_EQ(One(*unit, "SERVICEADD 102, 5"), "ERROR 64");
}

TEST(UnitsimTuning, AnAsiInputRestartsWithTheBareLine) {
  // The override turns input B into an ASI input with its own bitrate and a 204-byte packet size.
  auto unit = MakeUnit("twin", "[unit]\ninput_b=ASI\n[input_b]\nbitrate=30000000\npacket_size=204\n");
  ASSERT_TRUE(unit);
  // Only the bare TUNER line restarts it, since the ASI input takes no arguments.
  EXPECT_EQ(One(*unit, "TUNER"), "OK");
  // For ASI, GETTUNER reports the bitrate, a second field of 1 and the packet size.
  EXPECT_EQ(One(*unit, "GETTUNER 1"), "OK 30000000, 1, 204");
  const QList<QByteArray> status = Fields(One(*unit, "STATUS 1"));
  ASSERT_EQ(status.size(), 15);
  EXPECT_EQ(status[9], "1");
  EXPECT_EQ(status[13], "204");
  EXPECT_EQ(status[6], "1");  // its list downloads anew
}

TEST(UnitsimTuning, ModulatorSettingsAreReadBackByOutputKind) {
  struct Case {
    QByteArray overrides;
    QByteArray set;  // CHANNEL arguments, read back the same
    QByteArray refused;
  };
  // Each row is an override, an accepted CHANNEL layout and a layout the same unit refuses.
  // Hardware 2.50 swaps the seven- and nine-value layouts, DVB-C and DVB-S refuse a second value
  // of 5, and DVB-ETH refuses a MAC of five octets.
  const Case cases[] = {
      {"", "650000, 2, 3, 1, 2, 1, 77", "650000, 2, 3, 1, 1, 2, 1, 1, 77"},
      {"[unit]\nhardware=2.50\n", "650000, 2, 3, 1, 1, 2, 1, 1, 77", "650000, 2, 3, 1, 2, 1, 77"},
      {"[unit]\noutput=DVB-C\n", "330000, 4, 1, 6875", "330000, 5, 1, 6875"},
      {"[unit]\noutput=DVB-S\n", "1210000, 3, 2, 30000", "1210000, 5, 2, 30000"},
      {"[unit]\noutput=DVB-ETH\n", "38000, 10.0.0.2, 239.0.0.9, 00:11:AA:BB:CC:FF, 5004, 1234, 0",
       "38000, 10.0.0.2, 239.0.0.9, 00:11:AA:BB:CC, 5004, 1234, 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrides.toStdString());
    auto unit = MakeUnit("single", c.overrides);
    ASSERT_TRUE(unit);
    EXPECT_EQ(One(*unit, "CHANNEL " + c.set), "OK");
    EXPECT_EQ(One(*unit, "GETCHANNEL"), "OK " + c.set);
    EXPECT_EQ(One(*unit, "CHANNEL " + c.refused), "ERROR");
    // After a refused line the earlier settings still read back.
    EXPECT_EQ(One(*unit, "GETCHANNEL"), "OK " + c.set);
  }
}

// ---- live status ------------------------------------------------------------

TEST(UnitsimStatus, LiveValuesVaryWithinTheirScale) {
  auto unit = MakeUnit("twin");
  ASSERT_TRUE(unit);
  std::set<QByteArray> levels;
  // Six polls: the lock fields stay 1 and field 1 stays fixed, while field 10 varies inside its
  // range and must take at least two values.
  for (int poll = 0; poll < 6; ++poll) {
    const QList<QByteArray> sat = Fields(One(*unit, "STATUS 0"));
    ASSERT_EQ(sat.size(), 15);
    EXPECT_EQ(sat[9], "1");
    EXPECT_EQ(sat[14], "1");
    EXPECT_GT(sat[2].toLongLong(), 20000000);  // a 64QAM 2/3 DVB-T multiplex
    EXPECT_EQ(sat[1], "7192000");              // two video services and a radio
    const int level = sat[10].toInt();
    EXPECT_TRUE(level > 40000 && level < 44000) << level;
    levels.insert(sat[10]);
    const QList<QByteArray> dtt = Fields(One(*unit, "STATUS 1"));
    ASSERT_EQ(dtt.size(), 15);
    // Input 1's field 10 stays within 51..100 on every poll.
    EXPECT_TRUE(dtt[10].toInt() > 50 && dtt[10].toInt() <= 100) << dtt[10].toStdString();
  }
  EXPECT_GT(levels.size(), 1u);
}

TEST(UnitsimStatus, ATuneDownloadsTheListOverAFewPolls) {
  auto unit = MakeUnit("single");
  ASSERT_TRUE(unit);
  // The tune's last value of 1 starts a list download.
  EXPECT_EQ(One(*unit, "TUNER 1000000, 27500, 999, 0, 0, 1"), "OK");
  // Before any STATUS poll the list is refused with 40, and after the first poll with 41.
  EXPECT_EQ(One(*unit, "GETLISTTUNER"), "ERROR 40");
  EXPECT_EQ(One(*unit, "SERVICEADD 102, 5"), "ERROR 64");
  const char* expected[][2] = {{"1", "34"}, {"1", "68"}, {"0", "100"}};
  for (int poll = 0; poll < 3; ++poll) {
    const QList<QByteArray> f = Fields(One(*unit, "STATUS"));
    ASSERT_EQ(f.size(), 15);
    // Field 6 is the download flag and field 7 its progress: 34, then 68, then done at 100 with
    // the flag cleared.
    EXPECT_EQ(f[6], expected[poll][0]) << poll;
    EXPECT_EQ(f[7], expected[poll][1]) << poll;
    if (poll == 0) {
      EXPECT_EQ(One(*unit, "GETLISTTUNER"), "ERROR 41");
    }
  }
  // Once the download is done the list answers, and service 102 can be routed.
  EXPECT_EQ(Lines(*unit, "GETLISTTUNER").value(0), "OK 6");
  EXPECT_EQ(One(*unit, "SERVICEADD 102, 5"), "OK");
}

TEST(UnitsimStatus, TooManyServicesOverflowTheOutput) {
  auto unit = MakeUnit("bench");
  ASSERT_TRUE(unit);
  // Field 3 is 0 at first, showing no overflow with the bench's own two routes.
  EXPECT_EQ(Fields(One(*unit, "STATUS 0")).value(3), "0");
  for (const char* sid : {"1003", "1004", "1005", "1006", "1011", "1012", "1013"})
    ASSERT_EQ(One(*unit, QByteArray("SERVICEADD 0, ") + sid + ", 0, 0"), "OK") << sid;
  const QList<QByteArray> first = Fields(One(*unit, "STATUS 0"));
  const QList<QByteArray> second = Fields(One(*unit, "STATUS 0"));
  EXPECT_EQ(first.value(3), "1");
  EXPECT_EQ(first.value(8), "1");
  // Field 3 now shows the overflow, and field 8 grows from 1 to 2 between consecutive polls.
  EXPECT_EQ(second.value(8), "2");
}

// ---- password, reset, unknown lines, log ----------------------------------

TEST(UnitsimUnit, APasswordReservesChangesUntilSignedIn) {
  auto unit = MakeUnit("twin", "[password]\npassword=hunter2\n");
  ASSERT_TRUE(unit);
  const QByteArray seed = "5A3C9E1F0B7D2468";
  // In the reply, the first field is whether changes are allowed, the second whether a password is
  // set, then a fixed value from the profile.
  EXPECT_EQ(One(*unit, "GETRESTOREPASSWORD"), "OK 0, 1, " + seed);
  // Before sign-in a change is refused and the old tune remains, while reads still work.
  EXPECT_EQ(One(*unit, "TUNER 1, 482000, 0"), "ERROR");
  EXPECT_EQ(One(*unit, "GETTUNER 1"), "OK 474000, 0, 125, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0");
  EXPECT_EQ(One(*unit, "VERIFYPASSWORD hunter3"), "ERROR");
  EXPECT_EQ(One(*unit, "VERIFYPASSWORD hunter2"), "OK");
  EXPECT_EQ(One(*unit, "GETRESTOREPASSWORD"), "OK 1, 1, " + seed);
  EXPECT_EQ(One(*unit, "TUNER 1, 482000, 0"), "OK");

  // linkDropped forgets the sign-in but keeps the password.
  unit->linkDropped();
  EXPECT_EQ(One(*unit, "GETRESTOREPASSWORD"), "OK 0, 1, " + seed);
  // The first restore line is refused. The accepted one removes the password and opens the unit,
  // which reads back as "1, 0".
  EXPECT_EQ(One(*unit, "SETRESTOREPASSWORD 0000000000000000"), "ERROR");
  EXPECT_EQ(One(*unit, "SETRESTOREPASSWORD 0123456789abcdef"), "OK");
  EXPECT_EQ(One(*unit, "GETRESTOREPASSWORD"), "OK 1, 0, " + seed);

  EXPECT_EQ(One(*unit, "SETPASSWORD open sesame"), "OK");
  EXPECT_EQ(One(*unit, "GETRESTOREPASSWORD"), "OK 1, 1, " + seed);
  // Setting an empty password clears it again.
  EXPECT_EQ(One(*unit, "SETPASSWORD "), "OK");
  EXPECT_EQ(One(*unit, "GETRESTOREPASSWORD"), "OK 1, 0, " + seed);
}

TEST(UnitsimUnit, ResetRestoresTheProfileButKeepsThePassword) {
  auto unit = MakeUnit("twin");
  ASSERT_TRUE(unit);
  ASSERT_EQ(One(*unit, "TUNER 1, 500000, 1"), "OK");
  // Tune, routes, mode and password are all changed before RESET.
  ASSERT_EQ(One(*unit, "SERVICERESET 0"), "OK");
  ASSERT_EQ(One(*unit, "SETMODE microchip, 1, 0, 1, 0"), "OK");
  ASSERT_EQ(One(*unit, "SETPASSWORD pw"), "OK");
  EXPECT_EQ(One(*unit, "RESET"), "OK");
  EXPECT_EQ(One(*unit, "GETTUNER 1"), "OK 474000, 0, 125, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0");
  EXPECT_EQ(One(*unit, "GETMODE microchip"), "OK 0, 0, 0, 0");
  // RESET restores tune and mode from the profile, but the password set before the reset is gone
  // and changes are barred until sign-in.
  EXPECT_EQ(One(*unit, "GETRESTOREPASSWORD"), "OK 0, 1, 5A3C9E1F0B7D2468");
  // The lists are collected again after the reset.
  EXPECT_EQ(One(*unit, "GETLISTTUNER 0"), "ERROR 40");
  // After the reset the input list must download again, while input 0's three profile routes are
  // back.
  EXPECT_EQ(Lines(*unit, "GETLISTCHANNEL 0").value(0), "OK 3");
}

TEST(UnitsimUnit, UnknownMalformedAndRemoteLinesAreRefused) {
  auto unit = MakeUnit("twin");
  ASSERT_TRUE(unit);
  // Lowercase, extra or missing arguments, an out-of-range index and lines starting with "#" or
  // "*" are all refused with a bare ERROR.
  for (const char* line : {"FOO", "version", "VERSION 1", "GETMODE", "GETMODE chip", "STATUS", "STATUS 2",
                           "#GETVERSION", "*LISTUSBDEVICE", "#LOGIN CONFIGURATOR, user, pw", "GETFREECHANNEL 0"})
    EXPECT_EQ(Ask(*unit, line), "ERROR\r\n") << line;
  // A blank line gives no delivery chunks and no log entries.
  const unitsim::Exchange empty = unit->handle("\r\n");
  EXPECT_TRUE(empty.delivery.chunks.empty());
  EXPECT_TRUE(empty.log.isEmpty());
}

TEST(UnitsimLog, SecretsAreMaskedAndEveryLineIsLogged) {
  auto unit = MakeUnit("twin", "[password]\npassword=Tr0ub4dor\n");
  ASSERT_TRUE(unit);
  struct Case {
    QByteArray line, logged;
  };
  // Each secret-bearing line is logged with everything after its command word replaced by "***".
  const Case cases[] = {
      {"VERIFYPASSWORD Tr0ub4dor", "> VERIFYPASSWORD ***"},
      {"SETPASSWORD c0rrect horse", "> SETPASSWORD ***"},
      {"SETRESTOREPASSWORD 0123456789ABCDEF", "> SETRESTOREPASSWORD ***"},
      {"#LOGIN CONFIGURATOR, admin, s3cret", "> #LOGIN ***"},
  };
  for (const Case& c : cases) {
    const unitsim::Exchange ex = unit->handle(c.line);
    ASSERT_FALSE(ex.log.isEmpty());
    EXPECT_EQ(ex.log[0], c.logged);
    const QByteArray all = ex.log.join('\n');
    // No secret appears in any log line of any exchange, so replies cannot leak them either.
    for (const char* secret : {"Tr0ub4dor", "c0rrect", "0123456789ABCDEF", "admin", "s3cret"})
      EXPECT_FALSE(all.contains(secret)) << all.toStdString();
  }
  const unitsim::Exchange list = unit->handle("GETLISTCHANNEL 1");
  // The request is logged with "> " and each reply line with "< ".
  EXPECT_EQ(list.log, (QList<QByteArray>{"> GETLISTCHANNEL 1", "< OK 2", "< 301, T, Local One, 1, 0, 0",
                                         "< 304, t, Pay Kids, 2, 1, 0"}));
  // Control bytes in a logged line are written as "\x" and two hex digits.
  EXPECT_EQ(unit->handle(QByteArray("FOO\tBAR\x01")).log.value(0), "> FOO\\x09BAR\\x01");
}

}  // namespace
