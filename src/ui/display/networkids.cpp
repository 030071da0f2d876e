#include "ui/display/networkids.h"

#include "ui/display/displaytypes.h"
#include "state/capabilities.h"

namespace display {
namespace {

IdTexts generatorIds(const NitGeneratorRecord& g) {
  return {QString::number(g.InputNetworkId), QString::number(g.InputTransportId),
          QString::number(g.NetworkId), QString::number(g.TransportId)};
}

// Below 7.2 an id the unit does not set is passed through from the input; in
// hotel mode the unit always sets them.
IdTexts nitIds(const NitRecord& n, bool hotel) {
  const QString bypass = QStringLiteral("Bypass");
  return {QString::number(n.InputNetworkId), QString::number(n.InputTransportId),
          hotel || n.NetworkIdState != 0 ? QString::number(n.NetworkId) : bypass,
          hotel || n.TransportIdState != 0 ? QString::number(n.TransportId) : bypass};
}

}  // namespace

NetworkIdView ComputeNetworkIds(const AppState& s, int channel) {
  const int ch = ChannelIndex(channel);
  NetworkIdView view;
  if (s.HardwareVersion.isEmpty() || s.SoftwareVersion.isEmpty()) return view;
  view.run = true;

  const bool generator = GeneratesNit(s);
  const bool advanced = s.AdvancedMode == 1;

  if (ch == 0) {
    const OutputKind out = OutputKindOf(s.OutputType[0]);
    const bool modeOutput = out != OutputKind::Eth && out != OutputKind::Dvbs;
    view.workingModeVisible = (s.HasTwinInput != 0 || OffersModulatorChoice(s)) && modeOutput;
  }

  view.nitMenu = OffersNitMenu(s);
  view.outputIdsVisible = generator || advanced;
  view.inputIdsVisible = advanced;

  const auto i = static_cast<std::size_t>(ch);
  if (generator) view.ids = generatorIds(s.NitGenerator[i]);
  // The advanced view redraws the ids only when asked; outside it the flag
  // waits until the view is switched on.
  if (advanced && s.NitDisplayDirty[i] == kTrue) {
    view.consumeNitDirty = true;
    if (!generator) view.ids = nitIds(s.Nit[i], InHotelMode(s));
  }
  return view;
}

}  // namespace display
