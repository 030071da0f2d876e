#pragma once
// The window-wide parts of the status display: the title bar, the menus that
// follow the unit's versions and modes, the CAM monitor LEDs and the pictures
// of the status-bar panels "Hotel", "Parental" and "Lock".
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "state/appstate.h"
#include "ui/display/displaytypes.h"

namespace display {

// The main window's caption, every tick.
QString TitleBarText(const AppState& s);

// When ModeMenusDirty is raised.
struct ModeMenusView {
  bool tableModeVisible = false;    // cmdTableMode
  bool freeChannelVisible = false;  // menuFreeChannel
  int hotelPicture = picture::kEmpty;
  bool parentalModeVisible = false;  // cmdParentalMode
  int parentalPicture = picture::kEmpty;
  bool operator==(const ModeMenusView&) const = default;
};
ModeMenusView ComputeModeMenus(const AppState& s);

// One CAM monitor LED (ledCamMonitor) with its caption (lblCamMonitor), every
// tick. Written in the order visible, lit, caption visible, lit colour.
struct CamLedView {
  bool visible = false;
  bool lit = false;
  bool captionVisible = false;
  std::optional<uint32_t> litColour;  // only for a shown LED
  bool operator==(const CamLedView&) const = default;
};
// Slot A (index 0) and slot B. The LEDs are lit while the port or the socket
// is up, whether or not a unit answers.
std::array<CamLedView, 2> ComputeCamLeds(const AppState& s, LinkUp link);

// When PasswordDisplayDirty is raised.
struct PasswordMenuView {
  bool menuVisible = false;               // menuPassword
  std::optional<bool> configItemEnabled;  // cmdConfigPassword; untouched without password support
  int lockPicture = picture::kEmpty;
  bool operator==(const PasswordMenuView&) const = default;
};
PasswordMenuView ComputePasswordMenu(const AppState& s);

// When HotelDisplayDirty is raised.
struct HotelView {
  bool lcnTableVisible = false;  // menuLcnTable
  int tuneOutPicture = picture::kTelevision;  // both cmdTuneOut buttons
  bool requestFreeChannel = false;          // raise RequestGetFreeChannel
  bool operator==(const HotelView&) const = default;
};
HotelView ComputeHotelDisplay(const AppState& s);

}  // namespace display
