#pragma once
// The LNB's local oscillator. An enumerator's value is the unit's code for it,
// which the input record, configuration files and command lines carry as it
// is; the satellite dialog lists its options in the same order.
#include <QString>
#include <cstdint>
#include <optional>

enum class LnbOscillator : uint8_t { Mhz9750 = 0, Mhz10600 = 1, Mhz5150 = 2 };

// Nothing for a code outside the three, Mhz5150 being the last (a unit may
// report one).
constexpr std::optional<LnbOscillator> LnbOscillatorOfCode(int code) {
  if (code < 0 || code > static_cast<int>(LnbOscillator::Mhz5150)) return std::nullopt;
  return static_cast<LnbOscillator>(code);
}

constexpr uint8_t CodeOf(LnbOscillator o) { return static_cast<uint8_t>(o); }

constexpr int32_t LocalMhz(LnbOscillator o) {
  switch (o) {
    case LnbOscillator::Mhz9750: return 9750;
    case LnbOscillator::Mhz10600: return 10600;
    case LnbOscillator::Mhz5150: return 5150;
  }
  return 0;
}

// The C-band oscillator sits above the downlink: the intermediate frequency
// falls as the downlink rises.
constexpr bool BelowOscillator(LnbOscillator o) { return o == LnbOscillator::Mhz5150; }

// "9750 MHz".
inline QString LnbOscillatorText(LnbOscillator o) { return QString::number(LocalMhz(o)) + QStringLiteral(" MHz"); }
