// The window set: every window registered under its load-order name and
// loaded and unloaded by start-up and shutdown, and the main window's
// commands reaching the dialogs through the controls they are wired to.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/filehelpers.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmresetserialport.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/kit/modaldialog.h"
#include "mainwindow/resetserialport.h"
#include "mainwindow/widgets/keyedstatusbar.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"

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

// The windows made on first use, by the group made with them.
const std::vector<std::pair<const char*, QStringList>> kDeferredGroups = {
    {"cmdAbout", {"frmAbout"}},
    {"cmdResetSerialPort", {"frmResetSerialPort"}},
    {"menuRemote", {"frmRemote"}},
    {"cmdLoginPassword", {"frmLogin", "frmConfigPassword", "frmResetPassword", "frmCommonInterface", "frmCamConfig"}},
    {"cmdWorkingMode",
     {"frmWorkingMode", "frmTableMode", "frmParentalMode", "frmFreeChannel", "frmNIT", "frmNITgenerator", "frmListLcn"}},
};

QStringList DeferredNames() {
  QStringList names{"frmLanguage"};
  for (const auto& [control, group] : kDeferredGroups) names << group;
  return names;
}

TEST_F(WindowSetTest, StartUpMakesOnlyTheWindowsItNeedsAndTheShutdownUnloadsTheRestUnmade) {
  WindowSet& w = Windows();
  StartUp();
  ASSERT_TRUE(w.Main().isVisible());
  for (const QString& name : w.WindowNames())
    EXPECT_EQ(w.IsMade(name), !DeferredNames().contains(name)) << name.toStdString();
  // Still registered under their names, so the kit's rules reach every dialog.
  for (const QString& name : DeferredNames())
    if (name != "frmLanguage") EXPECT_TRUE(w.DialogNames().contains(name)) << name.toStdString();

  app->SaveSettingsAndExit();
  EXPECT_EQ(exitHook.codes, std::vector<int>{0});
  for (const QString& name : DeferredNames()) EXPECT_FALSE(w.IsMade(name)) << name.toStdString();
}

TEST_F(WindowSetTest, AMenuCommandMakesItsGroupLoadedShowsItsDialogAndMakesNothingElse) {
  WindowSet& w = Windows();
  StartUp();
  QStringList made;
  for (const auto& [control, group] : kDeferredGroups) {
    SCOPED_TRACE(control);
    QString shown;
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<ModalDialog*>(QApplication::activeModalWidget())) {
        shown = dialog->objectName();
        dialog->done(QDialog::Rejected);
      }
    });
    w.Main().Action(control)->trigger();
    EXPECT_EQ(shown, group.first());
    made << group;
    for (const QString& name : DeferredNames()) EXPECT_EQ(w.IsMade(name), made.contains(name)) << name.toStdString();
    for (const QString& name : group) {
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
