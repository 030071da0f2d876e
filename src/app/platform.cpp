/*
 * Holds the process-wide service pointers. Each starts at a default defined here: a notifier that
 * prints to stderr and answers No, a launcher that refuses, a picker that cancels, and an exit
 * that quits the Qt event loop. The setters install the caller's object without taking ownership,
 * and nullptr puts the default back. ParseFileFilter turns a "|"-joined filter into entries of a
 * description and its patterns.
 */
#include "app/platform.h"

#include <QCoreApplication>
#include <cstdio>

namespace platform {
namespace {
class StderrNotifier final : public Notifier {
 public:
  void information(const QString& title, const QString& text) override { print("information", title, text); }
  void critical(const QString& title, const QString& text) override { print("error", title, text); }
  // Nobody is there to answer: the safe answer is the default one.
  bool question(const QString& title, const QString& text) override {
    print("question", title, text + QStringLiteral(" [answered No]"));
    return false;
  }
  bool warningQuestion(const QString& title, const QString& text) override {
    print("warning question", title, text + QStringLiteral(" [answered No]"));
    return false;
  }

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

class CancelPicker final : public FilePicker {
 public:
  std::optional<QString> open(const FileRequest&) override { return std::nullopt; }
  std::optional<QString> save(const FileRequest&) override { return std::nullopt; }
};

StderrNotifier gStderr;
CancelPicker gCancel;
NoLauncher gNoLauncher;
QuitLoop gQuit;
Notifier* gNotifier = &gStderr;
Launcher* gLauncher = &gNoLauncher;
ProcessExit* gExit = &gQuit;
FilePicker* gPicker = &gCancel;
}  // namespace

QList<FilterEntry> ParseFileFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QList<FilterEntry> out;
  // Parts are taken in pairs, and a trailing description with no pattern part is dropped. For
  // "Text|*.txt;;*.log|All|" the result is Text with *.txt and *.log, and All is dropped for lack
  // of patterns.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      const QString t = p.trimmed();
      if (!t.isEmpty()) patterns << t;
    }
    if (patterns.isEmpty()) continue;
    out.push_back({parts[i].trimmed(), patterns});
  }
  return out;
}

Notifier& notifier() { return *gNotifier; }
Launcher& launcher() { return *gLauncher; }
ProcessExit& processExit() { return *gExit; }
FilePicker& filePicker() { return *gPicker; }
void setNotifier(Notifier* n) { gNotifier = n ? n : &gStderr; }
void setLauncher(Launcher* l) { gLauncher = l ? l : &gNoLauncher; }
void setProcessExit(ProcessExit* e) { gExit = e ? e : &gQuit; }
void setFilePicker(FilePicker* p) { gPicker = p ? p : &gCancel; }

}  // namespace platform
