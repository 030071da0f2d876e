/*
 * Reads one channel's periodic status reply into the input and output records chosen by that
 * channel's input and output types. InputStatusOf and OutputStatusOf gather pointers to the fields
 * of the kind, so one reading path serves every kind. An input of no known kind leaves the reply
 * unread. An output of no known kind skips the output fields. After a complete read, a lock change
 * on the shown input tab raises follow-up requests for that channel.
 */
#include "link/parsers/statusreply.h"

#include "state/engineglobals.h"
#include "state/capabilities.h"

using namespace reply;

namespace {
// Where one kind of input keeps its live status.
struct InputStatus {
  int32_t* bitrate;
  int16_t* downloadState;
  int16_t* downloadPercent;
  uint8_t* locked;
  int32_t* level;    // none for ASI
  int32_t* quality;  // none for ASI
};

// Where one kind of output keeps its live status.
struct OutputStatus {
  int32_t* bitrate;
  uint8_t* overflow;
  int16_t* fifoAverage;
  int16_t* fifoMax;
  uint8_t* locked;
};

std::optional<InputStatus> InputStatusOf(InputRecord& in, InputKind kind) {
  switch (kind) {
    case InputKind::Satellite:
      return InputStatus{&in.SatBitrate, &in.SatDownloadState, &in.SatDownloadPercent,
                         &in.SatLocked, &in.SatLevel, &in.SatQuality};
    case InputKind::Terrestrial:
      return InputStatus{&in.DttBitrate, &in.DttDownloadState, &in.DttDownloadPercent,
                         &in.DttLocked, &in.DttLevel, &in.DttQuality};
    case InputKind::Asi:
      return InputStatus{&in.AsiBitrate, &in.AsiDownloadState, &in.AsiDownloadPercent,
                         &in.AsiLocked, nullptr, nullptr};
    case InputKind::None: break;
  }
  return std::nullopt;
}

std::optional<OutputStatus> OutputStatusOf(OutputRecord& out, OutputKind kind) {
  switch (kind) {
    case OutputKind::Dvbt:
      return OutputStatus{&out.DvbtOutputBitrate, &out.DvbtOverflow, &out.DvbtFifoAverage, &out.DvbtFifoMax,
                          &out.DvbtLocked};
    case OutputKind::Dvbc:
      return OutputStatus{&out.DvbcOutputBitrate, &out.DvbcOverflow, &out.DvbcFifoAverage, &out.DvbcFifoMax,
                          &out.DvbcLocked};
    case OutputKind::Dvbs:
      return OutputStatus{&out.DvbsOutputBitrate, &out.DvbsOverflow, &out.DvbsFifoAverage, &out.DvbsFifoMax,
                          &out.DvbsLocked};
    case OutputKind::Eth:
      return OutputStatus{&out.EthOutputBitrate, &out.EthOverflow, &out.EthFifoAverage, &out.EthFifoMax,
                          &out.EthLocked};
    case OutputKind::Other: break;
  }
  return std::nullopt;
}

int16_t ReadFields(AppState& s, const ReplyFields& f, int16_t i, InputKind kind, const InputStatus& in,
                   const std::optional<OutputStatus>& out) {
  ServiceSelection& sel = s.Selection[i];
  // The layout is fixed: fields 0 and 1 hold the input and remux bitrates, 2 to 5 the output, 6 to
  // 9 the input download and lock, 10 to 13 kind-specific values, and 14 the output lock.
  if (!Take(f.int32(0), *in.bitrate) || !Take(f.int32(1), sel.RemuxBitrate)) return kFailed;
  if (out && (!Take(f.int32(2), *out->bitrate) || !Take(f.byte(3), *out->overflow) ||
              !Take(f.int16(4), *out->fifoAverage) || !Take(f.int16(5), *out->fifoMax)))
    return kFailed;
  if (!Take(f.int16(6), *in.downloadState) || !Take(f.int16(7), *in.downloadPercent) ||
      !Take(f.int32(8), sel.OverflowCount) || !Take(f.byte(9), *in.locked))
    return kFailed;
  if (kind == InputKind::Asi) {
    // An ASI input has no level or quality; fields 10 to 12 are not looked at.
    if (!Take(f.int16(13), s.Input[i].AsiPacketSize)) return kFailed;
  } else {
    // Field 12 must read as a number but is not stored. Field 13 is checked as 32-bit for
    // satellite and 16-bit otherwise, also without being stored.
    if (!Take(f.int32(10), *in.level) || !Take(f.int32(11), *in.quality) || !f.int32(12)) return kFailed;
    const bool field13 = kind == InputKind::Satellite ? f.int32(13).has_value() : f.int16(13).has_value();
    if (!field13) return kFailed;
  }
  if (out && !Take(f.byte(14), *out->locked)) return kFailed;
  return kParsed;
}
}  // namespace

int16_t ParseStatusReply(AppState& s, const QString& reply, int16_t i, const ParserHooks& hooks,
                         ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  if (!IsChannel(i)) return kFailed;
  const InputKind kind = InputKindOf(s.InputType[i]);
  const auto in = InputStatusOf(s.Input[i], kind);
  // Returns parsed before any field of the reply is looked at.
  if (!in) return kParsed;
  const auto out = OutputStatusOf(s.Output[i], OutputKindOf(s.OutputType[i]));
  const ReplyFields f = ReplyFields::LayoutB(reply);
  if (const int16_t code = ReadFields(s, f, i, kind, *in, out); code != kParsed) return code;

  // A signal that comes or goes on the input shown: read its tuner and lists again.
  const uint8_t lock = *in->locked;
  // LastLockState is one value shared by every channel and changes only here, so switching to a
  // tab whose lock differs also raises the requests. Example: shown tab 1, LastLockState 0,
  // reported lock 1 gives LastLockState 1 and channel 1's three requests. Without a ShownInputTab
  // hook nothing is requested.
  if (hooks.ShownInputTab && hooks.ShownInputTab() == i && lock != s.LastLockState) {
    s.LastLockState = lock;
    s.RequestGetTuner[i] = kTrue;
    s.RequestListTuner[i] = kTrue;
    s.RequestListChannel[i] = kTrue;
  }
  return kParsed;
}
