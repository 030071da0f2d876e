#pragma once
// The security dialogs on their own, offscreen, with timers a test steps one
// tick at a time, a fresh state in English and the platform's test doubles.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "app/fixtures.h"
#include "settings/securitygui/securityparts.h"
#include "settings/steptimer.h"
#include "state/appstate.h"

// A shown dialog made the active window, as the user's desktop does, so that
// focus moves reach its boxes.
template <class Driver>
void ActivateDialog(Driver& d) {
  QWidget& w = d.Dialog();
  w.activateWindow();
  QElapsedTimer t;
  t.start();
  while (!w.isActiveWindow() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(w.isActiveWindow());
}

class SteppedTimers {
 public:
  // Hands the dialogs manual timers and keeps them in the order made.
  securitygui::TimerFactory Factory() {
    return [this](int ms) {
      auto t = std::make_unique<settings::ManualStepTimer>(ms);
      made.push_back(t.get());
      return t;
    };
  }
  std::vector<settings::ManualStepTimer*> made;
};

class SecurityWindow : public IsolatedFolders {
 protected:
  void SetUp() override {
    IsolatedFolders::SetUp();
    state.LanguageCode = QStringLiteral("eng");
    state.BrandName = QStringLiteral("Tamsu");
    state.AppTitle = QStringLiteral("Tamsu Configurator");
    state.ReplyTimeout = 2000;
  }
  AppState state;
  SteppedTimers timers;
};
