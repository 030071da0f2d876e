#pragma once
// The main window's Load Config and Info Config commands. Both pick a file
// with the one file dialog of the configuration files (what a use leaves in it
// stays for the next), read it into the loaded-configuration record and show
// their dialog modally; Cancel or a path that names no file ends them without
// a word.
#include <functional>

#include "app/application.h"
#include "app/inifile.h"
#include "app/platform.h"
#include "state/appstate.h"

class QTimer;
class QWidget;
class frmConfig;
class frmInfoConfig;
class frmMain;

// The settings the file dialog keeps from one use to the next.
struct ConfigFileDialog {
  platform::FileRequest last;
};

// What the commands need of the main window, so that tests can stand in for it.
struct ConfigCommandHost {
  std::function<int()> inputTab;   // TableInput.Tab
  std::function<int()> outputTab;  // TableOutput.Tab
  QTimer* timerCam = nullptr;      // the CI menu's timer
  std::function<void(QWidget* dialog)> showModal;  // shows a dialog over the main window
  std::function<void()> activated;                 // the main window is active again
  std::function<bool()> shuttingDown;
};

// Builds the host over the configurator's main window.
ConfigCommandHost MainWindowHost(frmMain& main, Application& app);

class LoadConfigCommand {
 public:
  LoadConfigCommand(AppState& state, ConfigCommandHost host, ConfigFileDialog& fileDialog, frmConfig& dialog);
  // The CI menu's timer is off from the start to the end, the apply dialog
  // included, and gets its former state back on every way out.
  void cmdLoad_Click();

 private:
  AppState& s_;
  ConfigCommandHost host_;
  ConfigFileDialog& fileDialog_;
  frmConfig& dialog_;
};

class InfoConfigCommand {
 public:
  InfoConfigCommand(AppState& state, ConfigCommandHost host, ConfigFileDialog& fileDialog, frmInfoConfig& dialog);
  void cmdInfo_Click();

 private:
  AppState& s_;
  ConfigCommandHost host_;
  ConfigFileDialog& fileDialog_;
  frmInfoConfig& dialog_;
};

// The file at `path` as a document; a file that cannot be read shows the
// settings reader's error box and reads as one without keys.
IniDocument ReadConfigDocument(const QString& path);
