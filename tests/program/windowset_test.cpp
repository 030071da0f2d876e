// The window set: every window registered under its load-order name and
// loaded and unloaded by start-up and shutdown, and the main window's
// commands reaching the dialogs through the controls they are wired to.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/filehelpers.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmresetserialport.h"
#include "mainwindow/frmsplash.h"
#include "ui/kit/modaldialog.h"
#include "mainwindow/resetserialport.h"
#include "ui/widgets/keyedstatusbar.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"
#include "tuning/gui/frmsintoniasat.h"
#include "tuning/satellitetuning.h"

namespace {

class WindowSetTest : public DialogFixture {};

TEST_F(WindowSetTest, EveryWindowHasItsLoadOrderNameAndLivesFromStartUpToShutdown) {
  WindowSet& w = Windows();
  for (const QString& name : w.WindowNames()) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_NE(w.Window(name), nullptr);
    EXPECT_EQ(w.Window(name)->objectName(), name);
    // Loaded by start-up's list, or (the splash) unloaded by the shutdown's.
    EXPECT_TRUE(Application::LoadOrder().contains(name) || name == "frmSplash");
    EXPECT_TRUE(Application::UnloadOrder().contains(name));
  }
  for (const char* name : {"frmMain", "frmSplash", "frmLanguage", "frmAbout", "frmResetSerialPort"})
    EXPECT_TRUE(w.WindowNames().contains(name)) << name;
  for (const QString& name : w.DialogNames()) EXPECT_EQ(w.Window(name), w.Dialog(name)) << name.toStdString();
  EXPECT_EQ(w.Dialog("frmMain"), nullptr);

  StartUp();
  for (const QString& name : Application::LoadOrder()) {
    if (auto* window = dynamic_cast<AppWindow*>(w.Window(name))) {
      EXPECT_TRUE(window->IsLoaded()) << name.toStdString();
    }
  }
  EXPECT_TRUE(w.Main().isVisible());
  app->SaveSettingsAndExit();
  for (const QString& name : w.WindowNames())
    EXPECT_FALSE(dynamic_cast<AppWindow*>(w.Window(name))->IsLoaded()) << name.toStdString();
  EXPECT_EQ(exitHook.codes, std::vector<int>{0});
}

// The windows made on first use, by group: a main-window control that makes
// the group, and the dialog it shows when no unit is connected (none: the
// command asks for a file first, and the test's picker gives none).
struct DeferredGroup {
  const char* control;
  QStringList names;
  const char* shows;
};
const std::vector<DeferredGroup> kDeferredGroups = {
    {"cmdAbout", {"frmAbout"}, "frmAbout"},
    {"cmdResetSerialPort", {"frmResetSerialPort"}, "frmResetSerialPort"},
    {"menuRemote", {"frmRemote"}, "frmRemote"},
    {"cmdInfo", {"frmConfig", "frmInfoConfig"}, ""},
    {"cmdLoginPassword",
     {"frmLogin", "frmConfigPassword", "frmResetPassword", "frmCommonInterface", "frmCamConfig"},
     "frmLogin"},
    {"cmdWorkingMode",
     {"frmWorkingMode", "frmTableMode", "frmParentalMode", "frmFreeChannel", "frmNIT", "frmNITgenerator", "frmListLcn"},
     "frmWorkingMode"},
    // Buttons that stay disabled without a unit: enabled here, as a unit would.
    {"cmdTuneIn(0)",
     {"frmSintoniaSAT", "frmSintoniaDTT", "frmSintoniaTV", "frmSintoniaCable", "frmSintoniaSATout", "frmSintoniaETHout"},
     "frmSintoniaSAT"},
    {"cmdAddService(0)", {"frmChannel", "frmChannelHotel"}, ""},
};

QStringList DeferredNames() {
  QStringList names{"frmLanguage"};
  for (const DeferredGroup& g : kDeferredGroups) names << g.names;
  return names;
}

TEST_F(WindowSetTest, StartUpMakesOnlyTheMainWindowAndTheSplashAndTheShutdownUnloadsTheRestUnmade) {
  WindowSet& w = Windows();
  StartUp();
  ASSERT_TRUE(w.Main().isVisible());
  for (const QString& name : w.WindowNames())
    EXPECT_EQ(w.IsMade(name), !DeferredNames().contains(name)) << name.toStdString();
  EXPECT_EQ(w.WindowNames().size(), 2 + DeferredNames().size());
  // Still registered under their names, so the kit's rules reach every dialog.
  for (const QString& name : DeferredNames())
    if (name != "frmLanguage") EXPECT_TRUE(w.DialogNames().contains(name)) << name.toStdString();

  app->SaveSettingsAndExit();
  EXPECT_EQ(exitHook.codes, std::vector<int>{0});
  for (const QString& name : DeferredNames()) EXPECT_FALSE(w.IsMade(name)) << name.toStdString();
}

TEST_F(WindowSetTest, AControlMakesItsGroupLoadedShowsItsDialogAndMakesNothingElse) {
  WindowSet& w = Windows();
  StartUp();
  QStringList made;
  for (const DeferredGroup& g : kDeferredGroups) {
    SCOPED_TRACE(g.control);
    QString shown;
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget())) {
        shown = dialog->objectName();
        dialog->done(QDialog::Rejected);
      }
    });
    QObject* control = w.Main().Named(g.control);
    if (auto* action = qobject_cast<QAction*>(control)) {
      action->setEnabled(true);
      action->trigger();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setEnabled(true);
      button->click();
    } else {
      FAIL() << "no control";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, g.shows);
    made << g.names;
    for (const QString& name : DeferredNames()) EXPECT_EQ(w.IsMade(name), made.contains(name)) << name.toStdString();
    for (const QString& name : g.names) {
      auto* window = dynamic_cast<AppWindow*>(w.Window(name));
      ASSERT_NE(window, nullptr) << name.toStdString();
      EXPECT_TRUE(window->IsLoaded()) << name.toStdString();
    }
  }
  EXPECT_FALSE(app->ShuttingDown());
}

TEST_F(WindowSetTest, AWindowMadeAfterALanguageChangeLoadsInStartUpsLanguage) {
  WindowSet& w = Windows();
  StartUp();
  ASSERT_EQ(state.LanguageCode, "eng");
  // The user picks Italian from the Language menu before the CI view is first needed.
  w.Main().Action("cmdLanguage(1)")->trigger();
  ASSERT_EQ(state.LanguageCode, "ita");
  ASSERT_FALSE(w.IsMade("frmCommonInterface"));
  ModalDialog* view = w.Dialog("frmCommonInterface");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsLoaded());
  // What its load wrote is in the language start-up had, as when it was loaded then...
  EXPECT_EQ(view->findChild<QLabel*>("lblTrueName")->text(), GetLangString("eng", 89));
  // ...and the language of the run is the one chosen.
  EXPECT_EQ(state.LanguageCode, "ita");
}

// With the sample channel plans in the config folder.
class WindowSetPlans : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    for (const char* plan : {"transponder.ini", "terrestrial.ini"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(CONFIGURATOR_SOURCE_DIR "/resources/") + QLatin1String(plan),
                              dataDir() + "/Tamsu Configurator/config/" + QLatin1String(plan)));
    WriteConfig("language=eng\r\nlanguageselect=0\r\nsplash=0\r\n[input a]\r\nsatellite=1\r\n"
                "[input b]\r\nsatellite=3\r\n");
  }
  // Runs start-up in a fresh state; `before` runs on the window set first.
  void Run(const std::function<void(WindowSet&)>& before = nullptr) {
    windows.reset();
    app.reset();
    state = AppState{};
    if (before) before(Windows());
    StartUp();
  }
};

TEST_F(WindowSetPlans, StartUpPutsThePlansIntoTheRecordsAsTheTuningDialogsLoadDoes) {
  // The tuning dialogs made before start-up: start-up runs their own load.
  Run([](WindowSet& w) { w.Tune(); });
  const auto inputs = state.Input;
  const auto outputs = state.Output;
  ASSERT_FALSE(inputs[0].SatelliteKeys.isEmpty());
  ASSERT_FALSE(inputs[0].SatelliteName.isEmpty());
  ASSERT_FALSE(inputs[0].DttRegionKeys.isEmpty());
  ASSERT_FALSE(outputs[0].DvbtChannelEntries.isEmpty());
  ASSERT_FALSE(outputs[0].DvbcRegionKeys.isEmpty());

  // Made on first use, the records hold the same from start-up on.
  Run();
  ASSERT_FALSE(Windows().IsMade("frmSintoniaSAT"));
  EXPECT_EQ(state.Input, inputs);
  EXPECT_EQ(state.Output, outputs);

  // What the run puts into the records later stays when the dialogs are made;
  // the dialogs hold the plan's lists all the same.
  state.Input[0].SatelliteName = "from a reply";
  state.Output[1].DvbtChannelName = "from a reply";
  state.Output[0].DvbcChannelEntries.clear();
  const auto later = state.Input;
  const auto laterOutputs = state.Output;
  auto& satellite = dynamic_cast<frmSintoniaSAT&>(*Windows().Dialog("frmSintoniaSAT"));
  EXPECT_TRUE(satellite.IsLoaded());
  EXPECT_EQ(state.Input, later);
  EXPECT_EQ(state.Output, laterOutputs);
  tuning::SatellitePicker fromFile;
  fromFile.Load(state.TransponderIniPath, "eng", state.DecimalSeparator);
  EXPECT_EQ(satellite.Picker().SatelliteRows(), fromFile.SatelliteRows());
}

TEST_F(WindowSetTest, TheConfigurationWindowsMadeLateLeaveTheLoadedRecordAsItIs) {
  StartUp();
  ASSERT_FALSE(Windows().IsMade("frmConfig"));
  state.LoadedConfig.InFrequency = 123;
  state.LoadedConfig.Services = {LoadedService{0, 5, 0, 0, 0, QStringLiteral(" Five")}};
  const LoadedConfigRecord before = state.LoadedConfig;
  EXPECT_TRUE(Windows().ConfigDialog().IsLoaded());
  EXPECT_TRUE(Windows().InfoConfigDialog().IsLoaded());
  EXPECT_EQ(state.LoadedConfig, before);
}

TEST_F(WindowSetTest, EveryWiredControlIsAMenuItemOrButtonOfTheMainWindow) {
  WindowSet& w = Windows();
  EXPECT_TRUE(w.WiredControls().contains("cmdAbout"));
  EXPECT_TRUE(w.WiredControls().contains("cmdResetSerialPort"));
  EXPECT_TRUE(w.WiredControls().contains("cmdSave"));
  EXPECT_TRUE(w.WiredControls().contains("cmdReport"));
  for (const QString& name : w.WiredControls()) EXPECT_NE(w.Main().Named(name), nullptr) << name.toStdString();
}

TEST_F(WindowSetTest, AboutOpensOverTheMainWindowAndLeavesHelpInTheStatusBar) {
  StartUp();
  frmMain& main = Windows().Main();
  main.SetStatusMessage("before");
  ModalDriver driver(Windows().About());
  const bool closed = driver.Run([&] { main.Action("cmdAbout")->trigger(); },
                                 [&](ModalDriver& d) {
                                   EXPECT_TRUE(Windows().About().CreditsRunning());
                                   EXPECT_EQ(Windows().About().windowTitle(), "About Tamsu Configurator");
                                   d.Click("cmdClose");
                                 });
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Windows().About().CreditsRunning());
  EXPECT_EQ(main.StatusBar().panelText("Msg"), GetLangString("eng", 162));
}

TEST_F(WindowSetTest, AboutOpenAtTheShutdownWritesNoStatusAfterTheEnd) {
  StartUp();
  frmMain& main = Windows().Main();
  main.SetStatusMessage("before");
  ModalDriver driver(Windows().About());
  driver.Run([&] { main.Action("cmdAbout")->trigger(); }, [&](ModalDriver&) { app->SaveSettingsAndExit(); });
  EXPECT_TRUE(app->ShuttingDown());
  EXPECT_EQ(main.StatusBar().panelText("Msg"), "before");
}

TEST_F(WindowSetTest, ResetSerialPortOpensTheDialogOverTheMainWindow) {
  StartUp();
  frmMain& main = Windows().Main();
  frmResetSerialPort& dialog = Windows().ResetSerialPort().Dialog();
  ModalDriver driver(dialog);
  const bool closed = driver.Run([&] { main.Action("cmdResetSerialPort")->trigger(); },
                                 [&](ModalDriver& d) {
                                   // No adapter in the registry.
                                   EXPECT_EQ(d.Find<QLineEdit>("txtOldPort")->text(), "Unknown");
                                   d.Click("cmdCancel");
                                 });
  EXPECT_TRUE(closed);
  EXPECT_EQ(dialog.Result, frmResetSerialPort::kResultCancelled);
  EXPECT_TRUE(notifier.boxes.empty());
}

}  // namespace
