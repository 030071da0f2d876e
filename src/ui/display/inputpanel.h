#pragma once
// The input panels of the status display: the tuning rows, redrawn when the
// channel is marked dirty, and the live bars, LEDs and bitrate of every tick.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/appstate.h"
#include "ui/display/displaytypes.h"

namespace display {

// Drawn when InputDisplayDirty(i) is raised; the caller clears the flag even
// when the channel has no input.
struct InputStaticView {
  bool hasInput = false;
  // The text of the tree's first node; only when the tree has a "Root" node.
  std::optional<QString> rootText;
  // lblTuner1.. value labels in row order; a row not listed keeps its text.
  std::vector<NamedText> rows;
};

InputStaticView ComputeInputStatic(const AppState& s, int channel, bool treeHasRoot);

enum class LedAction : uint8_t { Keep, Toggle, Off };

// Every tick. The bar positions are the raw values; the widget clamps.
struct InputLiveView {
  bool hasInput = false;     // false: nothing below is written
  bool barsVisible = false;  // false (ASI): bars hidden, scales and positions not written
  BarScale levelScale;
  BarScale qualityScale;
  int32_t levelPosition = 0;
  int32_t qualityPosition = 0;
  bool locked = false;
  std::optional<QString> row8;  // ASI: lblTuner8 again
  LedAction downloadLed = LedAction::Keep;
  uint32_t downloadBarColour = 0;  // written before the position
  int16_t downloadBarPosition = 0;
  std::optional<QString> bitrate;  // lblInputBitrateInput, only while connected
  bool requestLists = false;       // raise RequestListTuner(i) and RequestListChannel(i)
};

InputLiveView ComputeInputLive(const AppState& s, int channel, const TickContext& ctx);

// Red up to 5 %, yellow up to 95 %, then light blue.
uint32_t DownloadBarColour(int16_t percent);

}  // namespace display
