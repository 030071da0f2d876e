// Shows one of the configurator's windows on its own, with a fresh state of
// this build's edition, so that it can be looked at or pictured without going
// through start-up.
//
//   showwindow NAME [--language CODE] [--grab FILE [--after MS]]
//   showwindow --list
//
// NAME is any window the window set registers (--list prints them, the modal
// dialogs first). With --grab the window is saved as a picture MS
// milliseconds (default 1500) after it is shown, and the tool ends; otherwise
// it runs until the window is left or the tool is killed.
#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "app/edition.h"
#include "app/filehelpers.h"
#include "app/platform.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/kit/modaldialog.h"
#include "program/windowset.h"

namespace {
// The tool ends instead of the configurator's run.
class ToolExit final : public platform::ProcessExit {
 public:
  void exit(int code) override { QCoreApplication::exit(code); }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  qapp.setQuitOnLastWindowClosed(false);
  QCommandLineParser cli;
  cli.setApplicationDescription("Shows one window of the configurator.");
  cli.addHelpOption();
  cli.addPositionalArgument("name", "a window's name, such as frmAbout (see --list)");
  cli.addOption({"list", "print the names of the windows, the modal dialogs first, and end"});
  cli.addOption({"language", "language code (eng, ita, fra, deu, esp)", "code", "eng"});
  cli.addOption({"grab", "save a picture of the window to this file and end", "file"});
  cli.addOption({"after", "milliseconds from showing to the picture", "ms", "1500"});
  cli.process(qapp);
  const QString name = cli.positionalArguments().value(0);

  // Nothing this tool does may touch a real settings file or registry.
  QTemporaryDir data;
  AppState state;
  UseEdition(state, LoadEdition(BuildBrandRow()));
  state.HardwareVersion = state.SoftwareVersion = QStringLiteral("0.00");
  state.LanguageCode = cli.value("language");
  state.ShowLanguageWizard = 1;
  state.AppDataFolder = data.path() + u'/';
  state.ConfigFolder = state.AppDataFolder;
  state.ConfigIniPath = state.ConfigFolder + QStringLiteral("config.ini");

  // The service options dialogs open on a routed, descrambled service with an
  // age of a unit with two CI slots that offers parental ages: every frame shows.
  if (name == u"frmChannel" || name == u"frmChannelHotel") {
    const QString& lc = state.LanguageCode;
    state.CamType = QStringLiteral("CAMTWIN");
    state.ParentalEnabled = kTrue;
    state.WorkingMode = QStringLiteral("REMULTIPLEXER");
    ServiceSelection& picked = state.Selection[0];
    picked.OutputKey = QStringLiteral("S0203");
    picked.OutputText = QStringLiteral("[203] Premium Movies - %1 [2] - %2 - %3 [12]")
                            .arg(GetLangString(lc, 179), GetLangString(lc, 181), GetLangString(lc, 365));
    picked.OutputImage = QStringLiteral("15");
    picked.OutputPositionKey = QStringLiteral("P1");
    state.CiSlot[0].AudioMaskList[0].Service = QStringLiteral("203");
    state.CiSlot[0].AudioMaskList[0].Mask = 5;
  }

  ToolExit toolExit;
  platform::setProcessExit(&toolExit);
  Application app(state);
  WindowSet windows(state, app);

  if (cli.isSet("list")) {
    QStringList names = windows.DialogNames();
    for (const QString& n : windows.WindowNames())
      if (!names.contains(n)) names << n;
    for (const QString& n : names) std::printf("%s\n", qPrintable(n));
    return 0;
  }
  QWidget* window = windows.Window(name);
  if (!window) {
    std::fprintf(stderr, "showwindow: unknown window '%s'\n", qPrintable(name));
    cli.showHelp(2);
  }

  // Loaded as start-up loads them; the splash only when it is the one shown.
  std::function<void()> show;
  if (name == u"frmSplash") {
    show = [&] {
      windows.Splash().Show();
      windows.Splash().fadeIn();
    };
  } else {
    for (const QString& n : Application::LoadOrder())
      if (windows.Window(n)) dynamic_cast<AppWindow*>(windows.Window(n))->Load();
    if (ModalDialog* dialog = windows.Dialog(name)) {
      show = [&, dialog] {
        dialog->Show();
        // Left through its own buttons: the tool is done.
        if (!cli.isSet("grab")) QCoreApplication::exit(0);
      };
    } else {
      show = [&] { dynamic_cast<AppWindow*>(window)->Show(); };
    }
  }

  if (cli.isSet("grab")) {
    const QString file = cli.value("grab");
    const int after = cli.value("after").toInt();
    QTimer::singleShot(after, window, [window, file] {
      const bool saved = window->grab().save(file);
      if (saved) {
        std::printf("%s\n", qPrintable(file));
        std::fflush(stdout);
      }
      // Leaves every loop, a modal dialog's included.
      QCoreApplication::exit(saved ? 0 : 1);
    });
  }
  QTimer::singleShot(0, window, show);
  return qapp.exec();
}
