// States 26-36: the remote-management server and its concentrators.
#include "link/commands/commandstates.h"
#include "link/parsers/remotereplies.h"

// The result is truncated to uint8_t and stored in RemoteResult. PollIndex and the icon are reset
// the same way for every state.
CommandSet::Outcome CommandStates::remoteStates(int32_t state, const QString& reply, ReplyArrival arrival) {
  const bool timedOut = arrival == ReplyArrival::TimedOut;
  int16_t result = 0;
  switch (state) {
    case cmd::ServerVersion: result = ParseServerVersionReply(s_, reply, unitIdentities_, arrival); break;
    case cmd::ConcentratorList: result = ParseConcentratorListReply(s_, reply, arrival); break;
    case cmd::ConcentratorVersion:
      result = ParseConcentratorVersionReply(s_, reply, s_.SelectedConcentratorRow, unitIdentities_, arrival);
      break;
    case cmd::UsbDeviceList: result = ParseUsbDeviceListReply(s_, reply, arrival); break;
    case cmd::UsbDeviceVersion: result = ParseUsbDeviceVersionReply(s_, reply, s_.SelectedUsbPort, unitIdentities_, arrival); break;
    // Any other remote command is judged only by okTest, giving 1 for OK and 2 otherwise.
    default: result = okTest(reply, timedOut) ? 1 : 2; break;
  }
  s_.RemoteResult = static_cast<uint8_t>(result);
  s_.PollIndex = 0;
  s_.StatusIcon = 5;
  return Outcome::Done;
}
