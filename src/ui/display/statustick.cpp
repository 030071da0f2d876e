/*
 * Runs one status tick in two steps. ComputeStatusTick reads the state without changing it and
 * builds a StatusFrame; its TickEffects record which dirty flags were served and which requests to
 * raise. ApplyTickEffects then writes those effects back, and TakeStatusTick does the two in that
 * order.
 */
#include "ui/display/statustick.h"

namespace display {

StatusFrame ComputeStatusTick(const AppState& s, const TickContext& ctx) {
  StatusFrame f;
  f.title = TitleBarText(s);

  // For each channel, the static input and output parts are built only when their dirty flag is
  // raised. The live parts and the ids are built every tick.
  for (std::size_t i = 0; i < 2; ++i) {
    const int ch = static_cast<int>(i);
    // The flag is served even when the channel has no input to draw.
    if (s.InputDisplayDirty[i] == kTrue) {
      f.effects.clearInputDirty[i] = true;
      f.inputStatic[i] = ComputeInputStatic(s, ch, ctx.inputTrees[i].hasRoot);
    }
    f.inputLive[i] = ComputeInputLive(s, ch, ctx);
    // Copies the live view's request into the effects, so it is raised only when the effects are
    // applied.
    f.effects.requestLists[i] = f.inputLive[i].requestLists;

    if (s.OutputDisplayDirty[i] == kTrue) {
      f.effects.clearOutputDirty[i] = true;
      f.outputStatic[i] = ComputeOutputStatic(s, ch);
    }
    f.outputLive[i] = ComputeOutputLive(s, ch);
    f.networkIds[i] = ComputeNetworkIds(s, ch);
    f.effects.clearNitDirty[i] = f.networkIds[i].consumeNitDirty;
  }

  // The mode menus, password menu and hotel display follow the same rule: they are computed and
  // their flag cleared only when the flag is raised.
  if (s.ModeMenusDirty == kTrue) {
    f.effects.clearModeMenusDirty = true;
    f.modeMenus = ComputeModeMenus(s);
  }
  f.camLeds = ComputeCamLeds(s, ctx.link);
  if (s.PasswordDisplayDirty == kTrue) {
    f.effects.clearPasswordDirty = true;
    f.passwordMenu = ComputePasswordMenu(s);
  }
  if (s.HotelDisplayDirty == kTrue) {
    f.effects.clearHotelDirty = true;
    f.hotel = ComputeHotelDisplay(s);
    // The free-channel request can only be raised on a tick that redraws the hotel display.
    f.effects.requestFreeChannel = f.hotel->requestFreeChannel;
  }
  return f;
}

// Clears only the flags the frame served and raises only its requests. A flag raised after the
// frame was computed would be cleared without a redraw.
void ApplyTickEffects(AppState& s, const TickEffects& e) {
  for (std::size_t i = 0; i < 2; ++i) {
    if (e.clearInputDirty[i]) s.InputDisplayDirty[i] = kFalse;
    if (e.clearOutputDirty[i]) s.OutputDisplayDirty[i] = kFalse;
    if (e.clearNitDirty[i]) s.NitDisplayDirty[i] = kFalse;
    if (e.requestLists[i]) {
      s.RequestListTuner[i] = kTrue;
      s.RequestListChannel[i] = kTrue;
    }
  }
  if (e.clearModeMenusDirty) s.ModeMenusDirty = kFalse;
  if (e.clearPasswordDirty) s.PasswordDisplayDirty = kFalse;
  if (e.clearHotelDirty) s.HotelDisplayDirty = kFalse;
  if (e.requestFreeChannel) s.RequestGetFreeChannel = kTrue;
}

StatusFrame TakeStatusTick(AppState& s, const TickContext& ctx) {
  StatusFrame f = ComputeStatusTick(s, ctx);
  ApplyTickEffects(s, f.effects);
  return f;
}

}  // namespace display
