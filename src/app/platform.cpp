#include "app/platform.h"

#include <QCoreApplication>
#include <cstdio>

namespace platform {
namespace {
class StderrNotifier final : public Notifier {
 public:
  void information(const QString& title, const QString& text) override { print("information", title, text); }
  void critical(const QString& title, const QString& text) override { print("error", title, text); }

 private:
  static void print(const char* kind, const QString& title, const QString& text) {
    std::fprintf(stderr, "[%s] %s: %s\n", kind, qPrintable(title), qPrintable(text));
  }
};

class NoLauncher final : public Launcher {
 public:
  bool open(const QUrl&) override { return false; }
};

class QuitLoop final : public ProcessExit {
 public:
  void exit(int code) override { QCoreApplication::exit(code); }
};

StderrNotifier gStderr;
NoLauncher gNoLauncher;
QuitLoop gQuit;
Notifier* gNotifier = &gStderr;
Launcher* gLauncher = &gNoLauncher;
ProcessExit* gExit = &gQuit;
}  // namespace

Notifier& notifier() { return *gNotifier; }
Launcher& launcher() { return *gLauncher; }
ProcessExit& processExit() { return *gExit; }
void setNotifier(Notifier* n) { gNotifier = n ? n : &gStderr; }
void setLauncher(Launcher* l) { gLauncher = l ? l : &gNoLauncher; }
void setProcessExit(ProcessExit* e) { gExit = e ? e : &gQuit; }

}  // namespace platform
