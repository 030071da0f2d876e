// The text report: two whole reports compared line by line, the frame, the
// version gates, the parts by input and output kind, the service list, and
// writing the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "configfiles/report.h"
#include "configfixtures.h"
#include "support/filesizelimit.h"
#include "services/servicekeys.h"

namespace {
// The lines from the first whose text is `first`, `count` of them.
QStringList Part(const QStringList& lines, const QString& first, int count) {
  // indexOf matches whole lines only, so `first` must be the full text of a report line; mid then
  // returns fewer than `count` lines when the report ends sooner, which shows up as a mismatch
  // against the expected part.
  const qsizetype at = lines.indexOf(first);
  if (at < 0) return {};
  return lines.mid(at, count);
}

// Keeps the tab-indented lines other than the list's header, one per listed service, in report
// order; the header and the empty lines around the list are dropped.
QStringList ServiceLines(const QStringList& lines) {
  QStringList out;
  for (const QString& l : lines)
    if (l.startsWith(u'\t') && l != "\t## Service") out << l;
  return out;
}
}  // namespace

// The whole report is compared line by line with a stored golden text, with the unit built by the
// fixture for a satellite input and a DVB-C output at 7.30.
TEST(ReportGolden, SingleInputSatelliteToDvbcAt730InEnglish) {
  Unit u;
  SatToDvbcReport(u);
  EXPECT_TRUE(MatchesGolden("report_sat_dvbc_730_eng.txt", ReportBytes(BuildReport(u.s, u.trees))));
}

TEST(ReportGolden, TwoInputRemultiplexerHotelInGermanWithComma) {
  CommaLocale comma;
  Unit u;
  TwoInputsRemultiplexerHotel(u);
  EXPECT_TRUE(MatchesGolden("report_twin_remux_hotel_616_deu.txt", ReportBytes(BuildReport(u.s, u.trees))));
}

TEST(Report, FrameIsEightyColumns) {
  Unit u;
  SatToDvbcReport(u);
  const QStringList lines = BuildReport(u.s, u.trees);
  ASSERT_GE(lines.size(), 13);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(lines[i].size(), 80) << "line " << i + 1 << ": " << lines[i].toStdString();
  EXPECT_EQ(lines[3], "#### Tamsu Vavarazadovira Report                                            ####");
  EXPECT_EQ(lines[12], "");
  u.s.DeviceSerial = "1234567";
  EXPECT_EQ(BuildReport(u.s, u.trees)[8].size(), 82) << "the tails do not adapt to the value";
}

// Each software version turns report lines on or off: DiSEqC is shown from 6.16, Network Name from
// 6.13, and from 7.20 the NIT block takes its five-label form.
TEST(Report, VersionGates) {
  struct Case {
    const char* software;
    bool diseqc;
    QStringList nitLabels;
  } cases[] = {
      {"6.12", false, {"Network ID", "Transport ID"}},
      {"6.13", false, {"Network ID", "Transport ID", "Network Name"}},
      {"6.15", false, {"Network ID", "Transport ID", "Network Name"}},
      {"6.16", true, {"Network ID", "Transport ID", "Network Name"}},
      {"7.19", true, {"Network ID", "Transport ID", "Network Name"}},
      {"7.20", true, {"Original Network ID", "Transport ID", "Network ID", "Private Data", "Network Name"}},
  };
  for (const Case& c : cases) {
    Unit u;
    SatToDvbcReport(u);
    u.s.SoftwareVersion = c.software;
    const QStringList lines = BuildReport(u.s, u.trees);
    EXPECT_EQ(lines.contains("DiSEqC : C"), c.diseqc) << c.software;
    // The NIT labels are read from up to five lines after the band line, stopping at the first
    // empty one; each label is the text before " : ".
    const QStringList after = Part(lines, "Band : 7.91 MHz", 6).mid(1);
    QStringList labels;
    for (const QString& l : after) {
      if (l.isEmpty()) break;
      labels << l.left(l.indexOf(" : "));
    }
    EXPECT_EQ(labels, c.nitLabels) << c.software;
  }
}

// At 7.00 a network id is reported as Bypass outside hotel mode, while a transport id whose state
// is set shows its value.
TEST(Report, OldNetworkInformationBypassUnlessHotel) {
  Unit u;
  SatToDvbcReport(u);
  u.s.SoftwareVersion = "7.00";
  // The NIT record is cleared first, so only the ids set here decide the lines.
  u.s.Nit[0] = {};
  u.s.Nit[0].NetworkId = 5;
  u.s.Nit[0].TransportIdState = 1;
  u.s.Nit[0].TransportId = 6;
  QStringList lines = BuildReport(u.s, u.trees);
  EXPECT_TRUE(lines.contains("Network ID : Bypass"));
  EXPECT_TRUE(lines.contains("Transport ID : 6"));
  u.s.HotelMode = kTrue;
  lines = BuildReport(u.s, u.trees);
  EXPECT_TRUE(lines.contains("Network ID : 5")) << "hotel mode shows the ids";
}

// Three units are checked: a one-input unit, two inputs sharing one output, and a twin ASI unit
// with Ethernet on both outputs.
TEST(Report, InputAndOutputPartsByUnit) {
  Unit one;
  SatToDvbcReport(one);
  QStringList lines = BuildReport(one.s, one.trees);
  EXPECT_EQ(Part(lines, "Oscillator : 10600 MHz", 4),
            QStringList({"Oscillator : 10600 MHz", "", "", "##"})) << "two empty lines on a one-input unit";
  EXPECT_FALSE(lines.contains("## DVB-C - Output B"));

  Unit shared;
  TwoInputsSharedOutput(shared);
  lines = BuildReport(shared.s, shared.trees);
  EXPECT_TRUE(lines.contains("## DVB-T/T2 - Input B"));
  EXPECT_TRUE(lines.contains("## DVB-T - Output A"));
  EXPECT_FALSE(lines.contains("## DVB-T - Output B")) << "one output outside REMULTIPLEXER";
  // Four service lines means output A carries the services of both inputs.
  EXPECT_EQ(ServiceLines(lines).size(), 4) << "output A lists both inputs' services";

  Unit asi;
  AsiToEthernet(asi);
  asi.s.InputType = {"ASI", "DVB-ASI"};
  asi.s.HasTwinInput = kTrue;
  asi.s.OutputType = {"DVB-ETH", "DVB-ETH"};
  asi.s.Output[1] = asi.s.Output[0];
  lines = BuildReport(asi.s, asi.trees);
  // An ASI input has no settings: each input part is its header, a "##" line and an empty line.
  EXPECT_EQ(Part(lines, "## DVB-ASI - Input A", 7),
            QStringList({"## DVB-ASI - Input A", "##", "", "##", "## DVB-ASI - Input B", "##", ""}));
  // mid(2) skips input B's header and "##" line, leaving its own empty line, the closing empty
  // line and the closing marks.
  EXPECT_EQ(Part(lines, "## DVB-ASI - Input B", 5).mid(2), QStringList({"", "", "##"}))
      << "input B's own empty line, then the closing one";
  EXPECT_TRUE(lines.contains("Output Rate : 38000 Kbit/s"));
  // Both forms must be present: output A's rate is written with "Kbit/s" and output B's without a
  // unit.
  EXPECT_TRUE(lines.contains("Output Rate : 38000")) << "output B's rate has no unit";
  EXPECT_TRUE(lines.contains("MAC Address : 00:0A:35:01:02:FF"));
  EXPECT_TRUE(lines.contains("Output Mode : UDP"));
}

TEST(Report, FrequencyWithAndWithoutChannelName) {
  Unit u;
  TwoInputsSharedOutput(u);
  // The channel name is shown in brackets before the frequency when set; with an empty name only
  // the frequency remains.
  EXPECT_TRUE(BuildReport(u.s, u.trees).contains("Frequency : [C21] 474.000 MHz"));
  u.s.Output[0].DvbtChannelName = "";
  EXPECT_TRUE(BuildReport(u.s, u.trees).contains("Frequency : 474.000 MHz"));
}

// Rolloff code 7 has no text: the line says None, Band also says None, and the rest of the report,
// the three service lines included, is still written.
TEST(Report, AnUnknownRolloffCodeSaysNoneAndTheReportGoesOn) {
  Unit u;
  SatToDvbcReport(u);
  u.s.Output[0].DvbcRolloff = 7;
  const QStringList lines = BuildReport(u.s, u.trees);
  EXPECT_EQ(Part(lines, "Rolloff : None", 4),
            QStringList({"Rolloff : None", "Symbol Rate : 6875 Ksym/s", "Band : None", "Original Network ID : 318"}));
  EXPECT_EQ(ServiceLines(lines).size(), 3);
}

TEST(Report, ServiceListOfAnEmptyOutput) {
  Unit u;
  SatToDvbcReport(u);
  ServiceTree& out = u.trees.TreeViewOutput[0];
  out.Clear();
  // An output holding only its root and the no-service placeholder: the report ends with the list
  // header followed by two empty lines.
  out.Add("", "Root", "DVB-C", 9);
  AddPlaceholder(out, Placeholder::NoService, "eng");
  const QStringList lines = BuildReport(u.s, u.trees);
  EXPECT_EQ(lines.mid(lines.size() - 4), QStringList({"", "\t## Service", "", ""}));
}

TEST(Report, ServiceLineFields) {
  Unit u;
  SatToDvbcReport(u);
  QStringList lines = ServiceLines(BuildReport(u.s, u.trees));
  // Columns are tab-separated: index, service id, a nine-wide decryption column, LCN left as four
  // blanks when zero, the name, and Parental Age only where one is set.
  EXPECT_EQ(lines, QStringList({"\t1\tService: 1001\tDecrypted\tLCN: 1\t\tName: Rai 1\t\tParental Age: 14",
                                "\t2\tService: 1002\t         \t    \t\tName: Rete Due",
                                "\t3\tService: 1003\t         \tLCN: 103\t\tName: Radio Tre"}));
  // A FREE CAM type blanks the decryption column, and parental control off drops the age field.
  u.s.CamType = "FREE";
  u.s.ParentalEnabled = kFalse;
  lines = ServiceLines(BuildReport(u.s, u.trees));
  EXPECT_EQ(lines[0], "\t1\tService: 1001\t         \tLCN: 1\t\tName: Rai 1");
}

// The German unit's trees are built while its language is deu; switching back to eng must give the
// English unit's service lines, so the report takes its values from the unit, not from the trees'
// text.
TEST(Report, TreesBuiltInAnotherLanguageReportTheUnitsValues) {
  Unit english;
  SatToDvbcReport(english);
  Unit german;
  SatToDvbcReport(german);
  german.s.LanguageCode = "deu";
  ASSERT_TRUE(BuildOutput(german.s, german.trees, 0,
                          {"1001, T, Rai 1, 1, 1, 11", "1002, T, Rete Due, 0, 0", "1003, R, Radio Tre, 103, 0, 0"}));
  german.s.LanguageCode = "eng";
  EXPECT_EQ(ServiceLines(BuildReport(german.s, german.trees)), ServiceLines(BuildReport(english.s, english.trees)));
}

TEST(Report, ControlCharactersFromTheUnitBecomeBlanks) {
  Unit u;
  SatToDvbcReport(u);
  // Carriage returns, line feeds and tabs coming from the unit each become one blank, so
  // "12\r\n45" reports as "12  45".
  u.s.DeviceSerial = "12\r\n45";
  u.s.NitGenerator[0].NetworkName = "Net\tX";
  ASSERT_TRUE(BuildOutput(u.s, u.trees, 0, {"5, T, Tab\tTV, 0", "6, T, Lone\rCR, 0"}));
  const QStringList lines = BuildReport(u.s, u.trees);
  EXPECT_EQ(lines[8].left(20), "#### Serial: 12  45 ");
  EXPECT_TRUE(lines.contains("Network Name : Net X"));
  EXPECT_EQ(ServiceLines(lines), QStringList({"\t1\tService: 5\t         \t    \t\tName: Tab TV",
                                              "\t2\tService: 6\t         \t    \t\tName: Lone CR"}));
  const QByteArray bytes = ReportBytes(lines);
  // Every carriage return belongs to a CRLF and there is one line feed per report line, so no
  // value from the unit adds a line break.
  EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
  EXPECT_EQ(bytes.count('\n'), lines.size());
}

TEST(Report, BytesEndEveryLineWithCrLf) {
  // Bytes are Windows-1252 with CRLF after every line, the last included: ü is 0xFC and the euro
  // sign 0x80; an empty list gives no bytes at all.
  EXPECT_EQ(ReportBytes({"a", "", QStringLiteral("\u00FC \u20AC")}), QByteArray("a\r\n\r\n\xFC \x80\r\n"));
  EXPECT_EQ(ReportBytes({}), QByteArray());
}

// A temporary folder and the satellite-to-DVB-C unit; the notifier records each message box a
// write shows.
class ReportWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SatToDvbcReport(u);
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  Unit u;
  RecordingNotifier boxes;
};

// A 100000-byte earlier file must leave no tail behind: afterwards the file holds exactly the new
// report's bytes, and no box is shown.
TEST_F(ReportWrite, ReplacesAnEarlierFileWhole) {
  const QString path = dir.filePath("report.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100000, 'x'));
  }
  EXPECT_TRUE(WriteReportFile(path, u.s, u.trees).Ok);
  EXPECT_EQ(Read(path), ReportBytes(BuildReport(u.s, u.trees)));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ReportWrite, AReadOnlyFileIsKeptAndOneBoxShown) {
  const QString path = dir.filePath("locked.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier report\r\n");
  }
  // With only read permission the write fails and the earlier text stays; owner write is given
  // back before the checks.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
  EXPECT_FALSE(WriteReportFile(path, u.s, u.trees).Ok);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(Read(path), "earlier report\r\n");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].title, " Errore di scrittura in SaveIniString");
}

TEST_F(ReportWrite, AFullDiskKeepsTheEarlierReportWhole) {
  const QString path = dir.filePath("report.txt");
  const QByteArray before("earlier report\r\n");
  // A limit of 0 stops the write at once and 100 lets part of it through; in both cases the
  // earlier file keeps its bytes and the folder holds only report.txt.
  for (const rlim_t limit : {rlim_t{0}, rlim_t{100}}) {
    boxes.boxes.clear();
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(before);
    }
    bool ok = true;
    {
      FileSizeLimit full(limit);
      ASSERT_TRUE(full.active());
      ok = WriteReportFile(path, u.s, u.trees).Ok;
    }
    EXPECT_FALSE(ok) << limit;
    EXPECT_EQ(Read(path), before) << limit;
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"report.txt"}) << limit;
    ASSERT_EQ(boxes.boxes.size(), 1u) << limit;
    EXPECT_EQ(boxes.boxes[0].title, " Errore di scrittura in SaveIniString");
    EXPECT_TRUE(boxes.boxes[0].text.endsWith("Codice di errore = 1001\r\nFile too large")) << limit;
  }
}

// Like a saved configuration file: a new report gets 0666 less the umask, an
// earlier one keeps its mode.
TEST_F(ReportWrite, NewReportsFollowTheUmaskAndAnEarlierOneKeepsItsMode) {
  // Returns the permission bits of a path, or -1 when stat fails.
  const auto modeOf = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  const QString earlier = dir.filePath("earlier.txt");
  {
    QFile f(earlier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(earlier).constData(), 0604), 0);
  // With umask 027 a new file gets 0666 & ~027 = 0640, while the earlier file keeps 0604 although
  // the umask alone would give 0600; the umask is put back before any assertion can stop the test.
  const mode_t saved = ::umask(027);
  const bool written = WriteReportFile(dir.filePath("new.txt"), u.s, u.trees).Ok &&
                       WriteReportFile(earlier, u.s, u.trees).Ok;
  ::umask(saved);
  ASSERT_TRUE(written);
  EXPECT_EQ(modeOf(dir.filePath("new.txt")), 0640);
  EXPECT_EQ(modeOf(earlier), 0604);
}

TEST_F(ReportWrite, AFolderIsNoFile) {
  // A folder's path cannot be written as a report: the write fails and shows one box.
  EXPECT_FALSE(WriteReportFile(dir.path(), u.s, u.trees).Ok);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}
