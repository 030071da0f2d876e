// Shows one of the configurator's windows on its own, with a fresh state of
// this build's edition, so that it can be looked at or pictured without going
// through start-up.
//
//   showwindow NAME [--language CODE] [--grab FILE [--after MS]]
//   showwindow --list
//   showwindow frmRemote --server HOST:PORT [--grab FILE [--after MS]]
//
// NAME is any window the window set registers (--list prints them, the modal
// dialogs first). With --grab the window is saved as a picture MS
// milliseconds (default 1500) after it is shown, and the tool ends; otherwise
// it runs until the window is left or the tool is killed. With --server the
// remote-server dialog connects to that server once shown and opens its first
// concentrator, so its lists can be pictured.
#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "app/edition.h"
#include "app/platform.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/kit/modaldialog.h"
#include "program/windowset.h"
#include "remote/frmremote.h"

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
  cli.addOption({"server", "frmRemote: connect to this remote server and list its units", "host:port"});
  cli.process(qapp);
  const QString name = cli.positionalArguments().value(0);

  // Nothing this tool does may touch a real settings file or registry.
  QTemporaryDir data;
  AppState state;
  const Edition edition = LoadEdition(BuildBrandRow());
  UseEdition(state, edition);
  state.ServerUser = edition.ServerUser;
  state.ServerPassword = edition.ServerPassword;
  state.HardwareVersion = state.SoftwareVersion = QStringLiteral("0.00");
  state.LanguageCode = cli.value("language");
  state.ShowLanguageWizard = 1;
  state.AppDataFolder = data.path() + u'/';
  state.ConfigFolder = state.AppDataFolder;
  state.ConfigIniPath = state.ConfigFolder + QStringLiteral("config.ini");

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

  // The remote dialog logs in and lists the units of its first concentrator.
  auto* remote = dynamic_cast<frmRemote*>(window);
  if (remote && cli.isSet("server")) {
    const QString server = cli.value("server");
    state.ServerHost = server.section(u':', 0, 0);
    state.ServerPort = server.section(u':', 1).toInt();
    // The engine runs on the network link, as the Remote command leaves it.
    state.LinkType = 1;
    state.CommandState = kStateIdle;
    // The settings' defaults: a link tick of 5 ms and replies within 2 s.
    state.PollInterval = 5;
    state.ReplyTimeout = 2000;
    windows.Main().StartLinkTimer(state.PollInterval);
    QTimer::singleShot(100, remote, [remote] { remote->Runner().cmdConnect_Click(); });
    auto* poll = new QTimer(remote);
    QObject::connect(poll, &QTimer::timeout, remote, [remote, poll] {
      if (remote->Runner().RemoteState() != 90) return;
      poll->stop();
      remote->Runner().gridClient_RowColChange(1);
    });
    poll->start(50);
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
