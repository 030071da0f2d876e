// Writing a channel's configuration file: byte-exact files of four units
// written under a "," locale, the NIT and CAM sections by version and slot,
// the service lines, text from the unit, and the atomic write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "app/inifile.h"
#include "configfiles/configwriter.h"
#include "configfixtures.h"
#include "support/filesizelimit.h"
#include "services/outputlist.h"
#include "services/servicekeys.h"

namespace {
// Section names in the order the serialized file holds them. The Latin-1 text is split on CRLF,
// and each line starting with "[" loses its first and last character.
QStringList Sections(const IniDocument& doc) {
  QStringList names;
  for (const QString& line : QString::fromLatin1(doc.serialize()).split(QStringLiteral("\r\n")))
    if (line.startsWith(u'[')) names << line.mid(1, line.size() - 2);
  return names;
}

// The [service] values in key order. Each key comes from the document itself, so the dereferenced
// value is present.
QStringList ServiceValues(const IniDocument& doc) {
  QStringList values;
  for (const QString& key : doc.keys("service")) values << *doc.value("service", key);
  return values;
}
}  // namespace

// Each unit written under a "," locale; a unit of two inputs outside
// "REMULTIPLEXER" gives two files, both from output A.
TEST(ConfigGolden, FilesOfFourUnits) {
  // Each fixture fills a unit. The golden names are listed by channel, and the list index is the
  // channel number passed to the writer.
  const struct {
    void (*fixture)(Unit&);
    std::vector<const char*> goldenByChannel;
  } cases[] = {
      {SatToDvbtWithCam, {"sat_dvbt_cam_730.s2t"}},
      {DttToDvbcHotel, {"dtt_dvbc_hotel_615.t2c"}},
      {AsiToEthernet, {"asi_eth_720.a2e"}},
      {TwoInputsSharedOutput, {"twin_shared_a.s2t", "twin_shared_b.t2t"}},
  };
  for (const auto& c : cases) {
    // comma lives for one unit's round, so its locale covers the fixture and every file of that
    // unit. The unit's own separator is set to "," as well.
    CommaLocale comma;
    Unit u;
    c.fixture(u);
    u.s.DecimalSeparator = ",";
    for (size_t channel = 0; channel < c.goldenByChannel.size(); ++channel)
      EXPECT_TRUE(MatchesGolden(c.goldenByChannel[channel],
                                ConfigFileBytes(u.s, u.trees, static_cast<int16_t>(channel))));
  }
}

TEST(ConfigWriter, SectionsInTheFileOrder) {
  Unit u;
  SatToDvbtWithCam(u);
  const IniDocument doc = BuildConfigDocument(u.s, u.trees, 0);
  // The order is fixed. This unit has a CAM serving channel 0, so camconfig and camaudiodecrypt
  // close the file.
  EXPECT_EQ(Sections(doc), QStringList({"table", "parentalcontrol", "input", "output", "service", "originalnetworkid",
                                        "transportid", "networkid", "privatedata", "networkname", "camconfig",
                                        "camaudiodecrypt"}));
  EXPECT_EQ(doc.keys("input"), QStringList({"frequency", "symbolrate", "polarization", "tone", "oscillator"}));
  EXPECT_EQ(doc.keys("output"), QStringList({"frequency", "fec", "mapping", "band", "mode", "guard", "indepth",
                                             "cellidstatus", "cellidvalue"}));
  // Audio keys are the slot list's indexes, so entries 0 and 3 give SID0 and SID3. The reader's
  // read-back test sees them as 1001 with mask 255 and 1003 with mask 5.
  EXPECT_EQ(doc.keys("camaudiodecrypt"), QStringList({"SID0", "SID3"})) << "free audio entries leave gaps";
}

TEST(ConfigWriter, FrequenciesCarryAPointWhateverTheLocale) {
  CommaLocale comma;
  Unit u;
  DttToDvbcHotel(u);
  u.s.DecimalSeparator = ",";
  // A terrestrial input frequency and a cable output frequency are written with three decimals and
  // a ".", even with the locale and the unit's separator set to ",".
  u.s.Input[0].DttFrequency = 618.166f;
  u.s.Output[0].DvbcFrequency = 0.0f;
  const IniDocument doc = BuildConfigDocument(u.s, u.trees, 0);
  EXPECT_EQ(doc.value("input", "frequency"), "618.166");
  EXPECT_EQ(doc.value("output", "frequency"), "0.000");
  Unit sat;
  SatToDvbtWithCam(sat);
  EXPECT_EQ(BuildConfigDocument(sat.s, sat.trees, 0).value("input", "frequency"), "11766")
      << "a satellite input frequency is a whole number";
}

TEST(ConfigWriter, NitLayoutByTheWritingUnitsSoftware) {
  struct Case {
    const char* software;
    bool hotel;
    QStringList sections;
    const char* networkIdState;
  } cases[] = {
      {"6.12", false, {"networkid", "transportid"}, "0"},
      {"6.13", false, {"networkid", "transportid", "networkname"}, "0"},
      {"6.13", true, {"networkid", "transportid", "networkname"}, "1"},
      {"7.19", false, {"networkid", "transportid", "networkname"}, "0"},
      {"7.20", false, {"originalnetworkid", "transportid", "networkid", "privatedata", "networkname"}, nullptr},
      {"7.20", true, {"originalnetworkid", "transportid", "networkid", "privatedata", "networkname"}, nullptr},
  };
  for (const Case& c : cases) {
    Unit u;
    AsiToEthernet(u);
    u.s.SoftwareVersion = c.software;
    u.s.HotelMode = c.hotel ? kTrue : kFalse;
    // Both NIT records are cleared and given distinct values so the test can tell which one the
    // writer read: 41, 42 and "old" from Nit; 51 and "generated" from NitGenerator.
    u.s.Nit[0] = {};
    u.s.Nit[0].NetworkId = 41;
    u.s.Nit[0].TransportId = 42;
    u.s.Nit[0].NetworkName = "old";
    u.s.NitGenerator[0] = {};
    u.s.NitGenerator[0].NetworkId = 51;
    u.s.NitGenerator[0].NetworkName = "generated";
    const IniDocument doc = BuildConfigDocument(u.s, u.trees, 0);
    QStringList nit = Sections(doc);
    // Drops every section up to and including "service". For this unit only the NIT sections
    // remain, and they are compared whole.
    nit.erase(nit.begin(), nit.begin() + nit.indexOf("service") + 1);
    EXPECT_EQ(nit, c.sections) << c.software;
    // Before 7.20, values come from Nit with state "1" in hotel mode and "0" otherwise, and
    // networkname first appears at 6.13. From 7.20 the generator layout adds originalnetworkid and
    // privatedata and writes no state.
    if (c.networkIdState) {
      EXPECT_EQ(doc.value("networkid", "state"), c.networkIdState) << c.software;
      EXPECT_EQ(doc.value("transportid", "state"), c.networkIdState) << c.software;
      EXPECT_EQ(doc.keys("networkid"), QStringList({"state", "value"}));
      EXPECT_EQ(doc.value("networkid", "value"), "41");
    } else {
      EXPECT_EQ(doc.keys("networkid"), QStringList({"value"})) << "no states in the generator layout";
      EXPECT_EQ(doc.value("networkid", "value"), "51");
      EXPECT_EQ(doc.value("networkname", "value"), "generated");
    }
  }
}

TEST(ConfigWriter, CamSectionsByCamTypeAndChannel) {
  struct Case {
    const char* camType;
    int16_t channel;
    bool cam;
  } cases[] = {
      {"", 0, false},     {"", 1, false},      {"FREE", 0, false},   {"FREE", 1, false},
      {"CAM", 0, true},   {"CAM", 1, false},   {"CAMTWIN", 0, true}, {"CAMTWIN", 1, true},
  };
  // camconfig and camaudiodecrypt always appear together. They are absent for FREE or an empty
  // CamType, present only on channel 0 for "CAM", and present on both channels for "CAMTWIN".
  for (const Case& c : cases) {
    Unit u;
    TwoInputsSharedOutput(u);
    u.s.CamType = c.camType;
    const IniDocument doc = BuildConfigDocument(u.s, u.trees, c.channel);
    const QString label = QStringLiteral("%1 channel %2").arg(c.camType).arg(c.channel);
    EXPECT_EQ(doc.hasSection("camconfig"), c.cam) << label.toStdString();
    EXPECT_EQ(doc.hasSection("camaudiodecrypt"), c.cam) << label.toStdString();
    if (c.cam) {
      // Each channel's own slot.
      EXPECT_EQ(doc.value("camconfig", "mode"), c.channel == 0 ? "0" : "2") << label.toStdString();
      // Channel 0 writes mode 0 and a 2000 timer; channel 1 writes mode 2 and 4000. Each channel
      // has a single audio key of its own.
      EXPECT_EQ(doc.value("camconfig", "timeouttimer"), c.channel == 0 ? "2000" : "4000");
      EXPECT_EQ(doc.keys("camaudiodecrypt"), QStringList({c.channel == 0 ? "SID2" : "SID0"}));
    }
  }
}

TEST(ConfigWriter, NoAudioSectionWhenTheSlotListIsFree) {
  Unit u;
  SatToDvbtWithCam(u);
  // An empty audio mask list keeps camconfig but drops camaudiodecrypt.
  u.s.CiSlot[0].AudioMaskList = {};
  const IniDocument doc = BuildConfigDocument(u.s, u.trees, 0);
  EXPECT_TRUE(doc.hasSection("camconfig"));
  EXPECT_FALSE(doc.hasSection("camaudiodecrypt"));
}

TEST(ConfigWriter, NoServiceSectionForAnEmptyOutput) {
  struct Case {
    const char* name;
    std::function<void(ServiceTree&)> tree;
  } cases[] = {
      {"NOSERVICE placeholder", [](ServiceTree& t) { AddPlaceholder(t, Placeholder::NoService, "eng"); }},
      {"root alone", [](ServiceTree&) {}},
      {"no tree at all", [](ServiceTree& t) { t.Clear(); }},
      {"free hotel positions only", nullptr},
  };
  for (const Case& c : cases) {
    Unit u;
    SatToDvbtWithCam(u);
    ServiceTree& out = u.trees.TreeViewOutput[0];
    // Each lambda case starts from a tree holding only a root node. The last case instead builds a
    // hotel output whose two lines both have service id 0, so only free positions remain.
    if (c.tree) {
      out.Clear();
      out.Add("", "Root", "DVB-T", 9);
      c.tree(out);
    } else {
      u.s.HotelMode = kTrue;
      ASSERT_TRUE(BuildOutput(u.s, u.trees, 0, {"0, T, , 0, 0, 0", "0, T, , 3, 0, 1"}));
    }
    const IniDocument doc = BuildConfigDocument(u.s, u.trees, 0);
    EXPECT_FALSE(doc.hasSection("service")) << c.name;
    EXPECT_TRUE(doc.hasSection("networkname")) << c.name << ": the rest of the file is written";
  }
}

TEST(ConfigWriter, NoServiceNodeAmongServicesStillWritesNone) {
  Unit u;
  SatToDvbtWithCam(u);
  // One no-service node among real services is enough to drop the whole [service] section.
  u.trees.TreeViewOutput[0].Add("Root", kNoServiceKey, "No service.", 7);
  EXPECT_FALSE(BuildConfigDocument(u.s, u.trees, 0).hasSection("service"));
}

TEST(ConfigWriter, HotelPositionsAreTreePlacesAndFreeOnesAreNotWritten) {
  Unit u;
  DttToDvbcHotel(u);
  // Hotel lines carry the tree place as the fifth field: Canale 5 at 0, Italia 1 at 2 and Radio
  // 105 at 3, so nothing is written for place 1. An age, when set, follows as a sixth field.
  EXPECT_EQ(ServiceValues(BuildConfigDocument(u.s, u.trees, 0)),
            QStringList({"2001, 5, 0, Canale 5, 0", "2003, 6, 0, Italia 1, 2", "2004, 0, 0, Radio 105, 3, 15"}));
  EXPECT_EQ(BuildConfigDocument(u.s, u.trees, 0).keys("service"), QStringList({"SID1", "SID2", "SID3"}))
      << "numbered by the lines written";
}

TEST(ConfigWriter, ServiceLineFields) {
  struct Case {
    const char* name;
    const char* camType;
    const char* line;
    const char* written;
  } cases[] = {
      {"LCN, decrypt and age", "CAM", "7, T, Seven, 12, 1, 15", "7, 12, 1, Seven, 18"},
      {"nothing but the name", "CAM", "7, T, Seven, 0", "7, 0, 0, Seven"},
      {"no CI slot: FREE clears decrypt", "FREE", "7, T, Seven, 0, 1", "7, 0, 0, Seven"},
      {"empty CamType keeps decrypt", "", "7, T, Seven, 0, 1", "7, 0, 1, Seven"},
      {"a name cut at its first \" - \"", "CAM", "7, T, News - Live, 3", "7, 3, 0, News"},
      {"a name holding the word Decrypt", "CAM", "7, T, Decrypt TV, 0, 0", "7, 0, 0, Decrypt TV"},
      {"a name holding on Channel [9]", "CAM", "7, T, on Channel [9] TV, 0, 0", "7, 0, 0, on Channel [9] TV"},
      {"no blank before the name: N.D.", "CAM", "7,T,Seven,0,1", "7, 0, 1, N.D."},
  };
  // Input lines read id, kind, name, LCN, decrypt, age. LCN and decrypt are always written, even
  // as 0. The age is written only when set, three higher: 15 becomes 18. Without a blank after
  // each comma the name reads "N.D.", yet decrypt 1 still comes through.
  for (const Case& c : cases) {
    Unit u;
    SatToDvbtWithCam(u);
    u.s.CamType = c.camType;
    ASSERT_TRUE(BuildOutput(u.s, u.trees, 0, {c.line})) << c.name;
    EXPECT_EQ(ServiceValues(BuildConfigDocument(u.s, u.trees, 0)), QStringList({c.written})) << c.name;
  }
}

TEST(ConfigWriter, ALanguageChangeAfterTheTreeWasBuiltChangesNothing) {
  Unit u;
  SatToDvbtWithCam(u);
  const QByteArray english = ConfigFileBytes(u.s, u.trees, 0);
  // For each language the tree is built again so its node texts are in that language; node 2 is
  // checked. Setting the language back to "eng" before writing must give the English bytes
  // exactly.
  for (const char* lang : {"ita", "fra", "deu", "esp"}) {
    Unit built;
    SatToDvbtWithCam(built);
    built.s.LanguageCode = lang;
    ASSERT_TRUE(BuildOutput(built.s, built.trees, 0,
                            {"1001, T, Rai 1, 1, 1, 11", "1002, T, Rete Due, 0, 0", "1003, R, Radio Tre, 103, 0, 0"}));
    ASSERT_NE(built.trees.TreeViewOutput[0].NodeAt(2)->Text, u.trees.TreeViewOutput[0].NodeAt(2)->Text) << lang;
    built.s.LanguageCode = "eng";
    EXPECT_EQ(ConfigFileBytes(built.s, built.trees, 0), english) << "tree in " << lang << ", saved in English";
  }
}

TEST(ConfigWriter, FactsComeFromTheNodeDataNotItsText) {
  Unit u;
  SatToDvbtWithCam(u);
  ServiceTree& tree = u.trees.TreeViewOutput[0];
  // A text edited after the list was read says something else; the data holds.
  ASSERT_TRUE(tree.SetText(3, "[1002] Rete Due - on Channel [99] - Decrypt - Parental [4]"));
  // Node 4's data becomes LCN 77, decrypt on, age 13, written as 13 + 3 = 16. Node 3's edited text
  // changes none of its numbers; only its name is cut at the first " - ".
  ASSERT_TRUE(tree.SetOutputData(4, {77, true, 13}));
  const QStringList values = ServiceValues(BuildConfigDocument(u.s, u.trees, 0));
  ASSERT_EQ(values.size(), 3);
  EXPECT_EQ(values[0], "1001, 1, 1, Rai 1, 14");
  EXPECT_EQ(values[1], "1002, 0, 0, Rete Due") << "the name is still cut from the text";
  EXPECT_EQ(values[2], "1003, 77, 1, Radio Tre, 16");
}

TEST(ConfigWriter, ANameHoldingTheMarkersWritesTheUnitsValues) {
  Unit u;
  SatToDvbtWithCam(u);
  // The name is cut at its first " - ", leaving "Decrypt". LCN, decrypt and age come from the
  // line's zeros, not from the markers in the text.
  ASSERT_TRUE(BuildOutput(u.s, u.trees, 0, {"9, T, Decrypt - on Channel [5] - Parental [18], 0, 0, 0"}));
  EXPECT_EQ(ServiceValues(BuildConfigDocument(u.s, u.trees, 0)), QStringList({"9, 0, 0, Decrypt"}));
}

TEST(ConfigWriter, ControlCharactersFromTheUnitBecomeBlanks) {
  Unit u;
  SatToDvbtWithCam(u);
  ASSERT_TRUE(BuildOutput(u.s, u.trees, 0, {"5, T, Tab\tTV, 0", "6, T, Lone\rCR, 0", "7, T, Bell\x07TV, 0"}));
  // A network name and an audio value carry line breaks that would start new lines. Each control
  // character becomes one blank, so CR LF turns into two, and [table] keeps its own mode.
  u.s.NitGenerator[0].NetworkName = "Net\n[table]\nmode=hotel";
  u.s.CiSlot[0].AudioMaskList[1] = {"9\r\n[x]", 3};
  const QByteArray bytes = ConfigFileBytes(u.s, u.trees, 0);
  const IniDocument doc = IniDocument::parse(bytes);
  EXPECT_EQ(ServiceValues(doc), QStringList({"5, 0, 0, Tab TV", "6, 0, 0, Lone CR", "7, 0, 0, Bell TV"}));
  EXPECT_EQ(doc.value("networkname", "value"), "Net [table] mode=hotel");
  EXPECT_EQ(doc.value("table", "mode"), "normal") << "no section forged";
  EXPECT_EQ(doc.value("camaudiodecrypt", "SID1"), "9  [x], 3");
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line break is the writer's own";
  EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
}

TEST(ConfigWriter, WindowsCodePageOnDisk) {
  Unit u;
  SatToDvbtWithCam(u);
  // The unit's 8-bit text as the engine hands it over.
  ASSERT_EQ(BuildOutputServiceTreeFromBytes(u.s, u.trees, "OK 1\r\n5, T, \xC4rger \xE9t\xE9 \x80uro, 0\r\n", 0), 0);
  const QByteArray bytes = ConfigFileBytes(u.s, u.trees, 0);
  EXPECT_TRUE(bytes.contains(QByteArray("SID1=5, 0, 0, \xC4rger \xE9t\xE9 \x80uro\r\n"))) << bytes.toStdString();
}

TEST(ConfigWriter, UnknownKindsWriteNeitherInputNorOutput) {
  Unit u;
  SatToDvbtWithCam(u);
  // Kinds the writer does not know drop both sections, while services are still written. An empty
  // kind counts as satellite input (5 keys) and DVB-T output (9 keys).
  u.s.InputType[0] = "DVB-X";
  u.s.OutputType[0] = "DVB-Y";
  const IniDocument doc = BuildConfigDocument(u.s, u.trees, 0);
  EXPECT_FALSE(doc.hasSection("input"));
  EXPECT_FALSE(doc.hasSection("output"));
  EXPECT_TRUE(doc.hasSection("service"));
  u.s.InputType[0] = "";
  u.s.OutputType[0] = "";
  const IniDocument empty = BuildConfigDocument(u.s, u.trees, 0);
  EXPECT_EQ(empty.keys("input").size(), 5) << "an empty kind is satellite";
  EXPECT_EQ(empty.keys("output").size(), 9) << "and DVB-T";
}

TEST(ConfigWriter, RemultiplexerChannelBUsesItsOwnOutput) {
  Unit u;
  TwoInputsRemultiplexerHotel(u);
  // Channel 1 of a remultiplexer writes output B (DVB-S keys, 1550.500) and input B (terrestrial,
  // 666.000). Hotel positions are places in B's tree, counting the node from input A that is not
  // written.
  const IniDocument doc = BuildConfigDocument(u.s, u.trees, 1);
  EXPECT_EQ(doc.keys("output"), QStringList({"frequency", "fec", "rolloff", "symbolrate"})) << "DVB-S of output B";
  EXPECT_EQ(doc.value("output", "frequency"), "1550.500");
  EXPECT_EQ(doc.value("input", "frequency"), "666.000") << "input B, terrestrial";
  EXPECT_EQ(ServiceValues(doc), QStringList({"601, 2, 0, ZDF, 0, 12", "602, 0, 1, Bayern 3, 3"}))
      << "input A's node in B's tree is not B's; its place still counts";
}

TEST(ConfigWriter, AChannelOutsideZeroAndOneWritesNothing) {
  Unit u;
  SatToDvbtWithCam(u);
  // Channel 2 gives no [table] keys and -1 an empty document.
  EXPECT_TRUE(BuildConfigDocument(u.s, u.trees, 2).keys("table").isEmpty());
  EXPECT_TRUE(BuildConfigDocument(u.s, u.trees, -1).serialize().isEmpty());
}

class ConfigWrite : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary folder and a unit filled by SatToDvbtWithCam.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SatToDvbtWithCam(u);
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Returns the file's bytes, or an empty array when the file cannot be opened.
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The file's permission bits from stat, or -1 when stat fails.
  static int ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  }

  QTemporaryDir dir;
  Unit u;
  // boxes collects the message boxes the writer shows, so each test can count them.
  RecordingNotifier boxes;
};

TEST_F(ConfigWrite, AFileHoldsExactlyTheBytesBuilt) {
  const QString path = Path("unit.s2t");
  // A successful write shows no box and leaves exactly the ConfigFileBytes output on disk.
  const FileWriteResult r = WriteConfigFile(path, u.s, u.trees, 0);
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(Read(path), ConfigFileBytes(u.s, u.trees, 0));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ConfigWrite, AnEarlierFileIsReplacedWhole) {
  const QString path = Path("unit.s2t");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[old]\r\nkey=1\r\n[service]\r\nSID9=9, 9, 9, old\r\n");
  }
  ASSERT_TRUE(WriteConfigFile(path, u.s, u.trees, 0).Ok);
  const QByteArray bytes = Read(path);
  EXPECT_EQ(bytes, ConfigFileBytes(u.s, u.trees, 0));
  // No piece of the earlier file survives, so the write replaces it rather than merging into it or
  // appending to it.
  EXPECT_FALSE(bytes.contains("old"));
}

TEST_F(ConfigWrite, AReadOnlyFileIsKeptAndOneBoxShown) {
  const QString path = Path("locked.s2t");
  const QByteArray before("[table]\r\nmode=hotel\r\n");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
  }
  // The file is made read-only for its owner. Permissions are restored right after the call,
  // before any expectation runs.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
  const FileWriteResult r = WriteConfigFile(path, u.s, u.trees, 0);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(Read(path), before);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The box title is fixed text, and its body carries the error number the result reports.
  EXPECT_EQ(boxes.boxes[0].title, " Errore di scrittura in SaveIniString");
  EXPECT_TRUE(boxes.boxes[0].text.contains(QString::number(r.Error.number)));
}

// The kernel refuses the bytes (a full disk): all of them, or all but the
// first few. The earlier file stays as it was, nothing else is left in the
// folder, and the write box says why.
TEST_F(ConfigWrite, AFullDiskKeepsTheEarlierFileWhole) {
  const QString path = Path("unit.s2t");
  const QByteArray before("[table]\r\nmode=hotel\r\n[service]\r\nSID9=9, 9, 9, earlier\r\n");
  // Limit 0 refuses every byte and limit 20 lets some through. Each round rewrites the earlier
  // file and clears the boxes, so it counts only its own.
  for (const rlim_t limit : {rlim_t{0}, rlim_t{20}}) {
    boxes.boxes.clear();
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(before);
    }
    FileWriteResult r;
    {
      // full is scoped to the write alone, so the limit no longer applies when the file is read
      // back.
      FileSizeLimit full(limit);
      ASSERT_TRUE(full.active());
      r = WriteConfigFile(path, u.s, u.trees, 0);
    }
    EXPECT_FALSE(r.Ok) << limit;
    EXPECT_EQ(Read(path), before) << limit;
    // The folder holds only the target, so no partial or side file survives the failure.
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"unit.s2t"}) << limit;
    ASSERT_EQ(boxes.boxes.size(), 1u) << limit;
    EXPECT_EQ(boxes.boxes[0].title, " Errore di scrittura in SaveIniString");
    EXPECT_TRUE(boxes.boxes[0].text.endsWith("Codice di errore = 1001\r\nFile too large")) << limit;
  }
}

// A new file gets the mode the umask leaves of 0666, like every other file
// the user saves; one written over keeps its own.
TEST_F(ConfigWrite, NewFilesFollowTheUmaskAndAnEarlierFileKeepsItsMode) {
  struct Case {
    mode_t umask;
    int mode;
  };
  int n = 0;
  // New files get 0666 less the umask: 0666 & ~022 = 0644, & ~077 = 0600, & ~002 = 0664. The
  // earlier file was set to 0640 and must keep it.
  for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
    // n numbers each case's pair of names, so every case writes a fresh file and an earlier one of
    // its own.
    const QString fresh = Path(QString("new%1.s2t").arg(n).toLatin1().constData());
    const QString earlier = Path(QString("earlier%1.s2t").arg(n++).toLatin1().constData());
    {
      QFile f(earlier);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(earlier).constData(), 0640), 0);
    const mode_t saved = ::umask(c.umask);
    // The umask is restored before the ASSERT below, so a failed write does not leave the process
    // with the test's umask.
    const bool written = WriteConfigFile(fresh, u.s, u.trees, 0).Ok && WriteConfigFile(earlier, u.s, u.trees, 0).Ok;
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(fresh), c.mode) << std::oct << c.umask;
    EXPECT_EQ(ModeOf(earlier), 0640) << std::oct << c.umask;
  }
}

TEST_F(ConfigWrite, AMissingFolderFailsWithOneBoxAndCreatesNothing) {
  const QString path = Path("no/such/folder/unit.s2t");
  // A path under folders that do not exist fails with one box, and no file appears at that path.
  EXPECT_FALSE(WriteConfigFile(path, u.s, u.trees, 0).Ok);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}
