/*
 * Derived views of UnitState: input type classes, the lock test, the hotel position layout, route
 * listing and repair, and the start of a download. positionCount feeds blockSize, which feeds
 * blockStart, and normalizeRoutes relies on all three to place hotel routes.
 */
#include "unitstate.h"

#include <algorithm>

#include "app/utility.h"

namespace unitsim {

// An empty type counts as satellite.
bool IsSatellite(const QString& type) { return type.isEmpty() || type == u"SAT" || type == u"DVB-SAT"; }
bool IsTerrestrial(const QString& type) { return type == u"DTT" || type == u"DVB-DTT"; }
bool IsAsi(const QString& type) { return type == u"ASI" || type == u"DVB-ASI"; }

// The letter match ignores case, so "t" gives 3500000 like "T".
int32_t TypicalBitrate(const QString& letter) {
  if (letter.compare(u"T", Qt::CaseInsensitive) == 0) return 3500000;
  if (letter.compare(u"R", Qt::CaseInsensitive) == 0) return 192000;
  return 100000;
}

QString UnitState::workingModeText() const {
  QString text = remux() ? QStringLiteral("REMULTIPLEXER") : id.multiplexName;
  if (hotel()) text += QStringLiteral("_HOTEL");
  return text;
}

int UnitState::ciSlotCount() const {
  if (id.cam == u"CAMTWIN") return 2;
  if (id.cam == u"CAM") return 1;
  return 0;
}

// Outside remux mode only output 0 has positions.
int UnitState::positionCount(int output) const {
  if (output < 0 || output > 1 || (!remux() && output != 0)) return 0;
  // Before 7.2 the position count was fixed; later units size it by the free-channel setting.
  if (!VersionAtLeast(id.software, 7.2f)) return kMaxPositions;
  // For example, twin multiplexer mode with freeChannels[0] = 10 gives 20, clamped to 16.
  int n = remux() ? freeChannels[output] : (twin() ? 2 * freeChannels[0] : freeChannels[0]);
  return std::clamp(n, 0, kMaxPositions);
}

int UnitState::blockSize(int input) const {
  // With one input, or in remux mode, an input's block is its whole output.
  if (remux() || !twin()) return positionCount(outputOf(input));
  // Twin multiplexer mode splits output 0 into two blocks. From 7.2 on, freeChannels[0] = 5 gives
  // blocks of 5, so input 1 starts at position 5.
  return VersionAtLeast(id.software, 7.2f) ? std::min<int>(freeChannels[0], kMaxPositions / 2) : kMaxPositions / 2;
}

int UnitState::blockStart(int input) const {
  if (remux() || !twin()) return 0;
  return input * blockSize(0);
}

bool UnitState::inputLocked(int input) const {
  const InputState& in = inputs[input];
  if (!in.signal) return false;
  // Bounds are inclusive. Without signal nothing locks, ASI locks whenever there is signal, and
  // any other type never locks.
  if (IsSatellite(in.type))
    return in.sat.ifKhz >= 950000 && in.sat.ifKhz <= 2150000 && in.sat.symbolRate >= 1000 && in.sat.symbolRate <= 45000;
  if (IsTerrestrial(in.type)) return in.dtt.frequencyKhz >= 174000 && in.dtt.frequencyKhz <= 862000;
  return IsAsi(in.type);
}

const Service* UnitState::findService(int input, const QString& sid) const {
  for (const Service& s : inputs[input].services)
    if (s.id == sid) return &s;
  return nullptr;
}

namespace {
template <typename RouteT, typename Routes>
std::vector<RouteT*> RoutesOfOutput(const UnitState& s, Routes& routes, int output) {
  std::vector<RouteT*> out;
  if (output < 0 || output > 1) return out;
  for (auto& r : routes) {
    // In remux mode a route's input is its output. Otherwise every route is on output 0 and output
    // 1 lists none.
    const bool onOutput = s.remux() ? r.input == output : output == 0;
    if (onOutput) out.push_back(&r);
  }
  // The stable sort keeps routes sharing a position in the order they were put on.
  if (s.hotel())
    std::stable_sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->position < b->position; });
  return out;
}
}  // namespace

std::vector<const Route*> UnitState::routesOf(int output) const { return RoutesOfOutput<const Route>(*this, routes, output); }
std::vector<Route*> UnitState::routesOf(int output) { return RoutesOfOutput<Route>(*this, routes, output); }

void UnitState::normalizeRoutes() {
  // Runs in both modes: drops routes whose input is out of range or absent.
  std::erase_if(routes, [this](const Route& r) { return r.input < 0 || r.input > 1 || inputs[r.input].type == u"NONE"; });
  std::vector<Route> kept;
  // Normal mode keeps the first route per input and service id, in the original order.
  if (!hotel()) {
    for (const Route& r : routes) {
      const bool dup = std::any_of(kept.begin(), kept.end(),
                                   [&r](const Route& k) { return k.input == r.input && k.sid == r.sid; });
      if (!dup) kept.push_back(r);
    }
    routes = std::move(kept);
    return;
  }
  // Hotel: every route needs a free position inside its input's block; those
  // that find none are dropped, as the unit has no place left to put them.
  for (const Route& r : routes) {
    const int first = blockStart(r.input), count = blockSize(r.input);
    const int output = outputOf(r.input);
    auto taken = [&](int pos) {
      return std::any_of(kept.begin(), kept.end(),
                         [&](const Route& k) { return outputOf(k.input) == output && k.position == pos; });
    };
    Route placed = r;
    // A route outside its block, or on a position an earlier route holds, moves to the lowest free
    // position. In block 0..3 with two routes at 0, the second moves to 1.
    if (placed.position < first || placed.position >= first + count || taken(placed.position)) {
      placed.position = -1;
      for (int p = first; p < first + count; ++p)
        if (!taken(p)) {
          placed.position = static_cast<int16_t>(p);
          break;
        }
    }
    if (placed.position >= 0) kept.push_back(placed);
  }
  routes = std::move(kept);
}

void UnitState::startDownload(int input) {
  InputState& in = inputs[input];
  if (!inputLocked(input)) {
    in.downloading = false;
    in.downloadPercent = 0;
    return;
  }
  // With downloadPolls at 0 the download finishes at once, at 100 percent.
  in.downloading = downloadPolls > 0;
  in.downloadPercent = in.downloading ? 0 : 100;
}

}  // namespace unitsim
