#include "link/parsers/camreply.h"

#include "app/utility.h"
#include "state/engineglobals.h"

using namespace reply;

namespace {
// The count on the header line of a counted reply ("OK n"); a negative count is
// refused.
std::optional<int16_t> HeaderCount(const QStringList& lines) {
  const QString header = lines.value(0);
  const auto n = ToInt16(QStringView(header).mid(2));
  if (!n || *n < 0) return std::nullopt;
  return n;
}

int16_t ReadSupportedIds(const QString& reply, std::vector<int32_t>& ids) {
  const QStringList lines = SplitCountedLines(reply);
  const auto n = HeaderCount(lines);
  // Every id has its own line after the header; a count beyond the lines sent is refused up front.
  if (!n || *n > lines.size() - 1) return kFailed;
  ids.reserve(static_cast<size_t>(*n));
  for (int16_t k = 0; k < *n; ++k) {
    const auto id = ToHex(ToText(lines[k + 1]), INT32_MAX);
    if (!id) return kFailed;
    ids.push_back(*id);
  }
  SortLongArray(ids);
  DistinctLongArray(ids);
  return kParsed;
}
}  // namespace

int16_t ParseCamModuleInfoReply(AppState& s, const QString& reply, int16_t i, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  if (!IsChannel(i)) return kFailed;
  const ReplyFields f = ReplyFields::LayoutA(reply);
  CiSlotRecord& slot = s.CiSlot[i];
  if (!Take(f.byte(0), slot.ModuleState) || !Take(f.byte(1), slot.ModuleKind) ||
      !Take(f.int32(2), slot.LinkBufferSize) || !Take(f.int32(3), slot.ManufacturerId) ||
      !Take(f.int32(4), slot.DeviceId) || !f.byte(5) || !Take(f.int32(6), slot.Application) ||
      !Take(f.int32(7), slot.Manufacturer) || !Take(f.text(8), slot.ModuleName))
    return kFailed;
  return kParsed;
}

int16_t ParseCamModuleSupportReply(AppState& s, const QString& reply, int16_t i, ReplyArrival arrival) {
  if (!IsChannel(i)) return kFailed;
  CiSlotRecord& slot = s.CiSlot[i];
  slot.CaSystemIdsValid = kFalse;
  if (const auto code = Screen(reply, arrival)) return *code;
  std::vector<int32_t> ids;
  if (const int16_t code = ReadSupportedIds(reply, ids); code != kParsed) return code;
  slot.CaSystemIds = std::move(ids);
  // A module that declares no CA system has nothing to show.
  slot.CaSystemIdsValid = slot.CaSystemIds.empty() ? kFalse : kTrue;
  return kParsed;
}

int16_t ParseCamWorkingModeReply(AppState& s, const QString& reply, int16_t i, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  if (!IsChannel(i)) return kFailed;
  const ReplyFields f = ReplyFields::LayoutB(reply);
  CiSlotRecord& slot = s.CiSlot[i];
  if (!Take(f.byte(0), slot.CamMode) || !Take(f.byte(1), slot.CamMonitor) || !Take(f.int32(2), slot.TimeoutTimer) ||
      !Take(f.int32(3), slot.PollingTimer) || !Take(f.int32(4), slot.PmtToCaPmtDelay) ||
      !Take(f.int32(5), slot.CaPmtToCaPmtDelay))
    return kFailed;
  return kParsed;
}

int16_t ParseListChannelAudioReply(AppState& s, const QString& reply, int16_t i, ReplyArrival arrival) {
  if (!IsChannel(i)) return kFailed;
  auto& list = s.CiSlot[i].AudioMaskList;
  list.fill(AudioMaskEntry{});
  if (IsTimeOut(reply, arrival)) return kFailed;
  if (HasErrorLine(reply)) return ErrorLineCode(reply) == kNoAudioList ? kNoAudioList : kErrorReply;
  if (IsEmptyReply(reply)) return kErrorReply;

  const QStringList lines = SplitCountedLines(reply);
  // A count of 0 or less is a channel without audio masks: the list stays empty.
  const auto n = ToInt16(QStringView(lines.value(0)).mid(2));
  if (!n) return kFailed;
  for (int16_t k = 0; k < *n; ++k) {
    if (k >= static_cast<int16_t>(list.size())) return kFailed;
    if (k + 1 >= lines.size()) return kFailed;
    const QStringList parts = lines[k + 1].split(u',');
    if (parts.size() < 3) return kFailed;
    // The service is kept as the unit wrote it; the SERVICEADDAUDIO line
    // builder refuses a text that cannot go into a command line.
    const QString service = ToText(parts[1]);
    const auto mask = ToInt16(ToText(parts[2]));
    if (!mask) return kFailed;
    list[k] = AudioMaskEntry{service, *mask};
  }
  return kParsed;
}
