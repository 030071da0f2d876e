/*
 * Implements the CommandSet calls for each command state. BuildLine turns a state into the line to
 * send through the lines builders, clearing one-shot arguments and secrets as it does; HandleReply
 * passes the reply to one of the grouped handlers by state range; Abandon marks a state's result
 * as failed when it cannot finish; Continue keeps SETFREECHANNEL waiting. Every state works on the
 * channel in s_.CurrentInput at the time of the call, and the shared helpers here set the status
 * picture and status line for all handlers.
 */
#include "link/commands/commandstates.h"

#include "app/filehelpers.h"
#include "link/commands/linebuilders.h"
#include "link/devicereset.h"
#include "link/engine.h"
#include "link/statusline.h"

// The engine pointer stays null until SetEngine; the unit identities are taken by move.
CommandStates::CommandStates(AppState& state, CommandHost& host, ServiceLists& lists, QStringList unitIdentities,
                             WaitClock& clock)
    : s_(state),
      host_(host),
      lists_(lists),
      unitIdentities_(std::move(unitIdentities)),
      clock_(clock) {}

QString CommandStates::text(int n) const { return GetLangString(s_.LanguageCode, n); }

void CommandStates::message(int n, const char* suffix) {
  statusline::Show(s_, host_, text(n) + QLatin1String(suffix));
}

void CommandStates::holdFailure(int n) { statusline::ShowFailure(s_, host_, text(n) + QStringLiteral(" !!!")); }

void CommandStates::userCommandFailed(int n, bool reload) {
  if (reload) RaiseInputReload(s_, i());
  s_.StatusIcon = picture::kOffline;
  holdFailure(n);
}

// With an engine set, it handles the failure itself with the text; before SetEngine, the channel's
// read-back is raised here and the text shown with " !!!".
void CommandStates::failureReload(int n) {
  if (engine_) {
    engine_->FailureReload(i(), text(n));
    return;
  }
  RaiseInputReload(s_, i());
  s_.StatusIcon = picture::kOffline;
  message(n, " !!!");
}

// Raises a new version request and sets the poll index back to 0, so identification starts over.
void CommandStates::reidentify() {
  s_.RequestVersion = kTrue;
  s_.PollIndex = 0;
  s_.StatusIcon = picture::kOffline;
}

bool CommandStates::secondInput() const { return HasSecondInput(s_); }

// "OK" may appear anywhere in the reply, but an error line or a timeout fails it; unlike refused,
// a reply with neither OK nor an error line fails here too.
bool CommandStates::okTest(const QString& reply, bool timedOut) const {
  return !timedOut && reply.contains(QLatin1String("OK")) && !reply::HasErrorLine(reply);
}

bool CommandStates::refused(const QString& reply, bool timedOut) const {
  return timedOut || reply::HasErrorLine(reply);
}

std::optional<int32_t> CommandStates::leadingErrorCode(const QString& reply, bool* leadingError) const {
  *leadingError = reply.startsWith(QLatin1String("ERROR"));
  if (!*leadingError) return std::nullopt;
  return reply::ErrorLineCode(reply);
}

// The lambdas capture this, so the hooks must not be called once this object is gone.
ParserHooks CommandStates::hooks() const {
  ParserHooks h;
  h.RefreshLanguage = [this] { host_.RefreshLanguage(); };
  h.ShownInputTab = [this] { return host_.ShownInputTab(); };
  return h;
}

CommandSet::Line CommandStates::BuildLine(int32_t state) {
  const int ch = i();
  switch (state) {
    case cmd::Reset: return lines::Plain("RESET");
    case cmd::GetTuner: return lines::Indexed(s_, "GETTUNER", ch);
    case cmd::Tuner: return lines::Tuner(s_, ch);
    case cmd::GetChannel: return lines::Plain("GETCHANNEL");
    case cmd::Channel: return lines::Channel(s_);
    case cmd::GetListTuner: return lines::Indexed(s_, "GETLISTTUNER", ch);
    case cmd::GetListChannel: return lines::ListChannel(s_, ch);
    case cmd::ServiceAdd: {
      Line line = lines::ServiceAdd(s_, ch);
      // One request, one set of arguments: they go whether or not the line could be built.
      s_.AddSid[ch].clear();
      s_.AddLcn[ch] = 0;
      s_.AddDecrypt[ch] = 0;
      s_.AddPosition[ch] = 0;
      s_.AddParental[ch] = 0;
      s_.AddHasLcn[ch] = kFalse;
      return line;
    }
    case cmd::ServiceRemove: return lines::ServiceRemove(s_, ch);
    case cmd::ServiceReset: return lines::Indexed(s_, "SERVICERESET", ch);
    case cmd::Status: return lines::Indexed(s_, "STATUS", ch);
    case cmd::CamModuleInfo: return lines::Indexed(s_, "CAMMODULEINFO", ch);
    case cmd::CamModuleSupport: return lines::Indexed(s_, "CAMMODULESUPPORT", ch);
    case cmd::GetNit: return lines::Indexed(s_, "GETNIT", ch);
    case cmd::SetNit: return lines::SetNit(s_, ch);
    case cmd::GetCamWorkingMode: return lines::Indexed(s_, "GETCAMWORKINGMODE", ch);
    case cmd::SetCamWorkingMode: return lines::SetCamWorkingMode(s_, ch);
    case cmd::SetMode: return lines::SetMode(s_);
    case cmd::GetMode: return lines::Plain("GETMODE microchip");
    case cmd::GetListChannelAudio: return lines::Indexed(s_, "GETLISTCHANNELAUDIO", ch);
    case cmd::ServiceAddAudio: return lines::ServiceAddAudio(s_, ch);
    // Secrets leave memory with the line that carries them.
    case cmd::SetPassword: {
      Line line = lines::SetPassword(s_);
      // fill overwrites the characters before clear drops them.
      s_.NewAccessPassword.fill(u'\0');
      s_.NewAccessPassword.clear();
      return line;
    }
    case cmd::VerifyPassword: {
      Line line = lines::VerifyPassword(s_);
      s_.LoginPassword.fill(u'\0');
      s_.LoginPassword.clear();
      // The result goes back to 0 as the line is built; the reply handler or Abandon sets it
      // again.
      s_.LoginResult = 0;
      return line;
    }
    case cmd::SetRestorePassword: {
      Line line = lines::SetRestorePassword(s_);
      s_.RestoreUnlockCode.fill(u'\0');
      s_.RestoreUnlockCode.clear();
      s_.ResetPasswordResult = 0;
      return line;
    }
    case cmd::GetRestorePassword: return lines::Plain("GETRESTOREPASSWORD");
    case cmd::RemoteLogin: {
      Line line = lines::RemoteLogin(s_);
      s_.PendingPassword.fill(u'\0');
      s_.PendingPassword.clear();
      return line;
    }
    case cmd::ServerVersion: return lines::Plain("#GETVERSION");
    case cmd::ConcentratorList: return lines::Plain("#LISTDEVICE");
    case cmd::SelectConcentrator: return lines::SelectConcentrator(s_);
    case cmd::ConcentratorVersion: return lines::Plain("*GETVERSION ");
    case cmd::UsbDeviceList: return lines::Plain("*LISTUSBDEVICE");
    case cmd::SelectUsbDevice: return lines::SelectUsbDevice(s_);
    case cmd::UsbDeviceVersion: return lines::Plain("VERSION");
    case cmd::CyclePower: return lines::Plain("*CYCLEPOWER");
    case cmd::CycleUsbConnection: return lines::Plain("*CYCLEUSBCONNECTION");
    case cmd::RemoteReboot: return lines::Plain("*REBOOT");
    case cmd::ServiceAddLcnTable: return lines::ServiceAddLcnTable(s_, ch);
    case cmd::ServiceResetLcn: return lines::Indexed(s_, "SERVICERESETLCN", ch);
    case cmd::SetFreeChannel: return lines::SetFreeChannel(s_);
    case cmd::GetFreeChannel: return lines::Plain("GETFREECHANNEL");
    case cmd::Version: return lines::Plain("VERSION");
    // A state with no line here gets a refused line with no text.
    default: return Line{Line::Refused, {}};
  }
}

// The same six states for which Abandon sets ApplyResult to 2; the two lists must stay in step.
bool CommandStates::WritesApplyResult(int32_t state) const {
  switch (state) {
    case cmd::Tuner:
    case cmd::Channel:
    case cmd::ServiceReset:
    case cmd::SetNit:
    case cmd::SetCamWorkingMode:
    case cmd::ServiceAddLcnTable: return true;
    default: return false;
  }
}

void CommandStates::Abandon(int32_t state, bool lineRefused) {
  switch (state) {
    case cmd::Tuner:
    case cmd::Channel:
    case cmd::ServiceReset:
    case cmd::SetNit:
    case cmd::SetCamWorkingMode:
    // 2 is the failed result, as the reply handlers also use it.
    case cmd::ServiceAddLcnTable: s_.ApplyResult = 2; break;
    case cmd::GetListTuner: s_.ListTunerResult = 2; break;
    case cmd::ServiceAdd: s_.ServiceAddResult = 2; break;
    case cmd::ServiceAddAudio:
      s_.AudioAddResult = 2;
      s_.AudioService.clear();
      s_.AudioMask = 0;
      break;
    case cmd::VerifyPassword: s_.LoginResult = 2; break;
    case cmd::SetRestorePassword: s_.ResetPasswordResult = 2; break;
    default:
      // Any other remote state reports its failure through RemoteResult.
      if (cmd::IsRemote(state)) s_.RemoteResult = 2;
      break;
  }
  // A line that was built and sent shows no failure text here.
  if (!lineRefused) return;
  // A line that could not be built says which command failed.
  switch (state) {
    case cmd::Tuner: holdFailure(80); break;
    case cmd::Channel: holdFailure(81); break;
    case cmd::ServiceAdd: message(139, "."); break;
    case cmd::ServiceRemove: message(144, "."); break;
    case cmd::SetNit: holdFailure(219); break;
    default: break;
  }
}

CommandSet::Outcome CommandStates::HandleReply(int32_t state, const QString& reply, bool timedOut) {
  const ReplyArrival arrival = timedOut ? ReplyArrival::TimedOut : ReplyArrival::Received;
  // Each range needs the cmd values of its group to be contiguous; a state added between two
  // bounds reaches that group's handler.
  if (state >= cmd::Reset && state <= cmd::GetListChannel) return tunerAndListStates(state, reply, arrival);
  // The service handlers take the timeout flag itself rather than the arrival.
  if (state >= cmd::ServiceAdd && state <= cmd::Status) return serviceStates(state, reply, timedOut);
  if (state >= cmd::CamModuleInfo && state <= cmd::ServiceAddAudio) return camNitModeStates(state, reply, arrival);
  if (cmd::IsRemote(state)) return remoteStates(state, reply, arrival);
  if (state == cmd::Version) return versionState(reply, arrival);
  // Every state outside the ranges, the remote states and VERSION falls through to this handler.
  return passwordLcnFreeStates(state, reply, arrival);
}

CommandSet::Outcome CommandStates::Continue(int32_t state) {
  // Only SETFREECHANNEL ever holds; every other state is done at once.
  if (state != cmd::SetFreeChannel) return Outcome::Done;
  // Unsigned difference: a tick count that wraps still measures forwards.
  if (clock_.TickCount() - holdSince_ < static_cast<uint32_t>(kFreeChannelHoldMs)) return Outcome::Hold;
  // After the hold a GETFREECHANNEL read is raised for the new count; e.g. holdSince_ 0xFFFFFF00
  // and a wrapped tick count of 0x00000100 give 0x200, 512 ms, so the state still holds until
  // 1000.
  s_.RequestGetFreeChannel = kTrue;
  s_.StatusIcon = picture::kGood;
  return Outcome::Done;
}
