/*
 * Derives the CI menu's visibility and items from the kind of CAM fitting, and withdraws the
 * CA-system-id lists of slots whose module is not ready.
 */
#include "ui/display/cimenu.h"

#include "app/filehelpers.h"
#include "state/capabilities.h"

namespace display {

CiMenuView ComputeCiMenu(const AppState& s) {
  CiMenuView v;
  // The slot items and the per-input menus stay hidden until the unit has reported a software
  // version.
  const bool versionKnown = !s.SoftwareVersion.isEmpty();
  switch (CamKindOf(s.CamType)) {
    case CamKind::NoSlot:
      v.changes = true;
      break;
    case CamKind::OneSlot:
      v.changes = true;
      v.menuVisible = true;
      v.singleSlotItems = versionKnown;
      break;
    case CamKind::TwoSlots: {
      v.changes = true;
      v.menuVisible = true;
      v.perInputMenus = versionKnown;
      const QString input = GetLangString(s.LanguageCode, 250);
      v.inputACaption = input + QStringLiteral(" A");
      v.inputBCaption = input + QStringLiteral(" B");
      break;
    }
    case CamKind::Unknown:
      break;
  }
  return v;
}

void WithdrawUnreadyCaLists(AppState& s) {
  const int slotCount = CiSlotCount(s.CamType);
  for (int i = 0; i < slotCount; ++i) {
    CiSlotRecord& slot = s.CiSlot[i];
    const bool ready = slot.ModuleKind == 1 && slot.ModuleState == 2;
    // A slot keeps a valid list only when ModuleKind is 1 and ModuleState is 2; ModuleKind 1 with
    // ModuleState 1, for example, has its list cleared.
    if (!(ready && slot.CaSystemIdsValid == kTrue)) slot.CaSystemIdsValid = kFalse;
  }
}

}  // namespace display
