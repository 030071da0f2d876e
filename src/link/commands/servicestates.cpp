// States 8-11: putting services on an output, taking them off, STATUS.
#include "link/commands/commandstates.h"
#include "link/devicereset.h"
#include "link/parsers/statusreply.h"

namespace {
// Text per unit code, for SERVICEADD, SERVICEREMOVE and SERVICERESET; 0: not listed.
struct CodeText {
  // The unit's error code, the message number for each of the three commands, and the result
  // values written for SERVICEADD and SERVICERESET.
  int32_t code;
  int add, remove, reset;
  int32_t addResult, resetResult;
};
// A 0 message means that command has no text for the code. For example, code 60 on SERVICEADD
// keeps message 138 and ServiceAddResult 2.
constexpr CodeText kCodes[] = {
    {17, 133, 133, 0, 2, 0},  {60, 0, 141, 0, 0, 0},   {61, 134, 0, 0, 2, 0},
    {62, 135, 130, 0, 3, 0},  {63, 130, 0, 0, 2, 0},   {64, 136, 142, 146, 2, 4},
    {99, 137, 143, 0, 2, 0},
};
}  // namespace

CommandSet::Outcome CommandStates::serviceStates(int32_t state, const QString& reply, bool timedOut) {
  const int ch = i();
  if (state == cmd::Status) {
    const int16_t r = ParseStatusReply(s_, reply, static_cast<int16_t>(ch), hooks(),
                                       timedOut ? ReplyArrival::TimedOut : ReplyArrival::Received);
    // Any nonzero STATUS result runs the full failure path.
    if (r == 0) s_.StatusIcon = 5;
    else statusFailed();
    return Outcome::Done;
  }

  // SERVICEADD, SERVICEREMOVE, SERVICERESET: judged by an error line; no reply at all is a failure too.
  int textNumber = 0;
  int32_t addResult = 2;
  int32_t resetResult = 2;
  bool leadingError = false;
  const std::optional<int32_t> code = leadingErrorCode(reply, &leadingError);
  // Success needs a reply that arrived, is not blank and holds no error line. It gives messages
  // 132, 140 or 145 and results of 1.
  if (!timedOut && !reply.trimmed().isEmpty() && !reply::HasErrorLine(reply)) {
    textNumber = state == cmd::ServiceAdd ? 132 : state == cmd::ServiceRemove ? 140 : 145;
    addResult = 1;
    resetResult = 1;
  } else if (leadingError) {
    textNumber = 138;  // a code the state does not know
    // For example, code 62 on SERVICEADD gives message 135 and ServiceAddResult 3. Code 64 on
    // SERVICERESET gives message 146 and ApplyResult 4.
    if (code) {
      for (const CodeText& c : kCodes) {
        if (c.code != *code) continue;
        const int n = state == cmd::ServiceAdd ? c.add : state == cmd::ServiceRemove ? c.remove : c.reset;
        if (n != 0) {
          textNumber = n;
          addResult = c.addResult;
          // A reset result of 0 in the table keeps the default of 2.
          if (c.resetResult != 0) resetResult = c.resetResult;
        }
      }
    }
  } else {
    // A time-out, a blank reply, or an error line with no leading code.
    textNumber = state == cmd::ServiceAdd ? 139 : state == cmd::ServiceRemove ? 144 : 147;
  }
  message(textNumber, ".");
  if (state == cmd::ServiceAdd) s_.ServiceAddResult = addResult;
  if (state == cmd::ServiceReset) s_.ApplyResult = resetResult;
  s_.StatusIcon = 5;
  // Both lists are re-read whatever the outcome.
  s_.RequestListTuner[ch] = kTrue;
  s_.RequestListChannel[ch] = kTrue;
  return Outcome::Done;
}

// On link type 0 the serial port is reopened first. Version and input reloads are then raised, and
// five buttons are disabled on both channels.
void CommandStates::statusFailed() {
  if (s_.LinkType == 0) host_.ReopenSerialPort(s_.SerialPort);
  ResetDeviceState(s_);
  host_.ClearDeviceDisplay();
  s_.RequestVersion = kTrue;
  s_.RequestInputReload[0] = kTrue;
  if (secondInput()) s_.RequestInputReload[1] = kTrue;
  s_.PollIndex = 0;
  s_.StatusIcon = 1;
  for (ChannelButton b : {ChannelButton::TuneIn, ChannelButton::TuneOut, ChannelButton::AddService,
                          ChannelButton::RemoveService, ChannelButton::RemoveAllService}) {
    host_.SetChannelButtonEnabled(b, 0, false);
    host_.SetChannelButtonEnabled(b, 1, false);
  }
  message(148, " !!!");
}
