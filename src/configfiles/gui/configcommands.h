#pragma once
// The main window's Load Config and Info Config commands. Both pick a file
// with the one file dialog of the configuration files (what a use leaves in it
// stays for the next), read it into the loaded-configuration record and show
// their dialog modally; Cancel or a path that names no file ends them without
// a word.
#include "app/inifile.h"
#include "app/platform.h"
#include "state/appstate.h"
#include "ui/mainwindowhost.h"

class frmConfig;
class frmInfoConfig;

// The settings the file dialog keeps from one use to the next.
struct ConfigFileDialog {
  platform::FileRequest last;
};

class LoadConfigCommand {
 public:
  LoadConfigCommand(AppState& state, MainWindowHost& main, ConfigFileDialog& fileDialog, frmConfig& dialog);
  // The CI menu's timer is off from the start to the end, the apply dialog
  // included, and gets its former state back on every way out.
  void cmdLoad_Click();

 private:
  AppState& s_;
  MainWindowHost& main_;
  ConfigFileDialog& fileDialog_;
  frmConfig& dialog_;
};

class InfoConfigCommand {
 public:
  InfoConfigCommand(AppState& state, MainWindowHost& main, ConfigFileDialog& fileDialog, frmInfoConfig& dialog);
  void cmdInfo_Click();

 private:
  AppState& s_;
  MainWindowHost& main_;
  ConfigFileDialog& fileDialog_;
  frmInfoConfig& dialog_;
};

// The file at `path` as a document; a file that cannot be read shows the
// settings reader's error box and reads as one without keys.
IniDocument ReadConfigDocument(const QString& path);
