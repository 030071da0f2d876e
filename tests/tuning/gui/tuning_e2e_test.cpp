// The tuning dialogs against the simulated unit over a pseudo-terminal, with
// the sample plans: what Tune sends, that the unit takes it and what the main
// window shows once it is read back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>

#include "app/filehelpers.h"
#include "ui/widgets/keyedstatusbar.h"
#include "services/servicetree.h"
#include "tuningwindows_support.h"

namespace {

// Runs unitsim as a child process on a pseudo-terminal and maps the configurator's COM3 to it. The
// unit's log is read to see the lines the configurator sent.
class TuningEndToEnd : public TuningWindows {
 protected:
  void TearDown() override {
    // `windows` is null when a test failed before StartUp. The links are stopped before the
    // simulator is killed, and the base fixture tears down last.
    if (windows) windows->Main().StopLinks();
    if (unit_) {
      unit_->terminate();
      unit_->waitForFinished(5000);
    }
    TuningWindows::TearDown();
  }

  // unitsim on a pseudo-terminal (a built-in profile or the lines of a profile
  // file), the configurator on COM3, and the first complete read.
  void Connect(const QString& profile, const QStringList& extra = {}) {
    const QString pty = root() + "/unit";
    log_ = root() + "/unit.log";
    // A profile containing a newline is written to profile.ini and passed by path. A single word
    // is passed on as a built-in profile name.
    QString profileArg = profile;
    if (profile.contains('\n')) {
      profileArg = root() + "/profile.ini";
      writeBytes(profileArg, profile.toLatin1());
    }
    unit_ = std::make_unique<QProcess>();
    // `extra` carries further options such as --fault.
    unit_->start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim",
                 QStringList{"--pty", pty, "--log", log_, "--profile", profileArg} + extra);
    ASSERT_TRUE(unit_->waitForStarted(5000));
    // The simulator's first output line must start with "ready" before the configurator is pointed
    // at the terminal.
    ASSERT_TRUE(unit_->waitForReadyRead(10000));
    ASSERT_TRUE(unit_->readLine().startsWith("ready"));
    // The mapping is put in the environment before StartUp, so it is in place when the
    // configurator starts.
    qputenv("CONFIGURATOR_SERIAL_MAP", ("3=" + pty).toUtf8());
    StartUp();
    // Read: both tune buttons are enabled once the tuner and channel replies are in.
    const auto enabled = [this](const char* name) {
      // A missing button counts as not enabled.
      auto* b = qobject_cast<QPushButton*>(Windows().Main().Named(QString::fromLatin1(name)));
      return b && b->isEnabled();
    };
    // The first read counts as complete once the serial reads SIM00002 and both tune buttons are
    // enabled, within 30 s. On failure, the message prints what was seen.
    ASSERT_TRUE(WaitFor([&] { return state.DeviceSerial == "SIM00002" && enabled("cmdTuneIn(1)") && enabled("cmdTuneOut(0)"); },
                        30000))
        << state.DeviceSerial.toStdString() << " hw " << state.HardwareVersion.toStdString() << " in " << enabled("cmdTuneIn(1)")
        << " out " << enabled("cmdTuneOut(0)");
  }

  // Pumps the event loop in slices of up to 20 ms until `done` holds or `ms` have passed. `done`
  // is asked once more at the end, so a condition met right at the deadline still counts.
  static bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  // The lines the unit received that start with `word`, without the marker.
  QStringList SentLines(const QString& word) const {
    QStringList found;
    // The whole log is read again on every call. Trimmed lines starting with "> " are the ones the
    // unit received, and mid(2) drops that marker.
    for (const QString& line : readText(log_).split('\n')) {
      const QString l = line.trimmed();
      if (l.startsWith("> " + word)) found << l.mid(2);
    }
    return found;
  }
  QString WaitForLine(const QString& word) {
    // Waits up to 10 s for a first match and returns the latest matching line, or an empty string
    // if none came.
    WaitFor([&] { return !SentLines(word).isEmpty(); }, 10000);
    const QStringList lines = SentLines(word);
    return lines.isEmpty() ? QString() : lines.last();
  }
  QString Msg() { return Windows().Main().StatusBar().panelText("Msg"); }
  bool MainShows(const QString& text) {
    // Matches a substring in any label of the main window.
    for (const QLabel* l : Windows().Main().findChildren<QLabel*>())
      if (l->text().contains(text)) return true;
    return false;
  }

  std::unique_ptr<QProcess> unit_;
  QString log_;
};

// The tuner line carries the intermediate frequency in kHz: 11817 − 10600 = 1217 MHz, sent as
// 1217000, then symbol rate 27500. The read-back must then report 11817, and the input tree's
// second node must show the satellite name.
TEST_F(TuningEndToEnd, TransponderPickTunesInputAAndTheRootShowsTheSatellite) {
  Connect("twin");
  Press("cmdTuneIn(0)", Dialog("frmSintoniaSAT"), [](ModalDriver& d) {
    PickRow(d, "gridSatellites", 1);  // Vela 2B
    PickRow(d, "gridMuxes", 3);       // 11817 V 27500: 10600 MHz oscillator, 1217 MHz IF
    Tune(d);
  });
  const QString line = WaitForLine("TUNER 0,");
  ASSERT_FALSE(line.isEmpty());
  // Only the start is checked, because more fields follow.
  EXPECT_TRUE(line.startsWith("TUNER 0, 1217000, 27500, ")) << line.toStdString();
  ASSERT_TRUE(WaitFor([this] { return state.Input[0].SatFrequency == 11817; }, 10000));
  ASSERT_TRUE(WaitFor([this] {
    const ServiceTree& tree = Windows().Main().Trees().TreeViewInput[0];
    return tree.Count() > 0 && tree.NodeAt(1)->Text.contains("Vela 2B");
  }, 10000)) << Windows().Main().Trees().TreeViewInput[0].NodeAt(1)->Text.toStdString();
}

TEST_F(TuningEndToEnd, PlanChannelOnInputBIsTunedAndNamedInThePanel) {
  Connect("twin");
  Press("cmdTuneIn(1)", Dialog("frmSintoniaDTT"), [](ModalDriver& d) {
    PickRow(d, "gridChannels", 24);  // C42, 642 MHz, 8 MHz
    Tune(d);
  });
  // 642 MHz is sent as 642000, followed by band 0.
  EXPECT_EQ(WaitForLine("TUNER 1,"), "TUNER 1, 642000, 0");
  ASSERT_TRUE(WaitFor([this] { return MainShows("[C42]"); }, 10000));
}

// The engine reads the unit back as soon as a tuning has failed; the failure
// stays in view all the same.
TEST_F(TuningEndToEnd, ErrorReplyToTunerShowsTheFailure) {
  // The fault option has the simulator answer the TUNER command with an error.
  Connect("twin", QStringList{"--fault", "error@TUNER/1"});
  Press("cmdTuneIn(1)", Dialog("frmSintoniaDTT"), [](ModalDriver& d) { Tune(d); });
  ASSERT_FALSE(WaitForLine("TUNER 1,").isEmpty());
  // The wait is needed because the read-back that follows the failure must not replace the failure
  // text.
  EXPECT_TRUE(WaitFor([this] { return Msg() == GetLangString("eng", 115) + " !!!"; }, 10000)) << Msg().toStdString();
}

TEST_F(TuningEndToEnd, ErrorReplyToChannelShowsTheFailure) {
  Connect("twin", QStringList{"--fault", "error@CHANNEL/1"});
  Press("cmdTuneOut(0)", Dialog("frmSintoniaTV"), [](ModalDriver& d) { Tune(d); });
  ASSERT_FALSE(WaitForLine("CHANNEL ").isEmpty());
  EXPECT_TRUE(WaitFor([this] { return Msg() == GetLangString("eng", 119) + " !!!"; }, 10000)) << Msg().toStdString();
}

// One output case: the test name; a built-in profile name or the text of a profile file; the
// dialog name; the steps in it; the number of ", "-separated fields in the CHANNEL line; the first
// field; and the condition the read-back must meet.
struct OutputCase {
  const char* name;
  const char* profile;
  const char* dialog;
  std::function<void(ModalDriver&)> steps;
  int fields;
  const char* first;  // the first field sent
  std::function<bool(const AppState&)> readBack;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class TuneOutEndToEnd : public TuningEndToEnd, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(TuneOutEndToEnd, ChannelIsSentAndReadBack) {
  const OutputCase& c = GetParam();
  // Every case tunes output A.
  Connect(QString::fromLatin1(c.profile));
  Press("cmdTuneOut(0)", Dialog(c.dialog), c.steps);
  const QString line = WaitForLine("CHANNEL ");
  ASSERT_FALSE(line.isEmpty());
  // mid(8) drops the eight characters of "CHANNEL ".
  const QStringList fields = line.mid(8).split(", ");
  EXPECT_EQ(fields.size(), c.fields) << line.toStdString();
  // value(0) gives an empty string when there are no fields, so a short line fails the check
  // without going out of range.
  EXPECT_EQ(fields.value(0), c.first) << line.toStdString();
  // The unit took it: no failure, and the read-back holds the new value.
  EXPECT_TRUE(WaitFor([&] { return c.readBack(state); }, 10000));
  EXPECT_NE(Msg(), GetLangString("eng", 119) + " !!!");
}

// The DVB-T case sends seven fields, starting with 602 MHz in kHz. The other profiles base on
// "twin" and change only the output type. Cable at 650 MHz with band 7 must read back a symbol
// rate above 870, the box's lower bound. The satellite output sends 1234.5 MHz as 1234500, and the
// IP case's first field is the output rate.
const OutputCase kOutputs[] = {
    {"DvbtSevenFields", "twin", "frmSintoniaTV",
     [](ModalDriver& d) {
       TuningWindows::PickRow(d, "gridChannels", 19);  // C37, 602 MHz
       TuningWindows::Tune(d);
     },
     7, "602000", [](const AppState& s) { return s.Output[0].DvbtFrequency == 602.0f; }},
    {"Dvbc", "[unit]\nbase=twin\noutput=DVB-C\n", "frmSintoniaCable",
     [](ModalDriver& d) {
       TuningWindows::Enter(d, "txtFrequencyTV", "650");
       TuningWindows::Enter(d, "txtBand", "7");
       TuningWindows::Tune(d);
     },
     4, "650000", [](const AppState& s) { return s.Output[0].DvbcFrequency == 650.0f && s.Output[0].DvbcSymbolRate > 870; }},
    {"Dvbs", "[unit]\nbase=twin\noutput=DVB-S\n", "frmSintoniaSATout",
     [](ModalDriver& d) {
       TuningWindows::Enter(d, "txtFrequencyTV", "1234.5");
       TuningWindows::Enter(d, "txtBand", "10");
       TuningWindows::Tune(d);
     },
     4, "1234500", [](const AppState& s) { return s.Output[0].DvbsFrequency == 1234.5f; }},
    {"Ip", "[unit]\nbase=twin\noutput=DVB-ETH\n", "frmSintoniaETHout",
     [](ModalDriver& d) {
       TuningWindows::Enter(d, "txtOutputRate", "20000");
       TuningWindows::Enter(d, "txtSourcePort", "1234");
       TuningWindows::Tune(d);
     },
     7, "20000", [](const AppState& s) { return s.Output[0].EthSourcePort == 1234 && s.Output[0].EthOutputRate == 20000; }},
};

// The name generator uses each case's name, so the names must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Profiles, TuneOutEndToEnd, ::testing::ValuesIn(kOutputs),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
