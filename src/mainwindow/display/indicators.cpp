/*
 * Builds the title-bar text and the views of the mode menus, CAM LEDs, password menu and hotel
 * display from AppState. Features are gated by VersionAtLeast on the software version against 6.2
 * (table mode), 7.0 (parental mode) and 7.2 (free channel).
 */
#include "mainwindow/display/indicators.h"

#include "app/filehelpers.h"
#include "app/utility.h"

namespace display {
namespace {

constexpr float kTableModeGate = 6.2f;
constexpr float kParentalGate = 7.0f;
constexpr float kFreeChannelGate = 7.2f;

QString modelText(const QString& camType) {
  // An empty type counts as free-to-air. Any type other than FREE or CAMTWIN, unknown text
  // included, shows as CI.
  if (camType.isEmpty() || camType == QLatin1String("FREE")) return QStringLiteral(" / Model: FTA");
  if (camType == QLatin1String("CAMTWIN")) return QStringLiteral(" / Model: CI Twin");
  return QStringLiteral(" / Model: CI");
}

CamLedView shownLed(bool linkUp, uint8_t monitor) {
  // The colour follows only the slot's CamMonitor: green when it is nonzero, red when it is zero.
  return {true, linkUp, true, monitor != 0 ? kGreen : kRed};
}

}  // namespace

QString TitleBarText(const AppState& s) {
  // The partner, serial and password parts are added only when present or enabled.
  QString t = s.AppTitle + u' ' + GetVersionString() + QStringLiteral(" - ") + s.CompanyName;
  if (!s.PartnerCompanyName.isEmpty()) t += QStringLiteral(" and ") + s.PartnerCompanyName;
  t += QStringLiteral(" - Hard: ") + s.HardwareVersion + QStringLiteral(" / Soft: ") + s.SoftwareVersion;
  t += modelText(s.CamType);
  if (!s.DeviceSerial.isEmpty()) t += QStringLiteral(" / Serial : ") + s.DeviceSerial;
  if (s.PasswordEnabled == kTrue) {
    // Text 270 is used when password access is free, 269 when it is not.
    t += QStringLiteral(" / ") + GetLangString(s.LanguageCode, s.PasswordAccessFree != 0 ? 270 : 269);
  }
  return t;
}

ModeMenusView ComputeModeMenus(const AppState& s) {
  ModeMenusView v;
  const bool hotel = s.HotelMode != 0;
  if (VersionAtLeast(s.SoftwareVersion, kTableModeGate)) {
    v.tableModeVisible = true;
    // The free-channel item needs hotel mode and the 7.2 gate, and it is reached only inside the
    // 6.2 gate.
    v.freeChannelVisible = hotel && VersionAtLeast(s.SoftwareVersion, kFreeChannelGate);
    v.hotelPicture = hotel ? kPictureHotelSmall : kPictureEmpty;
  }
  if (VersionAtLeast(s.SoftwareVersion, kParentalGate)) {
    v.parentalModeVisible = true;
    v.parentalPicture = s.ParentalEnabled != 0 ? kPictureParental : kPictureEmpty;
  }
  return v;
}

std::array<CamLedView, 2> ComputeCamLeds(const AppState& s, LinkUp link) {
  // Both LEDs start value-initialised. CAMTWIN fills both and CAM only the first, both from the
  // same link.any() state.
  std::array<CamLedView, 2> leds{};
  if (s.CamType == QLatin1String("CAMTWIN")) {
    leds[0] = shownLed(link.any(), s.CiSlot[0].CamMonitor);
    leds[1] = shownLed(link.any(), s.CiSlot[1].CamMonitor);
  } else if (s.CamType == QLatin1String("CAM")) {
    leds[0] = shownLed(link.any(), s.CiSlot[0].CamMonitor);
  }
  return leds;
}

PasswordMenuView ComputePasswordMenu(const AppState& s) {
  PasswordMenuView v;
  if (s.PasswordEnabled != 0) {
    v.menuVisible = true;
    const bool free = s.PasswordAccessFree != 0;
    v.configItemEnabled = free;
    // The padlock shows only when the password is enabled and access is not free.
    v.lockPicture = free ? kPictureEmpty : kPicturePadlock;
  }
  return v;
}

HotelView ComputeHotelDisplay(const AppState& s) {
  HotelView v;
  if (s.HotelMode != 0) {
    v.lcnTableVisible = true;
    v.tuneOutPicture = kPictureHotelLarge;
    // This uses the same gate as the free-channel menu item.
    v.requestFreeChannel = VersionAtLeast(s.SoftwareVersion, kFreeChannelGate);
  }
  return v;
}

}  // namespace display
