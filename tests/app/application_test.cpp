/*
 * Drives Application::Main through the Startup fixture. The fixture replaces the screen size,
 * locale, instance claim, link timer, serial scan and splash hooks of the application's
 * environment with lambdas that append to one shared log. It also registers three FakeWindows that
 * log their loads, unloads and shows. Each test then checks the order of that log, the AppState
 * fields Main fills, the boxes the fake notifier recorded, the exit codes and the bytes of
 * config.ini. A test that needs another config or screen builds a fresh Application over the same
 * state and copies the fixture's environment into it, so the same hooks still log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/application.h"
#include "state/appstate.h"
#include "state/plankeys.h"
#include "app/filehelpers.h"
#include "app/fixtures.h"
#include "support/filesizelimit.h"

namespace {
// A window that records what the application does with it; like the real
// main window and wizard, its Unload asks for the shutdown.
class FakeWindow final : public AppWindow {
 public:
  FakeWindow(QString name, QStringList& log, Application& app) : name_(std::move(name)), log_(log), app_(app) {}
  void Load() override {
    loaded_ = true;
    log_ << "load " + name_;
  }
  // Unload asks for the shutdown from inside a shutdown, so the Application sees a nested
  // SaveSettingsAndExit. The unsupported-unit test expects those nested requests to add no exit
  // code.
  void Unload() override {
    log_ << "unload " + name_;
    app_.SaveSettingsAndExit();
    loaded_ = false;
  }
  void Show() override { log_ << "show " + name_; }
  bool IsLoaded() const override { return loaded_; }

 private:
  QString name_;
  QStringList& log_;
  Application& app_;
  bool loaded_ = false;
};

class Startup : public IsolatedFolders {
 protected:
  void SetUp() override {
    IsolatedFolders::SetUp();
    // The keys are planned over the fixture's state, the same object the tests read back after
    // Main.
    app = std::make_unique<Application>(state, PlanPositionKeys(state));
    auto& env = app->environment();
    env.screenSize = [this] { return screen; };
    // Answers "ENU" for item 3 and "." for any other item. The first-start test then expects
    // "language=enu" in config.ini and "." as the decimal separator.
    env.localeString = [](uint32_t item) { return item == 3 ? QString("ENU") : QString("."); };
    // The answer ignores the path and depends only on otherInstanceRunning. Tests that need the
    // real lock take claimInstance from an Application whose environment was left as built.
    env.claimInstance = [this](const QString&) {
      return Application::InstanceClaim{
          otherInstanceRunning ? Application::InstanceClaim::HeldByAnother : Application::InstanceClaim::Claimed,
          {}, {}};
    };
    env.startLinkTimer = [this](int ms) { log << QString("timer %1").arg(ms); };
    // Setting unsupportedUnit makes the scan end the run from inside Main, after the windows are
    // loaded but before any is shown.
    env.scanSerialPorts = [this] {
      log << "scan";
      if (unsupportedUnit) app->ExitOnUnsupportedDevice();
    };
    env.runSplash = [this] { log << "splash"; };
    env.hideSplash = [this] { log << "hide splash"; };
    // Created in the order language, about, main, so tests use windows[0] for frmLanguage and
    // windows[2] for frmMain.
    for (const char* n : {"frmLanguage", "frmAbout", "frmMain"})
      windows.push_back(std::make_unique<FakeWindow>(n, log, *app));
    app->RegisterWindow("frmLanguage", windows[0].get());
    app->RegisterWindow("frmAbout", windows[1].get());
    app->RegisterWindow("frmMain", windows[2].get());
  }
  QString configDir() const { return dataDir() + "/Tamsu Configurator/config"; }
  QString configIni() const { return configDir() + "/config.ini"; }
  // The folder is made first because writeBytes asserts that the open succeeds, and a missing
  // folder would fail it.
  void seedConfig(const QByteArray& bytes) {
    QDir().mkpath(configDir());
    writeBytes(configIni(), bytes);
  }

  AppState state;
  std::unique_ptr<Application> app;
  std::vector<std::unique_ptr<FakeWindow>> windows;
  QStringList log;
  QSize screen{1280, 1024};
  bool otherInstanceRunning = false;
  bool unsupportedUnit = false;
};

TEST_F(Startup, FirstStartBuildsFoldersSettingsAndShowsTheWizard) {
  app->Main();
  EXPECT_TRUE(DirExists(dataDir() + "/Tamsu Configurator"));
  EXPECT_TRUE(DirExists(configDir()));
  EXPECT_FALSE(DirExists(dataDir() + "/Tamsu Configurator/save"));
  EXPECT_EQ(state.AppDataFolder, dataDir() + "/Tamsu Configurator/");
  EXPECT_EQ(state.ConfigIniPath, configIni());
  EXPECT_TRUE(FileExists(configIni()));
  EXPECT_EQ(state.AppTitle, "Tamsu Configurator");
  EXPECT_EQ(state.BrandName, "Tamsu");
  EXPECT_EQ(state.NoticeYear, "2023");
  EXPECT_EQ(state.LanguageCode, "eng");
  EXPECT_EQ(state.DecimalSeparator, ".");
  EXPECT_EQ(state.HardwareVersion, "0.00");
  for (const QString& p : state.HelpPdfPath) EXPECT_TRUE(p.isEmpty());
  EXPECT_TRUE(readText(configIni()).contains("language=enu\r\n"));
  // Windows load in the fixed order, before the link timer and the scan.
  EXPECT_EQ(log, QStringList({"splash", "load frmAbout", "load frmLanguage", "load frmMain", "timer 5", "scan",
                              "hide splash", "show frmLanguage"}));
  EXPECT_TRUE(notifier.boxes.empty());
  EXPECT_TRUE(exitHook.codes.empty());
}

// A load step keyed by a name runs right before that name's load. A name with no registered window
// still keeps its place in the fixed order, which here falls between frmAbout and frmLanguage.
TEST_F(Startup, ALoadStepRunsInTheLoadOrderRightBeforeItsWindowRegisteredOrNot) {
  app->AddLoadStep("frmLanguage", [this] { log << "step at frmLanguage"; });
  app->AddLoadStep("frmSintoniaSAT", [this] { log << "step at frmSintoniaSAT"; });  // no window of that name
  app->Main();
  EXPECT_EQ(log, QStringList({"splash", "load frmAbout", "step at frmSintoniaSAT", "step at frmLanguage",
                              "load frmLanguage", "load frmMain", "timer 5", "scan", "hide splash",
                              "show frmLanguage"}));
}

// Compares against LoadEdition(BuildBrandRow()) rather than fixed strings, so the test follows
// whichever row the build selects.
TEST_F(Startup, TheStateCarriesTheWholeBrandRowOfTheEdition) {
  app->Main();
  const Edition e = LoadEdition(BuildBrandRow());
  EXPECT_EQ(state.BrandRow, BuildBrandRow());
  EXPECT_EQ(state.BrandName, e.BrandName);
  EXPECT_EQ(state.AppTitle, e.AppTitle);
  EXPECT_EQ(state.CompanyName, e.CompanyName);
  EXPECT_EQ(state.PartnerCompanyName, e.PartnerCompanyName);
  EXPECT_EQ(state.MakerName, e.MakerName);
  EXPECT_EQ(state.WebAddress, e.WebAddress);
  EXPECT_EQ(state.WebAddress2, e.WebAddress2);
  EXPECT_EQ(state.NoticeYear, e.NoticeYear);
  EXPECT_FALSE(state.MakerName.isEmpty());
  EXPECT_FALSE(state.WebAddress.isEmpty());
}

TEST_F(Startup, HelpDocumentsAreFoundPerLanguage) {
  QDir().mkpath(dataDir() + "/Tamsu Configurator/help");
  writeBytes(dataDir() + "/Tamsu Configurator/help/german.pdf", "%PDF");
  app->Main();
  // Only the language with a PDF present in the help folder gets a path; the others stay empty.
  EXPECT_EQ(state.HelpPdfPath[3], dataDir() + "/Tamsu Configurator/help/german.pdf");
  EXPECT_TRUE(state.HelpPdfPath[0].isEmpty());
}

TEST_F(Startup, OptionValuesChooseSplashAndFirstWindow) {
  struct Case {
    const char* splash;
    const char* wizard;
    bool splashShown;
    const char* shown;
  };
  // Three cases. Splash "2" with languageselect "1" shows the splash and the language window.
  // Splash "-1" with "2" shows the splash and the main window. "0" with "0" skips the splash and
  // shows the main window.
  const Case cases[] = {{"2", "1", true, "show frmLanguage"},
                        {"-1", "2", true, "show frmMain"},
                        {"0", "0", false, "show frmMain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.splash) + "/" + c.wizard);
    seedConfig(QByteArray("[config]\r\nsplash=") + c.splash + "\r\nlanguageselect=" + c.wizard + "\r\n");
    log.clear();
    // A fresh Application per case, because config.ini is read during Main. Only two windows are
    // registered, and the check uses only the last log line.
    Application fresh(state, PlanPositionKeys(state));
    auto env = app->environment();
    fresh.environment() = env;
    fresh.RegisterWindow("frmLanguage", windows[0].get());
    fresh.RegisterWindow("frmMain", windows[2].get());
    fresh.Main();
    EXPECT_EQ(log.contains("splash"), c.splashShown);
    EXPECT_EQ(log.last(), c.shown);
  }
}

TEST_F(Startup, SecondInstanceIsRefusedAndWritesNothing) {
  const QByteArray existing = "[serial]\r\nport=3\r\n; keep me\r\n";
  seedConfig(existing);
  otherInstanceRunning = true;
  app->Main();
  ASSERT_EQ(notifier.boxes.size(), 1u);
  EXPECT_EQ(notifier.boxes[0].title, "Application Error");
  EXPECT_TRUE(notifier.boxes[0].text.startsWith("Tamsu Configurator is already running\r\n\r\n"));
  EXPECT_TRUE(notifier.boxes[0].text.endsWith("\r\nfor proper operation"));
  EXPECT_EQ(exitHook.codes, std::vector<int>{1});
  EXPECT_TRUE(log.isEmpty());
  QFile f(configIni());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), existing);
  // After a refused start, a later shutdown request neither writes config.ini nor calls exit a
  // second time.
  app->SaveSettingsAndExit();  // a later request writes nothing either
  EXPECT_EQ(exitHook.codes.size(), 1u);
}

TEST_F(Startup, RealLockRefusesASecondHolderOfTheSameDataFolder) {
  // second is built before AppDataFolder changes and still gives the same path as app. Then, while
  // first holds the lock, the real claim made through second is refused within one process.
  Application second(state, PlanPositionKeys(state));
  state.AppDataFolder = "/x/";
  const QString path = app->InstanceLockPath();
  EXPECT_EQ(path, second.InstanceLockPath());
  Application first(state, PlanPositionKeys(state));
  EXPECT_EQ(first.environment().claimInstance(path).outcome, Application::InstanceClaim::Claimed);
  EXPECT_EQ(second.environment().claimInstance(path).outcome, Application::InstanceClaim::HeldByAnother);
}

// A runtime folder where the lock cannot be made is no other instance: the
// box names the folder and the system's reason, and the run still ends.
TEST_F(Startup, ALockThatCannotBeMadeIsSaidSoNotTakenForAnotherInstance) {
  // A regular file used as the lock folder gives the "Not a directory" case.
  writeBytes(root() + "/a-file", "x");
  struct Case {
    QString folder;
    QString reason;
  };
  const Case cases[] = {{root() + "/no-such-folder", "No such file or directory"},
                        {root() + "/a-file", "Not a directory"}};
  const QByteArray existing = "[serial]\r\nport=3\r\n";
  seedConfig(existing);
  for (const Case& c : cases) {
    notifier.boxes.clear();
    exitHook.codes.clear();
    // real serves only as the source of the unreplaced claimInstance. run's hook forwards to it
    // with the case's folder in place of the usual path.
    Application real(state, PlanPositionKeys(state));  // the lock as the program makes it, in the folder of the case
    Application run(state, PlanPositionKeys(state));
    run.environment() = app->environment();
    // Captures real and c by reference; both outlive run.Main within this iteration.
    run.environment().claimInstance = [&](const QString&) {
      return real.environment().claimInstance(c.folder + "/configurator.lock");
    };
    run.Main();
    ASSERT_EQ(notifier.boxes.size(), 1u) << c.folder.toStdString();
    EXPECT_EQ(notifier.boxes[0].kind, "critical");
    EXPECT_EQ(notifier.boxes[0].title, "Tamsu Configurator");
    EXPECT_EQ(notifier.boxes[0].text, "The lock file that keeps a second copy from starting cannot be made in the "
                                      "folder " + c.folder + ":\r\n" + c.reason);
    EXPECT_EQ(exitHook.codes, std::vector<int>{1}) << c.folder.toStdString();
    EXPECT_TRUE(run.ShuttingDown());
    EXPECT_TRUE(log.isEmpty()) << "no window is loaded";
    EXPECT_EQ(readText(configIni()), existing);
  }
}

TEST_F(Startup, SmallScreensWarn) {
  struct Case {
    int w, h;
    bool warns;
  };
  // 1280x720 warns on height alone, and 1023x1200 warns on width alone. 1024x768, exactly the
  // minimum, gives no box.
  for (const Case c : {Case{1280, 720, true}, Case{1024, 768, false}, Case{1023, 1200, true}}) {
    notifier.boxes.clear();
    screen = QSize(c.w, c.h);
    Application fresh(state, PlanPositionKeys(state));
    fresh.environment() = app->environment();
    fresh.Main();
    ASSERT_EQ(notifier.boxes.size(), c.warns ? 1u : 0u) << c.w << "x" << c.h;
    if (c.warns) {
      EXPECT_EQ(notifier.boxes[0].title, "Warning");
      EXPECT_EQ(notifier.boxes[0].text,
                QString("The resolution of this screen is %1 x %2 Pixels.\r\n\r\nFor a better use of this program\r\n"
                        "recommended to use at least 1024 x 768 Pixels.")
                    .arg(c.w)
                    .arg(c.h));
    }
  }
}

TEST_F(Startup, UnsupportedUnitDuringTheScanEndsTheRunInOrder) {
  unsupportedUnit = true;
  app->Main();
  ASSERT_EQ(notifier.boxes.size(), 1u);
  EXPECT_EQ(notifier.boxes[0].kind, "critical");
  EXPECT_EQ(notifier.boxes[0].title, "Hardware Error !!!");
  EXPECT_EQ(notifier.boxes[0].text,
            "This software does not support the connected device.\r\nContact your device manufacturer for "
            "support.\r\n\r\nThe program Tamsu Configurator will be terminated.");
  // Unloaded in the shutdown order, every Unload's own request ignored, nothing shown.
  EXPECT_EQ(log.mid(log.indexOf("scan") + 1),
            QStringList({"unload frmAbout", "unload frmLanguage", "unload frmMain"}));
  // A single 0, even though each of the three Unloads also asked to save and exit.
  EXPECT_EQ(exitHook.codes, std::vector<int>{0});
  EXPECT_TRUE(app->ShuttingDown());
}

TEST_F(Startup, ShutdownWritesCurrentValuesOnce) {
  app->Main();
  state.LanguageCode = "fra";
  // 20 is written as given; nothing limits the port value when saving.
  state.SerialPort = 20;  // no clamp on the way out
  app->SaveSettingsAndExit();
  // The second request is ignored: one exit code, and frmMain is unloaded once.
  app->SaveSettingsAndExit();
  EXPECT_EQ(exitHook.codes, std::vector<int>{0});
  const QString text = readText(configIni());
  EXPECT_TRUE(text.contains("language=fra\r\n"));
  EXPECT_TRUE(text.contains("port=20\r\n"));
  EXPECT_EQ(log.count("unload frmMain"), 1);
}

// The shutdown on a disk that takes no more bytes: every key's write fails
// on its own, config.ini stays as it was, and the run does not end as a
// success.
TEST_F(Startup, ShutdownOnAFullDiskKeepsConfigIniWhole) {
  app->Main();
  const QByteArray before = readText(configIni()).toLatin1();
  ASSERT_TRUE(before.contains("port=0\r\n"));
  // Limit 0 lets no byte through. Half the current size lets a short write start and then fail.
  for (const rlim_t limit : {rlim_t{0}, rlim_t(before.size() / 2)}) {
    notifier.boxes.clear();
    exitHook.codes.clear();
    // A new Application per pass, since each one saves and exits once; the fixture's app is kept
    // for the final save with room.
    Application run(state, PlanPositionKeys(state));
    run.environment() = app->environment();
    state.SerialPort = 7;
    state.ServerPassword = "a new one";
    {
      // The limit lives only in this block, so the reads after it and the next pass run without
      // it.
      FileSizeLimit full(limit);
      ASSERT_TRUE(full.active());
      run.SaveSettingsAndExit();
    }
    EXPECT_EQ(readText(configIni()).toLatin1(), before) << limit;
    EXPECT_EQ(FolderEntries(configDir()), QStringList{"config.ini"}) << limit;
    // 23 boxes, one per key written, all with the write-error title and the system's reason at the
    // end.
    ASSERT_EQ(notifier.boxes.size(), 23u) << limit;
    for (const RecordedBox& box : notifier.boxes) {
      EXPECT_EQ(box.title, " Errore di scrittura in SaveIniString");
      EXPECT_TRUE(box.text.endsWith("\r\nFile too large")) << box.text.toStdString();
    }
    EXPECT_EQ(exitHook.codes, std::vector<int>{1}) << limit;
  }
  // The run that ends with room on the disk keeps its settings and succeeds.
  app->SaveSettingsAndExit();
  // Codes were cleared at the start of the last pass, which left {1}. The fixture's app, never
  // shut down yet, adds 0 and writes port=7 from the state.
  EXPECT_EQ(exitHook.codes, (std::vector<int>{1, 0}));
  EXPECT_TRUE(readText(configIni()).contains("\r\nport=7\r\n"));
}

TEST_F(Startup, UnwritableFolderStillStartsWithDefaults) {
  // The parent of the data folder does not exist. The fixture's TearDown unsets this variable
  // again.
  qputenv("CONFIGURATOR_DATA_DIR", (dataDir() + "/missing/parent").toUtf8());
  app->Main();
  EXPECT_FALSE(DirExists(dataDir() + "/missing"));
  EXPECT_EQ(notifier.boxes.size(), 23u);  // one write box per key
  // The values Main puts in the state survive even though none of the 23 writes to config.ini
  // succeeded.
  EXPECT_EQ(state.PollInterval, 5);
  EXPECT_EQ(state.ReplyTimeout, 2000);
  EXPECT_EQ(state.Input[0].SatelliteIndex, 74);
  EXPECT_EQ(log.last(), "show frmLanguage");
}
}  // namespace
