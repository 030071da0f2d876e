#pragma once
// The CI menu follows the unit's Common Interface slots once a second.
#include <QString>
#include <optional>

#include "state/appstate.h"

namespace display {

struct CiMenuView {
  // Nothing to change: an unknown kind of CI fitting.
  bool changes = false;
  bool menuVisible = false;
  // The rest only while the menu is shown.
  bool singleSlotItems = false;  // cmdCamInfo, cmdCamConfig
  bool perInputMenus = false;    // cmdCiInputA, cmdCiInputB
  QString inputACaption;
  QString inputBCaption;
  bool operator==(const CiMenuView&) const = default;
};

CiMenuView ComputeCiMenu(const AppState& s);

// A slot's CA-system-id list stays valid only while its module stays ready;
// otherwise the engine is to read it again once the module is ready.
void WithdrawUnreadyCaLists(AppState& s);

}  // namespace display
