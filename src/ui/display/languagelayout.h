#pragma once
// What the main window shows that depends on the language and on the kind of
// unit: the tab layout of both strips, the captions, the filter boxes, and the
// requests a connected unit gets so that its values come back in the new
// language. Computed from the records; the window applies it.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "state/appstate.h"
#include "ui/display/displaytypes.h"

namespace display {

struct TabStripLayout {
  // Tab 0 is always shown; a tab not shown is also disabled.
  std::array<bool, 2> tabShown{true, false};
  int tabsPerRow = 1;
  // Nothing for a tab whose panel kind has no texts: it keeps its caption.
  std::array<std::optional<QString>, 2> caption;
  bool operator==(const TabStripLayout&) const = default;
};

// A service-filter box, emptied, refilled and set to its first entry.
struct ComboFill {
  QString name;
  QStringList items;
  bool operator==(const ComboFill&) const = default;
};

// What the refresh asks of a connected unit.
struct LanguageRequests {
  // Channel i: RequestGetTuner, RequestListTuner, RequestListChannel and its
  // input, output and NIT display-dirty flags.
  std::array<bool, 2> rereadChannel{};
  bool getRestorePassword = false;
  // Channel i's filter boxes went back to "All": RequestListTuner and
  // InputTreeRebuild, what the boxes' change handling does on a connected unit.
  std::array<bool, 2> filterReset{};
  bool any() const {
    return rereadChannel[0] || rereadChannel[1] || getRestorePassword || filterReset[0] ||
           filterReset[1];
  }
  bool operator==(const LanguageRequests&) const = default;
};

struct LanguageLayout {
  TabStripLayout TableInput;
  TabStripLayout TableOutput;
  // In the order they are applied; a control not listed keeps its caption.
  std::vector<NamedText> captions;
  std::vector<NamedFlag> visible;
  std::vector<NamedPicture> pictures;
  // cmbServiceCA(0), cmbServiceCA(1), cmbServiceType(0), cmbServiceType(1).
  std::array<ComboFill, 4> combos;
  LanguageRequests requests;

  // The caption set for `name`, if any (a linear search: for tests and the
  // occasional refresh, not for the timer).
  std::optional<QString> caption(const QString& name) const;
  std::optional<bool> isVisible(const QString& name) const;
  std::optional<int> picture(const QString& name) const;
};

// The layout for the records as they stand. `connected` is whether a unit
// answers (UnitConnected); only then are requests made.
LanguageLayout ComputeLanguageLayout(const AppState& s, bool connected);

// Raises the requests and dirty flags of a refresh. The window refills the
// filter boxes with their change signals blocked and relies on this for the
// effect of their change handling.
void ApplyLanguageRequests(AppState& s, const LanguageRequests& requests);

}  // namespace display
