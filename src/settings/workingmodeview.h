#pragma once
// The live picture of the working-mode dialog: both input panels, the pipes of
// the chosen matrix and the output panel, computed from the records and the
// dialog's Twin, Matrix and Modulator. The dialog applies it at activation and
// on every tick of its refresh timer; nothing here writes the records.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "ui/display/displaytypes.h"
#include "settings/modeforms.h"

namespace settings {

// Pictures of the dialog's image list.
constexpr int kPictureOneChannelDvbt = 1;
constexpr int kPictureTwoChannelsDvbt = 2;
constexpr int kPictureOneChannelDvbc = 3;
constexpr int kPictureTwoChannelsDvbc = 4;
constexpr int kPictureDvbs = 5;
constexpr int kPictureInput = 6;

// One input panel. Nothing is written when `touched` is false (an input of
// another kind, as "NONE"); a row or the bitrate without a value keeps its text.
struct InputStatusView {
  bool touched = false;
  std::array<std::optional<QString>, 5> rows;  // lblTuner1_A .. lblTuner5_A
  bool barsVisible = false;  // false (ASI): bars hidden, scales and positions not written
  display::BarScale levelScale;
  display::BarScale qualityScale;
  int32_t levelPosition = 0;
  int32_t qualityPosition = 0;
  bool locked = false;                   // ledTunerLocked lit
  std::optional<QString> bitrate;        // lblInputBitrateInput, only while a unit answers
  bool operator==(const InputStatusView&) const = default;
};

struct RoutingView {
  bool inputBVisible = false;              // frmInputB
  std::array<bool, 2> pipeSingle{};        // pipeSingle(0), pipeSingle(1)
  bool twinPipes = false;                  // pipeTwin(0..3) and shapeTwin(0..1)
  bool selectModeVisible = false;          // frmSelectMode
  bool operator==(const RoutingView&) const = default;
};

// A label of the output panel; nothing keeps its text.
struct OutputChannelText {
  std::optional<QString> frequency;
  std::optional<QString> channel;
  bool operator==(const OutputChannelText&) const = default;
};

struct OutputStatusView {
  OutputChannelText twinA;   // lblTwinFrequencyA, lblTwinChannelA
  OutputChannelText twinB;   // lblTwinFrequencyB, lblTwinChannelB
  OutputChannelText single;  // lblSingleFrequency, lblSingleChannel: always output A
  bool twinFramesVisible = false;   // frmTwin(0), frmTwin(1)
  bool singleFrameVisible = false;  // frmSingle
  std::optional<int> picture;       // imgOutput; nothing keeps the picture
  std::optional<QString> maxBitrate;     // lblMaxBitrate
  std::optional<QString> outputCaption;  // frmSingle; frmTwin(0) & " A", frmTwin(1) & " B"
  bool modulatorVisible = false;  // frmSelectModulator, lblMaxBitrate, its title and rule
  bool operator==(const OutputStatusView&) const = default;
};

// The four steps in their order: input A, input B, routing, output.
struct WorkingModeStatusView {
  std::array<InputStatusView, 2> inputs;
  RoutingView routing;
  OutputStatusView output;
  bool operator==(const WorkingModeStatusView&) const = default;
};

InputStatusView ComputeInputStatus(const AppState& s, int channel);
RoutingView ComputeRouting(const WorkingModeForm& form);
OutputStatusView ComputeOutputStatus(const AppState& s, const WorkingModeForm& form);
WorkingModeStatusView ComputeWorkingModeStatus(const AppState& s, const WorkingModeForm& form);

// The fixed maximum of a modulator standard ("31.668 Mbit/s"); nothing for a
// code outside 0..2.
std::optional<QString> MaxBitrateText(int modulator);

}  // namespace settings
