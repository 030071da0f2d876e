/*
 * Fills the reported tuning of channel i from a GETTUNER reply, after the shared screening and the
 * channel check. The reply is split by layout B, and the input's kind picks one of three readers.
 * Each reader stores fields in order and returns kFailed at the first that does not read, keeping
 * what it already stored. The satellite reader gets its frequency from SatelliteFrequencyMHz, and
 * only when the oscillator code is known.
 */
#include "link/parsers/tunerreply.h"

#include "state/capabilities.h"
#include "state/lnboscillator.h"
#include "link/parsers/planname.h"

using namespace reply;

namespace {
int16_t ReadSatellite(InputRecord& in, const ReplyFields& f) {
  // Tone and oscillator are stored first because the frequency below needs the oscillator code.
  if (!Take(f.byte(3), in.SatTone) || !Take(f.byte(5), in.SatOscillator)) return kFailed;
  const auto intermediate = f.int32(0);
  if (!intermediate) return kFailed;
  // With an unknown oscillator code, SatFrequency keeps its old value and parsing goes on; the
  // intermediate field must still be a number.
  if (LnbOscillatorOfCode(in.SatOscillator)) {
    if (!Take(SatelliteFrequencyMHz(*intermediate, in.SatOscillator), in.SatFrequency)) return kFailed;
  }
  if (!Take(f.int32(1), in.SatSymbolRate) || !Take(f.byte(4), in.SatPolarization)) return kFailed;
  return kParsed;
}

int16_t ReadTerrestrial(InputRecord& in, const ReplyFields& f) {
  // Cleared first so a frequency that fails to read leaves no stale name behind.
  in.DttChannelName.clear();
  const auto kHz = f.real(0);
  if (!kHz) return kFailed;
  // The field is in kHz; for example 474000 becomes 474.0.
  in.DttFrequency = *kHz / 1000.0f;
  in.DttChannelName = ChannelPlanName(in.DttChannelEntries, in.DttFrequency);

  if (!Take(f.byte(1), in.DttBand)) return kFailed;
  const auto offsetHz = f.real(2);
  if (!offsetHz) return kFailed;
  in.DttOffset = *offsetHz / 1000.0f;
  if (!Take(f.int16(3), in.DttFec)) return kFailed;
  // Fields 4, 5 and 9 to 11 carry nothing kept here, but must still be numbers.
  if (!f.int16(4) || !f.int16(5)) return kFailed;
  if (!Take(f.int16(6), in.DttMapping) || !Take(f.int16(7), in.DttMode) || !Take(f.int16(8), in.DttGuard))
    return kFailed;
  if (!f.byte(9) || !f.byte(10) || !f.byte(11)) return kFailed;
  if (!Take(f.int32(12), in.DttCellId)) return kFailed;
  return kParsed;
}

int16_t ReadAsi(InputRecord& in, const ReplyFields& f) {
  if (!Take(f.int32(0), in.AsiBitrate) || !Take(f.byte(1), in.AsiLocked) || !Take(f.int16(2), in.AsiPacketSize))
    return kFailed;
  return kParsed;
}
}  // namespace

std::optional<int32_t> SatelliteFrequencyMHz(int32_t intermediateKHz, uint8_t oscillator) {
  const auto lnb = LnbOscillatorOfCode(oscillator);
  if (!lnb) return std::nullopt;
  const int64_t local = int64_t{LocalMhz(*lnb)} * 1000;
  // For example, a local oscillator of 10000 MHz gives 10000000 kHz, and not below with 1234567
  // kHz gives 11234567 kHz.
  const int64_t kHz = BelowOscillator(*lnb) ? local - intermediateKHz : local + intermediateKHz;
  // Floor division, then the remainder decides; 500 goes to the even MHz.
  int64_t mhz = kHz / 1000;
  int64_t rest = kHz % 1000;
  // C++ division truncates toward zero, so -1500 kHz gives mhz -1 and rest -500; this adjusts it
  // to mhz -2 and rest 500.
  if (rest < 0) {
    rest += 1000;
    --mhz;
  }
  // With rest 500, 11234 stays 11234 and 11235 becomes 11236; rest 567 always rounds up.
  if (rest > 500 || (rest == 500 && mhz % 2 != 0)) ++mhz;
  if (mhz < INT32_MIN || mhz > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(mhz);
}

int16_t ParseTunerReply(AppState& s, const QString& reply, int16_t i, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  if (!IsChannel(i)) return kFailed;
  const ReplyFields f = ReplyFields::LayoutB(reply);
  InputRecord& in = s.Input[i];
  switch (InputKindOf(s.InputType[i])) {
    case InputKind::Satellite: return ReadSatellite(in, f);
    case InputKind::Terrestrial: return ReadTerrestrial(in, f);
    case InputKind::Asi: return ReadAsi(in, f);
    // An input of no known kind is left untouched and counts as parsed.
    case InputKind::None: break;
  }
  return kParsed;
}
