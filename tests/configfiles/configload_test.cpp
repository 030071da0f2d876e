// Reading a configuration file for applying (the unit's kinds and values as
// defaults) and for viewing (the kinds from the file), and the Open dialogs.
#include <gtest/gtest.h>

#include "configfiles/configload.h"
#include "configfixtures.h"
#include "state/appstate.h"

using namespace configload;

namespace {
// Parses a literal with the same parser the loader uses, so each test supplies file text rather
// than building documents by hand.
IniDocument Doc(const char* text) { return IniDocument::parse(QByteArray(text)); }

// A one-input satellite unit with a DVB-T output, software 7.20, its current
// values all different from what the test files hold.
AppState SatUnit() {
  AppState s;
  s.LanguageCode = QStringLiteral("eng");
  s.DecimalSeparator = QStringLiteral(".");
  s.SoftwareVersion = QStringLiteral("7.20");
  s.HasTwinInput = 0;
  s.InputType = {QStringLiteral("DVB-SAT"), QStringLiteral("NONE")};
  s.OutputType = {QStringLiteral("DVB-T"), QStringLiteral("DVB-T")};
  InputRecord& in = s.Input[0];
  in.SatFrequency = 12000;
  in.SatSymbolRate = 22000;
  in.SatPolarization = 2;
  in.SatTone = 0x20;
  in.SatOscillator = 2;
  in.DttFrequency = 482.0f;
  in.DttBand = 3;
  OutputRecord& out = s.Output[0];
  out.DvbtFrequency = 650.0f;
  out.DvbtFec = 4;
  out.DvbtMapping = 1;
  out.DvbtMode = 5;
  out.DvbtGuard = 6;
  out.DvbtBand = 2;
  out.DvbtInDepth = 0;
  out.DvbtCellIdStatus = 0;
  out.DvbtCellIdValue = 77;
  // Entries hold a name, then a frequency: an output at 650 finds "C43" and one at 474 finds
  // "C21", as the tests below expect.
  out.DvbtChannelEntries = {QStringLiteral("C43,650.000,x,y,0"), QStringLiteral("C21,474.000,x,y,0"), QString()};
  s.NitGenerator[0].OriginalNetworkId = 1;
  s.NitGenerator[0].TransportId = 2;
  s.NitGenerator[0].NetworkId = 3;
  s.NitGenerator[0].PrivateData = 4;
  s.NitGenerator[0].NetworkName = QStringLiteral("Unit Net");
  s.Nit[0].NetworkIdState = 1;
  s.Nit[0].NetworkId = 30;
  s.Nit[0].TransportIdState = 1;
  s.Nit[0].TransportId = 20;
  s.Nit[0].NetworkName = QStringLiteral("Old Net");
  return s;
}

// Sections and keys as a satellite-in, DVB-T-out file holds them, each line ended by CR LF; the
// network name is padded with spaces on both sides.
const char* kSatFile =
    "[table]\r\nmode=normal\r\n"
    "[input]\r\nfrequency=11766\r\nsymbolrate=27500\r\npolarization=1\r\ntone=33\r\noscillator=1\r\n"
    "[output]\r\nfrequency=474.000\r\nfec=2\r\nmapping=2\r\nband=0\r\nmode=1\r\nguard=2\r\nindepth=1\r\n"
    "cellidstatus=1\r\ncellidvalue=4660\r\n"
    "[service]\r\nSID1=1001, 1, 1, Rai 1, 14\r\nSID2=1002, 0, 0, Rete Due\r\n"
    "[originalnetworkid]\r\nvalue=8916\r\n[transportid]\r\nvalue=11\r\n[networkid]\r\nvalue=12345\r\n"
    "[privatedata]\r\nvalue=40\r\n[networkname]\r\nvalue=  File Net  \r\n"
    "[camconfig]\r\nmode=1\r\nmonitor=0\r\ntimeouttimer=3000\r\npollingtimer=200\r\npmttocapmtdelay=500\r\n"
    "capmttocapmtdelay=750\r\n"
    "[camaudiodecrypt]\r\nSID0=1001, 255\r\nSID3=1002, 5\r\n";
}  // namespace

TEST(LoadConfig, ASatelliteFileOnTheUnitOfItsKindFillsEveryGroup) {
  AppState s = SatUnit();
  // Both trailing arguments are 0, the first input and output; the results land in s.LoadedConfig.
  LoadConfigFile(s, Doc(kSatFile), 0, 0);
  const LoadedConfigRecord& r = s.LoadedConfig;
  EXPECT_EQ(r.InFrequency, 11766.0f);
  EXPECT_EQ(r.InSymbolRate, 27500);
  EXPECT_EQ(r.InPolarization, 1);
  EXPECT_EQ(r.InTone, 33);
  EXPECT_EQ(r.InOscillator, 1);
  EXPECT_EQ(r.OutFrequency, 474.0f);
  // The file carries no channel name; "C21" comes from matching its frequency 474 against the
  // unit's channel entries.
  EXPECT_EQ(r.OutChannelName, QStringLiteral("C21"));
  EXPECT_EQ(r.Fec, 2);
  EXPECT_EQ(r.Mode, 1);
  EXPECT_EQ(r.Guard, 2);
  EXPECT_EQ(r.InDepth, 1);
  EXPECT_EQ(r.CellIdStatus, 1);
  EXPECT_EQ(r.CellIdValue, 4660);
  ASSERT_EQ(r.Services.size(), 2u);
  // SID1 becomes place 0, and the name keeps the space that follows its comma.
  EXPECT_EQ(r.Services[0], (LoadedService{0, 1001, 1, 1, 11, QStringLiteral(" Rai 1")}));
  // The second service has only four fields, so its missing fifth field is 0.
  EXPECT_EQ(r.Services[1], (LoadedService{1, 1002, 0, 0, 0, QStringLiteral(" Rete Due")}));
  EXPECT_EQ(r.OriginalNetworkId, 8916);
  EXPECT_EQ(r.TransportId, 11);
  EXPECT_EQ(r.NetworkId, 12345);
  EXPECT_EQ(r.PrivateData, 40);
  // Unlike service names, the network name is trimmed: "  File Net  " gives "File Net".
  EXPECT_EQ(r.NetworkName, QStringLiteral("File Net"));
  EXPECT_EQ(r.CamMode, 1);
  EXPECT_EQ(r.CamMonitor, 0);
  EXPECT_EQ(r.CamTimeoutTimer, 3000);
  EXPECT_EQ(r.CamPollingTimer, 200);
  EXPECT_EQ(r.CamPmtToCaPmtDelay, 500);
  EXPECT_EQ(r.CamCaPmtToCaPmtDelay, 750);
  // SID0 and SID3 become two consecutive entries in key order; the gap between their numbers
  // leaves no empty entry.
  EXPECT_EQ(r.CamAudio, (std::vector<LoadedCamAudio>{{1001, 255}, {1002, 5}}));
}

TEST(LoadConfig, MissingOrUnconvertibleKeysTakeTheUnitsValueNotAnEarlierFilesValue) {
  AppState s = SatUnit();
  // An earlier load leaves its values in the record.
  LoadConfigFile(s, Doc(kSatFile), 0, 0);
  struct Case {
    const char* what;
    const char* file;
  } cases[] = {
      {"no file content at all", ""},
      {"only keys of other kinds", "[input]\r\nband=1\r\n[output]\r\nfrequency=abc\r\nrolloff=2\r\n"},
      {"values that do not convert",
       "[input]\r\nfrequency=12 GHz\r\nsymbolrate=\r\npolarization=300\r\ntone=-1\r\noscillator=x\r\n"
       "[output]\r\nfrequency=nan\r\nfec=1.5\r\nmapping=9999\r\nmode=\r\nguard=two\r\nband=-3\r\n"
       "indepth=1e3\r\ncellidstatus= \r\ncellidvalue=99999999999\r\n"},
  };
  for (const Case& c : cases) {
    // Each case loads into the same state, so every value checked below must come from the unit,
    // not from the earlier load of kSatFile.
    LoadConfigFile(s, Doc(c.file), 0, 0);
    const LoadedConfigRecord& r = s.LoadedConfig;
    EXPECT_EQ(r.InFrequency, 12000.0f) << c.what;
    EXPECT_EQ(r.InSymbolRate, 22000) << c.what;
    EXPECT_EQ(r.InPolarization, 2) << c.what;
    EXPECT_EQ(r.InTone, 0x20) << c.what;
    EXPECT_EQ(r.InOscillator, 2) << c.what;
    EXPECT_EQ(r.OutFrequency, 650.0f) << c.what;
    // No frequency was read, so the unit's 650 is looked up and gives "C43".
    EXPECT_EQ(r.OutChannelName, QStringLiteral("C43")) << c.what;
    EXPECT_EQ(r.Fec, 4) << c.what;
    EXPECT_EQ(r.Mapping, 1) << c.what;
    EXPECT_EQ(r.Mode, 5) << c.what;
    EXPECT_EQ(r.Guard, 6) << c.what;
    EXPECT_EQ(r.Band, 2) << c.what;
    EXPECT_EQ(r.InDepth, 0) << c.what;
    EXPECT_EQ(r.CellIdStatus, 0) << c.what;
    EXPECT_EQ(r.CellIdValue, 77) << c.what;
    // No service and no audio key: one all-zero entry each.
    EXPECT_EQ(r.Services, std::vector<LoadedService>{LoadedService{}}) << c.what;
    EXPECT_EQ(r.CamAudio, std::vector<LoadedCamAudio>{LoadedCamAudio{}}) << c.what;
    // No NIT keys: the unit's generator values; no camconfig: the fixed defaults.
    EXPECT_EQ(r.OriginalNetworkId, 1) << c.what;
    EXPECT_EQ(r.TransportId, 2) << c.what;
    EXPECT_EQ(r.NetworkId, 3) << c.what;
    EXPECT_EQ(r.PrivateData, 4) << c.what;
    EXPECT_EQ(r.NetworkName, QStringLiteral("Unit Net")) << c.what;
    EXPECT_EQ(r.CamMode, 0) << c.what;
    EXPECT_EQ(r.CamMonitor, 1) << c.what;
    EXPECT_EQ(r.CamTimeoutTimer, 2000) << c.what;
    EXPECT_EQ(r.CamPollingTimer, 100) << c.what;
    EXPECT_EQ(r.CamPmtToCaPmtDelay, 1000) << c.what;
    EXPECT_EQ(r.CamCaPmtToCaPmtDelay, 1000) << c.what;
  }
}

TEST(LoadConfig, AFileOfAnotherKindIsReadByTheUnitsKinds) {
  AppState s = SatUnit();
  // A terrestrial file on a satellite unit: its frequency is read as the
  // satellite one, every satellite key it lacks is the unit's.
  LoadConfigFile(s, Doc("[input]\r\nfrequency=474.500\r\nband=1\r\n"), 0, 0);
  // On a satellite unit "474.500" is taken as the satellite frequency.
  EXPECT_EQ(s.LoadedConfig.InFrequency, 474.5f);
  EXPECT_EQ(s.LoadedConfig.InSymbolRate, 22000);
  // The band key is not read for a satellite input, and InBand is 0 rather than the unit's
  // terrestrial band 3.
  EXPECT_EQ(s.LoadedConfig.InBand, 0);
  EXPECT_EQ(s.LoadedConfig.InChannelName, QString());
}

TEST(LoadConfig, TableModeChoosesTheServiceLayout) {
  struct Case {
    const char* table;
    int16_t position;
    int16_t parental;
  } cases[] = {
      {"", 0, 15},                           // no table section: normal layout, fifth field the age
      {"[table]\r\nmode=normal\r\n", 0, 15},
      {"[table]\r\nmode=Normal\r\n", 18, 0},  // any other text is the hotel layout
      {"[table]\r\nmode=hotel\r\n", 18, 0},
  };
  for (const Case& c : cases) {
    AppState s = SatUnit();
    // With the normal layout, "12, 5, 0, TV, 18" gives position 0 and parental 15; with the hotel
    // layout the same fifth field 18 becomes the position and parental is 0.
    const QByteArray file = QByteArray(c.table) + "[service]\r\nSID1=12, 5, 0, TV, 18\r\n";
    LoadConfigFile(s, IniDocument::parse(file), 0, 0);
    ASSERT_EQ(s.LoadedConfig.Services.size(), 1u) << c.table;
    EXPECT_EQ(s.LoadedConfig.Services[0].Position, c.position) << c.table;
    EXPECT_EQ(s.LoadedConfig.Services[0].Parental, c.parental) << c.table;
  }
}

TEST(LoadConfig, ChannelBOfATwoInputUnitTakesDvbtAndDvbcFromTheUnitNotTheFile) {
  for (const char* kind : {"DVB-T", "DVB-C", "DVB-S"}) {
    AppState s = SatUnit();
    s.HasTwinInput = kTrue;
    // The input kinds here lack the "DVB-" prefix.
    s.InputType = {QStringLiteral("SAT"), QStringLiteral("DTT")};
    s.OutputType = {QString::fromLatin1(kind), QString::fromLatin1(kind)};
    s.Output[0].DvbcFrequency = 338.0f;
    s.Output[1].DvbcFrequency = 346.0f;
    s.Output[0].DvbcChannelEntries = {QStringLiteral("S38,346.000,x,y,0"), QString()};
    s.Output[1].DvbtFrequency = 474.0f;
    s.Output[0].DvbsFrequency = 1000.0f;
    s.Output[1].DvbsFrequency = 1100.0f;
    s.Output[1].DvbsFec = 3;
    // Both trailing arguments are 1, where the other tests pass 0; the file's frequency, fec and
    // mapping are checked against what channel B takes.
    LoadConfigFile(s, Doc("[output]\r\nfrequency=1234.000\r\nfec=1\r\nmapping=3\r\n"), 1, 1);
    const LoadedConfigRecord& r = s.LoadedConfig;
    if (QByteArray(kind) == "DVB-T") {
      EXPECT_EQ(r.OutFrequency, 650.0f);
      EXPECT_EQ(r.OutFrequencyB, 474.0f);
      EXPECT_EQ(r.OutChannelName, QStringLiteral("C43"));
      EXPECT_EQ(r.OutChannelNameB, QStringLiteral("C21"));
      // With DVB-T the file's fec=1 and mapping=3 are ignored and the unit's output A values 4 and
      // 1 remain.
      EXPECT_EQ(r.Fec, 4);  // output A's, not the file's
      EXPECT_EQ(r.Mapping, 1);
    } else if (QByteArray(kind) == "DVB-C") {
      EXPECT_EQ(r.OutFrequency, 338.0f);
      EXPECT_EQ(r.OutFrequencyB, 346.0f);
      // No DVB-C entry holds 338, so output A's channel name is empty, while B's 346 matches
      // "S38".
      EXPECT_EQ(r.OutChannelName, QString());
      EXPECT_EQ(r.OutChannelNameB, QStringLiteral("S38"));
      // Mapping is 0, neither the file's 3 nor the DVB-T mapping 1 of output A.
      EXPECT_EQ(r.Mapping, 0);
    } else {
      // DVB-S reads the file as usual, defaults from output B.
      EXPECT_EQ(r.OutFrequency, 1234.0f);
      EXPECT_EQ(r.Fec, 1);
      EXPECT_EQ(r.Rolloff, 0);
    }
  }
}

// The same file, with both ids 0 and both states 0, is loaded under three software versions.
TEST(LoadConfig, GeneratorIdsOfZeroAndTheNetworkNameBySoftware) {
  struct Case {
    const char* software;
    int32_t networkId;
    int32_t transportId;
    const char* name;
    uint8_t networkIdState;
  } cases[] = {
      // 7.2 on: the generator form; an id of 0 is taken as absent.
      {"7.20", 3, 2, "File Net", 0},
      // Below 7.2: the old form with its states; 6.13 reads the name, 6.12 not.
      {"6.13", 0, 0, "File Net", 0},
      {"6.12", 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    AppState s = SatUnit();
    s.SoftwareVersion = QString::fromLatin1(c.software);
    LoadConfigFile(s,
                   Doc("[networkid]\r\nstate=0\r\nvalue=0\r\n[transportid]\r\nstate=0\r\nvalue=0\r\n"
                       "[networkname]\r\nvalue=File Net\r\n"),
                   0, 0);
    const LoadedConfigRecord& r = s.LoadedConfig;
    // At 7.20 an id of 0 counts as absent, so the unit's generator values 3 and 2 appear; below
    // 7.20 the file's 0 is kept.
    EXPECT_EQ(r.NetworkId, c.networkId) << c.software;
    EXPECT_EQ(r.TransportId, c.transportId) << c.software;
    EXPECT_EQ(r.NetworkName, QString::fromLatin1(c.name)) << c.software;
    EXPECT_EQ(r.NetworkIdState, c.networkIdState) << c.software;
  }
}

TEST(LoadConfig, TerrestrialInputAndIpOutput) {
  AppState s = SatUnit();
  s.InputType[0] = QStringLiteral("DVB-DTT");
  s.OutputType[0] = QStringLiteral("DVB-ETH");
  // The first entry is blank and the third holds 474.500, the frequency the file gives.
  s.Input[0].DttChannelEntries = {QStringLiteral(", , , "), QStringLiteral("C22,482.000,x,y,0"),
                                  QStringLiteral("C21,474.500,x,y,0"), QString()};
  s.Output[0].EthMacAddress = {1, 2, 3, 4, 5, 6};
  s.Output[0].EthSourceIp = {10, 0, 0, 1};
  s.Output[0].EthSourcePort = 1234;
  {
    CommaLocale comma;  // the user's separator plays no part in reading a file
    s.DecimalSeparator = QStringLiteral(",");
    // The file writes "474.5" with a point while the locale and the unit's separator are ",", and
    // it must still read as 474.5.
    LoadConfigFile(s,
                   Doc("[input]\r\nfrequency=474.5\r\nband=1\r\n"
                       "[output]\r\nmacaddress=00:0A:35:zz\r\nsourceip=192.168.1\r\ndestinationip=239.1.2.3\r\n"
                       "destinationport=5004\r\noutputrate=38000\r\noutputmode=1\r\n"),
                   0, 0);
  }
  const LoadedConfigRecord& r = s.LoadedConfig;
  EXPECT_EQ(r.InFrequency, 474.5f);
  EXPECT_EQ(r.InBand, 1);
  // The empty entry before the match does not stop the lookup.
  EXPECT_EQ(r.InChannelName, QStringLiteral("C21"));
  // Parts that are missing or do not convert keep the unit's bytes.
  EXPECT_EQ(r.MacAddress, (std::array<int16_t, 6>{0, 10, 53, 4, 5, 6}));
  // "192.168.1" has three parts, so the fourth byte keeps the unit's 1 from 10.0.0.1.
  EXPECT_EQ(r.SourceIp, (std::array<int16_t, 4>{192, 168, 1, 1}));
  // The file has no sourceport key, so the unit's 1234 stays.
  EXPECT_EQ(r.SourcePort, 1234);
  EXPECT_EQ(r.DestinationIp, (std::array<int16_t, 4>{239, 1, 2, 3}));
  EXPECT_EQ(r.DestinationPort, 5004);
  EXPECT_EQ(r.OutputRate, 38000);
  EXPECT_EQ(r.OutputMode, 1);
  // An IP output has no channel name.
  EXPECT_EQ(r.OutChannelName, QString());
}

TEST(LoadConfig, TheDecryptFieldOnATwoInputUnitFollowsTheCamOfTheOutputShown) {
  struct Case {
    const char* cam;
    int16_t outputTab;
    int16_t decrypt;
  } cases[] = {{"CAM", 0, 1}, {"CAM", 1, 0}, {"CAMTWIN", 1, 1}, {"FREE", 0, 0}};
  for (const Case& c : cases) {
    AppState s = SatUnit();
    s.HasTwinInput = kTrue;
    s.CamType = QString::fromLatin1(c.cam);
    s.OutputType = {QStringLiteral("DVB-S"), QStringLiteral("DVB-S")};
    // The hotel line "12, 5, 1, TV, 3, 18" carries position 3 in its fifth field and 18 in its
    // sixth, which gives parental 15.
    LoadConfigFile(s, Doc("[table]\r\nmode=hotel\r\n[service]\r\nSID1=12, 5, 1, TV, 3, 18\r\n"), 0, c.outputTab);
    EXPECT_EQ(s.LoadedConfig.Services[0].Decrypt, c.decrypt) << c.cam << " tab " << c.outputTab;
    EXPECT_EQ(s.LoadedConfig.Services[0].Position, 3);
    EXPECT_EQ(s.LoadedConfig.Services[0].Parental, 15);
  }
}

TEST(LoadConfig, TheOpenDialogNamesTheKindOrKeepsItsLastUse) {
  AppState s = SatUnit();
  s.BrandName = QStringLiteral("Brand");
  s.AppDataFolder = QStringLiteral("/data/");
  platform::FileRequest last;
  last.filter = QStringLiteral("Report (*.txt)|*.txt");
  last.defaultExtension = QStringLiteral("TXT");
  last.fileName = QStringLiteral("report.txt");
  last.filterIndex = 2;

  platform::FileRequest r = LoadDialogRequest(s, 0, 0, last);
  EXPECT_EQ(r.title, QStringLiteral("Load Brand Config File"));
  EXPECT_EQ(r.filter, QStringLiteral("Text File (*.s2t)|*.s2t"));
  EXPECT_EQ(r.defaultExtension, QStringLiteral("S2T"));
  EXPECT_EQ(r.fileName, QStringLiteral("default.s2t"));
  EXPECT_EQ(r.filterIndex, 1);
  // The start folder is AppDataFolder followed by "save"; the folder given already ends in "/".
  EXPECT_EQ(r.startFolder, QStringLiteral("/data/save"));

  // An output kind with no known file type keeps the filter, extension, file name and filter index
  // of the last request.
  s.OutputType[0] = QStringLiteral("DVB-X");
  r = LoadDialogRequest(s, 0, 0, last);
  EXPECT_EQ(r.filter, last.filter);
  EXPECT_EQ(r.defaultExtension, last.defaultExtension);
  EXPECT_EQ(r.fileName, last.fileName);
  EXPECT_EQ(r.filterIndex, 2);

  // The information dialog offers one filter whose patterns cover 12 file types, while keeping the
  // last file name and extension.
  r = InfoDialogRequest(s, last);
  EXPECT_TRUE(r.filter.startsWith(QStringLiteral("Text File (*.s2t, *.s2c")));
  EXPECT_EQ(platform::ParseFileFilter(r.filter).value(0).patterns.size(), 12);
  EXPECT_EQ(r.fileName, last.fileName);
  EXPECT_EQ(r.defaultExtension, last.defaultExtension);
  // The filter index goes back to 1 rather than the last request's 2.
  EXPECT_EQ(r.filterIndex, 1);
}

TEST(ViewConfig, KindsComeFromTheFile) {
  struct Case {
    const char* file;
    const char* tuner;
    const char* modulator;
  } cases[] = {
      {"[input]\r\nfrequency=11766\r\n[output]\r\nfrequency=950.000\r\nfec=1\r\n", "DVB-SAT", "DVB-S"},
      {"[input]\r\nfrequency=474.000\r\n[output]\r\nfrequency=949.999\r\nfec=1\r\n", "DVB-DTT", "DVB-T"},
      {"[output]\r\nfrequency=346.000\r\nmapping=2\r\nrolloff=1\r\nsymbolrate=6900\r\n", "DVB-ASI", "DVB-C"},
      {"[output]\r\nfrequency=1100.000\r\nfec=2\r\nrolloff=1\r\nsymbolrate=27500\r\n", "DVB-ASI", "DVB-S"},
      {"[output]\r\nmacaddress=00:0A:35:01:02:FF\r\n", "DVB-ASI", "DVB-ETH"},
      {"this is no configuration file\r\n", "DVB-ASI", "DVB-ETH"},
  };
  for (const Case& c : cases) {
    const IniDocument doc = Doc(c.file);
    EXPECT_EQ(ViewedInputKind(doc), QString::fromLatin1(c.tuner)) << c.file;
    EXPECT_EQ(ViewedOutputKind(doc), QString::fromLatin1(c.modulator)) << c.file;
  }
}

TEST(ViewConfig, AFileThatIsNoConfigurationShowsTheSelectedOutputsIpValuesAndNoService) {
  AppState s = SatUnit();
  s.Output[1].EthMacAddress = {0, 10, 53, 1, 2, 255};
  s.Output[1].EthOutputRate = 5000;
  s.LoadedConfig.Services = {LoadedService{0, 7, 0, 0, 0, QStringLiteral(" Old")}};
  s.LoadedConfig.CamMode = 2;  // a load's CAM group is left alone
  // The trailing argument 1 selects output B, whose IP values fill the record.
  const ViewedKinds k = ViewConfigFile(s, Doc("hello\r\nworld\r\n"), 1);
  EXPECT_EQ(k.Tuner, QStringLiteral("DVB-ASI"));
  EXPECT_EQ(k.Modulatore, QStringLiteral("DVB-ETH"));
  EXPECT_EQ(s.LoadedConfig.MacAddress, (std::array<int16_t, 6>{0, 10, 53, 1, 2, 255}));
  EXPECT_EQ(s.LoadedConfig.OutputRate, 5000);
  // The earlier load's service list is replaced by one all-zero entry.
  EXPECT_EQ(s.LoadedConfig.Services, std::vector<LoadedService>{LoadedService{}});
  EXPECT_EQ(s.LoadedConfig.CamMode, 2);
}

TEST(ViewConfig, MissingInputKeysAreZeroAndMissingOutputKeysTheSelectedOutputs) {
  AppState s = SatUnit();
  s.LoadedConfig.InSymbolRate = 999;
  s.LoadedConfig.InTone = 9;
  // tone=x does not convert and the file has no symbolrate key.
  const ViewedKinds k = ViewConfigFile(s, Doc("[input]\r\nfrequency=11766\r\ntone=x\r\n[output]\r\nfrequency=474.000\r\n"), 0);
  EXPECT_EQ(k.Tuner, QStringLiteral("DVB-SAT"));
  EXPECT_EQ(s.LoadedConfig.InFrequency, 11766.0f);
  // Missing or unconvertible input keys become 0, neither the unit's 22000 nor the 999 left in the
  // record.
  EXPECT_EQ(s.LoadedConfig.InSymbolRate, 0);
  EXPECT_EQ(s.LoadedConfig.InTone, 0);
  EXPECT_EQ(s.LoadedConfig.OutFrequency, 474.0f);
  EXPECT_EQ(s.LoadedConfig.OutChannelName, QStringLiteral("C21"));  // the built-in channel names
  // Missing output keys come from the selected output: fec 4 and cell id 77 from output A.
  EXPECT_EQ(s.LoadedConfig.Fec, 4);
  EXPECT_EQ(s.LoadedConfig.CellIdValue, 77);

  // A cable file reads the DVB-C keys, its defaults the output's DVB-C values.
  s.Output[0].DvbcSymbolRate = 6875;
  const ViewedKinds cable = ViewConfigFile(s, Doc("[output]\r\nfrequency=346.000\r\nrolloff=2\r\nsymbolrate=6900\r\n"), 0);
  EXPECT_EQ(cable.Modulatore, QStringLiteral("DVB-C"));
  EXPECT_EQ(s.LoadedConfig.Rolloff, 2);
  // The file's rolloff and symbol rate are read, and its 6900 wins over the output's 6875.
  EXPECT_EQ(s.LoadedConfig.OutSymbolRate, 6900);
  EXPECT_EQ(s.LoadedConfig.OutChannelName, QStringLiteral("S26"));
}

TEST(ConfigNumbers, OnlyWhatTheFilesWriteConverts) {
  EXPECT_EQ(DecimalNumber(QStringLiteral(" 474.5 ")), 474.5f);
  EXPECT_EQ(DecimalNumber(QStringLiteral("11766")), 11766.0f);
  EXPECT_EQ(DecimalNumber(QStringLiteral("-1.25")), -1.25f);
  // Only plain decimals convert: a comma separator, an exponent, hex, inner spaces, a second
  // point, a lone point and the non-numbers nan and inf are all rejected.
  for (const char* bad : {"", ".", "474,5", "1e3", "nan", "inf", "4.7.4", "1 2", "0x10"})
    EXPECT_FALSE(DecimalNumber(QString::fromLatin1(bad))) << bad;
  EXPECT_FALSE(DecimalNumber(QStringLiteral("1") + QString(60, u'0')));  // beyond a 32-bit float
  // Surrounding spaces and a leading "+" are accepted, and both range bounds are inclusive.
  EXPECT_EQ(WholeNumber(QStringLiteral(" +12 "), 0, 255), 12);
  EXPECT_FALSE(WholeNumber(QStringLiteral("256"), 0, 255));
  EXPECT_FALSE(WholeNumber(QStringLiteral("1.0"), 0, 255));
  // A value beyond 32 bits is rejected rather than wrapped.
  EXPECT_FALSE(WholeNumber(QStringLiteral("99999999999999999999999"), INT32_MIN, INT32_MAX));
  // Hex accepts lower case; 0x100 is 256, past the upper bound, and a minus sign is rejected.
  EXPECT_EQ(HexNumber(QStringLiteral("ff"), 0, 255), 255);
  EXPECT_FALSE(HexNumber(QStringLiteral("100"), 0, 255));
  EXPECT_FALSE(HexNumber(QStringLiteral("-1"), 0, 255));
}
