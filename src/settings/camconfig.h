#pragma once
// The CAM working-mode dialog as data: its six values, what the openers copy
// in and back, the timer boxes' clamps, the defaults and the monitor colours.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/display/displaytypes.h"
#include "state/appstate.h"
#include "settings/selector.h"
#include "settings/textrules.h"

namespace settings {

struct CamConfigForm {
  uint8_t Mode = 0;      // 0 ONLY - ADD, 1 FIRST - MORE - LAST, 2 UPDATE
  uint8_t Monitor = 1;   // 0 off, anything else on
  int32_t TimeoutTimer = 2000;
  int32_t PollingTimer = 100;
  int32_t PmtToCaPmtDelay = 1000;
  int32_t CaPmtToCaPmtDelay = 1000;
  bool operator==(const CamConfigForm&) const = default;
};

// The defaults of the dialog and of its Default button.
inline constexpr CamConfigForm kCamDefaults{};

// The slot of a CI menu entry: 0 for the single slot and slot A, 1 for B.
CamConfigForm LoadCamConfig(const AppState& s, int slot);
// Change: the six values back into the slot and its request raised.
void CommitCamConfig(AppState& s, int slot, const CamConfigForm& form);
// Every opener writes this status line, Change or Cancel.
QString CamConfigStatusText(const QString& lang);

// The option to select for a mode; none for a mode the dialog has no option
// for, which then goes back unchanged unless the user picks one.
std::optional<int> CamModeOption(uint8_t mode);

// The four timer boxes, in the order of the line.
enum class CamTimer { Timeout, Polling, PmtToCaPmt, CaPmtToCaPmt };
constexpr int32_t kCamTimerMax = 10000;
int32_t CamTimerLowerBound(CamTimer timer);  // 10 for the two timers, 0 for the delays
int32_t CamTimerMember(const CamConfigForm& form, CamTimer timer);
void SetCamTimerMember(CamConfigForm& form, CamTimer timer, int32_t value);
// A box leaving the focus: empty shows the member's value, then the range.
// Only the text changes; the members take the texts on Change.
QString CamTimerLeave(const QString& boxText, CamTimer timer, const CamConfigForm& form);
// Change: the four texts into the members. A box that somehow lost its digits
// keeps its member's value.
void CamTimersFromTexts(CamConfigForm& form, const std::array<QString, 4>& texts);
// The members as the boxes show them.
std::array<QString, 4> CamTimerTexts(const CamConfigForm& form);

// Monitor buttons: ON green when on, OFF red when off, the other the system's
// button face.
enum class ButtonColour { Face, Green, Red };
struct MonitorColours {
  ButtonColour on = ButtonColour::Face;
  ButtonColour off = ButtonColour::Face;
  bool operator==(const MonitorColours&) const = default;
};
MonitorColours CamMonitorColours(uint8_t monitor);
constexpr uint32_t kMonitorGreen = display::Rgb(0, 255, 0);
constexpr uint32_t kMonitorRed = display::Rgb(255, 0, 0);

// The command-mode frame and the timer frame only in the advanced view.
bool CamAdvancedFramesVisible(const AppState& s);

std::vector<NamedText> CamConfigCaptions(const QString& lang);

}  // namespace settings
