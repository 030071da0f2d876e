/*
 * Derives the CI menu view from the CAM type and software version, and withdraws the CA-system
 * lists of slots not ready. CAM counts one slot and CAMTWIN two.
 */
#include "mainwindow/display/cimenu.h"

#include "app/filehelpers.h"

namespace display {

CiMenuView ComputeCiMenu(const AppState& s) {
  CiMenuView v;
  const QString& cam = s.CamType;
  // An empty or FREE type sets changes with the menu hidden. Any other unknown type returns the
  // view as constructed.
  if (cam.isEmpty() || cam == u"FREE") {
    v.changes = true;
    return v;
  }
  const bool versionKnown = !s.SoftwareVersion.isEmpty();
  if (cam == u"CAM") {
    v.changes = true;
    v.menuVisible = true;
    v.singleSlotItems = versionKnown;
  } else if (cam == u"CAMTWIN") {
    v.changes = true;
    v.menuVisible = true;
    v.perInputMenus = versionKnown;
    const QString input = GetLangString(s.LanguageCode, 250);
    v.inputACaption = input + QStringLiteral(" A");
    v.inputBCaption = input + QStringLiteral(" B");
  }
  return v;
}

void WithdrawUnreadyCaLists(AppState& s) {
  const int slotCount = s.CamType == u"CAM" ? 1 : s.CamType == u"CAMTWIN" ? 2 : 0;
  for (int i = 0; i < slotCount; ++i) {
    CiSlotRecord& slot = s.CiSlot[i];
    const bool ready = slot.ModuleKind == 1 && slot.ModuleState == 2;
    // A list stays valid only if it already was and the module is kind 1 in state 2.
    if (!(ready && slot.CaSystemIdsValid == kTrue)) slot.CaSystemIdsValid = kFalse;
  }
}

}  // namespace display
