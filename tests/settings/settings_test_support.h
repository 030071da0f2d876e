#pragma once
// Shared set-up of the settings tests: a fresh state in English with "." as
// decimal separator, and the line the engine would build from it.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <optional>

#include "app/filehelpers.h"
#include "link/commands/linebuilders.h"
#include "state/appstate.h"

inline void PrintTo(const std::optional<QString>& s, std::ostream* os) {
  if (s) PrintTo(*s, os);
  else *os << "(nothing)";
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.LanguageCode = QStringLiteral("eng");
    s.DecimalSeparator = QStringLiteral(".");
  }
  static QString en(int n) { return GetLangString(QStringLiteral("eng"), n); }
  // The bytes of a line that is sent; "<refused>" or "<silent>" otherwise.
  static QByteArray Bytes(const lines::Line& line) {
    if (line.kind == lines::Line::Refused) return "<refused>";
    if (line.kind == lines::Line::Silent) return "<silent>";
    return line.bytes;
  }

  AppState s;
};
