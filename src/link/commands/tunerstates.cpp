// States 1-7: reset, tuner and channel read-back and set, the service lists.
#include "link/commands/commandstates.h"
#include "link/commands/servicelists.h"
#include "link/devicereset.h"
#include "link/parsers/channelreply.h"
#include "link/parsers/tunerreply.h"

CommandSet::Outcome CommandStates::tunerAndListStates(int32_t state, const QString& reply, ReplyArrival arrival) {
  const int ch = i();
  const bool timedOut = arrival == ReplyArrival::TimedOut;
  switch (state) {
    case cmd::Reset:
      if (okTest(reply, timedOut)) {
        s_.StatusIcon = picture::kGood;
        message(112, ".");
        RaiseReconnectRequests(s_);
      } else {
        userCommandFailed(113, false);
      }
      break;

    case cmd::GetTuner: {
      host_.SetChannelButtonEnabled(ChannelButton::TuneIn, ch, true);
      const int16_t r = ParseTunerReply(s_, reply, static_cast<int16_t>(ch), arrival);
      if (r == 0) {
        s_.InputDisplayDirty[ch] = kTrue;
        s_.StatusIcon = picture::kGood;
        message(114, ".");
      } else if (r == 1) {
        failureReload(115);
      } else if (r == 2) {
        failureReload(116);
      }
      break;
    }

    case cmd::Tuner:
      lists_.ClearInputTree(ch);
      s_.RequestGetTuner[ch] = kTrue;
      s_.RequestListTuner[ch] = kTrue;
      s_.RequestListChannel[ch] = kTrue;
      if (OffersNitMenu(s_)) s_.RequestGetNit[ch] = kTrue;
      s_.InputDisplayDirty[ch] = kTrue;
      // A unit that did not answer, or answered with an error, did not take the tuning.
      if (refused(reply, timedOut)) {
        userCommandFailed(115, false);
        s_.ApplyResult = 2;
      } else {
        s_.StatusIcon = picture::kGood;
        message(117, ".");
        s_.ApplyResult = 1;
      }
      break;

    case cmd::GetChannel: {
      if (s_.CurrentInput == 0) host_.SetChannelButtonEnabled(ChannelButton::TuneOut, 0, true);
      else host_.SetChannelButtonEnabled(ChannelButton::TuneOut, 1, false);
      // As for the working modes: a Tune Out committed while this read was
      // raised or on the wire waits in the output records, and the read's
      // answer holds the unit's old settings. CHANNEL goes out as the user
      // made it, and its own read-back follows.
      std::optional<std::array<OutputRecord, 2>> changed;
      if (s_.RequestSetChannel == kTrue) changed = s_.Output;
      const int16_t r = ParseChannelReply(s_, reply, arrival);
      if (changed) s_.Output = *changed;
      if (r == 0) {
        s_.OutputDisplayDirty[0] = kTrue;
        s_.RequestListChannel[0] = kTrue;
        if (s_.HasTwinInput) {
          s_.OutputDisplayDirty[1] = kTrue;
          s_.RequestListChannel[1] = kTrue;
        }
        s_.StatusIcon = picture::kGood;
        message(118, ".");
      } else if (r == 1 || r == 2) {
        s_.RequestVersion = kTrue;
        s_.RequestInputReload[0] = kTrue;
        if (s_.HasTwinInput) s_.RequestInputReload[1] = kTrue;
        s_.PollIndex = 0;
        s_.StatusIcon = picture::kOffline;
        message(r == 1 ? 119 : 120, " !!!");
      }
      break;
    }

    case cmd::Channel:
      s_.RequestGetChannel = kTrue;
      s_.RequestListTuner[0] = kTrue;
      if (s_.HasTwinInput) s_.RequestListTuner[1] = kTrue;
      s_.OutputDisplayDirty[0] = kTrue;
      if (s_.HasTwinInput) s_.OutputDisplayDirty[1] = kTrue;
      if (refused(reply, timedOut)) {
        userCommandFailed(119, false);
        s_.ApplyResult = 2;
      } else {
        s_.StatusIcon = picture::kGood;
        message(121, ".");
        s_.ApplyResult = 1;
      }
      break;

    case cmd::GetListTuner: inputListReply(reply, arrival); break;
    case cmd::GetListChannel: outputListReply(reply, arrival); break;
    default: break;
  }
  return Outcome::Done;
}
