#pragma once
// Load Config and Save Config keep the CI menu still while their file dialog
// is open.
#include <QTimer>

#include "ui/mainwindowhost.h"

// Pauses the main window's CI-menu timer for as long as it lives and gives it
// back its earlier state on every way out, unless the run ended meanwhile (the
// shutdown stopped it for good).
class CamTimerPause {
 public:
  explicit CamTimerPause(MainWindowHost& main) : main_(main), wasActive_(main.TimerCam().isActive()) {
    main_.TimerCam().stop();
  }
  ~CamTimerPause() {
    if (wasActive_ && !main_.RunEnding()) main_.TimerCam().start();
  }
  CamTimerPause(const CamTimerPause&) = delete;
  CamTimerPause& operator=(const CamTimerPause&) = delete;

 private:
  MainWindowHost& main_;
  const bool wasActive_;
};
