#pragma once
// The symbol rate and the occupied band of a DVB-C or DVB-S output, two ways
// of entering one value: band = SR x (1 + roll-off) / 1000. The band last
// computed or typed is kept unrounded, so a change of roll-off holds the band
// and moves the symbol rate, unless that leaves the symbol-rate range.
#include <QString>
#include <array>
#include <cstdint>

namespace tuning {

struct RateLimits {
  int32_t SymbolRateMin;
  int32_t SymbolRateMax;
  std::array<double, 3> Rolloff;  // the list's values by position
  std::array<double, 3> BandMin;  // the band limits of each roll-off
  std::array<double, 3> BandMax;
};
const RateLimits& CableRateLimits();      // 870..7200 ksym/s; 0.12, 0.15, 0.18
const RateLimits& SatelliteRateLimits();  // 1000..16000 ksym/s; 0.20, 0.25, 0.35

struct RateBand {
  QString SymbolRateText;  // txtSymbolRate, "###0"
  QString BandText;        // txtBand, "0.#0" with halves to even
  float KeptBand = 0;      // MHz, unrounded

  bool operator==(const RateBand&) const = default;
};

// The roll-off of a list position; a position the list does not have counts
// as its first item.
double RolloffAt(const RateLimits& limits, int position);

// Activation: the symbol rate from the record, the band computed from it.
RateBand OpenRateBand(const RateLimits& limits, int rolloffPosition, int32_t symbolRate,
                      const QString& decimalSeparator);
// The symbol-rate box loses the focus: clamped, then band and rate rewritten.
void LeaveSymbolRate(RateBand& rb, const RateLimits& limits, int rolloffPosition, const QString& decimalSeparator);
// The band box loses the focus: clamped to the roll-off's band limits, kept,
// and the rate follows without a clamp of its own.
void LeaveBand(RateBand& rb, const RateLimits& limits, int rolloffPosition, const QString& decimalSeparator);
// Another roll-off selected: the band held, the rate follows within its range.
void ChangeRolloff(RateBand& rb, const RateLimits& limits, int newPosition, const QString& decimalSeparator);
// A plan channel picked: its band set, the rate follows at the roll-off.
void SetBand(RateBand& rb, const RateLimits& limits, int rolloffPosition, double bandMHz,
             const QString& decimalSeparator);

}  // namespace tuning
