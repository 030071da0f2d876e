#pragma once
// The security dialogs on their own, offscreen, with timers a test steps one
// tick at a time, a fresh state in English and the platform's test doubles.
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "app/fixtures.h"
#include "settings/securitygui/securityparts.h"
#include "settings/steptimer.h"
#include "state/appstate.h"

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
