#pragma once
// The small platform services that the procedures of the configurator reach
// for (message boxes, the shell, ending the process). Each has a real
// implementation installed by the program and a test double installed by tests.
#include <QString>
#include <QUrl>

namespace platform {

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void information(const QString& title, const QString& text) = 0;
  virtual void critical(const QString& title, const QString& text) = 0;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Hands a local file or an http(s) address to the desktop; false when refused.
  virtual bool open(const QUrl& url) = 0;
};

class ProcessExit {
 public:
  virtual ~ProcessExit() = default;
  virtual void exit(int code) = 0;
};

// The installed services; before anything is installed, boxes go to stderr,
// the launcher refuses and exit quits the Qt event loop.
Notifier& notifier();
Launcher& launcher();
ProcessExit& processExit();
void setNotifier(Notifier* n);    // nullptr restores the default
void setLauncher(Launcher* l);
void setProcessExit(ProcessExit* e);

}  // namespace platform
