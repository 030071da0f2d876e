// Identity, reset, input tuning and the output modulator.
#include <QList>
#include <algorithm>
#include <array>
#include <cstdint>

#include "app/utility.h"
#include "handlers.h"

namespace unitsim {

namespace {

Reply Version(UnitContext& ctx, const CommandLine& c) {
  if (c.hasRest) return Error();
  const UnitState& s = ctx.s;
  const QList<QByteArray> all = {
      Text(s.id.maker),           Text(s.id.hardware),      Text(s.id.software),
      Text(s.id.serial),          Text(s.inputs[0].type),   Text(s.inputs[1].type),
      Text(s.id.output),          Text(s.id.cam),           Text(s.workingModeText()),
      Text(s.id.passwordField),   Text(s.id.parental),      Num(s.id.compatibility),
  };
  return OkFields(all.mid(0, std::clamp(s.id.versionFields, 1, static_cast<int>(all.size()))));
}

// Back to the profile's settings; the identity and the access password are
// the unit's own and stay.
Reply Reset(UnitContext& ctx, const CommandLine& c) {
  if (c.hasRest) return Error();
  // Copies of the identity and the password state are taken before the whole state is replaced by
  // the profile's initial state, then put back. The password keeps its value, but the session is
  // signed out.
  const Identity id = ctx.s.id;
  PasswordState password = ctx.s.password;
  password.signedIn = false;
  ctx.s = ctx.initial;
  ctx.s.id = id;
  ctx.s.password = password;
  // Every input whose type is not NONE starts its list download again, input 0 first.
  for (int i = 0; i < 2; ++i)
    if (ctx.s.inputs[i].type != u"NONE") ctx.s.startDownload(i);
  return Ok();
}

// Replies with the tuning of the channel that IndexOnly names. The layout depends on the input
// type: six values for satellite, thirteen for terrestrial with fixed zeros at positions 5, 6, 10,
// 11 and 12, or three for ASI, whose middle value is 1 while the input reports lock. Any other
// type answers an error.
Reply GetTuner(UnitContext& ctx, const CommandLine& c) {
  const auto i = IndexOnly(ctx.s, c);
  if (!i) return Error();
  const InputState& in = ctx.s.inputs[*i];
  if (IsSatellite(in.type)) {
    const SatTuning& t = in.sat;
    return OkFields({Num(t.ifKhz), Num(t.symbolRate), Num(t.search), Num(t.tone), Num(t.polarization), Num(t.oscillator)});
  }
  if (IsTerrestrial(in.type)) {
    const DttTuning& t = in.dtt;
    return OkFields({Num(t.frequencyKhz), Num(t.band), Num(t.offsetHz), Num(t.fec), "0", "0", Num(t.mapping), Num(t.mode),
                     Num(t.guard), "0", "0", "0", Num(t.cellId)});
  }
  if (IsAsi(in.type)) return OkFields({Num(in.asi.bitrate), Num(ctx.s.inputLocked(*i) ? 1 : 0), Num(in.asi.packetSize)});
  return Error();
}

// With arguments, the channel prefix is taken off first and the rest is checked against the input
// type. Only when every value parses is the setting stored, and then that channel's download
// restarts.
Reply Tuner(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  // An ASI input takes no settings; the bare line restarts its list.
  if (!c.hasRest) {
    bool any = false;
    for (int i = 0; i < 2; ++i)
      if (IsAsi(s.inputs[i].type)) {
        s.startDownload(i);
        any = true;
      }
    return any ? Ok() : Error();
  }
  QList<QByteArray> args = c.args;
  const auto i = TakeChannelPrefix(s, args);
  if (!i) return Error();
  InputState& in = s.inputs[*i];
  if (IsSatellite(in.type)) {
    // Parsing goes into a fresh SatTuning, so a bad later value leaves in.sat as it was.
    SatTuning t;
    if (args.size() != 6 || !ReadArg(args, 0, INT32_MIN, INT32_MAX, t.ifKhz) || !ReadArg(args, 1, 0, 100000, t.symbolRate) ||
        !ReadArg(args, 2, INT32_MIN, INT32_MAX, t.search) || !ReadArg(args, 3, 0, 255, t.tone) ||
        !ReadArg(args, 4, 0, 2, t.polarization) || !ReadArg(args, 5, 0, 255, t.oscillator))
      return Error();
    in.sat = t;
  } else if (IsTerrestrial(in.type)) {
    int32_t khz = 0;
    uint8_t band = 0;
    // A terrestrial input takes only frequency and band, the band being 0..3. Offset, FEC, mapping
    // and the other values keep their current settings.
    if (args.size() != 2 || !ReadArg(args, 0, 0, INT32_MAX, khz) || !ReadArg(args, 1, 0, 3, band)) return Error();
    in.dtt.frequencyKhz = khz;
    in.dtt.band = band;
  } else {
    // ASI and any other type refuse arguments, even after a valid channel prefix.
    return Error();
  }
  s.startDownload(*i);
  return Ok();
}

// Writes the four values in decimal joined by dots, e.g. {192,168,0,1} gives 192.168.0.1.
QByteArray Dotted(const std::array<int, 4>& ip) {
  return Num(ip[0]) + '.' + Num(ip[1]) + '.' + Num(ip[2]) + '.' + Num(ip[3]);
}

// Each value becomes two uppercase hex digits, so 10 is written 0A and 0 is written 00.
QByteArray MacText(const std::array<int, 6>& mac) {
  QList<QByteArray> parts;
  for (int b : mac) parts.append(QByteArray::number(b, 16).toUpper().rightJustified(2, '0'));
  return parts.join(':');
}

// The seven-value DVB-T layout came with hardware 3.0; earlier modulators also
// take the FFT mode and the in-depth interleaver.
bool SevenValueDvbt(const UnitState& s) { return VersionAtLeast(s.id.hardware, 3.0f); }

// The output type picks the layout, and an empty type counts as DVB-T. DVB-T sends seven values on
// hardware 3.0 or later and nine otherwise; the nine add mode and in-depth.
Reply GetChannel(UnitContext& ctx, const CommandLine& c) {
  if (c.hasRest) return Error();
  const Modulator& m = ctx.s.out;
  const QString& type = ctx.s.id.output;
  if (type.isEmpty() || type == u"DVB-T") {
    if (SevenValueDvbt(ctx.s))
      return OkFields({Num(m.dvbtKhz), Num(m.dvbtFec), Num(m.dvbtMapping), Num(m.dvbtBand), Num(m.dvbtGuard),
                       Num(m.dvbtCellIdStatus), Num(m.dvbtCellId)});
    return OkFields({Num(m.dvbtKhz), Num(m.dvbtFec), Num(m.dvbtMapping), Num(m.dvbtBand), Num(m.dvbtMode), Num(m.dvbtGuard),
                     Num(m.dvbtInDepth), Num(m.dvbtCellIdStatus), Num(m.dvbtCellId)});
  }
  if (type == u"DVB-C") return OkFields({Num(m.dvbcKhz), Num(m.dvbcMapping), Num(m.dvbcRolloff), Num(m.dvbcSymbolRate)});
  if (type == u"DVB-S") return OkFields({Num(m.dvbsKhz), Num(m.dvbsFec), Num(m.dvbsRolloff), Num(m.dvbsSymbolRate)});
  // Addresses go out in the text forms that ReadIp and ReadMac accept, so a reply can be sent back
  // unchanged as a CHANNEL line.
  if (type == u"DVB-ETH")
    return OkFields({Num(m.ethRate), Dotted(m.ethSourceIp), Dotted(m.ethDestinationIp), MacText(m.ethMac),
                     Num(m.ethSourcePort), Num(m.ethDestinationPort), Num(m.ethMode)});
  // An output type other than the four known ones answers an error.
  return Error();
}

// Needs exactly four dot-separated parts, each in 0..255. Parts already written stay in ip when a
// later one fails, so callers pass a copy.
bool ReadIp(const QByteArray& text, std::array<int, 4>& ip) {
  const QList<QByteArray> parts = text.trimmed().split('.');
  if (parts.size() != 4) return false;
  for (int k = 0; k < 4; ++k) {
    const auto v = ToInt(parts[k], 0, 255);
    if (!v) return false;
    ip[k] = static_cast<int>(*v);
  }
  return true;
}

// Needs exactly six colon-separated parts, each exactly two hex digits after trimming. A one-digit
// part such as "a" fails.
bool ReadMac(const QByteArray& text, std::array<int, 6>& mac) {
  const QList<QByteArray> parts = text.trimmed().split(':');
  if (parts.size() != 6) return false;
  for (int k = 0; k < 6; ++k) {
    bool ok = false;
    const QByteArray p = parts[k].trimmed();
    const int v = p.toInt(&ok, 16);
    if (!ok || p.size() != 2 || v < 0 || v > 255) return false;
    mac[k] = v;
  }
  return true;
}

// Reads into a copy and assigns it back only when all values pass, so a failing line leaves m
// unchanged. The first four values are shared by both layouts. After that the count must be seven
// or nine to match the layout, so a nine-value line sent to a newer unit fails.
bool SetDvbt(Modulator& m, const QList<QByteArray>& a, bool sevenValues) {
  Modulator n = m;
  bool ok = ReadArg(a, 0, 47000, 1000000, n.dvbtKhz) && ReadArg(a, 1, 0, 8, n.dvbtFec) && ReadArg(a, 2, 0, 3, n.dvbtMapping) &&
            ReadArg(a, 3, 0, 3, n.dvbtBand);
  if (sevenValues)
    ok = ok && a.size() == 7 && ReadArg(a, 4, 0, 6, n.dvbtGuard) && ReadArg(a, 5, 0, 1, n.dvbtCellIdStatus) &&
         ReadArg(a, 6, 0, 65535, n.dvbtCellId);
  else
    ok = ok && a.size() == 9 && ReadArg(a, 4, 0, 5, n.dvbtMode) && ReadArg(a, 5, 0, 6, n.dvbtGuard) &&
         ReadArg(a, 6, 0, 1, n.dvbtInDepth) && ReadArg(a, 7, 0, 1, n.dvbtCellIdStatus) && ReadArg(a, 8, 0, 65535, n.dvbtCellId);
  if (ok) m = n;
  return ok;
}

// The whole new modulator is built in n and committed only when every value parsed. A bare CHANNEL
// line is an error, and so is an unknown output type, because ok stays false.
Reply Channel(UnitContext& ctx, const CommandLine& c) {
  if (!c.hasRest) return Error();
  Modulator n = ctx.s.out;
  const QList<QByteArray>& a = c.args;
  const QString& type = ctx.s.id.output;
  bool ok = false;
  if (type.isEmpty() || type == u"DVB-T") {
    ok = SetDvbt(n, a, SevenValueDvbt(ctx.s));
  } else if (type == u"DVB-C") {
    ok = a.size() == 4 && ReadArg(a, 0, 47000, 1000000, n.dvbcKhz) && ReadArg(a, 1, 0, 4, n.dvbcMapping) &&
         ReadArg(a, 2, 0, 2, n.dvbcRolloff) && ReadArg(a, 3, 870, 7200, n.dvbcSymbolRate);
  } else if (type == u"DVB-S") {
    ok = a.size() == 4 && ReadArg(a, 0, 250000, 2200000, n.dvbsKhz) && ReadArg(a, 1, 0, 4, n.dvbsFec) &&
         ReadArg(a, 2, 0, 2, n.dvbsRolloff) && ReadArg(a, 3, 1000, 32767, n.dvbsSymbolRate);
  } else if (type == u"DVB-ETH") {
    ok = a.size() == 7 && ReadArg(a, 0, 1, 1000000, n.ethRate) && ReadIp(a[1], n.ethSourceIp) &&
         ReadIp(a[2], n.ethDestinationIp) && ReadMac(a[3], n.ethMac) && ReadArg(a, 4, 0, 65535, n.ethSourcePort) &&
         ReadArg(a, 5, 0, 65535, n.ethDestinationPort) && ReadArg(a, 6, 0, 1, n.ethMode);
  }
  if (!ok) return Error();
  ctx.s.out = n;
  return Ok();
}

}  // namespace

// Registers the six handlers under their command words. QHash::insert replaces any handler already
// stored under the same word.
void AddTuningCommands(CommandTable& table) {
  table.insert("VERSION", &Version);
  table.insert("RESET", &Reset);
  table.insert("GETTUNER", &GetTuner);
  table.insert("TUNER", &Tuner);
  table.insert("GETCHANNEL", &GetChannel);
  table.insert("CHANNEL", &Channel);
}

}  // namespace unitsim
