#pragma once
// The real platform services of a desktop session, and the two window helpers.
#include "app/platform.h"

class QWidget;

class MessageBoxNotifier final : public platform::Notifier {
 public:
  void information(const QString& title, const QString& text) override;
  void critical(const QString& title, const QString& text) override;
};

class DesktopLauncher final : public platform::Launcher {
 public:
  bool open(const QUrl& url) override;
};

// Moves the window so that it is centred on the reference window.
void CenterForm(QWidget* window, const QWidget* reference);
// Removes the window's close box; its closeEvent still decides what a close does.
void DisableCloseButton(QWidget* window);
