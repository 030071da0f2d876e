/*
 * Turns a channel's output record into what its output panel shows. ComputeOutputStatic picks the
 * output kind, writes the settings rows through a Rows helper that maps row numbers to the
 * channel's label names, and chooses the width of lblModulator3. ComputeOutputLive runs every
 * tick. It copies the chosen kind's FIFO, lock, overflow and bitrate fields, formats the bitrates
 * only while a unit is connected, and clamps the overflow counter. The setting texts come from the
 * codes formatters in the current language and decimal separator.
 */
#include "ui/display/outputpanel.h"

#include <algorithm>

#include "state/capabilities.h"
#include "state/codetables.h"
#include "ui/display/controlnames.h"
#include "state/numberformat.h"

namespace display {
namespace {

// Rows are numbered from 1, so row r goes to the label name at index r - 1. Entries are appended
// in call order, and a row never set keeps its text on screen.
class Rows {
 public:
  // Holds references, so a Rows must not outlive the names or the vector it fills. Eight is the
  // most rows any kind sets.
  Rows(const OutputControlNames& n, std::vector<NamedText>& out) : n_(n), out_(out) { out_.reserve(8); }
  void set(int row, const QString& text) { out_.push_back({n_.rows[static_cast<std::size_t>(row - 1)], text}); }

 private:
  const OutputControlNames& n_;
  std::vector<NamedText>& out_;
};

// DVB-T writes all eight rows. Row 8 shows enabled or disabled from whether DvbtInDepth is
// non-zero.
void dvbtRows(const AppState& s, const OutputRecord& o, Rows& r) {
  const QString& lang = s.LanguageCode;
  r.set(1, codes::FrequencyText(o.DvbtChannelName, o.DvbtFrequency, s.DecimalSeparator));
  r.set(2, codes::BandwidthText(o.DvbtBand, lang));
  r.set(3, codes::CodeRateText(o.DvbtFec, lang));
  r.set(4, codes::TransmissionModeText(o.DvbtMode, lang));
  r.set(5, codes::OutputCellIdText(o.DvbtCellIdStatus, o.DvbtCellIdValue, lang));
  r.set(6, codes::TerrestrialMappingText(o.DvbtMapping, lang));
  r.set(7, codes::GuardIntervalText(o.DvbtGuard, lang));
  r.set(8, codes::EnabledText(o.DvbtInDepth != 0, lang));
}

// Rows 3 to 5 of DVB-C and DVB-S. The band is computed from the roll-off of
// the code list; with a code outside it there is no band to show.
void rolloffRows(const AppState& s, codes::RolloffList list, int rolloffCode, int32_t symbolRate, Rows& r) {
  r.set(3, codes::RolloffText(list, rolloffCode, s.LanguageCode, s.DecimalSeparator));
  // The symbol rate is shown as a plain integer with its unit; for example 6900 reads "6900
  // Ksym/s".
  r.set(4, QString::number(symbolRate) + QStringLiteral(" Ksym/s"));
  const std::optional<int> rolloff = codes::RolloffHundredths(list, rolloffCode);
  // With no roll-off for the code, row 5 is still written, empty, so an earlier band text does not
  // stay on screen.
  r.set(5, rolloff ? codes::OccupiedBandText(symbolRate, *rolloff, s.DecimalSeparator) : QString());
}

void dvbcRows(const AppState& s, const OutputRecord& o, Rows& r) {
  r.set(1, codes::FrequencyText(o.DvbcChannelName, o.DvbcFrequency, s.DecimalSeparator));
  r.set(2, codes::CableMappingText(o.DvbcMapping, s.LanguageCode));
  rolloffRows(s, codes::RolloffList::Cable, o.DvbcRolloff, o.DvbcSymbolRate, r);
  // Rows 6 to 8 have no DVB-C meaning and are left as they are.
}

void dvbsRows(const AppState& s, const OutputRecord& o, Rows& r) {
  r.set(1, codes::FrequencyText(o.DvbsChannelName, o.DvbsFrequency, s.DecimalSeparator));
  r.set(2, codes::SatelliteCodeRateText(o.DvbsFec, s.LanguageCode));
  rolloffRows(s, codes::RolloffList::Satellite, o.DvbsRolloff, o.DvbsSymbolRate, r);
  // Unlike DVB-C, DVB-S blanks rows 6 to 8 outright.
  r.set(6, QString());
  r.set(7, QString());
  r.set(8, QString());
}

// Row 1 is blanked, the rate is shown in Kbps, and the two ports are shown as plain decimals.
void ethRows(const OutputRecord& o, Rows& r) {
  r.set(1, QString());
  r.set(2, codes::MacAddressText(o.EthMacAddress));
  r.set(3, codes::Ipv4Text(o.EthSourceIp));
  r.set(4, codes::Ipv4Text(o.EthDestinationIp));
  r.set(5, QString::number(o.EthOutputRate) + QStringLiteral(" Kbps"));
  r.set(6, QString::number(o.EthSourcePort));
  r.set(7, QString::number(o.EthDestinationPort));
  r.set(8, codes::IpOutputModeText(o.EthOutputMode));
}

}  // namespace

OutputStaticView ComputeOutputStatic(const AppState& s, int channel) {
  const int ch = ChannelIndex(channel);
  OutputStaticView view;
  const OutputKind kind = OutputKindOf(s.OutputType[ch]);
  // An Other output returns drawn false, no rows and no width, so the caller changes nothing.
  if (kind == OutputKind::Other) return view;
  view.drawn = true;
  const OutputRecord& o = s.Output[ch];
  // The rows are appended into view.rows directly through the Rows reference.
  Rows rows(OutputNames(ch), view.rows);
  switch (kind) {
    case OutputKind::Dvbt: dvbtRows(s, o, rows); break;
    case OutputKind::Dvbc: dvbcRows(s, o, rows); break;
    case OutputKind::Dvbs: dvbsRows(s, o, rows); break;
    case OutputKind::Eth: ethRows(o, rows); break;
    case OutputKind::Other: break;
  }
  // Set only for kinds that were drawn; Ethernet gets its own width constant.
  view.modulator3WidthTwips = kind == OutputKind::Eth ? kModulator3WidthEthTwips : kModulator3WidthTwips;
  return view;
}

OutputLiveView ComputeOutputLive(const AppState& s, int channel) {
  const int ch = ChannelIndex(channel);
  OutputLiveView view;
  const OutputRecord& o = s.Output[ch];
  int32_t outputBitrate = 0;
  // Copies the five status values of the kind in use into the view. The bitrate is held back in a
  // local until the connection is known.
  const auto take = [&](int16_t fifoAverage, int16_t fifoMax, uint8_t locked, uint8_t overflow,
                        int32_t bitrate) {
    view.hasStatus = true;
    view.fifoAverage = fifoAverage;
    view.fifoMax = fifoMax;
    view.locked = locked != 0;
    view.overflow = overflow != 0;
    outputBitrate = bitrate;
  };
  switch (OutputKindOf(s.OutputType[ch])) {
    case OutputKind::Dvbt:
      take(o.DvbtFifoAverage, o.DvbtFifoMax, o.DvbtLocked, o.DvbtOverflow, o.DvbtOutputBitrate);
      break;
    case OutputKind::Dvbc:
      take(o.DvbcFifoAverage, o.DvbcFifoMax, o.DvbcLocked, o.DvbcOverflow, o.DvbcOutputBitrate);
      break;
    case OutputKind::Dvbs:
      take(o.DvbsFifoAverage, o.DvbsFifoMax, o.DvbsLocked, o.DvbsOverflow, o.DvbsOutputBitrate);
      break;
    case OutputKind::Eth:
      take(o.EthFifoAverage, o.EthFifoMax, o.EthLocked, o.EthOverflow, o.EthOutputBitrate);
      break;
    // For Other, hasStatus stays false, the FIFO, lock and overflow fields keep their defaults,
    // and no output bitrate is formatted.
    case OutputKind::Other:
      break;
  }

  if (UnitConnected(s)) {
    // The remux bitrate comes from the channel's selection record, not the output record, so it is
    // shown for every kind while connected.
    view.remuxBitrate = codes::BitrateText(s.Selection[ch].RemuxBitrate, s.DecimalSeparator);
    if (view.hasStatus) view.outputBitrate = codes::BitrateText(outputBitrate, s.DecimalSeparator);
  }
  // Computed whether or not a unit is connected. A negative count shows as 0 and 123456 shows as
  // 99999, which keeps the counter within five digits.
  view.overflowCount = std::clamp(s.Selection[ch].OverflowCount, 0, kOverflowCounterMax);
  return view;
}

}  // namespace display
