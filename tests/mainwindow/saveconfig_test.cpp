// Save Config and Generate Report from the main window: the shared file
// dialog (its settings kept between uses), the CI-menu timer paused and given
// back, one dialog per channel, the atomic writes; and both files of the
// simulated two-input unit read over a pseudo-terminal.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <deque>
#include <functional>

#include "app/commondialog.h"
#include "app/filehelpers.h"
#include "app/inifile.h"
#include "configfiles/filenames.h"
#include "mainwindow/mainwindow_fixture.h"
#include "configfiles/gui/saveconfig.h"
#include "support/filesizelimit.h"

namespace {
// Answers each Save dialog with the next of `answers` (nothing: Cancel) and
// records what it was asked; `during` runs while a dialog is up.
class ScriptedPicker final : public platform::FilePicker {
 public:
  // Records the request and answers from the queue. Unlike save(), it runs no `during` hook.
  std::optional<QString> open(const platform::FileRequest& r) override {
    opens.push_back(r);
    return Next();
  }
  std::optional<QString> save(const platform::FileRequest& r) override {
    saves.push_back(r);
    // `during` runs while the dialog is notionally open, so a case can look at state or act at
    // that moment.
    if (during) during();
    return Next();
  }
  std::vector<platform::FileRequest> opens, saves;
  std::deque<std::optional<QString>> answers;
  std::function<void()> during;

 private:
  // Pops the front of the queue; an empty queue answers Cancel. For example, answers {nullopt, b}
  // cancel the first dialog, give b to the second, and cancel any after that.
  std::optional<QString> Next() {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// An empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stamp a default name carries when the dialog was shown between the two calls.
QString StampNow() { return FileNameText(DateTimeText(QDateTime::currentDateTime(), QLocale::system())); }

// "key=value" entries in the order the document gives the keys, with "?" where a value is missing.
QStringList Values(const IniDocument& doc, const QString& section) {
  QStringList values;
  for (const QString& key : doc.keys(section)) values << key + "=" + doc.value(section, key).value_or("?");
  return values;
}

class SaveConfig : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    // Installed before any case calls start(), so every Save dialog goes through the scripted
    // picker.
    platform::setFilePicker(&picker);
  }
  // A one-input satellite unit with a DVB-T output, as the records hold it.
  void OneInputUnit() {
    // Both arrays are per channel. With HasTwinInput false, a save shows a single dialog.
    state.InputType = {"SAT", "NONE"};
    state.OutputType = {"DVB-T", "DVB-T"};
    state.HasTwinInput = kFalse;
    state.SoftwareVersion = "7.30";
    // Written back as "11766" in the file's [input] section.
    state.Input[0].SatFrequency = 11766;
  }
  void TwoInputUnit() {
    OneInputUnit();
    // A DTT second input with the twin flag set gives one dialog per channel.
    state.InputType = {"SAT", "DTT"};
    state.HasTwinInput = kTrue;
    state.WorkingMode = "REMULTIPLEXER";
  }
  // The File menu item as the user chooses it; the items are enabled while a
  // link is open, which the offline tests stand in for.
  void Choose(const char* item) {
    QAction* a = window->Action(QString::fromLatin1(item));
    // The action is enabled by hand because offline there is no link to enable it. trigger() then
    // runs the command before returning.
    a->setEnabled(true);
    a->trigger();
  }
  QString SaveFolderPath() const { return dataDir() + "/Tamsu Configurator/save"; }
  // Test files go under the test's root, not the save folder.
  QString Path(const QString& name) const { return root() + "/" + name; }

  ScriptedPicker picker;
};

TEST_F(SaveConfig, OneInputUnitOneDialogWithTheKindsNameAndFilter) {
  start();
  OneInputUnit();
  const QString path = Path("one.s2t");
  picker.answers = {path};
  // The stamps taken just before and just after the call bracket it, so the suggested name matches
  // one of them even if the clock ticks over during the call.
  const QString before = StampNow();
  Choose("cmdSave");
  const QString after = StampNow();
  ASSERT_EQ(picker.saves.size(), 1u);
  const platform::FileRequest& r = picker.saves[0];
  EXPECT_EQ(r.title, "Save Tamsu Config File");
  EXPECT_EQ(r.filter, "Text File (*.s2t)|*.s2t");
  EXPECT_EQ(r.defaultExtension, "S2T");
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.startFolder, SaveFolderPath());
  EXPECT_FALSE(QDir(SaveFolderPath()).exists()) << "the save folder is never created";
  EXPECT_TRUE(r.fileName == "Tamsu_Config_" + before + ".s2t" || r.fileName == "Tamsu_Config_" + after + ".s2t")
      << r.fileName.toStdString();
  // chopped(4) drops ".s2t". The rest of the name must contain no slash, dot, colon or space.
  EXPECT_FALSE(QRegularExpression("[/.: ]").match(r.fileName.chopped(4)).hasMatch()) << r.fileName.toStdString();
  const IniDocument doc = IniDocument::parse(ReadAll(path));
  EXPECT_EQ(doc.value("input", "frequency"), "11766");
  EXPECT_EQ(doc.value("table", "mode"), "normal");
  EXPECT_EQ(window->Dialog().FileName, path) << "the chosen path is read from the dialog";
  EXPECT_TRUE(notifier.boxes.empty());
}

TEST_F(SaveConfig, CancelWritesNothingAndSaysNothing) {
  start();
  OneInputUnit();
  // The second command finds the queue empty and is cancelled as well, so both dialogs appear and
  // nothing is written.
  picker.answers = {std::nullopt};
  Choose("cmdSave");
  Choose("cmdReport");
  EXPECT_EQ(picker.saves.size(), 2u);
  EXPECT_TRUE(QDir(root()).entryList({"*.s2t", "*.txt"}, QDir::Files).isEmpty());
  EXPECT_TRUE(notifier.boxes.empty());
}

TEST_F(SaveConfig, TwoInputsTwoDialogsTheSecondAlsoAfterACancel) {
  start();
  TwoInputUnit();
  const QString b = Path("b.t2t");
  // Cancelling channel A does not skip channel B's dialog.
  picker.answers = {std::nullopt, b};
  Choose("cmdSave");
  ASSERT_EQ(picker.saves.size(), 2u);
  EXPECT_EQ(picker.saves[0].title, "Save Tamsu Config File Channel A");
  EXPECT_EQ(picker.saves[1].title, "Save Tamsu Config File Channel B");
  EXPECT_TRUE(picker.saves[0].fileName.startsWith("Tamsu_Channel_A_Config_")) << picker.saves[0].fileName.toStdString();
  EXPECT_TRUE(picker.saves[1].fileName.endsWith(".t2t")) << picker.saves[1].fileName.toStdString();
  EXPECT_EQ(picker.saves[1].filter, "Text File (*.t2t)|*.t2t");
  EXPECT_TRUE(QFile::exists(b));
  // "0.000" is channel B's own unset input, not channel A's 11766.
  EXPECT_EQ(IniDocument::parse(ReadAll(b)).value("input", "frequency"), "0.000") << "channel B's own input";
}

TEST_F(SaveConfig, TheCamTimerIsPausedThroughoutAndGivenBackItsState) {
  start();
  TwoInputUnit();
  // Runs once with the timer running and once with it stopped, showing the timer is given back its
  // earlier state rather than simply restarted.
  for (const bool wasActive : {true, false}) {
    if (wasActive) window->TimerCam().start(1000);
    else window->TimerCam().stop();
    std::vector<bool> activeDuring;
    // Records the timer's state at each of the two dialogs; it must be stopped at both.
    picker.during = [&] { activeDuring.push_back(window->TimerCam().isActive()); };
    picker.answers = {std::nullopt, Path("x.t2t")};
    // Called directly, bypassing whether the menu item is enabled.
    windows->SaveConfig().cmdSave_Click();
    EXPECT_EQ(activeDuring, (std::vector<bool>{false, false})) << wasActive;
    EXPECT_EQ(window->TimerCam().isActive(), wasActive);
  }
}

TEST_F(SaveConfig, ShutdownDuringTheDialogWritesNothingAndLeavesTheTimerStopped) {
  start();
  OneInputUnit();
  window->TimerCam().start(1000);
  // Shutdown starts while the dialog is up. The path it then returns is not written, and the timer
  // is not restarted.
  picker.during = [&] { app->SaveSettingsAndExit(); };
  picker.answers = {Path("late.s2t")};
  windows->SaveConfig().cmdSave_Click();
  EXPECT_FALSE(QFile::exists(Path("late.s2t")));
  EXPECT_FALSE(window->TimerCam().isActive());
}

TEST_F(SaveConfig, TheDialogKeepsWhatAUseDoesNotSet) {
  start();
  OneInputUnit();
  picker.answers = {std::nullopt};
  QString before = StampNow();
  Choose("cmdReport");
  QString after = StampNow();
  ASSERT_EQ(picker.saves.size(), 1u);
  EXPECT_EQ(picker.saves[0].title, "Generate report files");
  EXPECT_EQ(picker.saves[0].filter, "Text File (*.txt)|*.txt");
  EXPECT_TRUE(picker.saves[0].fileName == "Tamsu_Report_" + before + ".txt" ||
              picker.saves[0].fileName == "Tamsu_Report_" + after + ".txt")
      << picker.saves[0].fileName.toStdString();
  // A kind outside the table sets no filter: the report's stays.
  state.OutputType[0] = "DVB-X";
  picker.answers = {std::nullopt};
  before = StampNow();
  Choose("cmdSave");
  after = StampNow();
  ASSERT_EQ(picker.saves.size(), 2u);
  EXPECT_EQ(picker.saves[1].filter, "Text File (*.txt)|*.txt");
  EXPECT_EQ(picker.saves[1].defaultExtension, "TXT");
  EXPECT_TRUE(picker.saves[1].fileName == "Tamsu_Config_" + before || picker.saves[1].fileName == "Tamsu_Config_" + after)
      << "no extension: " << picker.saves[1].fileName.toStdString();
  // Flags and CancelError are still as the dialog was set up.
  EXPECT_EQ(window->Dialog().Flags, CommonDialog::kOverwritePrompt | CommonDialog::kHideReadOnly |
                                        CommonDialog::kPathMustExist);
  EXPECT_TRUE(window->Dialog().CancelError);
}

TEST_F(SaveConfig, AReadOnlyFileIsKeptAndOneBoxShown) {
  start();
  OneInputUnit();
  for (const char* command : {"cmdSave", "cmdReport"}) {
    notifier.boxes.clear();
    const QString path = Path(QString("locked-%1").arg(command));
    writeBytes(path, "earlier\r\n");
    // With owner and group read-only, the write fails, the old bytes stay, and one critical box is
    // shown.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    picker.answers = {path};
    Choose(command);
    EXPECT_EQ(ReadAll(path), "earlier\r\n") << command;
    ASSERT_EQ(notifier.boxes.size(), 1u) << command;
    EXPECT_EQ(notifier.boxes[0].kind, "critical");
    // The title begins with a space, and the check keeps it.
    EXPECT_EQ(notifier.boxes[0].title, " Errore di scrittura in SaveIniString");
  }
}

// Over an earlier file on a disk that refuses the new bytes: the earlier
// file stays whole, no temporary file is left beside it, and the box says so.
TEST_F(SaveConfig, AFullDiskKeepsTheEarlierFileAndShowsTheBox) {
  start();
  OneInputUnit();
  // A folder of its own, so FolderEntries shows any temporary file left beside the target.
  const QString folder = Path("full");
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const char* command : {"cmdSave", "cmdReport"}) {
    notifier.boxes.clear();
    const QString path = folder + "/earlier";
    const QByteArray before = QByteArray("earlier contents of ") + command + "\r\n";
    writeBytes(path, before);
    picker.answers = {path};
    {
      FileSizeLimit full(0);
      ASSERT_TRUE(full.active());
      Choose(command);
    }
    EXPECT_EQ(ReadAll(path), before) << command;
    EXPECT_EQ(FolderEntries(folder), QStringList{"earlier"}) << command;
    ASSERT_EQ(notifier.boxes.size(), 1u) << command;
    EXPECT_EQ(notifier.boxes[0].kind, "critical");
    EXPECT_EQ(notifier.boxes[0].title, " Errore di scrittura in SaveIniString");
    // The box text ends with CRLF followed by the write error's text.
    EXPECT_TRUE(notifier.boxes[0].text.endsWith("\r\nFile too large")) << notifier.boxes[0].text.toStdString();
  }
}

TEST_F(SaveConfig, TheReportIsWrittenWhole) {
  start();
  OneInputUnit();
  state.HardwareVersion = "5.00";
  const QString path = Path("report.txt");
  // An earlier, longer file, so a write that only overwrote the start of it would leave "older"
  // behind.
  writeBytes(path, "an older, longer report that must not survive in any part\r\n");
  picker.answers = {path};
  Choose("cmdReport");
  const QByteArray bytes = ReadAll(path);
  // The report starts with a line of 80 '#' characters ended by CRLF.
  ASSERT_TRUE(bytes.startsWith(QByteArray(80, '#') + "\r\n")) << bytes.left(100).toStdString();
  EXPECT_TRUE(bytes.contains("#### Hardware Version: 5.00"));
  EXPECT_FALSE(bytes.contains("older"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// The simulated two-input unit, with a TAB and a lone CR in two of its names.
class SaveConfigAgainstTheUnit : public SaveConfig {
 protected:
  void ReadUnit() {
    const QString profile = Path("twin-names.ini");
    // Builds on the "twin" base and replaces channel A's services, giving one name a TAB and
    // another a lone CR.
    writeBytes(profile,
               "[unit]\r\nbase=twin\r\n[services_a]\r\n201=T, Alpha TV\r\n203=t, Premium\tMovies\r\n"
               "205=R, Alpha\rRadio\r\n");
    const QString pty = Path("unit");
    startUnit(pty, profile);
    // COM3 is mapped to the unit's pseudo-terminal.
    start("3=" + pty);
    // True only once everything the cases check has been read: the serial, 4 and 3 output entries,
    // the CAM audio mask for 203, channel B's network name and a nonzero timeout in slot B.
    const auto complete = [this] {
      return state.DeviceSerial == "SIM00002" && window->Trees().TreeViewOutput[0].Count() == 4 &&
             window->Trees().TreeViewOutput[1].Count() == 3 && state.CiSlot[0].AudioMaskList[0].Service == "203" &&
             state.NitGenerator[1].NetworkName == "Twin B" && state.CiSlot[1].TimeoutTimer != 0;
    };
    ASSERT_TRUE(waitFor(complete, 30000)) << "out " << window->Trees().TreeViewOutput[0].Count() << "/"
                                          << window->Trees().TreeViewOutput[1].Count();
    // Here the open link enables the items, so the actions are triggered as they stand.
    ASSERT_TRUE(window->Action("cmdSave")->isEnabled()) << "the open link enables the file commands";
    ASSERT_TRUE(window->Action("cmdReport")->isEnabled());
  }
  // Saves both channels through the picker; the two files' bytes.
  std::pair<QByteArray, QByteArray> SaveBoth(const QString& tag) {
    // Channel A is answered first with an .s2t path, then channel B with a .t2t path.
    const QString a = Path(tag + "-a.s2t"), b = Path(tag + "-b.t2t");
    picker.answers = {a, b};
    window->Action("cmdSave")->trigger();
    return {ReadAll(a), ReadAll(b)};
  }
};

TEST_F(SaveConfigAgainstTheUnit, TwoFilesHoldTheUnitsValues) {
  ReadUnit();
  const auto [a, b] = SaveBoth("en");
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());
  // Every LF belongs to a CRLF.
  EXPECT_EQ(a.count('\n'), a.count("\r\n"));
  const IniDocument fa = IniDocument::parse(a), fb = IniDocument::parse(b);
  EXPECT_EQ(Values(fa, "table"), QStringList({"mode=normal"}));
  EXPECT_EQ(Values(fa, "parentalcontrol"), QStringList({"value=1"}));
  EXPECT_EQ(Values(fa, "input"), QStringList({"frequency=" + QString::number(state.Input[0].SatFrequency),
                                              "symbolrate=27500", "polarization=0", "tone=0", "oscillator=0"}));
  // The unit's value has replaced the state's frequency, and the file holds that value.
  EXPECT_EQ(state.Input[0].SatFrequency, 11112);
  EXPECT_EQ(Values(fb, "input"), QStringList({"frequency=474.000", "band=0"}));
  EXPECT_EQ(fa.value("output", "frequency"), "642.000");
  EXPECT_EQ(fa.value("output", "fec"), "1");
  EXPECT_EQ(fa.value("output", "mapping"), "2");
  EXPECT_EQ(fb.value("output", "frequency"),
            QString::number(state.Output[1].DvbtFrequency, 'f', 3)) << "REMULTIPLEXER: channel B's own output";
  // Services: the TAB and the lone CR from the unit are written as blanks.
  EXPECT_EQ(Values(fa, "service"), QStringList({"SID1=201, 1, 0, Alpha TV", "SID2=203, 2, 1, Premium Movies, 12",
                                                "SID3=205, 3, 0, Alpha Radio"}));
  EXPECT_EQ(Values(fb, "service"), QStringList({"SID1=301, 1, 0, Local One", "SID2=304, 2, 1, Pay Kids"}));
  // NIT, generator layout from 7.2, each channel's own.
  EXPECT_EQ(Values(fa, "originalnetworkid"), QStringList({"value=8916"}));
  EXPECT_EQ(Values(fa, "transportid"), QStringList({"value=11"}));
  EXPECT_EQ(Values(fa, "networkid"), QStringList({"value=12289"}));
  EXPECT_EQ(Values(fa, "privatedata"), QStringList({"value=40"}));
  EXPECT_EQ(Values(fa, "networkname"), QStringList({"value=Twin A"}));
  EXPECT_EQ(Values(fb, "transportid"), QStringList({"value=12"}));
  EXPECT_EQ(Values(fb, "networkname"), QStringList({"value=Twin B"}));
  // CAM: two slots, each file its own.
  EXPECT_EQ(fa.value("camconfig", "mode"), "1");
  EXPECT_EQ(fa.value("camconfig", "monitor"), "1");
  EXPECT_EQ(fa.value("camconfig", "timeouttimer"), QString::number(state.CiSlot[0].TimeoutTimer));
  EXPECT_EQ(Values(fa, "camaudiodecrypt"), QStringList({"SID0=203, 3"}));
  // Channel B has six camconfig keys but no audio-decrypt entries.
  EXPECT_TRUE(fb.keys("camconfig").size() == 6);
  EXPECT_TRUE(fb.keys("camaudiodecrypt").isEmpty());
  EXPECT_TRUE(notifier.boxes.empty());
}

TEST_F(SaveConfigAgainstTheUnit, ALanguageSwitchJustBeforeSavingChangesNothing) {
  ReadUnit();
  const auto english = SaveBoth("en");
  ASSERT_FALSE(english.first.isEmpty());
  for (int language : {3, 1}) {
    // Each switch must leave both files byte-identical to the English ones; only the dialog titles
    // change.
    window->cmdLanguage_Click(language);
    ASSERT_NE(state.LanguageCode, "eng");
    const auto other = SaveBoth(state.LanguageCode);
    EXPECT_EQ(other.first, english.first) << state.LanguageCode.toStdString();
    EXPECT_EQ(other.second, english.second) << state.LanguageCode.toStdString();
  }
  // The final title is built from the Italian strings, so the last switch selected Italian.
  EXPECT_EQ(picker.saves.back().title, GetLangString("ita", 109) + " Tamsu " + GetLangString("ita", 175) + " " +
                                           GetLangString("ita", 60) + " B")
      << "the titles follow the language";
}
}  // namespace

namespace {
TEST_F(SaveConfigAgainstTheUnit, TheReportListsTheUnitsServicesWithBlanksForControls) {
  ReadUnit();
  const QString path = Path("unit-report.txt");
  picker.answers = {path};
  window->Action("cmdReport")->trigger();
  // Read as Latin-1 and split on CRLF into lines.
  const QStringList lines = QString::fromLatin1(ReadAll(path)).split("\r\n");
  ASSERT_GT(lines.size(), 20);
  // The serial line is padded to a fixed width inside its "####" frame.
  EXPECT_TRUE(lines.contains("#### Serial: SIM00002" + QString(58, ' ') + "####"));
  EXPECT_TRUE(lines.contains("\t2\tService: 203\tDecrypted\tLCN: 2\t\tName: Premium Movies\t\tParental Age: 12"))
      << lines.join("\n").toStdString();
  // Where a service has no "Decrypted", nine spaces stand in, the same width as that word.
  EXPECT_TRUE(lines.contains("\t3\tService: 205\t" + QString(9, ' ') + "\tLCN: 3\t\tName: Alpha Radio"));
  // Output B's own service 301 appears in the report.
  EXPECT_TRUE(lines.contains("\t1\tService: 301\t" + QString(9, ' ') + "\tLCN: 1\t\tName: Local One"))
      << "output B in REMULTIPLEXER";
  EXPECT_TRUE(lines.contains("Network Name : Twin B"));
  EXPECT_TRUE(notifier.boxes.empty());
}
}  // namespace
