#include "link/engine.h"

#include "app/filehelpers.h"
#include "app/utility.h"
#include "link/devicereset.h"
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
const Slot kSlots[CommandEngine::kSlotCount] = {
    plain(&R::RequestReset, 1, true),
    plain(&R::RequestVersion, 41, true),
    perChannel(&R::RequestGetTuner, 2, true, BRule::SecondInput),
    perChannel(&R::RequestSetTuner, 3, true, BRule::SecondInput),
    plain(&R::RequestGetChannel, 4, true),
    plain(&R::RequestSetChannel, 5, true),
    perChannel(&R::RequestListChannel, 7, false, BRule::SecondInput),
    perChannel(&R::RequestListTuner, 6, false, BRule::SecondInput),
    perChannel(&R::RequestServiceAdd, 8, true, BRule::SecondInput),
    perChannel(&R::RequestServiceRemove, 9, true, BRule::SecondInput),
    perChannel(&R::RequestServiceReset, 10, true, BRule::SecondInput),
    Slot{},  // 11: input reload
    perChannel(&R::RequestCamModuleInfo, 12, false, BRule::CamTwin),
    perChannel(&R::RequestCamModuleSupport, 13, false, BRule::CamTwin),
    perChannel(&R::RequestGetNit, 14, false, BRule::SecondInput),
    perChannel(&R::RequestSetNit, 15, false, BRule::SecondInput),
    perChannel(&R::RequestGetCamWorkingMode, 16, false, BRule::CamTwin),
    perChannel(&R::RequestSetCamWorkingMode, 17, false, BRule::CamTwin),
    plain(&R::RequestSetMode, 18, false),
    plain(&R::RequestGetMode, 19, false),
    perChannel(&R::RequestListChannelAudio, 20, false, BRule::CamTwin),
    perChannel(&R::RequestServiceAddAudio, 21, false, BRule::CamTwin),
    plain(&R::RequestSetPassword, 22, true),
    plain(&R::RequestVerifyPassword, 23, true),
    plain(&R::RequestSetRestorePassword, 24, true),
    plain(&R::RequestGetRestorePassword, 25, true),
    plain(&R::RequestRemoteLogin, 26, true),
    plain(&R::RequestServerVersion, 27, true),
    plain(&R::RequestConcentratorList, 28, true),
    plain(&R::RequestSelectConcentrator, 29, true),
    plain(&R::RequestConcentratorVersion, 30, true),
    plain(&R::RequestUsbDeviceList, 31, true),
    plain(&R::RequestSelectUsbDevice, 32, true),
    plain(&R::RequestUsbDeviceVersion, 33, true),
    plain(&R::RequestCyclePower, 34, true),
    plain(&R::RequestCycleUsbConnection, 35, true),
    plain(&R::RequestRemoteReboot, 36, true),
    Slot{},  // 37: status poll
    perChannel(&R::RequestServiceAddLcnTable, 37, true, BRule::Always),
    perChannel(&R::RequestServiceResetLcn, 38, true, BRule::Always),
    plain(&R::RequestSetFreeChannel, 39, true),
    plain(&R::RequestGetFreeChannel, 40, true),
};

const QString kHardwareDisconnected = QStringLiteral("ERROR !!! Hardware disconnected.");
}  // namespace

QByteArray IndexedWord(const AppState& s, const char* word, int channel) {
  QByteArray line(word);
  if (s.HasTwinInput) line += ' ' + QByteArray::number(channel);
  return line;
}

CommandEngine::CommandEngine(AppState& state, EngineHost& host, CommandSet& commands)
    : s_(state), host_(host), commands_(commands) {}

bool CommandEngine::UnitReachable() const { return UnitConnected(s_); }

void CommandEngine::Tick() {
  if (host_.SerialPortOpen() || host_.SocketConnected()) {
    Step();
  } else {
    ResetDeviceState(s_);
    host_.ClearDeviceDisplay();
    ClearRequestsButLcnAndRemote(s_);
    s_.StatusIcon = picture::kOffline;
  }
  host_.ShowStatusPicture(s_.StatusIcon);
}

void ClearRequestsButLcnAndRemote(RequestFlags& flags) {
  const RequestFlags keep = flags;
  flags = RequestFlags{};
  flags.RequestServiceAddLcnTable = keep.RequestServiceAddLcnTable;
  flags.RequestServiceResetLcn = keep.RequestServiceResetLcn;
  for (int slot = 26; slot <= 36; ++slot) flags.*(kSlots[slot].flag) = keep.*(kSlots[slot].flag);
}

void CommandEngine::Step() {
  if (s_.CommandState == kStateIdle) {
    IdlePoll();
  } else if (s_.CommandState >= 1 && s_.CommandState <= 41) {
    RunState();
  }
}

void CommandEngine::IdlePoll() {
  host_.SetHourglass(false);
  const int slotIndex = s_.PollIndex;
  if (slotIndex == kInputReloadSlot) {
    InputReload();
  } else if (slotIndex == kStatusPollSlot) {
    StatusPoll();
  } else if (slotIndex >= 0 && slotIndex < kSlotCount) {
    const Slot& slot = kSlots[slotIndex];
    if (slot.flag) {
      Flag& f = s_.*(slot.flag);
      if (f == kTrue) {
        f = kFalse;
        s_.CommandState = slot.state;
        if (slot.hourglass) host_.SetHourglass(true);
      }
    } else {
      ChannelFlag& f = s_.*(slot.channelFlag);
      if (f[0] == kTrue) {
        f[0] = kFalse;
        s_.CurrentInput = 0;
        s_.CommandState = slot.state;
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
        }
        if (slot.hourglass) host_.SetHourglass(true);
      }
    }
  }
  s_.PollIndex = static_cast<int16_t>(s_.PollIndex + 1);
  if (s_.PollIndex > kSlotCount - 1 || s_.PollIndex < 0) {
    s_.PollIndex = 0;
    s_.CommandPhase = kFalse;
  }
}

void CommandEngine::InputReload() {
  const bool nitDue = host_.NitMenuEnabled() || GeneratesNit(s_);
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
  s_.CommandState = 11;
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

void CommandEngine::RunState() {
  const int32_t state = s_.CommandState;
  if (s_.CommandPhase == kFalse) {
    s_.StatusIcon = picture::kSending;
    const CommandSet::Line line = commands_.BuildLine(state);
    if (line.kind == CommandSet::Line::Refused) {
      commands_.Abandon(state, true);
      s_.StatusIcon = picture::kOffline;
      EndCommand();
      return;
    }
    // Whatever came before the line was sent cannot be its reply.
    s_.ReplyReady = kFalse;
    s_.LastReply.clear();
    if (line.kind == CommandSet::Line::Send) {
      if (!host_.SendCommand(line.bytes + "\r\n", s_.LinkType)) {
        ErrorTail();
        return;
      }
    }
    replyTimedOut_ = false;
    host_.StartReplyTimer(s_.ReplyTimeout);
    s_.CommandPhase = kTrue;
    return;
  }
  s_.StatusIcon = picture::kAwaitingReply;
  CommandSet::Outcome outcome;
  if (holding_) {
    outcome = commands_.Continue(state);
  } else {
    if (s_.ReplyReady != kTrue) return;
    s_.ReplyReady = kFalse;
    host_.StopReplyTimer();
    const QString reply = s_.LastReply;
    outcome = commands_.HandleReply(state, reply, replyTimedOut_);
  }
  holding_ = outcome == CommandSet::Outcome::Hold;
  // A handler may itself have moved the engine on (a shutdown).
  if (!holding_ && s_.CommandState == state) EndCommand();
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
  const bool awaiting = s_.CommandState >= 1 && s_.CommandState <= 41 && s_.CommandPhase == kTrue &&
                        s_.ReplyReady != kTrue && !holding_;
  // A real reply that came after the time-out but before its tick replaces it.
  if (framer_.Receive(bytes, s_)) replyTimedOut_ = false;
  // The time-out measures the unit's silence, not the length of its reply: a
  // long service list at 57600 baud takes longer than the time-out to arrive.
  if (awaiting && s_.ReplyReady != kTrue && !bytes.isEmpty()) host_.StartReplyTimer(s_.ReplyTimeout);
}

void CommandEngine::FailureReload(int channel, const QString& failureText) {
  RaiseInputReload(s_, channel);
  s_.StatusIcon = picture::kOffline;
  host_.SetStatusMessage(failureText + QStringLiteral(" !!!"));
}

void CommandEngine::ErrorTail() {
  s_.RequestInputReload[0] = kTrue;
  s_.RequestInputReload[1] = kTrue;
  s_.StatusIcon = picture::kOffline;
  host_.SetStatusMessage(kHardwareDisconnected);
  // Give the command up so the idle poll can serve the reload.
  const int32_t state = s_.CommandState;
  host_.StopReplyTimer();
  if (state >= 1 && state <= 41) commands_.Abandon(state, false);
  s_.ReplyReady = kFalse;
  EndCommand();
}
