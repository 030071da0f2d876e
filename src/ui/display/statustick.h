#pragma once
// One 200 ms tick of the main window's status display, as data: what each
// section draws and which flags it consumes or raises. The parts redrawn on
// demand are present only when their flag asked for them; the rest is small,
// fixed and computed every tick.
#include <QString>
#include <array>
#include <optional>

#include "state/appstate.h"
#include "ui/display/displaytypes.h"
#include "ui/display/indicators.h"
#include "ui/display/inputpanel.h"
#include "ui/display/networkids.h"
#include "ui/display/outputpanel.h"

namespace display {

// Flags the tick clears or raises on the shared state.
struct TickEffects {
  std::array<bool, 2> clearInputDirty{};
  std::array<bool, 2> clearOutputDirty{};
  std::array<bool, 2> clearNitDirty{};
  bool clearModeMenusDirty = false;
  bool clearPasswordDirty = false;
  bool clearHotelDirty = false;
  std::array<bool, 2> requestLists{};  // RequestListTuner(i) and RequestListChannel(i)
  bool requestFreeChannel = false;     // RequestGetFreeChannel
  bool operator==(const TickEffects&) const = default;
};

// Sections in the order the window applies them: title; input A static and
// live; input B static and live; output A static, live (with its bitrates and
// counter) and ids; output B static; mode menus; output B live and ids; CAM
// LEDs; password menu; hotel display.
struct StatusFrame {
  QString title;
  std::array<std::optional<InputStaticView>, 2> inputStatic;
  std::array<InputLiveView, 2> inputLive;
  std::array<std::optional<OutputStaticView>, 2> outputStatic;
  std::array<OutputLiveView, 2> outputLive;
  std::array<NetworkIdView, 2> networkIds;
  std::optional<ModeMenusView> modeMenus;
  std::array<CamLedView, 2> camLeds;
  std::optional<PasswordMenuView> passwordMenu;
  std::optional<HotelView> hotel;
  TickEffects effects;
};

// What the tick draws for the records and widget facts as they stand.
StatusFrame ComputeStatusTick(const AppState& s, const TickContext& ctx);

// Clears the dirty flags the tick served and raises its requests.
void ApplyTickEffects(AppState& s, const TickEffects& effects);

// ComputeStatusTick followed by ApplyTickEffects: the tick as the timer runs it.
StatusFrame TakeStatusTick(AppState& s, const TickContext& ctx);

}  // namespace display
