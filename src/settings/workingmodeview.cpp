/*
 * Builds what the working-mode dialog shows from the records and the dialog's form, without
 * writing either. Each input panel gets its text rows from a per-kind helper chosen by the input
 * type. Its bars, lock LED and bitrate come from the same live computation the main window uses.
 * Routing depends only on Twin and Matrix. The output panel combines both output records with the
 * modulator code. ComputeWorkingModeStatus runs the four steps in a fixed order, and the defaulted
 * == on each view lets a caller tell whether a tick changed anything.
 */
#include "settings/workingmodeview.h"

#include "app/filehelpers.h"
#include "app/utility.h"
#include "state/capabilities.h"
#include "ui/display/inputpanel.h"
#include "state/codetables.h"
#include "state/numberformat.h"

namespace settings {
namespace {

// Used with VersionAbove, so a unit at exactly 6.15 shows the tone alone. This is the same gate
// HasDiseqc applies.
constexpr float kDiseqcGate = 6.15f;     // DiSEqC port shown above it
// Used with VersionAtLeast, so 7.1 itself already shows the modulator frame. This matches
// OffersModulatorChoice.
constexpr float kModulatorGate = 7.1f;   // the modulator choice from here

// All five rows are set, but row 4 stays empty when OscillatorText knows no oscillator for the
// code, so that label keeps its text. The tone and the DiSEqC port both come from the one SatTone
// byte.
void satelliteRows(const AppState& s, const InputRecord& in, InputStatusView& v) {
  const QString& lang = s.LanguageCode;
  v.rows[0] = QString::number(in.SatFrequency) + QStringLiteral(" MHz");
  v.rows[1] = QString::number(in.SatSymbolRate) + QStringLiteral(" Ksym/s");
  v.rows[2] = codes::PolarizationText(in.SatPolarization, lang);
  // Built afresh from the tone each time, so the port never piles up.
  QString tone = codes::ToneText(in.SatTone, lang);
  // With bit 0 set and bits 4-6 holding 2, row 3 reads the enabled text followed by " - DiSEqC :
  // B".
  if (VersionAbove(s.SoftwareVersion, kDiseqcGate))
    tone += QStringLiteral(" - DiSEqC : ") + codes::DiseqcText(in.SatTone);
  v.rows[3] = tone;
  v.rows[4] = codes::OscillatorText(in.SatOscillator);
}

// Every row is always filled. A code outside its list shows the language's "None" text rather than
// keeping the old label.
void terrestrialRows(const AppState& s, const InputRecord& in, InputStatusView& v) {
  const QString& lang = s.LanguageCode;
  v.rows[0] = codes::FrequencyText(in.DttChannelName, in.DttFrequency, s.DecimalSeparator);
  v.rows[1] = codes::BandwidthText(in.DttBand, lang);
  v.rows[2] = codes::CodeRateText(in.DttFec, lang);
  v.rows[3] = codes::TerrestrialMappingText(in.DttMapping, lang);
  v.rows[4] = codes::ShortestSingleText(in.DttOffset, s.DecimalSeparator) + QStringLiteral(" KHz");
}

// Rows 0-3 get an empty string, not nothing, so their labels are cleared. A packet size of 0 shows
// "N.D.".
void asiRows(const InputRecord& in, InputStatusView& v) {
  for (std::size_t r = 0; r < 4; ++r) v.rows[r] = QString();
  v.rows[4] = codes::PacketSizeText(in.AsiPacketSize);
}

// Reads the frequency and channel-name fields of whichever output type the channel has, and an
// empty type counts as DVB-T. An Ethernet output shows its destination IP and clears the channel
// label. An unknown type leaves both labels untouched.
OutputChannelText outputChannel(const AppState& s, int ch) {
  const OutputRecord& o = s.Output[ch];
  // Formats with the shared frequency pattern and the state's decimal separator.
  const auto frequency = [&](float mhz) {
    return codes::FormatVarPatternSingle(mhz, codes::kFrequencyPattern, s.DecimalSeparator) +
           QStringLiteral(" MHz");
  };
  switch (OutputKindOf(s.OutputType[ch])) {
    case OutputKind::Dvbt: return {frequency(o.DvbtFrequency), o.DvbtChannelName};
    case OutputKind::Dvbc: return {frequency(o.DvbcFrequency), o.DvbcChannelName};
    case OutputKind::Dvbs: return {frequency(o.DvbsFrequency), o.DvbsChannelName};
    case OutputKind::Eth: return {codes::Ipv4Text(o.EthDestinationIp), QString()};
    case OutputKind::Other: break;
  }
  return {};
}

// Gives the text number of the output caption for each modulator code. Any other code returns 0,
// which leaves outputCaption empty.
int outputTextNumber(int modulator) {
  switch (modulator) {
    case 0: return 73;
    case 1: return 182;
    case 2: return 212;
    default: return 0;
  }
}

}  // namespace

// These are the same 0..2 codes ComputeOutputStatus maps to the DVB-T, DVB-C and DVB-S pictures.
std::optional<QString> MaxBitrateText(int modulator) {
  switch (modulator) {
    case 0: return QStringLiteral("31.668 Mbit/s");
    case 1: return QStringLiteral("51.290 Mbit/s");
    case 2: return QStringLiteral("25.804 Mbit/s");
    default: return std::nullopt;
  }
}

InputStatusView ComputeInputStatus(const AppState& s, int channel) {
  const int ch = display::ChannelIndex(channel);
  InputStatusView v;
  const InputKind kind = InputKindOf(s.InputType[ch]);
  // An input of kind None returns with touched false, so the dialog writes nothing to that panel.
  if (kind == InputKind::None) return v;
  v.touched = true;
  const InputRecord& in = s.Input[ch];
  if (kind == InputKind::Satellite) satelliteRows(s, in, v);
  else if (kind == InputKind::Terrestrial) terrestrialRows(s, in, v);
  else asiRows(in, v);

  // The bars, LED and bitrate follow the main window's panels exactly; no tab
  // is shown here, so none of its download handling applies.
  display::TickContext ctx;
  ctx.inputTabShown = -1;
  const display::InputLiveView live = display::ComputeInputLive(s, ch, ctx);
  v.barsVisible = live.barsVisible;
  // Scales and positions are copied only while the bars show; otherwise they stay at their
  // defaults and cannot change the view's equality.
  if (v.barsVisible) {
    v.levelScale = live.levelScale;
    v.qualityScale = live.qualityScale;
    v.levelPosition = live.levelPosition;
    v.qualityPosition = live.qualityPosition;
  }
  v.locked = live.locked;
  v.bitrate = live.bitrate;
  return v;
}

// Without Twin, only pipeSingle(0) is lit and input B stays hidden. With Twin, Matrix 1 lights the
// twin pipes and hides both single pipes; any other Matrix value lights both single pipes.
RoutingView ComputeRouting(const WorkingModeForm& form) {
  RoutingView r;
  if (!form.Twin) {
    r.pipeSingle = {true, false};
    return r;
  }
  r.inputBVisible = true;
  r.selectModeVisible = true;
  const bool joined = form.Matrix == 1;
  r.twinPipes = joined;
  r.pipeSingle = {!joined, !joined};
  return r;
}

OutputStatusView ComputeOutputStatus(const AppState& s, const WorkingModeForm& form) {
  OutputStatusView v;
  v.twinA = outputChannel(s, 0);
  // The single frame always repeats output A, and output B only ever feeds the twin frame.
  v.single = v.twinA;
  v.twinB = outputChannel(s, 1);

  // For example, Twin with Matrix 0 shows two frames, while Twin with Matrix 1, or no Twin at all,
  // shows the single frame.
  const bool twoChannels = form.Twin && form.Matrix != 1;
  v.twinFramesVisible = twoChannels;
  v.singleFrameVisible = !twoChannels;
  // DVB-S has one picture for both layouts. A code outside 0..2 leaves picture empty.
  switch (form.Modulator) {
    case 0: v.picture = twoChannels ? kPictureTwoChannelsDvbt : kPictureOneChannelDvbt; break;
    case 1: v.picture = twoChannels ? kPictureTwoChannelsDvbc : kPictureOneChannelDvbc; break;
    case 2: v.picture = kPictureDvbs; break;
    default: break;
  }
  v.maxBitrate = MaxBitrateText(form.Modulator);
  if (const int n = outputTextNumber(form.Modulator)) v.outputCaption = GetLangString(s.LanguageCode, n);
  // Depends only on the unit's software version, not on the form.
  v.modulatorVisible = VersionAtLeast(s.SoftwareVersion, kModulatorGate);
  return v;
}

// The inputs come first, then routing, then output; each step reads only the state and the form,
// not the earlier results.
WorkingModeStatusView ComputeWorkingModeStatus(const AppState& s, const WorkingModeForm& form) {
  WorkingModeStatusView v;
  v.inputs[0] = ComputeInputStatus(s, 0);
  v.inputs[1] = ComputeInputStatus(s, 1);
  v.routing = ComputeRouting(form);
  v.output = ComputeOutputStatus(s, form);
  return v;
}

}  // namespace settings
