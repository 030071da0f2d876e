// STATUS: the live values of one channel. They follow the tuning, the
// modulator and the routes, with a little noise so a display visibly updates.
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/utility.h"
#include "handlers.h"

namespace unitsim {

namespace {

constexpr double kPacketPayload = 188.0 / 204.0;  // Reed-Solomon overhead of the transport stream

// Maps a FEC code to its code rate; any unknown code falls back to 2/3.
double CodeRate(int code) {
  static constexpr double kRates[] = {1.0 / 2, 2.0 / 3, 3.0 / 4, 5.0 / 6, 7.0 / 8, 3.0 / 5, 4.0 / 5, 1.0 / 3, 2.0 / 5};
  return code >= 0 && code < 9 ? kRates[code] : 2.0 / 3;
}

// Returns one plus the guard fraction, the factor that stretches each symbol; unknown codes use
// 1/32.
double GuardFactor(int code) {
  static constexpr double kGuards[] = {1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 128, 19.0 / 128, 19.0 / 256};
  return 1.0 + (code >= 0 && code < 7 ? kGuards[code] : 1.0 / 32);
}

// Useful bitrate of a DVB-T multiplex: 6048 data carriers in 8K mode over an
// 896 us symbol at 8 MHz, scaled by the channel width (2K gives the same).
double DvbtBitrate(int mapping, int fec, int guard, int band) {
  // Mapping 0 to 3 gives 2, 4, 6 or 8 bits per carrier and band 0 to 3 a width of 8, 7, 6 or 5
  // MHz. Example: mapping 2, fec 1, guard 0, band 0 gives about 24.13 Mbit/s.
  const int bitsPerCarrier = 2 * (std::clamp(mapping, 0, 3) + 1);
  const double widthMhz = 8.0 - std::clamp(band, 0, 3);
  return 6048.0 * bitsPerCarrier * CodeRate(fec) * kPacketPayload / (896e-6 * GuardFactor(guard)) * widthMhz / 8.0;
}

double OutputCapacity(const UnitState& s) {
  const Modulator& m = s.out;
  const QString& type = s.id.output;
  // Symbol rates are in thousands of symbols per second; DVB-C carries 4 to 8 bits per symbol,
  // DVB-S 2 bits scaled by its code rate, and the Ethernet rate is in kbit/s.
  if (type == u"DVB-C") return m.dvbcSymbolRate * 1000.0 * (4 + std::clamp<int>(m.dvbcMapping, 0, 4)) * kPacketPayload;
  if (type == u"DVB-S") return m.dvbsSymbolRate * 1000.0 * 2 * CodeRate(m.dvbsFec) * kPacketPayload;
  if (type == u"DVB-ETH") return m.ethRate * 1000.0;
  return DvbtBitrate(m.dvbtMapping, m.dvbtFec, m.dvbtGuard, m.dvbtBand);
}

double InputBitrate(const UnitState& s, int i) {
  const InputState& in = s.inputs[i];
  // A satellite input always assumes the 3/4 rate of code 2, whatever it is tuned to.
  if (IsSatellite(in.type)) return in.sat.symbolRate * 1000.0 * 2 * CodeRate(2) * kPacketPayload;
  if (IsTerrestrial(in.type)) return DvbtBitrate(in.dtt.mapping, in.dtt.fec, in.dtt.guard, in.dtt.band);
  return in.asi.bitrate;
}

double RoutedBitrate(const UnitState& s, const std::vector<const Route*>& routes) {
  double sum = 0;
  for (const Route* r : routes)
    if (const Service* svc = s.findService(r->input, r->sid)) sum += svc->bitrate;
  return sum;
}

// Adds uniform noise within plus or minus spread and rounds to the nearest integer.
int32_t Jitter(std::mt19937& rng, double value, double spread) {
  std::uniform_real_distribution<double> d(-spread, spread);
  return static_cast<int32_t>(std::lround(value + d(rng)));
}

Reply Status(UnitContext& ctx, const CommandLine& c) {
  const auto ch = IndexOnly(ctx.s, c);
  if (!ch) return Error();
  const int i = *ch;
  UnitState& s = ctx.s;
  InputState& in = s.inputs[i];
  if (in.type == u"NONE") return Error();

  const bool locked = s.inputLocked(i);
  // A running download moves on with every poll of its input.
  if (in.downloading) {
    // Each poll adds 100 divided by downloadPolls, rounded up; with 3 polls that is 34, so 34, 68,
    // then 100 ends it.
    const int step = (100 + s.downloadPolls - 1) / std::max(1, s.downloadPolls);
    in.downloadPercent = static_cast<int16_t>(std::min(100, in.downloadPercent + step));
    // Losing lock also ends the download, leaving the percentage where it stopped.
    if (in.downloadPercent >= 100 || !locked) in.downloading = false;
  }

  const int output = s.outputOf(i);
  // std::as_const selects the const routesOf, which yields const Route pointers.
  const std::vector<const Route*> onOutput = std::as_const(s).routesOf(output);
  std::vector<const Route*> fromInput;
  for (const Route* r : onOutput)
    if (r->input == i) fromInput.push_back(r);
  const double capacity = OutputCapacity(s);
  const double load = RoutedBitrate(s, onOutput);
  const bool overflow = load > capacity;
  // Counts the STATUS polls that found this output over capacity, per input, never reset here.
  if (overflow) ++s.overflowCount[i];
  // Zero capacity counts as a full FIFO.
  const double fill = std::min(1.0, capacity > 0 ? load / capacity : 1.0);
  // Example: half-full output gives an average near 200 + 1500 = 1700, within 40.
  const int32_t fifoAverage = std::clamp(Jitter(ctx.rng, 200 + 3000 * fill, 40), 0, 32767);
  const int32_t fifoMax = std::clamp(fifoAverage + Jitter(ctx.rng, 600, 100), 0, 32767);

  // Level and quality on the scale the display uses for this input kind.
  const bool sat = IsSatellite(in.type), asi = IsAsi(in.type);
  // Hardware below 3.0 reports satellite level and quality on the older, smaller scale.
  const bool oldScale = !VersionAtLeast(s.id.hardware, 3.0f);
  // A negative stored level or quality means the default for the input kind.
  double level = in.level >= 0 ? in.level : (sat ? (oldScale ? 150 : 42000) : 62);
  double quality = in.quality >= 0 ? in.quality : (sat ? (oldScale ? 6000 : 36000) : 71);
  const double spread = sat && !oldScale ? 300 : 1;
  if (!locked) {
    level = sat ? (oldScale ? 30 : 2000) : 8;
    quality = 0;
  }

  QList<QByteArray> f;
  // The input bitrate gets 0.2 % noise, and every field that depends on lock reads 0 without it.
  f << Num(locked ? Jitter(ctx.rng, InputBitrate(s, i), InputBitrate(s, i) * 0.002) : 0)  // 0 input bitrate
    << Num(std::lround(RoutedBitrate(s, fromInput)))                                        // 1 remultiplexed
    << Num(std::lround(capacity))                                                           // 2 output bitrate
    << Num(overflow ? 1 : 0) << Num(fifoAverage) << Num(fifoMax)                            // 3..5
    << Num(in.downloading ? 1 : 0) << Num(locked ? in.downloadPercent : 0)                  // 6, 7
    << Num(s.overflowCount[i]) << Num(locked ? 1 : 0)                                        // 8, 9
    << Num(asi ? 0 : std::max(0, Jitter(ctx.rng, level, locked ? spread : 0)))              // 10 level
    << Num(asi ? 0 : std::max(0, Jitter(ctx.rng, quality, locked ? spread : 0)))            // 11 quality
    << "0"                                                                                  // 12
    << Num(asi ? in.asi.packetSize : 0)                                                     // 13
    << "1";                                                                                 // 14 output running
  return OkFields(f);
}

}  // namespace

void AddStatusCommands(CommandTable& table) { table.insert("STATUS", &Status); }

}  // namespace unitsim
