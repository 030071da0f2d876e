#pragma once
// The output panels of the status display: the settings rows, redrawn when
// the channel is marked dirty, and the FIFO bars, LEDs, bitrates and overflow
// counter of every tick.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/appstate.h"
#include "ui/display/displaytypes.h"

namespace display {

// Drawn when OutputDisplayDirty(i) is raised; the caller clears the flag.
struct OutputStaticView {
  bool drawn = false;  // false: an output type with no layout, nothing written
  // lblModulator1.. value labels in row order; a row not listed keeps its text.
  std::vector<NamedText> rows;
  // Width of lblModulator3, in twips.
  std::optional<int> modulator3WidthTwips;
};

OutputStaticView ComputeOutputStatic(const AppState& s, int channel);

constexpr int32_t kOverflowCounterMax = 99999;  // five digits, no sign

// Every tick. The FIFO positions are the raw values; the bars clamp.
struct OutputLiveView {
  bool hasStatus = false;  // a known output type: the four values below apply
  int16_t fifoAverage = 0;
  int16_t fifoMax = 0;
  bool locked = false;
  bool overflow = false;
  std::optional<QString> remuxBitrate;   // only while connected
  std::optional<QString> outputBitrate;  // only while connected, for a known type
  int32_t overflowCount = 0;             // clamped to 0..kOverflowCounterMax
};

OutputLiveView ComputeOutputLive(const AppState& s, int channel);

}  // namespace display
