#pragma once
// Shared set-up of the display tests: a fresh state in English with "." as
// decimal separator, and lookups into the name-keyed lists the display returns.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <optional>
#include <vector>

#include "state/appstate.h"
#include "app/filehelpers.h"
#include "ui/display/displaytypes.h"

inline void PrintTo(const std::optional<QString>& s, std::ostream* os) {
  if (s) PrintTo(*s, os);
  else *os << "(nothing)";
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.LanguageCode = QStringLiteral("eng");
    s.DecimalSeparator = QStringLiteral(".");
  }
  static QString en(int n) { return GetLangString(QStringLiteral("eng"), n); }

  // A unit answering on the serial link.
  void connect() {
    s.LinkType = 0;
    s.StatusIcon = 5;
  }

  AppState s;
};

// The text given to `name`, the last one when listed twice.
inline std::optional<QString> TextOf(const std::vector<display::NamedText>& list, const QString& name) {
  std::optional<QString> found;
  for (const auto& e : list) {
    if (e.name == name) found = e.text;
  }
  return found;
}
