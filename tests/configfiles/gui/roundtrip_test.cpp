// A configuration file carried from one unit to another, end to end: the
// configurator reads the simulated two-input unit on COM4, saves a channel,
// moves to a second simulated unit on COM3 whose every setting is another,
// loads the file there and applies it to its verdict, and saves again. The
// second file is the first but for what the second unit keeps of its own,
// and the second unit received the set commands in the apply's order.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "app/inifile.h"
#include "configfiles/gui/frmconfig.h"
#include "mainwindow/frmmain.h"
#include "ui/kit/flexgrid.h"
#include "ui/widgets/channeltabs.h"
#include "qtprinters.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"
#include "support/requestflags.h"

namespace {

// The second unit: the twin unit with another tuning on both inputs, another
// modulator set, other services on both outputs, its own NIT, CAM working
// modes and audio masks. The services it receives are the same: both units
// are tuned to the same transponders once the file is applied.
const char kOtherUnit[] =
    "[unit]\r\nbase=twin\r\nserial=SIM00022\r\n"
    "[input_a]\r\nif_khz=1147000\r\nsymbol_rate=22000\r\ntone=17\r\npolarization=1\r\noscillator=1\r\n"
    "[input_b]\r\nfrequency_khz=522000\r\nband=1\r\n"
    "[output]\r\ndvbt_khz=706000\r\ndvbt_fec=3\r\ndvbt_mapping=1\r\ndvbt_band=1\r\ndvbt_guard=2\r\n"
    "dvbt_cell_id_status=1\r\ndvbt_cell_id=77\r\n"
    "[channel_a]\r\nnit_original_network_id=1234\r\nnit_transport_id=55\r\nnit_network_id=4321\r\n"
    "nit_private_data=7\r\nnit_network_name=Other A\r\n"
    "[channel_b]\r\nnit_original_network_id=1235\r\nnit_transport_id=56\r\nnit_network_id=4322\r\n"
    "nit_private_data=8\r\nnit_network_name=Other B\r\n"
    "[routes]\r\n1=A, 202, 7, 0, 0\r\n2=A, 204, 8, 1, 3\r\n3=B, 302, 5, 0, 0\r\n4=B, 305, 9, 0, 4\r\n"
    "[ci_a]\r\ncam_mode=2\r\ncam_monitor=0\r\ntimeout_timer=3000\r\npolling_timer=250\r\npmt_delay=500\r\n"
    "capmt_delay=700\r\n"
    "[ci_b]\r\ncam_mode=1\r\ncam_monitor=0\r\ntimeout_timer=4000\r\npolling_timer=300\r\npmt_delay=600\r\n"
    "capmt_delay=800\r\n"
    "[audio_a]\r\n204=1\r\n"
    "[audio_b]\r\n302=2\r\n";

// What a file's sections hold: name and the section's bytes (header included),
// in file order.
using Sections = QList<std::pair<QString, QByteArray>>;

Sections SectionsOf(const QByteArray& bytes) {
  Sections out;
  for (const QByteArray& line : bytes.split('\n')) {
    if (line.isEmpty()) continue;
    if (line.startsWith('[')) out.append({QString::fromLatin1(line.mid(1, line.indexOf(']') - 1)), {}});
    if (out.isEmpty()) out.append({QString(), {}});
    out.last().second += line + '\n';
  }
  return out;
}

QByteArray SectionOf(const QByteArray& bytes, const QString& name) {
  for (const auto& [n, block] : SectionsOf(bytes))
    if (n == name) return block;
  return {};
}

// The file with section `name` left out, or put in the place of the same one.
QByteArray WithSection(const QByteArray& bytes, const QString& name, const std::optional<QByteArray>& block) {
  QByteArray out;
  for (const auto& [n, b] : SectionsOf(bytes)) out += n == name ? block.value_or(QByteArray()) : b;
  return out;
}

// The audio lines' values (service id, mask); their keys number the unit's
// own list entries.
QSet<QString> AudioValues(const QByteArray& bytes) {
  const IniDocument doc = IniDocument::parse(bytes);
  QSet<QString> values;
  for (const QString& key : doc.keys(QStringLiteral("camaudiodecrypt")))
    values.insert(doc.value(QStringLiteral("camaudiodecrypt"), key).value_or(QString()));
  return values;
}

QString ServiceIdOf(const QString& audioValue) { return audioValue.section(u',', 0, 0).trimmed(); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers each file dialog, Open or Save, with the next path (none: Cancel).
class QueuedPicker final : public platform::FilePicker {
 public:
  std::optional<QString> open(const platform::FileRequest&) override { return Next(); }
  std::optional<QString> save(const platform::FileRequest&) override { return Next(); }
  std::deque<QString> paths;

 private:
  std::optional<QString> Next() {
    if (paths.empty()) return std::nullopt;
    QString p = paths.front();
    paths.pop_front();
    return p;
  }
};

struct RoundTripCase {
  const char* name;
  int channel;
  // Input and output frequency rows of the apply dialog.
  QString inputShown, outputShown;
  // The lines unit 2 gets that change it, from Apply to the verdict: unit 1's
  // values of the channel, step by step. Channel B's CHANNEL line carries the
  // modulator set unit 2 already has: a file for channel B does not set it.
  QList<QByteArray> setLines;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Unit 1 is the built-in twin profile: these are its values.
const RoundTripCase kCases[] = {
    {"ChannelA",
     0,
     "11112 MHz",
     "642.000 MHz",
     {"TUNER 0, 1362000, 27500, 999, 0, 0, 0", "CHANNEL 642000, 1, 2, 0, 0, 0, 0", "SERVICERESET 0",
      "SERVICEADD 0, 201, 1, 0, 0", "SERVICEADD 0, 203, 2, 1, 9", "SERVICEADD 0, 205, 3, 0, 0",
      "SERVICEADDAUDIO 0, 203, 3", "SETNIT 0, 8916, 11, 12289, 40, Twin A",
      "SETCAMWORKINGMODE 0, 1, 1, 5000, 1000, 100, 100"}},
    {"ChannelB",
     1,
     "474.000 MHz",
     "713.000 MHz",
     {"TUNER 1, 474000, 0", "CHANNEL 706000, 3, 1, 1, 2, 1, 77", "SERVICERESET 1", "SERVICEADD 1, 301, 1, 0, 0",
      "SERVICEADD 1, 304, 2, 1, 0", "SETNIT 1, 8916, 12, 12289, 40, Twin B",
      "SETCAMWORKINGMODE 1, 0, 0, 5000, 1000, 100, 100"}},
};

class ConfigRoundTrip : public DialogFixture, public ::testing::WithParamInterface<RoundTripCase> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    platform::setFilePicker(&picker);
    writeBytes(Path("other.ini"), kOtherUnit);
    unit1 = StartUnit("unit1", QStringLiteral("twin"));
    unit2 = StartUnit("unit2", Path("other.ini"));
    // The start-up scan connects to the last port that answers: unit 1's.
    qputenv("CONFIGURATOR_SERIAL_MAP", ("3=" + Path("unit2") + ";4=" + Path("unit1")).toUtf8());
  }
  void TearDown() override {
    if (windows) windows->Main().StopLinks();
    DialogFixture::TearDown();
    for (QProcess* p : {unit1.get(), unit2.get()}) {
      if (!p) continue;
      p->terminate();
      if (!p->waitForFinished(5000)) p->kill();
    }
  }

  QString Path(const QString& name) const { return root() + "/" + name; }
  frmMain& Main() { return Windows().Main(); }

  std::unique_ptr<QProcess> StartUnit(const QString& name, const QString& profile) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim",
             {"--pty", Path(name), "--profile", profile, "--log", Path(name + ".log")});
    EXPECT_TRUE(p->waitForStarted(5000));
    EXPECT_TRUE(p->waitForReadyRead(10000));
    EXPECT_TRUE(p->readLine().startsWith("ready")) << name.toStdString();
    return p;
  }

  static bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  // The engine has nothing under way or asked for.
  bool Quiet() const { return state.CommandState == kStateIdle && !AnyRequestRaised(state); }

  // Everything the configurator reads of a unit is in: identity, both input
  // lists, both output lists, channel B's NIT, both slots' working modes and
  // slot A's audio list.
  bool ReadOf(const QString& serial, int outputNodesA, int outputNodesB, const QString& nitB, const QString& audioA) {
    const ServiceTrees& t = Main().Trees();
    return state.DeviceSerial == serial && t.TreeViewInput[0].Count() == 9 && t.TreeViewInput[1].Count() == 8 &&
           t.TreeViewOutput[0].Count() == outputNodesA && t.TreeViewOutput[1].Count() == outputNodesB &&
           state.NitGenerator[1].NetworkName == nitB && state.CiSlot[0].AudioMaskList[0].Service == audioA &&
           state.CiSlot[0].TimeoutTimer != 0 && state.CiSlot[1].TimeoutTimer != 0 && Quiet();
  }

  // Save Config from the File menu: channel A's file, then channel B's.
  std::array<QByteArray, 2> SaveBoth(const QString& tag) {
    const QString a = Path(tag + "-a.s2t"), b = Path(tag + "-b.t2t");
    picker.paths = {a, b};
    QAction* save = Main().Action(QStringLiteral("cmdSave"));
    EXPECT_TRUE(save->isEnabled()) << tag.toStdString();
    save->trigger();
    EXPECT_TRUE(picker.paths.empty()) << tag.toStdString() << ": one Save dialog per channel";
    return {ReadAll(a), ReadAll(b)};
  }

  // The user's click on a channel's tab of the input strip.
  void ClickInputTab(int channel) {
    QTabBar* bar = Main().TableInput().tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(channel).center());
  }

  // Lines unit 2 received from line `from` of its log on.
  QList<QByteArray> Unit2Received(qsizetype from) const {
    QList<QByteArray> lines;
    const QList<QByteArray> all = ReadAll(Path("unit2.log")).split('\n');
    for (qsizetype k = from; k < all.size(); ++k)
      if (all[k].startsWith("> ")) lines << all[k].mid(2).trimmed();
    return lines;
  }
  qsizetype Unit2LogLines() const { return ReadAll(Path("unit2.log")).split('\n').size() - 1; }

  std::unique_ptr<QProcess> unit1, unit2;
  QueuedPicker picker;
};

// The commands that change a unit; everything else only reads it.
bool SetsTheUnit(const QByteArray& line) {
  return !(line.startsWith("GET") || line.startsWith("STATUS") || line.startsWith("CAMMODULE") ||
           line.startsWith("VERSION"));
}

}  // namespace

TEST_P(ConfigRoundTrip, AFileFromOneUnitAppliedToAnotherSavesAgainAsItWas) {
  const RoundTripCase& tc = GetParam();
  const int c = tc.channel, other = 1 - c;
  StartUp();
  ASSERT_EQ(state.SerialPort, 4);
  ASSERT_TRUE(WaitFor([this] { return ReadOf("SIM00002", 4, 3, "Twin B", "203"); }, 30000))
      << ReadAll(Path("unit1.log")).right(1500).toStdString();
  const std::array<QByteArray, 2> first = SaveBoth("unit1");
  ASSERT_FALSE(first[c].isEmpty());

  // The Serial menu's COM3: the configurator forgets unit 1 and reads unit 2.
  QAction* com3 = Main().Action(QStringLiteral("cmdCOM(3)"));
  ASSERT_NE(com3, nullptr);
  ASSERT_TRUE(com3->isEnabled());
  com3->trigger();
  ASSERT_TRUE(WaitFor([this] { return ReadOf("SIM00022", 3, 3, "Other B", "204"); }, 30000))
      << ReadAll(Path("unit2.log")).right(1500).toStdString();
  const std::array<QByteArray, 2> before = SaveBoth("before");
  // Unit 2 differs in every section the apply sends, so that nothing below
  // holds by chance.
  for (const auto& [name, block] : SectionsOf(first[c])) {
    if (name == "table" || name == "parentalcontrol" || (c == 1 && name == "output")) continue;
    EXPECT_NE(SectionOf(before[c], name), block) << name.toStdString();
  }

  if (c == 1) ClickInputTab(1);
  ASSERT_EQ(Main().TableInput().Tab(), c);
  ASSERT_EQ(Main().TableOutput().Tab(), c) << "REMULTIPLEXER: the output tab follows";
  const qsizetype logFrom = Unit2LogLines();
  const IniDocument file = IniDocument::parse(first[c]);
  const int services = static_cast<int>(file.keys(QStringLiteral("service")).size());
  picker.paths = {Path(c == 0 ? "unit1-a.s2t" : "unit1-b.t2t")};
  frmConfig& dialog = Windows().ConfigDialog();
  ModalDriver driver(dialog);
  const bool closed = driver.Run([this] { Main().Action(QStringLiteral("cmdLoad"))->trigger(); },
                                 [&](ModalDriver& d) {
                                   EXPECT_EQ(dialog.ChannelSelect, c);
                                   EXPECT_EQ(dialog.gridService()->Rows(), services + 1);
                                   EXPECT_EQ(dialog.lblTuner(1)->text(), tc.inputShown);
                                   // Channel B shows output B as the unit has it: the file does not set it.
                                   EXPECT_EQ(dialog.lblModulator(1)->text(), tc.outputShown);
                                   d.Click(QStringLiteral("cmdApply"));
                                   EXPECT_EQ(dialog.LastOutcome(), ConfigApply::Outcome::Success);
                                   EXPECT_EQ(dialog.lblStatus()->text(), "Configuration Successfull.");
                                   for (int row = 1; row <= services; ++row)
                                     EXPECT_EQ(dialog.gridService()->TextMatrix(row, 2), "OK") << row;
                                   d.Click(QStringLiteral("cmdExit"));
                                 },
                                 120000);
  ASSERT_TRUE(closed);

  // The set commands in the apply's order: input, output, the output list
  // cleared, the services, the audio masks, the NIT and the CAM working mode.
  // A step sends its command again when the answer is slow to come, so a
  // line repeated at once counts as one.
  QList<QByteArray> sets;
  for (const QByteArray& line : Unit2Received(logFrom))
    if (SetsTheUnit(line) && (sets.isEmpty() || sets.last() != line)) sets << line;
  EXPECT_EQ(sets, tc.setLines);

  // The read-backs that follow the set commands are in before saving.
  const QString nitName = file.value(QStringLiteral("networkname"), QStringLiteral("value")).value_or("?");
  const int32_t camTimeout = file.value(QStringLiteral("camconfig"), QStringLiteral("timeouttimer")).value_or("0").toInt();
  ASSERT_TRUE(WaitFor(
      [&] {
        return Main().Trees().TreeViewOutput[c].Count() == services + 1 && state.NitGenerator[c].NetworkName == nitName &&
               state.CiSlot[c].TimeoutTimer == camTimeout && Quiet();
      },
      15000));
  const std::array<QByteArray, 2> after = SaveBoth("after");

  // The applied channel's file is unit 1's. Unit 2 keeps the audio masks of
  // services the file does not name (an apply adds masks, it removes none),
  // and its list numbers the keys. Channel B of a two-input unit takes no
  // output settings from a file: the unit has one modulator set, which
  // channel A's file carries.
  const QString audio = QStringLiteral("camaudiodecrypt");
  QByteArray expected = WithSection(first[c], audio, std::nullopt);
  if (c == 1) expected = WithSection(expected, QStringLiteral("output"), SectionOf(before[c], "output"));
  EXPECT_EQ(WithSection(after[c], audio, std::nullopt).toStdString(), expected.toStdString());
  QSet<QString> audioExpected = AudioValues(first[c]);
  QSet<QString> named;
  for (const QString& v : audioExpected) named.insert(ServiceIdOf(v));
  for (const QString& v : AudioValues(before[c]))
    if (!named.contains(ServiceIdOf(v))) audioExpected.insert(v);
  EXPECT_EQ(AudioValues(after[c]), audioExpected);
  EXPECT_FALSE(AudioValues(before[c]).isEmpty()) << "unit 2 had masks of its own to keep";

  // The other channel is as unit 2 had it, but for the modulator set that
  // channel A's file brought.
  expected = before[other];
  if (c == 0) expected = WithSection(expected, QStringLiteral("output"), SectionOf(first[other], "output"));
  EXPECT_EQ(after[other].toStdString(), expected.toStdString());
  EXPECT_TRUE(notifier.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(TwinUnit, ConfigRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });
