// The configurator's entry point.
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/application.h"
#include "app/gui/desktop.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/resetserialport.h"

namespace {
// The two ends of a socket pair: the signal handler writes to [1] and the event loop watches [0];
// both stay -1 when socketpair fails.
int gSignalFd[2] = {-1, -1};

// Does only a one-byte write, a call allowed in a signal handler, and leaves the orderly exit to
// the event loop; a failed write is ignored.
void onSignal(int) {
  const char b = 1;
  [[maybe_unused]] auto n = ::write(gSignalFd[1], &b, 1);
}

// Remembers that the run is to end, also when no event loop runs yet.
class LoopExit final : public platform::ProcessExit {
 public:
  // QCoreApplication::exit does nothing while no event loop runs, so the request and its code are
  // also kept for main to check after app.Main().
  void exit(int code) override {
    requested = true;
    this->code = code;
    QCoreApplication::exit(code);
  }
  bool requested = false;
  int code = 0;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // Closing the last window does not end the run; it ends through an explicit exit instead.
  qapp.setQuitOnLastWindowClosed(false);

  MessageBoxNotifier notifier;
  DesktopLauncher launcher;
  LoopExit loopExit;
  // Unattended runs (end-to-end tests, the headless demo) get the boxes on
  // stderr instead of waiting for a click nobody will make.
  if (qEnvironmentVariable("CONFIGURATOR_UNATTENDED") != QLatin1String("1")) platform::setNotifier(&notifier);
  platform::setLauncher(&launcher);
  platform::setProcessExit(&loopExit);

  AppState state;
  Application app(state);
  app.environment().screenSize = [] {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen, 1024x768 is assumed.
    return s ? s->size() : QSize(1024, 768);
  };

  frmMain mainWindow(state, app);
  app.RegisterWindow(QStringLiteral("frmMain"), &mainWindow);
  // These hooks hold references to windows on main's stack, which live until main returns.
  app.environment().startLinkTimer = [&mainWindow](int ms) { mainWindow.StartLinkTimer(ms); };
  app.environment().scanSerialPorts = [&mainWindow] { mainWindow.ScanSerialPorts(); };
  app.environment().stopLinks = [&mainWindow] { mainWindow.StopLinks(); };

  frmSplash splash;
  frmAbout about(state, splash);
  frmLanguage language(state, app, splash, mainWindow);
  app.RegisterWindow(QStringLiteral("frmSplash"), &splash);
  app.RegisterWindow(QStringLiteral("frmAbout"), &about);
  app.RegisterWindow(QStringLiteral("frmLanguage"), &language);
  app.environment().runSplash = [&splash] {
    splash.Show();
    splash.fadeIn();
  };
  app.environment().hideSplash = [&splash] { splash.hide(); };
  mainWindow.OnAbout = [&about, &mainWindow] { about.ShowModal(&mainWindow); };
  ResetSerialPortCommand resetSerialPort(state, app, mainWindow);
  QObject::connect(mainWindow.Action(QStringLiteral("cmdResetSerialPort")), &QAction::triggered, &mainWindow,
                   [&resetSerialPort] { resetSerialPort.cmdResetSerialPort_Click(); });

  // SIGTERM and SIGINT end the run the orderly way, from the event loop.
  QSocketNotifier* sigNotifier = nullptr;
  // When socketpair fails, no handler is installed and SIGTERM and SIGINT keep their default
  // action.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalFd) == 0) {
    sigNotifier = new QSocketNotifier(gSignalFd[0], QSocketNotifier::Read, &qapp);
    QObject::connect(sigNotifier, &QSocketNotifier::activated, &qapp, [&app] {
      char b;
      // The byte is read so the socket stops being readable; otherwise the notifier would fire
      // again at once.
      [[maybe_unused]] auto n = ::read(gSignalFd[0], &b, 1);
      app.SaveSettingsAndExit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls that the signal interrupts resume.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
  }

  app.Main();
  // When the run was ended during app.Main(), before any loop ran, exec is skipped and that code
  // is returned.
  if (loopExit.requested) return loopExit.code;
  return qapp.exec();
}
