/*
 * Reads the GETCHANNEL reply into the output records, choosing the field layout by the kind of
 * output 0. For terrestrial and cable outputs on a two-input unit, each value read is copied to
 * output 1, and output 1's frequency is output 0's plus a channel width. Satellite and Ethernet
 * outputs fill output 0 only. Frequencies arrive in kHz, are stored in MHz and are then named from
 * output 0's channel plan. Each reader stops at the first field that fails and keeps what it has
 * already stored.
 */
#include "link/parsers/channelreply.h"

#include "state/capabilities.h"
#include "link/parsers/planname.h"

using namespace reply;

namespace {
// Stores a value in output 0 and, on a two-input unit, in its twin.
template <typename T, typename D>
bool TakeBoth(const std::optional<T>& value, AppState& s, D OutputRecord::*field, bool twin) {
  // Output 1 copies the value stored in output 0, so both end up equal. When the field fails,
  // neither output is touched.
  if (!Take(value, s.Output[0].*field)) return false;
  if (twin) s.Output[1].*field = s.Output[0].*field;
  return true;
}

// The twin output sits one channel above output 0.
float ChannelWidthMHz(uint8_t band) {
  // Bands 0, 1 and 2 give 8, 7 and 6 MHz; any other band adds 0, so the twin gets output 0's own
  // frequency.
  switch (band) {
    case 0: return 8.0f;
    case 1: return 7.0f;
    case 2: return 6.0f;
    default: return 0.0f;
  }
}

int16_t ReadDvbt(AppState& s, const ReplyFields& f, bool twin) {
  // Older hardware also reports the FFT mode and the in-depth interleaver.
  const bool nine = !DvbtWithoutModeAndInDepth(s);
  OutputRecord& a = s.Output[0];
  OutputRecord& b = s.Output[1];
  // The names are cleared first, so a frequency that fails to read leaves no earlier name behind.
  a.DvbtChannelName.clear();
  if (twin) b.DvbtChannelName.clear();
  // The band is taken before the frequency because the twin's offset depends on it. Example:
  // 474000 kHz with band 0 gives 474 MHz on output 0 and 482 MHz on the twin.
  if (!TakeBoth(f.byte(3), s, &OutputRecord::DvbtBand, twin)) return kFailed;
  const auto kHz = f.real(0);
  if (!kHz) return kFailed;
  a.DvbtFrequency = *kHz / 1000.0f;
  if (twin) b.DvbtFrequency = a.DvbtFrequency + ChannelWidthMHz(a.DvbtBand);
  a.DvbtChannelName = ChannelPlanName(a.DvbtChannelEntries, a.DvbtFrequency);
  // The twin is named from output 0's plan entries.
  if (twin) b.DvbtChannelName = ChannelPlanName(a.DvbtChannelEntries, b.DvbtFrequency);

  if (!TakeBoth(f.byte(1), s, &OutputRecord::DvbtFec, twin) ||
      !TakeBoth(f.byte(2), s, &OutputRecord::DvbtMapping, twin))
    return kFailed;
  // Mode and in-depth go to output 0 only. When they are present, the guard moves from field 4 to
  // 5, and the cell-id status and value move from fields 5 and 6 to 7 and 8.
  if (nine && !Take(f.byte(4), a.DvbtMode)) return kFailed;
  if (!TakeBoth(f.byte(nine ? 5 : 4), s, &OutputRecord::DvbtGuard, twin)) return kFailed;
  if (nine && !Take(f.byte(6), a.DvbtInDepth)) return kFailed;
  if (!TakeBoth(f.byte(nine ? 7 : 5), s, &OutputRecord::DvbtCellIdStatus, twin) ||
      !TakeBoth(f.int32(nine ? 8 : 6), s, &OutputRecord::DvbtCellIdValue, twin))
    return kFailed;
  return kParsed;
}

int16_t ReadDvbc(AppState& s, const ReplyFields& f, bool twin) {
  OutputRecord& a = s.Output[0];
  OutputRecord& b = s.Output[1];
  a.DvbcChannelName.clear();
  if (twin) b.DvbcChannelName.clear();
  const auto kHz = f.real(0);
  if (!kHz) return kFailed;
  a.DvbcFrequency = *kHz / 1000.0f;
  // A cable twin is always 8 MHz above output 0, whatever band is set.
  if (twin) b.DvbcFrequency = a.DvbcFrequency + 8.0f;
  a.DvbcChannelName = ChannelPlanName(a.DvbcChannelEntries, a.DvbcFrequency);
  if (twin) b.DvbcChannelName = ChannelPlanName(a.DvbcChannelEntries, b.DvbcFrequency);
  if (!TakeBoth(f.byte(1), s, &OutputRecord::DvbcMapping, twin) ||
      !TakeBoth(f.byte(2), s, &OutputRecord::DvbcRolloff, twin) ||
      !TakeBoth(f.int16(3), s, &OutputRecord::DvbcSymbolRate, twin))
    return kFailed;
  return kParsed;
}

int16_t ReadDvbs(OutputRecord& a, const ReplyFields& f) {
  a.DvbsChannelName.clear();
  const auto kHz = f.real(0);
  if (!kHz) return kFailed;
  a.DvbsFrequency = *kHz / 1000.0f;
  if (!Take(f.byte(1), a.DvbsFec) || !Take(f.byte(2), a.DvbsRolloff) || !Take(f.int16(3), a.DvbsSymbolRate))
    return kFailed;
  return kParsed;
}

// The parts of a dotted address or a MAC address, all or nothing: each part a
// byte, so the address goes back to the unit as it came.
template <size_t N>
bool TakeAddress(const std::optional<QString>& field, QChar separator, bool hex, std::array<int16_t, N>& out) {
  if (!field) return false;
  const QStringList parts = field->split(separator);
  // Parts beyond N are ignored; fewer than N refuses the whole address.
  if (parts.size() < static_cast<qsizetype>(N)) return false;
  std::array<int16_t, N> read{};
  for (size_t k = 0; k < N; ++k) {
    // MAC parts are read as hex up to 255; dotted-address parts go through ToByte.
    const auto v = hex ? ToHex(parts[k], 255) : std::optional<int32_t>(ToByte(parts[k]));
    if (!v) return false;
    read[k] = static_cast<int16_t>(*v);
  }
  out = read;
  return true;
}

int16_t ReadEth(OutputRecord& a, const ReplyFields& f) {
  if (!Take(f.int32(0), a.EthOutputRate) || !TakeAddress(f.raw(1), u'.', false, a.EthSourceIp) ||
      !TakeAddress(f.raw(2), u'.', false, a.EthDestinationIp) ||
      !TakeAddress(f.raw(3), u':', true, a.EthMacAddress) || !Take(f.int32(4), a.EthSourcePort) ||
      !Take(f.int32(5), a.EthDestinationPort) || !Take(f.byte(6), a.EthOutputMode))
    return kFailed;
  return kParsed;
}
}  // namespace

int16_t ParseChannelReply(AppState& s, const QString& reply, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  const ReplyFields f = ReplyFields::LayoutB(reply);
  const bool twin = s.HasTwinInput != 0;
  switch (OutputKindOf(s.OutputType[0])) {
    case OutputKind::Dvbt: return ReadDvbt(s, f, twin);
    case OutputKind::Dvbc: return ReadDvbc(s, f, twin);
    case OutputKind::Dvbs: return ReadDvbs(s.Output[0], f);
    case OutputKind::Eth: return ReadEth(s.Output[0], f);
    // No fields are read, and the code returned is the parsed one.
    case OutputKind::Other: break;
  }
  return kParsed;
}
