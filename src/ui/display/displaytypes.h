#pragma once
// Small value types shared by the main window's display computations. The
// window turns them into widget properties; nothing here knows a widget.
#include <QString>
#include <array>
#include <cstdint>

#include "state/appstate.h"
#include "state/capabilities.h"
#include "state/pictures.h"

namespace display {

// 0xFFRRGGBB, the layout of QRgb, so the window can hand it to QColor as is.
constexpr uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) |
         (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}
constexpr uint32_t kRed = Rgb(255, 0, 0);
constexpr uint32_t kYellow = Rgb(255, 255, 0);
constexpr uint32_t kGreen = Rgb(0, 255, 0);
constexpr uint32_t kLightBlue = Rgb(105, 188, 233);

// Widths of lblModulator3, in twips (15 to a pixel): wider for IP addresses.
constexpr int kModulator3WidthTwips = 1335;
constexpr int kModulator3WidthEthTwips = 1700;

// One text for the control with this object name.
struct NamedText {
  QString name;
  QString text;
  bool operator==(const NamedText&) const = default;
};

// A shown-or-hidden (or enabled-or-disabled) setting of one control.
struct NamedFlag {
  QString name;
  bool value = false;
  bool operator==(const NamedFlag&) const = default;
};

// A picture of the image list for one control.
struct NamedPicture {
  QString name;
  int picture = 0;
  bool operator==(const NamedPicture&) const = default;
};

// Scale of an LED bar: its range and the upper ends of its first two colour
// sections.
struct BarScale {
  int32_t min = 0;
  int32_t max = 0;
  int32_t sectionEnd1 = 0;
  int32_t sectionEnd2 = 0;
  bool operator==(const BarScale&) const = default;
};

// The serial port is open or the socket is connected, whether or not a unit
// answers on it.
struct LinkUp {
  bool serialPortOpen = false;
  bool socketConnected = false;
  bool any() const { return serialPortOpen || socketConnected; }
};

// Channel 1 is B; any other value is taken as A.
inline int ChannelIndex(int channel) { return channel == 1 ? 1 : 0; }

// What the window knows of input i's service tree and filters; read from the
// widgets before each tick.
struct InputTreeFacts {
  bool hasRoot = false;         // a node keyed "Root"
  bool hasPlaceholder = false;  // a node keyed "NOTRANSPONDER" or "WAITINGSERVICE"
  int nodeCount = 0;
  int caFilterIndex = 0;        // cmbServiceCA(i); 0 is "All"
  int typeFilterIndex = 0;      // cmbServiceType(i); 0 is "All"
};

// Widget state a tick depends on, gathered by the window.
struct TickContext {
  int inputTabShown = 0;  // TableInput's current tab
  LinkUp link;
  std::array<InputTreeFacts, 2> inputTrees{};
};

}  // namespace display
