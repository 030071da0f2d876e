#pragma once
// The network and transport stream ids of a channel, on its output tab and on
// its input tab, with the NIT and Working Mode menus that go with them.
#include <QString>
#include <optional>

#include "state/appstate.h"

namespace display {

// Decimal texts, or "Bypass" for an output id the unit passes through.
struct IdTexts {
  QString inputNetworkId;    // lblNetworkIdInput
  QString inputTransportId;  // lblTransportIdInput
  QString outputNetworkId;   // lblNetworkIdOutput
  QString outputTransportId; // lblTransportIdOutput
  bool operator==(const IdTexts&) const = default;
};

// Every tick, channel A then channel B.
struct NetworkIdView {
  // Both versions known; otherwise nothing is written and the menus keep
  // their state.
  bool run = false;
  // cmdWorkingMode; channel A's block only.
  std::optional<bool> workingModeVisible;
  // cmdNIT: enabled and visible together.
  bool nitMenu = false;
  // The id labels and their caption labels on the output tab and on the
  // input tab.
  bool outputIdsVisible = false;
  bool inputIdsVisible = false;
  // The four id labels, when they are to be written this tick.
  std::optional<IdTexts> ids;
  // NitDisplayDirty(i) was served: the caller clears it.
  bool consumeNitDirty = false;
};

NetworkIdView ComputeNetworkIds(const AppState& s, int channel);

}  // namespace display
