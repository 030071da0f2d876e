/*
 * Builds one channel's input panel from its app-state record. The static part holds the rows and
 * the caption of the tree root. The live part, refreshed each tick, holds level, quality, lock,
 * download and bitrate. The input type selects satellite, terrestrial or ASI. liveFields gathers
 * that kind's fields into a single shape so ComputeInputLive can treat them alike. A channel with
 * no input type yields an empty view whose hasInput stays false.
 */
#include "ui/display/inputpanel.h"

#include "state/capabilities.h"
#include "state/codetables.h"
#include "ui/display/controlnames.h"
#include "state/numberformat.h"

namespace display {
namespace {

// Each scale is min, max, and the ends of the first two colour sections. The satellite level and
// quality bars use separate scales, while the wide satellite scale and the terrestrial scale each
// serve both bars.
constexpr BarScale kSatelliteLevel{25, 230, 45, 70};
constexpr BarScale kSatelliteQuality{1000, 9300, 1800, 2800};
constexpr BarScale kWideSatellite{0, 65535, 13107, 19660};
constexpr BarScale kTerrestrial{0, 100, 22, 34};

// The live fields of one input kind.
struct LiveFields {
  int32_t locked = 0;
  int32_t level = 0;
  int32_t quality = 0;
  int16_t downloadState = 0;
  int16_t downloadPercent = 0;
  int32_t bitrate = 0;
};

LiveFields liveFields(const InputRecord& in, InputKind kind) {
  switch (kind) {
    case InputKind::Satellite:
      return {in.SatLocked, in.SatLevel, in.SatQuality, in.SatDownloadState, in.SatDownloadPercent,
              in.SatBitrate};
    case InputKind::Terrestrial:
      return {in.DttLocked, in.DttLevel, in.DttQuality, in.DttDownloadState, in.DttDownloadPercent,
              in.DttBitrate};
    case InputKind::Asi:
      // ASI has no level or quality, so both stay 0; ComputeInputLive does not show bars for ASI
      // in any case.
      return {in.AsiLocked, 0, 0, in.AsiDownloadState, in.AsiDownloadPercent, in.AsiBitrate};
    case InputKind::None:
      break;
  }
  return {};
}

QString terrestrialPrefix(const AppState& s) {
  return TunesDvbT2(s) ? QStringLiteral("DVB-T/T2 - [") : QStringLiteral("DVB-T - [");
}

QString rootText(const AppState& s, const InputRecord& in, InputKind kind) {
  switch (kind) {
    case InputKind::Satellite:
      return QStringLiteral("DVB-S/S2 - [") + in.SatelliteName + u']';
    case InputKind::Terrestrial: {
      QString t = terrestrialPrefix(s);
      if (!in.DttChannelName.isEmpty()) t += in.DttChannelName + QStringLiteral(" - ");
      t += codes::FormatVarPatternSingle(in.DttFrequency, codes::kFrequencyPattern, s.DecimalSeparator);
      return t + QStringLiteral(" MHz]");
    }
    case InputKind::Asi:
      return QStringLiteral("DVB-ASI");
    case InputKind::None:
      break;
  }
  return QString();
}

void satelliteRows(const AppState& s, const InputRecord& in, const InputControlNames& n,
                   std::vector<NamedText>& rows) {
  const QString& lang = s.LanguageCode;
  rows.push_back({n.rows[0], QString::number(in.SatFrequency) + QStringLiteral(" MHz")});
  rows.push_back({n.rows[1], QString::number(in.SatSymbolRate) + QStringLiteral(" Ksym/s")});
  rows.push_back({n.rows[2], codes::PolarizationText(in.SatPolarization, lang)});
  rows.push_back({n.rows[3], codes::ToneText(in.SatTone, lang)});
  // An oscillator code that has no text pushes no row, so row 5 gets nothing in this view and the
  // view then holds only seven rows.
  if (auto osc = codes::OscillatorText(in.SatOscillator)) rows.push_back({n.rows[4], *osc});
  // The DiSEqC row is derived from the tone code, and it is blank on units without DiSEqC.
  rows.push_back({n.rows[5], HasDiseqc(s) ? codes::DiseqcText(in.SatTone) : QString()});
  rows.push_back({n.rows[6], QString()});
  rows.push_back({n.rows[7], QString()});
}

void terrestrialRows(const AppState& s, const InputRecord& in, const InputControlNames& n,
                     std::vector<NamedText>& rows) {
  const QString& lang = s.LanguageCode;
  rows.push_back({n.rows[0], codes::FrequencyText(in.DttChannelName, in.DttFrequency, s.DecimalSeparator)});
  rows.push_back({n.rows[1], codes::BandwidthText(in.DttBand, lang)});
  rows.push_back({n.rows[2], codes::CodeRateText(in.DttFec, lang)});
  rows.push_back({n.rows[3], codes::TerrestrialMappingText(in.DttMapping, lang)});
  rows.push_back({n.rows[4], codes::ShortestSingleText(in.DttOffset, s.DecimalSeparator) + QStringLiteral(" KHz")});
  rows.push_back({n.rows[5], codes::TransmissionModeText(in.DttMode, lang)});
  rows.push_back({n.rows[6], codes::GuardIntervalText(in.DttGuard, lang)});
  rows.push_back({n.rows[7], codes::InputCellIdText(in.DttCellId, lang)});
}

void asiRows(const InputRecord& in, const InputControlNames& n, std::vector<NamedText>& rows) {
  // ASI blanks rows 1 to 7, and only the last row shows the packet size.
  for (std::size_t r = 0; r < 7; ++r) rows.push_back({n.rows[r], QString()});
  rows.push_back({n.rows[7], codes::PacketSizeText(in.AsiPacketSize)});
}

}  // namespace

uint32_t DownloadBarColour(int16_t percent) {
  // Both thresholds are inclusive: 5 gives red, 6 to 95 give yellow, and 96 or more give light
  // blue. Negative percentages also give red.
  if (percent <= 5) return kRed;
  if (percent <= 95) return kYellow;
  return kLightBlue;
}

InputStaticView ComputeInputStatic(const AppState& s, int channel, bool treeHasRoot) {
  const int ch = ChannelIndex(channel);
  InputStaticView view;
  const InputKind kind = InputKindOf(s.InputType[ch]);
  if (kind == InputKind::None) return view;
  view.hasInput = true;
  const InputRecord& in = s.Input[ch];
  // rootText stays empty unless the tree already has a Root node.
  if (treeHasRoot) view.rootText = rootText(s, in, kind);

  const InputControlNames& n = InputNames(ch);
  view.rows.reserve(8);
  if (kind == InputKind::Satellite) satelliteRows(s, in, n, view.rows);
  else if (kind == InputKind::Terrestrial) terrestrialRows(s, in, n, view.rows);
  else asiRows(in, n, view.rows);
  return view;
}

InputLiveView ComputeInputLive(const AppState& s, int channel, const TickContext& ctx) {
  const int ch = ChannelIndex(channel);
  InputLiveView view;
  const InputKind kind = InputKindOf(s.InputType[ch]);
  if (kind == InputKind::None) return view;
  view.hasInput = true;
  const InputRecord& in = s.Input[ch];
  const LiveFields f = liveFields(in, kind);

  // ASI leaves barsVisible false, and its scales and positions keep their defaults.
  if (kind != InputKind::Asi) {
    view.barsVisible = true;
    if (kind == InputKind::Terrestrial) {
      view.levelScale = view.qualityScale = kTerrestrial;
    } else if (WideSatelliteScale(s)) {
      // Terrestrial takes priority; otherwise a unit with the wide satellite scale uses a single
      // 0..65535 scale for both bars.
      view.levelScale = view.qualityScale = kWideSatellite;
    } else {
      view.levelScale = kSatelliteLevel;
      view.qualityScale = kSatelliteQuality;
    }
    // No signal at all parks the level bar at its floor rather than below it.
    view.levelPosition = f.level == 0 ? view.levelScale.min : f.level;
    view.qualityPosition = f.quality;
  }

  view.locked = f.locked != 0;

  if (kind == InputKind::Asi) {
    // A known packet size is always shown. With size 0, the text for 0 is shown only while the
    // serial port is open; otherwise row8 stays unset.
    if (in.AsiPacketSize != 0) view.row8 = codes::PacketSizeText(in.AsiPacketSize);
    else if (ctx.link.serialPortOpen) view.row8 = codes::PacketSizeText(0);
  }

  // The download LED and list requests apply only to the channel whose input tab is shown; for the
  // other channel they keep their defaults.
  if (ctx.inputTabShown == ch) {
    const InputTreeFacts& tree = ctx.inputTrees[static_cast<std::size_t>(ch)];
    // While a locked input is in download state 1 or 2, the LED toggles, and lists are requested
    // only if the tree still shows a placeholder. Once the download has stopped, lists are
    // requested when both filters are on All and the tree holds at most one node (its root,
    // nodeCount 1). A filtered tree never asks again.
    if (view.locked && (f.downloadState == 1 || f.downloadState == 2)) {
      view.downloadLed = LedAction::Toggle;
      view.requestLists = tree.hasPlaceholder;
    } else if (view.locked) {
      // Locked with no download running but an empty tree: the list was
      // missed, ask again.
      view.requestLists = tree.caFilterIndex == 0 && tree.typeFilterIndex == 0 && tree.nodeCount <= 1;
      view.downloadLed = LedAction::Off;
    } else {
      view.downloadLed = LedAction::Off;
    }
  }

  view.downloadBarColour = DownloadBarColour(f.downloadPercent);
  view.downloadBarPosition = f.downloadPercent;

  // The bitrate text stays unset while no unit is connected, so the window shows nothing new for
  // it.
  if (UnitConnected(s)) view.bitrate = codes::BitrateText(f.bitrate, s.DecimalSeparator);
  return view;
}

}  // namespace display
