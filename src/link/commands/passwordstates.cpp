// States 22-25 and 37-41: access password, LCN table, free channels, VERSION.
#include "link/commands/commandstates.h"
#include "link/devicereset.h"
#include "link/parsers/miscreplies.h"
#include "link/parsers/versionreply.h"

// Turns each reply into result values and request flags. SetFreeChannel is the only case that can
// return Hold; every other path returns Done.
CommandSet::Outcome CommandStates::passwordLcnFreeStates(int32_t state, const QString& reply, ReplyArrival arrival) {
  const int ch = i();
  const bool timedOut = arrival == ReplyArrival::TimedOut;
  switch (state) {
    case cmd::SetPassword:
      // The reply is not examined. Version and restore-password reads are always requested.
      s_.RequestVersion = kTrue;
      s_.RequestGetRestorePassword = kTrue;
      s_.PollIndex = 0;
      s_.StatusIcon = picture::kGood;
      break;

    case cmd::VerifyPassword:
    case cmd::SetRestorePassword: {
      const bool ok = okTest(reply, timedOut);
      // A reference to LoginResult or ResetPasswordResult lets one branch write both: 1 on an OK
      // reply, 2 otherwise.
      uint8_t& result = state == cmd::VerifyPassword ? s_.LoginResult : s_.ResetPasswordResult;
      result = ok ? 1 : 2;
      if (ok) {
        s_.RequestVersion = kTrue;
        s_.RequestGetRestorePassword = kTrue;
      }
      s_.PollIndex = 0;
      s_.StatusIcon = picture::kGood;
      break;
    }

    case cmd::GetRestorePassword:
      // A parse result of 0 marks the password display and the restore information ready. Any
      // other result only resets PollIndex.
      if (ParseRestorePasswordReply(s_, reply, arrival) == 0) {
        s_.PasswordDisplayDirty = kTrue;
        s_.RestoreInfoReady = kTrue;
      } else {
        s_.PollIndex = 0;
      }
      s_.StatusIcon = picture::kGood;
      break;

    case cmd::ServiceAddLcnTable:
      // On success ApplyResult becomes 1 and the channel list is re-read. On failure it becomes 2
      // and the unit is identified again.
      if (okTest(reply, timedOut)) {
        s_.ApplyResult = 1;
        s_.RequestListChannel[ch] = kTrue;
        s_.StatusIcon = picture::kGood;
      } else {
        s_.ApplyResult = 2;
        reidentify();
      }
      break;

    case cmd::ServiceResetLcn:
      if (okTest(reply, timedOut)) {
        s_.RequestListChannel[ch] = kTrue;
        s_.StatusIcon = picture::kGood;
      } else {
        reidentify();
      }
      break;

    case cmd::SetFreeChannel:
      if (okTest(reply, timedOut)) {
        // The unit needs a second before it reports the new count; the engine
        // keeps serving timers and the links meanwhile.
        holdSince_ = clock_.TickCount();
        return Outcome::Hold;
      }
      reidentify();
      break;

    case cmd::GetFreeChannel:
      if (ParseFreeChannelReply(s_, reply, arrival) == 0) {
        // After the free-channel count is read, the tuner settings, the tuner list and the channel
        // list of this channel are read again.
        s_.RequestGetTuner[ch] = kTrue;
        s_.RequestListTuner[ch] = kTrue;
        s_.RequestListChannel[ch] = kTrue;
        s_.StatusIcon = picture::kGood;
      } else {
        reidentify();
      }
      break;
    default: break;
  }
  return Outcome::Done;
}

// Parser code 0 only sets the icon. Code 3 starts fresh reads, code 4 exits on an unsupported
// device, and every other code resets what is known of the unit and goes offline.
CommandSet::Outcome CommandStates::versionState(const QString& reply, ReplyArrival arrival) {
  const int16_t r = ParseVersionReply(s_, reply, unitIdentities_, hooks(), arrival);
  if (r == 0) {
    s_.StatusIcon = picture::kGood;
  } else if (r == 3) {
    s_.StatusIcon = picture::kGood;
    // Covers one or two inputs, depending on secondInput().
    const int channels = secondInput() ? 2 : 1;
    for (int c = 0; c < channels; ++c) {
      s_.RequestListTuner[c] = kTrue;
      s_.RequestListChannel[c] = kTrue;
      if (OffersNitMenu(s_)) s_.RequestGetNit[c] = kTrue;
      s_.InputTreeRebuild[c] = kTrue;
    }
    // LCN requests made for another unit must not reach this one.
    if (!s_.LcnTableSerial.isEmpty() && s_.LcnTableSerial != s_.DeviceSerial) {
      s_.RequestServiceAddLcnTable = {};
      s_.RequestServiceResetLcn = {};
      s_.LcnTableSerial.clear();
    }
  } else if (r == 4) {
    host_.ExitOnUnsupportedDevice();
  } else {
    // Clears the device records and the display before raising the version and input reloads.
    ResetDeviceState(s_);
    host_.ClearDeviceDisplay();
    RaiseReconnectRequests(s_);
    s_.StatusIcon = picture::kOffline;
    message(149, " !!!");
  }
  return Outcome::Done;
}
