/*
 * Checks how the CI menu view follows the unit's kind of fitting, software version and language,
 * and how CA system lists are withdrawn from slots whose module is not ready. Both tests fill a
 * bare AppState and call the display functions directly, with no harness or connection.
 */
#include <gtest/gtest.h>

#include "ui/display/cimenu.h"
#include "qtprinters.h"

namespace {
using display::CiMenuView;

TEST(CiMenu, FollowsTheKindOfFitting) {
  AppState s;
  s.LanguageCode = "eng";
  s.SoftwareVersion = "7.20";
  s.CamType = "FREE";
  // "FREE" shows the menu with no change entries, and an empty type hides it.
  EXPECT_EQ(display::ComputeCiMenu(s), (CiMenuView{true, false, false, false, {}, {}}));
  s.CamType = "";
  EXPECT_FALSE(display::ComputeCiMenu(s).menuVisible);
  s.CamType = "CAM";
  EXPECT_EQ(display::ComputeCiMenu(s), (CiMenuView{true, true, true, false, {}, {}}));
  s.CamType = "CAMTWIN";
  // Only "CAMTWIN" fills the two input captions. Under "ita" the caption differs from the English
  // one but still ends in " A".
  EXPECT_EQ(display::ComputeCiMenu(s), (CiMenuView{true, true, false, true, "Input A", "Input B"}));
  s.LanguageCode = "ita";
  const CiMenuView ita = display::ComputeCiMenu(s);
  EXPECT_NE(ita.inputACaption, "Input A");
  EXPECT_TRUE(ita.inputACaption.endsWith(" A"));
  // With no software version the per-input menus go away. The "CAMQUAD" type reports no changes.
  s.SoftwareVersion.clear();
  EXPECT_FALSE(display::ComputeCiMenu(s).perInputMenus);
  s.CamType = "CAMQUAD";
  EXPECT_FALSE(display::ComputeCiMenu(s).changes);
}

TEST(CiMenu, ListsOfUnreadyModulesAreWithdrawn) {
  AppState s;
  s.CamType = "CAMTWIN";
  for (CiSlotRecord& slot : s.CiSlot) {
    slot.ModuleKind = 1;
    slot.ModuleState = 2;
    slot.CaSystemIdsValid = kTrue;
  }
  // Slot B drops to module state 0, so only its list is withdrawn. Slot A is still at state 2 and
  // keeps its list.
  s.CiSlot[1].ModuleState = 0;  // pulled from slot B
  display::WithdrawUnreadyCaLists(s);
  EXPECT_EQ(s.CiSlot[0].CaSystemIdsValid, kTrue);
  EXPECT_EQ(s.CiSlot[1].CaSystemIdsValid, kFalse);
  // A one-slot unit never touches slot B.
  s.CamType = "CAM";
  s.CiSlot[1].CaSystemIdsValid = kTrue;
  s.CiSlot[0].ModuleKind = 0;
  display::WithdrawUnreadyCaLists(s);
  EXPECT_EQ(s.CiSlot[0].CaSystemIdsValid, kFalse);
  EXPECT_EQ(s.CiSlot[1].CaSystemIdsValid, kTrue);
}
}  // namespace
