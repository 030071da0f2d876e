// Load Config and Info Config with their windows, offscreen: Cancel or a
// missing file changes nothing and gives the CI timer back its state (unless
// the run ended meanwhile); a file opens the apply dialog for the channel
// shown, filled, with Exit its only way out; the viewer shows a file's own
// kinds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "app/filehelpers.h"
#include "app/gui/desktop.h"
#include "configfiles/filenames.h"
#include "configfiles/configload.h"
#include "configfiles/gui/configcommands.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmmain.h"
#include "ui/kit/flexgrid.h"
#include "ui/widgets/channeltabs.h"
#include "qtprinters.h"
#include "support/dialogfixture.h"

namespace {

// A satellite-to-terrestrial config in INI form with CRLF line ends. SID1 has five fields and is
// shown below with decrypt and parental marks and [14]. SID2 has zeros and four fields and gets
// "-" in its status columns.
const char* kSatFile =
    "[table]\r\nmode=normal\r\n"
    "[input]\r\nfrequency=11766\r\nsymbolrate=27500\r\npolarization=1\r\ntone=33\r\noscillator=1\r\n"
    "[output]\r\nfrequency=474.000\r\nfec=2\r\nmapping=2\r\nband=0\r\nmode=1\r\nguard=2\r\nindepth=1\r\n"
    "cellidstatus=1\r\ncellidvalue=4660\r\n"
    "[service]\r\nSID1=1001, 1, 1, Rai 1, 14\r\nSID2=1002, 0, 0, Rete Due\r\n";

// The fixture starts the application through DialogFixture, then sets channel 0 to a satellite
// input and channel 1 to none, both with DVB-T output, and writes kSatFile into the test root.
class ConfigWindows : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    WriteConfig();
    StartUp();
    // These values are set after StartUp, so every test begins from this unit.
    state.InputType = {QStringLiteral("DVB-SAT"), QStringLiteral("NONE")};
    state.OutputType = {QStringLiteral("DVB-T"), QStringLiteral("DVB-T")};
    state.SoftwareVersion = QStringLiteral("7.20");
    state.ParentalEnabled = kTrue;
    file = root() + "/sat.s2t";
    writeBytes(file, kSatFile);
  }
  frmMain& Main() { return Windows().Main(); }
  frmConfig& Config() { return Windows().ConfigDialog(); }
  frmInfoConfig& Info() { return Windows().InfoConfigDialog(); }

  // Runs `command`, with `inside` acting on `dialog` once it is up; a dialog
  // left open is closed so the test goes on.
  void Within(QDialog& dialog, const std::function<void()>& command, const std::function<void()>& inside) {
    // The zero-delay shot only fires once an event loop runs, that is inside the modal loop that
    // command opens. So `ran` records whether the dialog was actually up when `inside` acted on
    // it.
    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] {
      ran = dialog.isVisible();
      inside();
    });
    // The five-second guard captures only the dialog, so if it fires after Within has returned it
    // touches no local that is gone.
    QTimer::singleShot(5000, &dialog, [&dialog] {
      if (!dialog.isVisible()) return;
      ADD_FAILURE() << "the dialog was left open";
      dialog.done(QDialog::Rejected);
    });
    command();
    EXPECT_TRUE(ran) << "the dialog was not shown";
  }

  QString file;
};

}  // namespace

TEST_F(ConfigWindows, CancelOrAMissingFileChangesNothingAndRestoresTimerCam) {
  // These values are not defaults, so a load that cleared or rewrote the record would fail the
  // equality check.
  state.LoadedConfig.InFrequency = 123;
  state.LoadedConfig.Services = {LoadedService{0, 5, 0, 0, 0, QStringLiteral(" Five")}};
  const LoadedConfigRecord before = state.LoadedConfig;
  // The three choices are Cancel, a path with no file behind it, and a folder rather than a file.
  // Each is tried with the CI timer running and stopped.
  const std::optional<QString> choices[] = {std::nullopt, root() + "/nothing-here.s2t", root()};
  for (const auto& choice : choices) {
    for (bool timerOn : {true, false}) {
      if (timerOn) Main().TimerCam().start();
      else Main().TimerCam().stop();
      filePicker.chosen = choice;
      Windows().LoadConfig().cmdLoad_Click();
      EXPECT_EQ(Main().TimerCam().isActive(), timerOn);
      EXPECT_FALSE(Config().isVisible());
      Windows().InfoConfig().cmdInfo_Click();
      EXPECT_FALSE(Info().isVisible());
      EXPECT_EQ(state.LoadedConfig, before);
    }
  }
  // The Open dialogs as set up: the kind of the tabs shown for Load, all
  // twelve for Info, both in the save folder.
  ASSERT_GE(filePicker.opens.size(), 2u);
  // Entry 0 is the first Load, filtered to the shown channel's kind: SAT with DVB-T gives s2t.
  EXPECT_EQ(filePicker.opens[0].filter, QStringLiteral("Text File (*.s2t)|*.s2t"));
  EXPECT_EQ(filePicker.opens[0].fileName, QStringLiteral("default.s2t"));
  EXPECT_EQ(filePicker.opens[0].startFolder, SaveFolder(state));
  // Entry 1 is the first Info. a2e is not the shown channel's kind, so its presence shows the
  // filter is not narrowed to that channel.
  EXPECT_TRUE(filePicker.opens[1].filter.contains(QStringLiteral("*.a2e")));
}

// The run ended while the Open dialog was up: the shutdown stopped the CI
// timer for good, and Load Config must not start it again.
TEST_F(ConfigWindows, ShutdownDuringTheOpenDialogLeavesTheCiTimerStopped) {
  // This picker shuts the application down from inside the Open dialog and then answers as Cancel
  // would.
  class ShutdownPicker final : public platform::FilePicker {
   public:
    explicit ShutdownPicker(Application& app) : app_(app) {}
    std::optional<QString> open(const platform::FileRequest&) override {
      app_.SaveSettingsAndExit();
      return std::nullopt;
    }
    std::optional<QString> save(const platform::FileRequest&) override { return std::nullopt; }

   private:
    Application& app_;
  };
  ShutdownPicker picker(*app);
  // The fixture's picker is put back right after the command, so the rest of the test and teardown
  // use it again.
  platform::setFilePicker(&picker);
  Main().TimerCam().start();
  Windows().LoadConfig().cmdLoad_Click();
  platform::setFilePicker(&filePicker);
  // The shutdown is asserted first, so the timer check only counts when the shutdown really
  // happened.
  ASSERT_TRUE(app->ShuttingDown());
  EXPECT_FALSE(Main().TimerCam().isActive());
}

// The desktop's own picker, with a name typed in that is no file: it closes
// on it, and the commands end with no box, no window and nothing for the unit.
TEST_F(ConfigWindows, AMissingPathTypedIntoThePickerEndsSilently) {
  DesktopFilePicker desktop;
  platform::setFilePicker(&desktop);
  // This is a snapshot of the RequestFlags part of state, compared byte for byte at the end, so
  // any raised request shows up.
  const RequestFlags requestsBefore = state;
  const LoadedConfigRecord before = state.LoadedConfig;
  struct Command {
    const char* name;
    std::function<void()> run;
    QDialog* window;
  };
  const Command commands[] = {
      {"Load Config", [this] { Windows().LoadConfig().cmdLoad_Click(); }, &Config()},
      {"Info", [this] { Windows().InfoConfig().cmdInfo_Click(); }, &Info()},
  };
  // One path is a missing file in an existing folder; the other is a file in a folder that does
  // not exist.
  const QString paths[] = {root() + "/nothing-here.s2t", root() + "/no-folder/nothing.s2t"};
  for (const Command& c : commands) {
    for (const QString& path : paths) {
      SCOPED_TRACE(std::string(c.name) + " " + path.toStdString());
      QStringList seen;
      bool typed = false;
      // The picker is modal and c.run() blocks, so a 10 ms poll waits for a visible QFileDialog
      // and stops itself once found, which means the path is typed only once.
      QTimer typer;
      typer.setInterval(10);
      QObject::connect(&typer, &QTimer::timeout, [&] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!picker || !picker->isVisible()) return;
        typer.stop();
        auto* edit = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // A failed ASSERT here returns only from the lambda. The test then fails on `typed` or on
        // the picker being left open.
        ASSERT_NE(edit, nullptr);
        // Whatever stays up instead (a box from inside the key press, the
        // picker itself) is noted and taken down; a picker that closed takes
        // this timer with it.
        QTimer::singleShot(200, picker, [&seen] {
          // At most four stacked modals are taken down. Each is recorded by class name, so the
          // failure message lists what stayed up.
          for (int i = 0; i < 4; ++i) {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal) break;
            seen << QString::fromLatin1(modal->metaObject()->className());
            modal->done(QDialog::Rejected);
          }
        });
        edit->setText(path);
        // Return in the name field with a path that names no file. The expected result is that the
        // picker closes and the command ends without showing anything.
        QTest::keyClick(edit, Qt::Key_Return);
        typed = true;
      });
      typer.start();
      c.run();
      // The timer is stopped again in case the picker never appeared and the poll is still
      // running.
      typer.stop();
      EXPECT_TRUE(typed) << "the picker was not shown";
      EXPECT_TRUE(seen.isEmpty()) << seen.join(u' ').toStdString();
      EXPECT_FALSE(c.window->isVisible());
      EXPECT_TRUE(notifier.boxes.empty());
      EXPECT_EQ(state.LoadedConfig, before);
      EXPECT_EQ(std::memcmp(&requestsBefore, static_cast<const RequestFlags*>(&state), sizeof(RequestFlags)), 0)
          << "a request was raised";
    }
  }
  platform::setFilePicker(&filePicker);
}

// The CI timer is off only while the apply dialog is up and runs again after Exit. The dialog
// shows the file's values with their units, for example cellidstatus 1 with cellidvalue 4660 reads
// "Enabled - 4660".
TEST_F(ConfigWindows, LoadOpensTheApplyDialogForTheChannelShownWithTheCiTimerOff) {
  Main().TimerCam().start();
  filePicker.chosen = file;
  Within(
      Config(), [&] { Windows().LoadConfig().cmdLoad_Click(); },
      [&] {
        EXPECT_FALSE(Main().TimerCam().isActive());
        EXPECT_TRUE(Main().ConfigDialogVisible());
        EXPECT_EQ(Config().ChannelSelect, 0);
        EXPECT_EQ(Config().windowTitle(), GetLangString(state.LanguageCode, 90));
        EXPECT_EQ(Config().frameInput()->title(), QStringLiteral("DVB-S/S2 - Input"));
        EXPECT_EQ(Config().lblTuner(1)->text(), QStringLiteral("11766 MHz"));
        EXPECT_EQ(Config().lblTunerIndex(2)->text(), QStringLiteral("Symbol Rate :"));
        EXPECT_EQ(Config().frameOutput()->title(), QStringLiteral("DVB-T - Output"));
        EXPECT_EQ(Config().lblModulator(1)->text(), QStringLiteral("474.000 MHz"));
        EXPECT_EQ(Config().lblModulator(7)->text(), QStringLiteral("Enabled - 4660"));
        kit::FlexGrid* grid = Config().gridService();
        // One header row plus one row per service, for the file's two services.
        EXPECT_EQ(grid->Rows(), 3);
        EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Status"));
        EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("[1001]  Rai 1 - Decrypt - Parental [14]"));
        EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("-"));
        EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("-"));
        EXPECT_TRUE(Config().cmdApply()->isEnabled());
        EXPECT_TRUE(Config().lblStatus()->text().isEmpty());
        // HotelMode is not set in this test, so the restore-LCN box stays hidden.
        EXPECT_FALSE(Config().chkRestoreLcnTable()->isVisible());
        Config().cmdExit()->click();
      });
  // Exit sets both PressCancel and PressExit. LoadedConfig keeps the file's two services after the
  // dialog closes.
  EXPECT_TRUE(Config().PressCancel);
  EXPECT_TRUE(Config().PressExit());
  EXPECT_FALSE(Main().ConfigDialogVisible());
  EXPECT_TRUE(Main().TimerCam().isActive());
  EXPECT_EQ(state.LoadedConfig.Services.size(), 2u);
}

// The first showing, in hotel mode with MULTIPLEXER, shows the LCN box unchecked and each service
// row ending in its position. The second showing, with hotel mode off, must undo everything
// planted: box unchecked, status empty, Apply enabled, "-" in the status column, picture 0, and
// PressExit false until Exit is pressed.
TEST_F(ConfigWindows, EachShowingStartsAfreshAndTheHotelBoxFollowsTheUnitsMode) {
  filePicker.chosen = file;
  state.HotelMode = kTrue;
  state.WorkingMode = QStringLiteral("MULTIPLEXER");
  Within(
      Config(), [&] { Windows().LoadConfig().cmdLoad_Click(); },
      [&] {
        EXPECT_TRUE(Config().chkRestoreLcnTable()->isVisible());
        EXPECT_FALSE(Config().chkRestoreLcnTable()->isChecked());
        EXPECT_TRUE(Config().gridService()->TextMatrix(2, 0).endsWith(QStringLiteral("Position [2]")));
        // What an earlier run could leave behind.
        Config().chkRestoreLcnTable()->setChecked(true);
        Config().lblStatus()->setText(QStringLiteral("left over"));
        Config().cmdApply()->setEnabled(false);
        Config().gridService()->SetTextMatrix(1, 2, QStringLiteral("OK"));
        Config().cmdExit()->click();
      });
  state.HotelMode = kFalse;
  Within(
      Config(), [&] { Windows().LoadConfig().cmdLoad_Click(); },
      [&] {
        EXPECT_FALSE(Config().chkRestoreLcnTable()->isVisible());
        EXPECT_FALSE(Config().chkRestoreLcnTable()->isChecked());
        EXPECT_TRUE(Config().lblStatus()->text().isEmpty());
        EXPECT_TRUE(Config().cmdApply()->isEnabled());
        EXPECT_EQ(Config().gridService()->TextMatrix(1, 2), QStringLiteral("-"));
        EXPECT_EQ(Config().InputPicture(), 0);
        EXPECT_FALSE(Config().PressExit());
        Config().cmdExit()->click();
      });
}

// Apply here ends at once with Failure. The status label shows the error text and Apply stays
// enabled, so it can be pressed again.
TEST_F(ConfigWindows, ApplyWithoutALinkEndsAtOnceWithAnError) {
  filePicker.chosen = file;
  Within(
      Config(), [&] { Windows().LoadConfig().cmdLoad_Click(); },
      [&] {
        Config().cmdApply()->click();
        EXPECT_EQ(Config().LastOutcome(), ConfigApply::Outcome::Failure);
        EXPECT_EQ(Config().lblStatus()->text(), QStringLiteral("Configuration Error !!!"));
        EXPECT_TRUE(Config().cmdApply()->isEnabled());
        // Nothing stays raised for the engine once the link comes back.
        EXPECT_EQ(state.RequestSetTuner[0], kFalse);
        Config().cmdExit()->click();
      });
}

// The viewer takes Tuner and Modulatore from the file, not from the unit, and never stops the CI
// timer. Unlike the apply dialog, it prefixes the output frequency with a bracketed channel and
// has no status column.
TEST_F(ConfigWindows, InfoShowsTheFilesOwnKindsAndLeavesTheCiTimerAlone) {
  // A terrestrial unit: the viewer still shows the file's satellite input.
  state.InputType[0] = QStringLiteral("DVB-DTT");
  Main().TimerCam().start();
  filePicker.chosen = file;
  Within(
      Info(), [&] { Windows().InfoConfig().cmdInfo_Click(); },
      [&] {
        EXPECT_TRUE(Main().TimerCam().isActive());
        EXPECT_EQ(Info().windowTitle(), QStringLiteral("Info Config"));
        EXPECT_EQ(Info().Tuner, QStringLiteral("DVB-SAT"));
        EXPECT_EQ(Info().Modulatore, QStringLiteral("DVB-T"));
        EXPECT_EQ(Info().frameInput()->title(), QStringLiteral("DVB-S/S2 - Input"));
        EXPECT_EQ(Info().lblModulator(1)->text(), QStringLiteral("[C21] 474.000 MHz"));
        EXPECT_EQ(Info().lblModulatorIndex(7)->text(), QStringLiteral("In-Depth :"));
        EXPECT_EQ(Info().gridService()->Cols(), 2);
        EXPECT_EQ(Info().gridService()->TextMatrix(2, 0), QStringLiteral("[1002]  Rete Due"));
        Info().cmdExit()->click();
      });

  // An IP-output file after it: the rows of the other kinds are empty.
  writeBytes(file, "[output]\r\nmacaddress=00:0A:35:01:02:FF\r\noutputmode=1\r\n");
  Within(
      Info(), [&] { Windows().InfoConfig().cmdInfo_Click(); },
      [&] {
        // isVisibleTo checks the frame against the dialog itself, not against the screen.
        EXPECT_FALSE(Info().frameInput()->isVisibleTo(&Info()));
        EXPECT_EQ(Info().frameOutput()->title(), QStringLiteral("DVB-ETH - Output"));
        EXPECT_EQ(Info().lblModulator(1)->text(), QStringLiteral("UDP"));
        EXPECT_EQ(Info().lblModulator(5)->text(), QStringLiteral("00:0A:35:01:02:FF"));
        // Label 8 has no meaning for an IP output, so both its caption and its value stay empty.
        EXPECT_EQ(Info().lblModulator(8)->text(), QString());
        EXPECT_EQ(Info().lblModulatorIndex(8)->text(), QString());
        EXPECT_EQ(Info().gridService()->TextMatrix(1, 0), QStringLiteral("-"));
        Info().cmdExit()->click();
      });
}
