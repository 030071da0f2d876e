#include "mainwindow/frmmain.h"

#include <QCloseEvent>

frmMain::frmMain(AppState& state, Application& app) : s_(state), app_(app) {
  setObjectName(QStringLiteral("frmMain"));
}

void frmMain::Form_Load() {
  loaded_ = true;
  setWindowTitle(s_.AppTitle);
  resize(1024, 740);
}

void frmMain::Form_Unload() {
  // Unloading the main window ends the run; inside the shutdown this returns at once.
  app_.SaveSettingsAndExit();
  loaded_ = false;
  hide();
}

void frmMain::Show() { show(); }

void frmMain::closeEvent(QCloseEvent* event) {
  if (!app_.ShuttingDown()) Form_Unload();
  event->accept();
}
