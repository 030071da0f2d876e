#pragma once
#include <QMainWindow>

#include "app/application.h"

// The main window: the hub every other window is opened from.
class frmMain : public QMainWindow, public AppWindow {
  Q_OBJECT
 public:
  frmMain(AppState& state, Application& app);

  void Load() override { Form_Load(); }
  void Unload() override { Form_Unload(); }
  void Show() override;
  bool IsLoaded() const override { return loaded_; }

  void Form_Load();
  void Form_Unload();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AppState& s_;
  Application& app_;
  bool loaded_ = false;
};
