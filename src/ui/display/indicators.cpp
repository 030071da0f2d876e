/*
 * Computes the window-wide status: the caption text, which mode and password menus are shown and
 * with which panel pictures, the CAM monitor LEDs and the hotel display. Each Compute function
 * reads AppState (plus the link state, for the LEDs) and returns a view value for the window to
 * apply; none of them writes to the state.
 */
#include "ui/display/indicators.h"

#include <algorithm>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "state/capabilities.h"

namespace display {
namespace {

QString modelText(const QString& camType) {
  switch (CamKindOf(camType)) {
    case CamKind::NoSlot: return QStringLiteral(" / Model: FTA");
    case CamKind::TwoSlots: return QStringLiteral(" / Model: CI Twin");
    case CamKind::OneSlot:
    case CamKind::Unknown: break;
  }
  // A single slot and an unrecognised CAM type both read as plain CI.
  return QStringLiteral(" / Model: CI");
}

CamLedView shownLed(bool linkUp, uint8_t monitor) {
  // A shown LED is lit only while the port or the socket is up; it is green when the slot's
  // monitor code is non-zero and red when it is 0.
  return {true, linkUp, true, monitor != 0 ? kGreen : kRed};
}

}  // namespace

QString TitleBarText(const AppState& s) {
  QString t = s.AppTitle + u' ' + GetVersionString() + QStringLiteral(" - ") + s.CompanyName;
  if (!s.PartnerCompanyName.isEmpty()) t += QStringLiteral(" and ") + s.PartnerCompanyName;
  t += QStringLiteral(" - Hard: ") + s.HardwareVersion + QStringLiteral(" / Soft: ") + s.SoftwareVersion;
  t += modelText(s.CamType);
  if (!s.DeviceSerial.isEmpty()) t += QStringLiteral(" / Serial : ") + s.DeviceSerial;
  if (s.PasswordEnabled == kTrue) {
    // Language text 270 is used when password access is free, and 269 otherwise.
    t += QStringLiteral(" / ") + GetLangString(s.LanguageCode, s.PasswordAccessFree != 0 ? 270 : 269);
  }
  return t;
}

ModeMenusView ComputeModeMenus(const AppState& s) {
  ModeMenusView v;
  const bool hotel = InHotelMode(s);
  if (OffersTableMode(s)) {
    v.tableModeVisible = true;
    v.freeChannelVisible = hotel && HasFreeChannelCount(s);
    v.hotelPicture = hotel ? picture::kHotelSmall : picture::kEmpty;
  }
  if (HasParentalMode(s)) {
    v.parentalModeVisible = true;
    v.parentalPicture = s.ParentalEnabled != 0 ? picture::kParental : picture::kEmpty;
  }
  return v;
}

std::array<CamLedView, 2> ComputeCamLeds(const AppState& s, LinkUp link) {
  std::array<CamLedView, 2> leds{};
  // Slots beyond CiSlotCount keep the default hidden view, and std::min keeps a larger slot count
  // from running past the two-element array.
  const int shown = std::min(CiSlotCount(s.CamType), static_cast<int>(leds.size()));
  for (int i = 0; i < shown; ++i) leds[i] = shownLed(link.any(), s.CiSlot[i].CamMonitor);
  return leds;
}

PasswordMenuView ComputePasswordMenu(const AppState& s) {
  PasswordMenuView v;
  if (s.PasswordEnabled != 0) {
    v.menuVisible = true;
    const bool free = s.PasswordAccessFree != 0;
    v.configItemEnabled = free;
    v.lockPicture = free ? picture::kEmpty : picture::kPadlock;
  }
  return v;
}

HotelView ComputeHotelDisplay(const AppState& s) {
  HotelView v;
  if (InHotelMode(s)) {
    v.lcnTableVisible = true;
    v.tuneOutPicture = picture::kHotel;
    v.requestFreeChannel = HasFreeChannelCount(s);
  }
  return v;
}

}  // namespace display
