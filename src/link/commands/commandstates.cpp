#include "link/commands/commandstates.h"

#include <QElapsedTimer>

#include "app/filehelpers.h"
#include "link/commands/linebuilders.h"
#include "link/devicereset.h"
#include "link/engine.h"

namespace {
qint64 monotonicMs() {
  static QElapsedTimer t = [] {
    QElapsedTimer e;
    e.start();
    return e;
  }();
  return t.elapsed();
}
}  // namespace

CommandStates::CommandStates(AppState& state, CommandHost& host, ServiceTrees& trees, ServiceListWindow& listWindow,
                             QStringList unitIdentities)
    : clock(monotonicMs),
      s_(state),
      host_(host),
      trees_(trees),
      listWindow_(listWindow),
      unitIdentities_(std::move(unitIdentities)) {}

QString CommandStates::text(int n) const { return GetLangString(s_.LanguageCode, n); }

void CommandStates::message(int n, const char* suffix) {
  host_.SetStatusMessage(text(n) + QLatin1String(suffix));
}

void CommandStates::failureReload(int n) {
  if (engine_) {
    engine_->FailureReload(i(), text(n));
    return;
  }
  RaiseInputReload(s_, i());
  s_.StatusIcon = picture::kOffline;
  message(n, " !!!");
}

void CommandStates::reidentify() {
  s_.RequestVersion = kTrue;
  s_.PollIndex = 0;
  s_.StatusIcon = picture::kOffline;
}

bool CommandStates::secondInput() const { return HasSecondInput(s_); }

bool CommandStates::okTest(const QString& reply, bool timedOut) const {
  return !timedOut && reply.contains(QLatin1String("OK")) && !reply::HasErrorLine(reply);
}

std::optional<int32_t> CommandStates::leadingErrorCode(const QString& reply, bool* leadingError) const {
  *leadingError = reply.startsWith(QLatin1String("ERROR"));
  if (!*leadingError) return std::nullopt;
  return reply::ErrorLineCode(reply);
}

ParserHooks CommandStates::hooks() const {
  ParserHooks h;
  h.RefreshLanguage = [this] { host_.RefreshLanguage(); };
  h.ShownInputTab = [this] { return host_.ShownInputTab(); };
  return h;
}

CommandSet::Line CommandStates::BuildLine(int32_t state) {
  const int ch = i();
  switch (state) {
    case 1: return lines::Plain("RESET");
    case 2: return lines::Indexed(s_, "GETTUNER", ch);
    case 3: return lines::Tuner(s_, ch);
    case 4: return lines::Plain("GETCHANNEL");
    case 5: return lines::Channel(s_);
    case 6: return lines::Indexed(s_, "GETLISTTUNER", ch);
    case 7: return lines::ListChannel(s_, ch);
    case 8: {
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
    case 9: return lines::ServiceRemove(s_, ch);
    case 10: return lines::Indexed(s_, "SERVICERESET", ch);
    case 11: return lines::Indexed(s_, "STATUS", ch);
    case 12: return lines::Indexed(s_, "CAMMODULEINFO", ch);
    case 13: return lines::Indexed(s_, "CAMMODULESUPPORT", ch);
    case 14: return lines::Indexed(s_, "GETNIT", ch);
    case 15: return lines::SetNit(s_, ch);
    case 16: return lines::Indexed(s_, "GETCAMWORKINGMODE", ch);
    case 17: return lines::SetCamWorkingMode(s_, ch);
    case 18: return lines::SetMode(s_);
    case 19: return lines::Plain("GETMODE microchip");
    case 20: return lines::Indexed(s_, "GETLISTCHANNELAUDIO", ch);
    case 21: return lines::ServiceAddAudio(s_, ch);
    // Secrets leave memory with the line that carries them.
    case 22: {
      Line line = lines::SetPassword(s_);
      s_.NewAccessPassword.fill(u'\0');
      s_.NewAccessPassword.clear();
      return line;
    }
    case 23: {
      Line line = lines::VerifyPassword(s_);
      s_.LoginPassword.fill(u'\0');
      s_.LoginPassword.clear();
      s_.LoginResult = 0;
      return line;
    }
    case 24: {
      Line line = lines::SetRestorePassword(s_);
      s_.RestoreUnlockCode.fill(u'\0');
      s_.RestoreUnlockCode.clear();
      s_.ResetPasswordResult = 0;
      return line;
    }
    case 25: return lines::Plain("GETRESTOREPASSWORD");
    case 26: {
      Line line = lines::RemoteLogin(s_);
      s_.PendingPassword.fill(u'\0');
      s_.PendingPassword.clear();
      return line;
    }
    case 27: return lines::Plain("#GETVERSION");
    case 28: return lines::Plain("#LISTDEVICE");
    case 29: return lines::SelectConcentrator(s_);
    case 30: return lines::Plain("*GETVERSION ");
    case 31: return lines::Plain("*LISTUSBDEVICE");
    case 32: return lines::SelectUsbDevice(s_);
    case 33: return lines::Plain("VERSION");
    case 34: return lines::Plain("*CYCLEPOWER");
    case 35: return lines::Plain("*CYCLEUSBCONNECTION");
    case 36: return lines::Plain("*REBOOT");
    case 37: return lines::ServiceAddLcnTable(s_, ch);
    case 38: return lines::Indexed(s_, "SERVICERESETLCN", ch);
    case 39: return lines::SetFreeChannel(s_);
    case 40: return lines::Plain("GETFREECHANNEL");
    case 41: return lines::Plain("VERSION");
    default: return Line{Line::Refused, {}};
  }
}

bool CommandStates::WritesApplyResult(int32_t state) const {
  return state == 3 || state == 5 || state == 10 || state == 15 || state == 17 || state == 37;
}

void CommandStates::Abandon(int32_t state, bool lineRefused) {
  switch (state) {
    case 3:
    case 5:
    case 10:
    case 15:
    case 17:
    case 37: s_.ApplyResult = 2; break;
    case 6: s_.ListTunerResult = 2; break;
    case 8: s_.ServiceAddResult = 2; break;
    case 21:
      s_.AudioAddResult = 2;
      s_.AudioService.clear();
      s_.AudioMask = 0;
      break;
    case 23: s_.LoginResult = 2; break;
    case 24: s_.ResetPasswordResult = 2; break;
    default:
      if (state >= 26 && state <= 36) s_.RemoteResult = 2;
      break;
  }
  if (!lineRefused) return;
  // A line that could not be built says which command failed.
  switch (state) {
    case 3: message(80, " !!!"); break;
    case 5: message(81, " !!!"); break;
    case 8: message(139, "."); break;
    case 9: message(144, "."); break;
    case 15: message(219, " !!!"); break;
    default: break;
  }
}

CommandSet::Outcome CommandStates::HandleReply(int32_t state, const QString& reply, bool timedOut) {
  const ReplyArrival arrival = timedOut ? ReplyArrival::TimedOut : ReplyArrival::Received;
  if (state >= 1 && state <= 7) return tunerAndListStates(state, reply, arrival);
  if (state >= 8 && state <= 11) return serviceStates(state, reply, timedOut);
  if (state >= 12 && state <= 21) return camNitModeStates(state, reply, arrival);
  if (state >= 26 && state <= 36) return remoteStates(state, reply, arrival);
  if (state == 41) return versionState(reply, arrival);
  return passwordLcnFreeStates(state, reply, arrival);
}

CommandSet::Outcome CommandStates::Continue(int32_t state) {
  if (state != 39) return Outcome::Done;
  if (clock() < holdUntil_) return Outcome::Hold;
  s_.RequestGetFreeChannel = kTrue;
  s_.StatusIcon = picture::kGood;
  return Outcome::Done;
}
