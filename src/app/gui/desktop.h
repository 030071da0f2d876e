#pragma once
// The real platform services of a desktop session, and the two window helpers.
#include "app/platform.h"

class QWidget;

class MessageBoxNotifier final : public platform::Notifier {
 public:
  void information(const QString& title, const QString& text) override;
  void critical(const QString& title, const QString& text) override;
  // Yes and No, with No as the default button and as the answer to Esc.
  bool question(const QString& title, const QString& text) override;
  bool warningQuestion(const QString& title, const QString& text) override;
};

// The toolkit's file dialog, over the active window.
class DesktopFilePicker final : public platform::FilePicker {
 public:
  std::optional<QString> open(const platform::FileRequest& request) override;
  std::optional<QString> save(const platform::FileRequest& request) override;
};

// A "|"-joined filter as the toolkit's name filters: "Description (*.a *.b)",
// "*.*" written as "*" (every file, as the old dialogs meant it).
QStringList DesktopNameFilters(const QString& filter);

class DesktopLauncher final : public platform::Launcher {
 public:
  bool open(const QUrl& url) override;
};

// Moves the window so that it is centred on the reference window.
void CenterForm(QWidget* window, const QWidget* reference);
// Removes the window's close box; its closeEvent still decides what a close does.
void DisableCloseButton(QWidget* window);
