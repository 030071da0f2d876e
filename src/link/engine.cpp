#include "link/engine.h"

#include <algorithm>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "link/devicereset.h"
#include "link/statusline.h"
#include "state/capabilities.h"
#include "state/pictures.h"

namespace {
enum class BRule { None, SecondInput, CamTwin, Always };

struct Slot {
  Flag RequestFlags::*flag = nullptr;
  ChannelFlag RequestFlags::*channelFlag = nullptr;
  int32_t state = 0;
  bool hourglass = false;
  BRule bRule = BRule::None;
};

constexpr Slot plain(Flag RequestFlags::*f, int32_t state, bool hourglass) {
  return Slot{f, nullptr, state, hourglass, BRule::None};
}
constexpr Slot perChannel(ChannelFlag RequestFlags::*f, int32_t state, bool hourglass, BRule rule) {
  return Slot{nullptr, f, state, hourglass, rule};
}

using R = RequestFlags;
// Slot n serves the request of flag n; 11 and 37 are handled apart.
constexpr Slot kSlots[CommandEngine::kSlotCount] = {
    plain(&R::RequestReset, cmd::Reset, true),
    plain(&R::RequestVersion, cmd::Version, true),
    perChannel(&R::RequestGetTuner, cmd::GetTuner, true, BRule::SecondInput),
    perChannel(&R::RequestSetTuner, cmd::Tuner, true, BRule::SecondInput),
    plain(&R::RequestGetChannel, cmd::GetChannel, true),
    plain(&R::RequestSetChannel, cmd::Channel, true),
    perChannel(&R::RequestListChannel, cmd::GetListChannel, false, BRule::SecondInput),
    perChannel(&R::RequestListTuner, cmd::GetListTuner, false, BRule::SecondInput),
    perChannel(&R::RequestServiceAdd, cmd::ServiceAdd, true, BRule::SecondInput),
    perChannel(&R::RequestServiceRemove, cmd::ServiceRemove, true, BRule::SecondInput),
    perChannel(&R::RequestServiceReset, cmd::ServiceReset, true, BRule::SecondInput),
    Slot{},  // 11: input reload
    perChannel(&R::RequestCamModuleInfo, cmd::CamModuleInfo, false, BRule::CamTwin),
    perChannel(&R::RequestCamModuleSupport, cmd::CamModuleSupport, false, BRule::CamTwin),
    perChannel(&R::RequestGetNit, cmd::GetNit, false, BRule::SecondInput),
    perChannel(&R::RequestSetNit, cmd::SetNit, false, BRule::SecondInput),
    perChannel(&R::RequestGetCamWorkingMode, cmd::GetCamWorkingMode, false, BRule::CamTwin),
    perChannel(&R::RequestSetCamWorkingMode, cmd::SetCamWorkingMode, false, BRule::CamTwin),
    plain(&R::RequestSetMode, cmd::SetMode, false),
    plain(&R::RequestGetMode, cmd::GetMode, false),
    perChannel(&R::RequestListChannelAudio, cmd::GetListChannelAudio, false, BRule::CamTwin),
    perChannel(&R::RequestServiceAddAudio, cmd::ServiceAddAudio, false, BRule::CamTwin),
    plain(&R::RequestSetPassword, cmd::SetPassword, true),
    plain(&R::RequestVerifyPassword, cmd::VerifyPassword, true),
    plain(&R::RequestSetRestorePassword, cmd::SetRestorePassword, true),
    plain(&R::RequestGetRestorePassword, cmd::GetRestorePassword, true),
    plain(&R::RequestRemoteLogin, cmd::RemoteLogin, true),
    plain(&R::RequestServerVersion, cmd::ServerVersion, true),
    plain(&R::RequestConcentratorList, cmd::ConcentratorList, true),
    plain(&R::RequestSelectConcentrator, cmd::SelectConcentrator, true),
    plain(&R::RequestConcentratorVersion, cmd::ConcentratorVersion, true),
    plain(&R::RequestUsbDeviceList, cmd::UsbDeviceList, true),
    plain(&R::RequestSelectUsbDevice, cmd::SelectUsbDevice, true),
    plain(&R::RequestUsbDeviceVersion, cmd::UsbDeviceVersion, true),
    plain(&R::RequestCyclePower, cmd::CyclePower, true),
    plain(&R::RequestCycleUsbConnection, cmd::CycleUsbConnection, true),
    plain(&R::RequestRemoteReboot, cmd::RemoteReboot, true),
    Slot{},  // 37: status poll
    perChannel(&R::RequestServiceAddLcnTable, cmd::ServiceAddLcnTable, true, BRule::Always),
    perChannel(&R::RequestServiceResetLcn, cmd::ServiceResetLcn, true, BRule::Always),
    plain(&R::RequestSetFreeChannel, cmd::SetFreeChannel, true),
    plain(&R::RequestGetFreeChannel, cmd::GetFreeChannel, true),
};

static_assert(kSlots[CommandEngine::kFirstRemoteSlot].state == cmd::RemoteLogin &&
              kSlots[CommandEngine::kLastRemoteSlot].state == cmd::RemoteReboot);

const QString kHardwareDisconnected = QStringLiteral("ERROR !!! Hardware disconnected.");
}  // namespace

QByteArray IndexedWord(const AppState& s, const char* word, int channel) {
  QByteArray line(word);
  if (s.HasTwinInput) line += ' ' + QByteArray::number(channel);
  return line;
}

CommandEngine::CommandEngine(AppState& state, EngineHost& host, CommandSet& commands, WaitClock& clock)
    : s_(state), host_(host), commands_(commands), clock_(clock), statusSlotAt_(clock.TickCount()) {}

qint64 CommandEngine::ReplyCeilingMs(int replyTimeoutMs, int lines) {
  const qint64 n = std::clamp(lines, 1, kMaxReplyLines);
  const qint64 wireMs = (n * kMaxReplyLineBytes * 1000 + kLinkBytesPerSecond - 1) / kLinkBytesPerSecond;
  return std::max(replyTimeoutMs, 0) + wireMs;
}

qint64 CommandEngine::CurrentReplyCeilingMs() const {
  return ReplyCeilingMs(s_.ReplyTimeout, framer_.AnnouncedLines(s_));
}

bool CommandEngine::UnitReachable() const { return UnitConnected(s_); }

bool CommandEngine::LinkUp() const { return host_.SerialPortOpen() || host_.SocketConnected(); }

void CommandEngine::Tick() {
  if (LinkUp()) {
    Step();
  } else {
    ForgetUnit();
  }
  host_.ShowStatusPicture(statusline::Picture(s_));
}

void CommandEngine::ForgetUnit() {
  ResetDeviceState(s_);
  host_.ClearDeviceDisplay();
  ClearRequestsButLcnAndRemote(s_);
  s_.StatusIcon = picture::kOffline;
}

void ClearRequestsButLcnAndRemote(RequestFlags& flags) {
  const RequestFlags keep = flags;
  flags = RequestFlags{};
  flags.RequestServiceAddLcnTable = keep.RequestServiceAddLcnTable;
  flags.RequestServiceResetLcn = keep.RequestServiceResetLcn;
  for (int slot = CommandEngine::kFirstRemoteSlot; slot <= CommandEngine::kLastRemoteSlot; ++slot)
    flags.*(kSlots[slot].flag) = keep.*(kSlots[slot].flag);
}

void CommandEngine::Step() {
  // A handler that waits with the event loop running (a message box) lets
  // ticks and arrivals in; the step under way goes on once the handler returns.
  if (stepping_) return;
  stepping_ = true;
  Advance();
  stepping_ = false;
}

// The walk visits the slots in their order and with their rules, as if each
// visit had a tick of its own, but without waiting between them: a command it
// picks is sent at once, and once that command has ended the walk goes on from
// the next slot. It stops where there is something to wait for: a reply, a
// command that holds, or the status slot before its time. The status slot
// keeps the pace a pass of one visit per tick had, so a walk with nothing to
// do comes round to it at most once per kSlotCount ticks, and one call visits
// each slot at most once.
void CommandEngine::Advance() {
  int visits = 0;
  bool pointerReset = false;
  while (LinkUp()) {
    if (s_.CommandState == kStateIdle) {
      // Every stretch of idle walk starts with the default pointer.
      if (!pointerReset) {
        host_.SetHourglass(false);
        pointerReset = true;
      }
      if (visits == kSlotCount) return;
      if (s_.PollIndex == kStatusPollSlot && !StatusSlotDue()) return;
      ++visits;
      // A dropped request still shows the hourglass until the next tick.
      if (IdlePoll() == Visit::HourglassOnly) return;
    } else if (cmd::IsCommand(s_.CommandState)) {
      if (RunState() == Progress::Waiting) return;
      pointerReset = false;
    } else {
      return;  // parked
    }
  }
}

bool CommandEngine::StatusSlotDue() {
  const uint32_t pass = static_cast<uint32_t>(kSlotCount * std::max<int>(s_.PollInterval, 1));
  // Unsigned difference: a tick count that wraps still measures forwards.
  return clock_.TickCount() - statusSlotAt_ >= pass;
}

CommandEngine::Visit CommandEngine::IdlePoll() {
  Visit visit = Visit::Nothing;
  const int slotIndex = s_.PollIndex;
  if (slotIndex == kInputReloadSlot) {
    InputReload();
  } else if (slotIndex == kStatusPollSlot) {
    statusSlotAt_ = clock_.TickCount();
    StatusPoll();
    if (s_.CommandState != kStateIdle) visit = Visit::Started;
  } else if (slotIndex >= 0 && slotIndex < kSlotCount) {
    const Slot& slot = kSlots[slotIndex];
    if (slot.flag) {
      Flag& f = s_.*(slot.flag);
      if (f == kTrue) {
        f = kFalse;
        s_.CommandState = slot.state;
        visit = Visit::Started;
        if (slot.hourglass) host_.SetHourglass(true);
      }
    } else {
      ChannelFlag& f = s_.*(slot.channelFlag);
      if (f[0] == kTrue) {
        f[0] = kFalse;
        s_.CurrentInput = 0;
        s_.CommandState = slot.state;
        visit = Visit::Started;
        if (slot.hourglass) host_.SetHourglass(true);
      } else if (f[1] == kTrue) {
        f[1] = kFalse;
        bool served = true;
        switch (slot.bRule) {
          case BRule::SecondInput: served = HasSecondInput(s_); break;
          case BRule::CamTwin: served = CamKindOf(s_.CamType) == CamKind::TwoSlots; break;
          case BRule::Always:
          case BRule::None: break;
        }
        if (served) {
          s_.CurrentInput = 1;
          s_.CommandState = slot.state;
          visit = Visit::Started;
        }
        if (slot.hourglass) {
          host_.SetHourglass(true);
          if (!served) visit = Visit::HourglassOnly;
        }
      }
    }
  }
  s_.PollIndex = static_cast<int16_t>(s_.PollIndex + 1);
  if (s_.PollIndex > kSlotCount - 1 || s_.PollIndex < 0) {
    s_.PollIndex = 0;
    s_.CommandPhase = kFalse;
  }
  return visit;
}

void CommandEngine::InputReload() {
  const bool nitDue = OffersNitMenu(s_);
  const auto camWorkingMode = [this](ChannelFlag unchanged) -> ChannelFlag {
    switch (CamKindOf(s_.CamType)) {
      case CamKind::OneSlot: return {kTrue, kFalse};
      case CamKind::TwoSlots: return {kTrue, kTrue};
      case CamKind::NoSlot:
      case CamKind::Unknown: break;
    }
    return unchanged;
  };
  if (s_.RequestInputReload[0] == kTrue) {
    s_.RequestInputReload[0] = kFalse;
    s_.RequestVersion = kTrue;
    s_.RequestGetTuner[0] = kTrue;
    s_.RequestGetChannel = kTrue;
    s_.RequestListTuner[0] = kTrue;
    s_.RequestListChannel[0] = kTrue;
    s_.RequestGetCamWorkingMode = camWorkingMode({kFalse, kFalse});
    if (nitDue) s_.RequestGetNit[0] = kTrue;
    s_.RequestGetMode = kTrue;
  } else if (s_.RequestInputReload[1] == kTrue) {
    s_.RequestInputReload[1] = kFalse;
    if (HasSecondInput(s_)) {
      s_.RequestVersion = kTrue;
      s_.RequestGetTuner[1] = kTrue;
      s_.RequestGetChannel = kTrue;
      s_.RequestListTuner[1] = kTrue;
      s_.RequestListChannel[1] = kTrue;
      s_.RequestGetCamWorkingMode = camWorkingMode(s_.RequestGetCamWorkingMode);
      if (nitDue) s_.RequestGetNit[1] = kTrue;
    }
    s_.RequestGetMode = kTrue;
  }
}

void CommandEngine::StatusPoll() {
  if (!UnitReachable()) return;
  s_.CommandState = cmd::Status;
  const int i = s_.HasTwinInput ? (s_.StatusPollToggle == 0 ? 1 : 0) : 0;
  s_.StatusPollToggle = static_cast<int16_t>(i);
  s_.CurrentInput = static_cast<int16_t>(i);
  const CamKind cam = CamKindOf(s_.CamType);
  if (cam == CamKind::NoSlot) {
    s_.RequestCamModuleInfo[i] = kFalse;
    s_.RequestCamModuleSupport[i] = kFalse;
  } else if (cam == CamKind::OneSlot || cam == CamKind::TwoSlots) {
    s_.RequestCamModuleInfo[i] = kTrue;
    const CiSlotRecord& slot = s_.CiSlot[i];
    if (slot.ModuleKind == 1 && slot.ModuleState == 2 && slot.CaSystemIdsValid == kFalse)
      s_.RequestCamModuleSupport[i] = kTrue;
  }
}

CommandEngine::Progress CommandEngine::RunState() {
  const int32_t state = s_.CommandState;
  if (s_.CommandPhase == kFalse) {
    s_.StatusIcon = picture::kSending;
    const CommandSet::Line line = commands_.BuildLine(state);
    if (line.kind == CommandSet::Line::Refused) {
      commands_.Abandon(state, true);
      s_.StatusIcon = picture::kOffline;
      EndCommand();
      return Progress::Ended;
    }
    // Whatever came before the line was sent cannot be its reply, nor the
    // start of it: a partial line left by a peer that babbled is dropped too.
    s_.ReplyReady = kFalse;
    s_.LastReply.clear();
    framer_.Clear();
    if (line.kind == CommandSet::Line::Send) {
      if (!host_.SendCommand(line.bytes + "\r\n", s_.LinkType)) {
        // The reload the tail raises waits for the next tick, so a link that
        // refuses every write is not written to in a loop.
        ErrorTail();
        return Progress::Waiting;
      }
    }
    replyTimedOut_ = false;
    sentAt_ = clock_.TickCount();
    host_.StartReplyTimer(s_.ReplyTimeout);
    s_.CommandPhase = kTrue;
    return Progress::Waiting;
  }
  s_.StatusIcon = picture::kAwaitingReply;
  CommandSet::Outcome outcome;
  if (holding_) {
    outcome = commands_.Continue(state);
  } else {
    // A peer that keeps sending never lets the silence time-out fire: past
    // the ceiling the reply ends as a time-out all the same.
    if (s_.ReplyReady != kTrue && clock_.TickCount() - sentAt_ > CurrentReplyCeilingMs()) OnReplyTimeout();
    if (s_.ReplyReady != kTrue) return Progress::Waiting;
    s_.ReplyReady = kFalse;
    host_.StopReplyTimer();
    const QString reply = s_.LastReply;
    outcome = commands_.HandleReply(state, reply, replyTimedOut_);
  }
  holding_ = outcome == CommandSet::Outcome::Hold;
  if (holding_) return Progress::Waiting;
  // A handler may itself have moved the engine on (a shutdown).
  if (s_.CommandState == state) EndCommand();
  return Progress::Ended;
}

void CommandEngine::EndCommand() {
  s_.CommandState = kStateIdle;
  s_.CommandPhase = kFalse;
  s_.LastReply.clear();
  replyTimedOut_ = false;
  holding_ = false;
}

void CommandEngine::OnReplyTimeout() {
  s_.ReplyReady = kTrue;
  s_.LastReply = QStringLiteral("TIMEOUT\r\n");
  replyTimedOut_ = true;
  if (s_.LinkType == 0) {
    host_.ReopenSerialPort(s_.SerialPort);
    framer_.Clear();
  }
  if (commands_.WritesApplyResult(s_.CommandState)) s_.ApplyResult = 3;
}

void CommandEngine::OnDataArrived(QByteArrayView bytes) {
  // Bytes that come while a reply is being handled (its handler waits with
  // the event loop running) answer nothing that is awaited.
  const bool awaiting = cmd::IsCommand(s_.CommandState) && s_.CommandPhase == kTrue &&
                        s_.ReplyReady != kTrue && !holding_ && !stepping_;
  // A real reply that came after the time-out but before its tick replaces it.
  if (framer_.Receive(bytes, s_)) replyTimedOut_ = false;
  if (!awaiting || bytes.isEmpty()) return;
  if (s_.ReplyReady != kTrue) {
    // The time-out measures the unit's silence, not the length of its reply: a
    // long service list at 57600 baud takes longer than the time-out to arrive.
    host_.StartReplyTimer(s_.ReplyTimeout);
    return;
  }
  // The reply is whole: it is handled now, not at the next tick, and the
  // engine goes on to the next command.
  if (!LinkUp()) return;
  Step();
  host_.ShowStatusPicture(statusline::Picture(s_));
}

void CommandEngine::FailureReload(int channel, const QString& failureText) {
  RaiseInputReload(s_, channel);
  s_.StatusIcon = picture::kOffline;
  statusline::Show(s_, host_, failureText + QStringLiteral(" !!!"));
}

void CommandEngine::ErrorTail() {
  s_.RequestInputReload[0] = kTrue;
  s_.RequestInputReload[1] = kTrue;
  s_.StatusIcon = picture::kOffline;
  // A link that no longer takes writes outweighs an earlier refusal.
  s_.StatusFailureHeld = kFalse;
  statusline::Show(s_, host_, kHardwareDisconnected);
  // Give the command up so the idle poll can serve the reload.
  const int32_t state = s_.CommandState;
  host_.StopReplyTimer();
  if (cmd::IsCommand(state)) commands_.Abandon(state, false);
  s_.ReplyReady = kFalse;
  EndCommand();
}
