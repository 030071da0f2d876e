// Shows one of the configurator's application windows on its own, with a
// fresh state of this build's edition, so that it can be looked at or
// pictured without going through start-up.
//
//   showwindow NAME [--language CODE] [--grab FILE [--after MS]]
//
// NAME is frmSplash, frmAbout or frmLanguage. With --grab the window is saved
// as a picture MS milliseconds (default 1500) after it is shown, and the tool
// ends; otherwise it runs until the window is left or the tool is killed.
#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "app/edition.h"
#include "app/platform.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmsplash.h"

namespace {
// The wizard's Apply goes on to the main window, which is not here.
class NoMainWindow final : public AppWindow {
 public:
  void Load() override {}
  void Unload() override {}
  void Show() override { QCoreApplication::exit(0); }
  bool IsLoaded() const override { return false; }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  qapp.setQuitOnLastWindowClosed(false);
  QCommandLineParser cli;
  cli.setApplicationDescription("Shows one application window of the configurator.");
  cli.addHelpOption();
  cli.addPositionalArgument("name", "frmSplash, frmAbout or frmLanguage");
  cli.addOption({"language", "language code (eng, ita, fra, deu, esp)", "code", "eng"});
  cli.addOption({"grab", "save a picture of the window to this file and end", "file"});
  cli.addOption({"after", "milliseconds from showing to the picture", "ms", "1500"});
  cli.process(qapp);
  const QStringList args = cli.positionalArguments();
  const QString name = args.value(0);

  // Nothing this tool does may touch a real settings file.
  QTemporaryDir data;
  AppState state;
  UseEdition(state, LoadEdition(BuildBrandRow()));
  state.HardwareVersion = state.SoftwareVersion = QStringLiteral("0.00");
  state.LanguageCode = cli.value("language");
  state.ShowLanguageWizard = 1;
  state.AppDataFolder = data.path() + u'/';
  state.ConfigFolder = state.AppDataFolder;
  state.ConfigIniPath = state.ConfigFolder + QStringLiteral("config.ini");

  Application app(state);
  frmSplash splash;
  frmAbout about(state, splash);
  NoMainWindow noMain;
  frmLanguage language(state, app, splash, noMain);

  QWidget* window = nullptr;
  std::function<void()> show;
  if (name == u"frmSplash") {
    window = &splash;
    show = [&] {
      splash.Show();
      splash.fadeIn();
    };
  } else if (name == u"frmAbout") {
    window = &about;
    about.Load();
    show = [&] {
      about.Show();
      if (!cli.isSet("grab")) QCoreApplication::exit(0);
    };
  } else if (name == u"frmLanguage") {
    window = &language;
    language.Load();
    show = [&] { language.Show(); };
  } else {
    std::fprintf(stderr, "showwindow: unknown window '%s'\n", qPrintable(name));
    cli.showHelp(2);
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
      // Leaves every loop, the About box's modal one included.
      QCoreApplication::exit(saved ? 0 : 1);
    });
  }
  QTimer::singleShot(0, window, show);
  return qapp.exec();
}
