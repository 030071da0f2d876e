// The configurator's entry point.
#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "app/application.h"
#include "app/gui/desktop.h"
#include "program/windowset.h"
#include "state/appstate.h"
#include "state/plankeys.h"

namespace {
int gSignalPipe[2] = {-1, -1};

void onSignal(int) {
  const char b = 1;
  [[maybe_unused]] auto n = ::write(gSignalPipe[1], &b, 1);
}

// SIGTERM and SIGINT are caught before anything else is built: a signal that
// arrives while the windows are made or start-up runs waits in the pipe until
// the event loop ends the run the orderly way. The launcher held them back
// while the libraries loaded; one that came meanwhile is delivered here.
__attribute__((constructor)) void catchSignalsEarly() {
  if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa = {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGINT);
  sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

// Remembers that the run is to end, also when no event loop runs yet.
class LoopExit final : public platform::ProcessExit {
 public:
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
  qapp.setQuitOnLastWindowClosed(false);

  MessageBoxNotifier notifier;
  DesktopLauncher launcher;
  DesktopFilePicker picker;
  LoopExit loopExit;
  // Unattended runs (end-to-end tests, the headless demo) get the boxes on
  // stderr instead of waiting for a click nobody will make.
  if (qEnvironmentVariable("CONFIGURATOR_UNATTENDED") != QLatin1String("1")) {
    platform::setNotifier(&notifier);
    platform::setFilePicker(&picker);
  }
  platform::setLauncher(&launcher);
  platform::setProcessExit(&loopExit);

  AppState state;
  Application app(state, PlanPositionKeys(state));
  app.environment().screenSize = [] {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
  };

  // The first time events are handled (the splash fade, or the event loop)
  // a waiting signal ends the run.
  if (gSignalPipe[0] >= 0) {
    auto* sigNotifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &qapp);
    QObject::connect(sigNotifier, &QSocketNotifier::activated, &qapp, [&app] {
      char b;
      while (::read(gSignalPipe[0], &b, 1) > 0) {
      }
      app.SaveSettingsAndExit();
    });
  }

  WindowSet windows(state, app);
  app.Main();
  if (loopExit.requested) return loopExit.code;
  return qapp.exec();
}
