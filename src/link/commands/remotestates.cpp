// States 26-36: the remote-management server and its concentrators.
#include "link/commands/commandstates.h"
#include "link/parsers/remotereplies.h"

CommandSet::Outcome CommandStates::remoteStates(int32_t state, const QString& reply, ReplyArrival arrival) {
  const bool timedOut = arrival == ReplyArrival::TimedOut;
  int16_t result = 0;
  switch (state) {
    case 27: result = ParseServerVersionReply(s_, reply, unitIdentities_, arrival); break;
    case 28: result = ParseConcentratorListReply(s_, reply, arrival); break;
    case 30:
      result = ParseConcentratorVersionReply(s_, reply, s_.SelectedConcentratorRow, unitIdentities_, arrival);
      break;
    case 31: result = ParseUsbDeviceListReply(s_, reply, arrival); break;
    case 33: result = ParseUsbDeviceVersionReply(s_, reply, s_.SelectedUsbPort, unitIdentities_, arrival); break;
    default: result = okTest(reply, timedOut) ? 1 : 2; break;
  }
  s_.RemoteResult = static_cast<uint8_t>(result);
  s_.PollIndex = 0;
  s_.StatusIcon = picture::kGood;
  return Outcome::Done;
}
