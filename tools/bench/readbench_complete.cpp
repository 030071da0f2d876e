/*
 * Decides whether a benchmark read is complete. It checks the command log's successes, kept per
 * state and per channel, against what the unit's state says it has. It also checks the input and
 * output trees and the request flags. MissingFromRead returns the gaps in words, so an empty list
 * means complete. Identity is judged first and alone, because the input, output and CI slot counts
 * below are read from state that VERSION fills. AnyRequestPending reads the request-flag aggregate
 * as a flat run of flags.
 */
#include "readbench_complete.h"

#include <cstring>
#include <type_traits>

#include "state/capabilities.h"
#include "services/servicekeys.h"

namespace readbench {

namespace {
// Command states of the read.
constexpr int32_t kGetTuner = 2;
constexpr int32_t kGetChannel = 4;
constexpr int32_t kListTuner = 6;
constexpr int32_t kListChannel = 7;
constexpr int32_t kCamModuleInfo = 12;
constexpr int32_t kCamModuleSupport = 13;
constexpr int32_t kGetNit = 14;
constexpr int32_t kGetCamWorkingMode = 16;
constexpr int32_t kGetMode = 19;
constexpr int32_t kListChannelAudio = 20;
constexpr int32_t kVersion = 41;

// Channel 0 is named A; any other channel is named B.
QString Side(int c) { return c == 0 ? QStringLiteral("A") : QStringLiteral("B"); }
}  // namespace

bool AnyRequestPending(const RequestFlags& flags) {
  // Every member is a Flag or a pair of them, so the aggregate reads as a
  // plain run of flags.
  static_assert(std::is_trivially_copyable_v<RequestFlags> && sizeof(RequestFlags) % sizeof(Flag) == 0);
  // The static_assert makes the size an exact multiple of Flag, so the copy covers the whole
  // aggregate with nothing left over; the loop returns on the first element that is not kFalse.
  Flag raw[sizeof(RequestFlags) / sizeof(Flag)];
  std::memcpy(raw, &flags, sizeof raw);
  for (Flag f : raw)
    if (f != kFalse) return true;
  return false;
}

QStringList MissingFromRead(const AppState& s, const ServiceTrees& trees, const CommandLog& log) {
  QStringList missing;
  // Both a successful VERSION and a non-empty DeviceSerial are needed; otherwise the list holds
  // "identity" alone.
  if (!log.Succeeded(kVersion) || s.DeviceSerial.isEmpty()) {
    missing << QStringLiteral("identity");
    return missing;  // nothing else can be judged without it
  }
  // The input count comes from HasSecondInput but the output count from HasTwinInput, so the two
  // loops below need not run the same number of times.
  const int inputs = HasSecondInput(s) ? 2 : 1;
  const int outputs = s.HasTwinInput != 0 ? 2 : 1;
  const int ciSlots = CiSlotCount(s.CamType);
  const bool nitDue = OffersNitMenu(s);
  const bool remux = IsRemultiplexer(s);

  for (int c = 0; c < inputs; ++c) {
    if (!log.Succeeded(kGetTuner, c)) missing << QStringLiteral("tuner ") + Side(c);
    const std::optional<int> listed = log.InputListCount(c);
    // The tree must hold the reply's "OK n" count plus its root; for example "OK 200" needs 201
    // nodes. A header that did not parse leaves listed empty, and the list counts as missing.
    if (!log.Succeeded(kListTuner, c) || !listed || trees.TreeViewInput[c].Count() != *listed + 1)
      missing << QStringLiteral("input list %1 (%2 nodes)").arg(Side(c)).arg(trees.TreeViewInput[c].Count());
    if (nitDue && !log.Succeeded(kGetNit, c)) missing << QStringLiteral("NIT ") + Side(c);
  }
  if (!log.Succeeded(kGetChannel)) missing << QStringLiteral("modulator");
  for (int c = 0; c < outputs; ++c) {
    // On a remultiplexer each output channel has its own tree; otherwise both channels are checked
    // against tree 0.
    if (!log.Succeeded(kListChannel, c) || trees.TreeViewOutput[remux ? c : 0].IsEmpty())
      missing << QStringLiteral("output list ") + Side(c);
  }
  if (!log.Succeeded(kGetMode)) missing << QStringLiteral("modes");
  for (int c = 0; c < ciSlots; ++c) {
    const CiSlotRecord& slot = s.CiSlot[c];
    if (!log.Succeeded(kGetCamWorkingMode, c)) missing << QStringLiteral("CAM working mode ") + Side(c);
    if (!log.Succeeded(kCamModuleInfo, c)) missing << QStringLiteral("module info ") + Side(c);
    const bool ready = slot.ModuleState == 2 && slot.ModuleKind == 1;
    if (ready && !log.Succeeded(kCamModuleSupport, c)) missing << QStringLiteral("CA ids ") + Side(c);
    // The masks are asked for only once the channel's output list named services.
    const bool services = FindNodeByKey(trees.TreeViewOutput[remux ? c : 0], kNoServiceKey) == 0;
    if (services && !log.Succeeded(kListChannelAudio, c)) missing << QStringLiteral("audio masks ") + Side(c);
  }
  // The state is bound as RequestFlags here, so only that part of it is scanned.
  if (AnyRequestPending(s)) missing << QStringLiteral("requests pending");
  if (s.CommandState != kStateIdle) missing << QStringLiteral("engine busy");
  return missing;
}

}  // namespace readbench
