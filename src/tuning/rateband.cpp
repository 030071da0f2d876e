/*
 * Keeps a symbol-rate box and a band box in step for the cable and satellite outputs, with band =
 * SR x (1 + roll-off) / 1000 in MHz. Every entry point picks its roll-off by list position through
 * Slot and writes the band through WriteBand, so KeptBand and BandText always change together. All
 * of them except OpenRateBand then rewrite the rate text from the kept band. Only a symbol-rate
 * edit or a roll-off change clamps the rate; a band edit clamps only the band, and SetBand and
 * OpenRateBand clamp nothing.
 */
#include "tuning/rateband.h"

#include "state/numberformat.h"
#include "tuning/boxrules.h"

namespace tuning {
namespace {
// Each band limit is the matching rate limit converted at that roll-off, e.g. 7200 x 1.15 / 1000 =
// 8.28 and 870 x 1.12 / 1000 = 0.974 (rounded); the satellite row follows the same rule, e.g.
// 16000 x 1.25 / 1000 = 20.
constexpr RateLimits kCable{870, 7200, {0.12, 0.15, 0.18}, {0.974, 1, 1.027}, {8.064, 8.28, 8.496}};
constexpr RateLimits kSatellite{1000, 16000, {0.20, 0.25, 0.35}, {1.2, 1.25, 1.35}, {19.2, 20, 21.6}};

// Positions outside 0..2 read slot 0, so a list with nothing selected (-1) counts as its first
// roll-off.
std::size_t Slot(int position) { return position >= 0 && position < 3 ? static_cast<std::size_t>(position) : 0; }

QString RateText(double symbolRate, const QString& separator) {
  return codes::FormatVarPattern(symbolRate, u"###0", separator);
}

void WriteBand(RateBand& rb, float kept, const QString& separator) {
  rb.KeptBand = kept;
  rb.BandText = BandText(kept, separator);
}

// The rate the kept band gives at a roll-off, into the box.
void WriteRateOfBand(RateBand& rb, double rolloff, const QString& separator) {
  // Example: a kept band of 7.935 MHz at roll-off 0.15 gives 7.935 x 1000 / 1.15 = 6900.
  rb.SymbolRateText = RateText(static_cast<double>(rb.KeptBand) * 1000.0 / (1.0 + rolloff), separator);
}

// Clamp of the symbol-rate box, then the band from it and the rate from the band.
void FromSymbolRate(RateBand& rb, const RateLimits& limits, double rolloff, const QString& separator) {
  // Example: "7500" on cable rounds to 7500 and clamps to 7200, which at 0.15 makes the band 8.28
  // and rewrites the rate as "7200".
  int32_t sr = RoundHalfEven32(ReadDecimal(rb.SymbolRateText, separator));
  if (sr < limits.SymbolRateMin) sr = limits.SymbolRateMin;
  if (sr > limits.SymbolRateMax) sr = limits.SymbolRateMax;
  WriteBand(rb, static_cast<float>(sr * (1.0 + rolloff) / 1000.0), separator);
  WriteRateOfBand(rb, rolloff, separator);
}
}  // namespace

const RateLimits& CableRateLimits() { return kCable; }
const RateLimits& SatelliteRateLimits() { return kSatellite; }

double RolloffAt(const RateLimits& limits, int position) { return limits.Rolloff[Slot(position)]; }

RateBand OpenRateBand(const RateLimits& limits, int rolloffPosition, int32_t symbolRate,
                      const QString& decimalSeparator) {
  RateBand rb;
  rb.SymbolRateText = RateText(symbolRate, decimalSeparator);
  // The band is derived from the record's rate without a clamp, e.g. 6900 at position 1 of the
  // cable list gives 7.935.
  WriteBand(rb, static_cast<float>((RolloffAt(limits, rolloffPosition) + 1.0) * symbolRate / 1000.0),
            decimalSeparator);
  return rb;
}

void LeaveSymbolRate(RateBand& rb, const RateLimits& limits, int rolloffPosition, const QString& decimalSeparator) {
  FromSymbolRate(rb, limits, RolloffAt(limits, rolloffPosition), decimalSeparator);
}

void LeaveBand(RateBand& rb, const RateLimits& limits, int rolloffPosition, const QString& decimalSeparator) {
  const std::size_t slot = Slot(rolloffPosition);
  // Both band boxes take their bounds from the roll-off; only the bounds differ.
  const BoxRule& band = *FindBox(DvbcOutputBoxes(), u"txtBand");
  const QString clamped =
      LeaveText(band, rb.BandText, decimalSeparator, Bounds{limits.BandMin[slot], limits.BandMax[slot]});
  WriteBand(rb, static_cast<float>(ReadDecimal(clamped, decimalSeparator)), decimalSeparator);
  WriteRateOfBand(rb, RolloffAt(limits, rolloffPosition), decimalSeparator);
}

void ChangeRolloff(RateBand& rb, const RateLimits& limits, int newPosition, const QString& decimalSeparator) {
  const double rolloff = RolloffAt(limits, newPosition);
  // An invalid position skips the conversion from the kept band, so the current rate text is only
  // clamped and the band is recomputed at the first roll-off.
  if (newPosition >= 0 && newPosition < 3) WriteRateOfBand(rb, rolloff, decimalSeparator);
  FromSymbolRate(rb, limits, rolloff, decimalSeparator);
}

void SetBand(RateBand& rb, const RateLimits& limits, int rolloffPosition, double bandMHz,
             const QString& decimalSeparator) {
  WriteBand(rb, static_cast<float>(bandMHz), decimalSeparator);
  WriteRateOfBand(rb, RolloffAt(limits, rolloffPosition), decimalSeparator);
}

}  // namespace tuning
