#pragma once
// The small platform services that the procedures of the configurator reach
// for (message boxes, file dialogs, the shell, ending the process). Each has a
// real implementation installed by the program and a test double installed by
// tests.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace platform {

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void information(const QString& title, const QString& text) = 0;
  virtual void critical(const QString& title, const QString& text) = 0;
  // A Yes/No question whose default answer is No; true only for Yes.
  virtual bool question(const QString& title, const QString& text) = 0;
  // The same question under the warning icon, for a Yes that is hard to undo.
  virtual bool warningQuestion(const QString& title, const QString& text) = 0;
};

// What a file dialog is asked to show. `filter` is written as pairs of a
// description and its patterns, all joined by "|"
// ("Text File (*.txt)|*.txt|All (*.*)|*.*"); `filterIndex` counts the pairs
// from 1. `defaultExtension` (without the dot) is added to a typed name that
// has none.
struct FileRequest {
  QString title;
  QString filter;
  int filterIndex = 1;
  QString defaultExtension;
  QString startFolder;
  QString fileName;
};

class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // The chosen path, or nothing when the user cancels. The path need not name
  // an existing file: a typed name is returned as it stands, without a box,
  // and the caller decides what a missing file means.
  virtual std::optional<QString> open(const FileRequest& request) = 0;
  // Saving asks before an existing file is overwritten.
  virtual std::optional<QString> save(const FileRequest& request) = 0;
};

// One entry of a "|"-joined filter: its description and its patterns.
struct FilterEntry {
  QString description;
  QStringList patterns;
};
// The entries of a "|"-joined filter; a description without patterns is
// dropped, and "*.*" is kept as written.
QList<FilterEntry> ParseFileFilter(const QString& filter);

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

// The installed services; before anything is installed, boxes go to stderr
// (a question is answered No there), the launcher refuses, the file picker
// cancels and exit quits the Qt event loop.
Notifier& notifier();
Launcher& launcher();
ProcessExit& processExit();
FilePicker& filePicker();
void setNotifier(Notifier* n);    // nullptr restores the default
void setLauncher(Launcher* l);
void setProcessExit(ProcessExit* e);
void setFilePicker(FilePicker* p);

}  // namespace platform
