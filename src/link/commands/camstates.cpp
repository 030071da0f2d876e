// States 12-21: CI modules, NIT, working modes and CAM audio masks.
#include "app/utility.h"
#include "link/commands/commandstates.h"
#include "link/parsers/camreply.h"
#include "link/parsers/modereply.h"
#include "link/parsers/nitreply.h"

CommandSet::Outcome CommandStates::camNitModeStates(int32_t state, const QString& reply, ReplyArrival arrival) {
  const int ch = i();
  const auto i16 = static_cast<int16_t>(ch);
  const bool timedOut = arrival == ReplyArrival::TimedOut;
  CiSlotRecord& slot = s_.CiSlot[ch];
  switch (state) {
    case cmd::CamModuleInfo:
      if (ParseCamModuleInfoReply(s_, reply, i16, arrival) == 0) s_.StatusIcon = picture::kGood;
      else failureReload(185);
      break;

    case cmd::CamModuleSupport: {
      const int16_t r = ParseCamModuleSupportReply(s_, reply, i16, arrival);
      if (r == 0) {
        slot.CaSystemIdsValid = kTrue;
        s_.StatusIcon = picture::kGood;
      } else if (r == 2) {
        slot.CaSystemIdsValid = kFalse;
        s_.StatusIcon = picture::kGood;
      } else {
        slot.CaSystemIdsValid = kFalse;
        failureReload(186);
      }
      break;
    }

    case cmd::GetNit:
      if (ParseNitReply(s_, reply, i16, arrival) == 0) {
        s_.NitDisplayDirty[ch] = kTrue;
        if (GeneratesNit(s_)) s_.OutputDisplayDirty[ch] = kTrue;
        s_.StatusIcon = picture::kGood;
      } else {
        failureReload(219);
      }
      break;

    case cmd::SetNit:
      if (okTest(reply, timedOut)) {
        s_.RequestGetNit[ch] = kTrue;
        s_.ApplyResult = 1;
        s_.StatusIcon = picture::kGood;
        message(218, ".");
      } else {
        userCommandFailed(219, true);
      }
      break;

    case cmd::GetCamWorkingMode: {
      // A change of this slot committed while its read was raised or on the
      // wire waits in the same fields: the read's answer holds the unit's
      // old values and must not take its place before the change's line is
      // built. The change's own read-back follows it.
      const bool changeWaits = s_.RequestSetCamWorkingMode[ch] == kTrue;
      const CiSlotRecord changed = slot;
      if (ParseCamWorkingModeReply(s_, reply, i16, arrival) == 0) s_.StatusIcon = picture::kGood;
      else failureReload(233);
      if (changeWaits) {
        slot.CamMode = changed.CamMode;
        slot.CamMonitor = changed.CamMonitor;
        slot.TimeoutTimer = changed.TimeoutTimer;
        slot.PollingTimer = changed.PollingTimer;
        slot.PmtToCaPmtDelay = changed.PmtToCaPmtDelay;
        slot.CaPmtToCaPmtDelay = changed.CaPmtToCaPmtDelay;
      }
      break;
    }

    case cmd::SetCamWorkingMode:
      if (okTest(reply, timedOut)) {
        s_.RequestGetCamWorkingMode[ch] = kTrue;
        s_.ApplyResult = 1;
        s_.StatusIcon = picture::kGood;
        message(234, ".");
      } else {
        userCommandFailed(233, true);
      }
      break;

    case cmd::SetMode:
      if (okTest(reply, timedOut)) {
        s_.RequestGetMode = kTrue;
        s_.StatusIcon = picture::kGood;
      } else {
        reidentify();
      }
      break;

    case cmd::GetMode: {
      // As for the CAM working mode: a mode change committed while the read
      // was raised or on the wire goes out as it was made.
      const bool changeWaits = s_.RequestSetMode == kTrue;
      const uint8_t matrix = s_.WorkingMatrix, modulator = s_.WorkingModulator;
      const uint8_t table = s_.TableMode, parental = s_.ParentalMode;
      const int16_t r = ParseGetModeReply(s_, reply, arrival);
      if (changeWaits) {
        s_.WorkingMatrix = matrix;
        s_.WorkingModulator = modulator;
        s_.TableMode = table;
        s_.ParentalMode = parental;
      }
      if (r == 0) {
        s_.ModeMenusDirty = kTrue;
        s_.StatusIcon = picture::kGood;
        // The parser puts a one-input unit back to the single remultiplexer;
        // a unit that never takes it must not keep the engine busy forever.
        if (s_.RequestSetMode == kTrue) {
          if (++setModeRepeats_ > kMaxRepeats) {
            s_.RequestSetMode = kFalse;
            setModeRepeats_ = 0;
            s_.StatusIcon = picture::kOffline;
            message(217, " !!!");
          }
        } else {
          setModeRepeats_ = 0;
        }
      } else {
        reidentify();
        message(233, " !!!");
      }
      break;
    }

    case cmd::GetListChannelAudio: {
      const int16_t r = ParseListChannelAudioReply(s_, reply, i16, arrival);
      if (r == 0) {
        s_.StatusIcon = picture::kGood;
      } else if (r == 16) {
        for (AudioMaskEntry& e : slot.AudioMaskList) e = AudioMaskEntry{};
        s_.StatusIcon = picture::kGood;
      } else if (r == 1 || r == 2) {
        s_.StatusIcon = picture::kOffline;
      }
      break;
    }

    case cmd::ServiceAddAudio: {
      bool leadingError = false;
      const std::optional<int32_t> code = leadingErrorCode(reply, &leadingError);
      const bool accepted = !timedOut && !reply.trimmed().isEmpty() && !reply::HasErrorLine(reply);
      if (accepted) {
        s_.AudioAddResult = 1;
        s_.RequestListChannelAudio[ch] = kTrue;
        audioRetries_[ch] = 0;
        s_.AudioService.clear();
        s_.AudioMask = 0;
      } else if (leadingError && code == 64 && ++audioRetries_[ch] < kMaxRepeats) {
        // The unit asks to wait: the same line goes again at the next visit.
        s_.RequestServiceAddAudio[ch] = kTrue;
        s_.AudioAddResult = 2;
      } else {
        audioRetries_[ch] = 0;
        s_.AudioAddResult = 2;
        s_.AudioService.clear();
        s_.AudioMask = 0;
      }
      s_.StatusIcon = picture::kGood;
      break;
    }
    default: break;
  }
  return Outcome::Done;
}
