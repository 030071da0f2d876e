#pragma once
// The 41 command states: the line each sends and what each does with its reply.
#include <QStringList>

#include "app/waitclock.h"
#include "state/appstate.h"
#include "state/capabilities.h"
#include "state/pictures.h"
#include "link/commands/commandhost.h"
#include "link/commandset.h"
#include "link/parsers/parserhooks.h"
#include "link/replyfields.h"

class CommandEngine;
class ServiceLists;

class CommandStates : public CommandSet {
 public:
  // Loops that raise themselves (a unit answering "wait", a one-input unit
  // that keeps reporting the twin matrix) give up after this many tries.
  static constexpr int kMaxRepeats = 5;
  // SETFREECHANNEL: the unit needs this long before it reports the new count.
  static constexpr int kFreeChannelHoldMs = 1000;

  CommandStates(AppState& state, CommandHost& host, ServiceLists& lists, QStringList unitIdentities,
                WaitClock& clock = WaitClock::System());
  void SetEngine(CommandEngine* engine) { engine_ = engine; }

  Line BuildLine(int32_t state) override;
  Outcome HandleReply(int32_t state, const QString& reply, bool timedOut) override;
  Outcome Continue(int32_t state) override;
  void Abandon(int32_t state, bool lineRefused) override;
  bool WritesApplyResult(int32_t state) const override;

 private:
  int i() const { return s_.CurrentInput; }
  QString text(int n) const;
  void message(int n, const char* suffix);
  void failureReload(int n);
  // Text n and " !!!", held on the status line (link/statusline.h).
  void holdFailure(int n);
  // A set command the user started was refused or not answered: the failure
  // picture and the held text n; with `reload`, the channel is read back
  // from scratch as after a failed read.
  void userCommandFailed(int n, bool reload);
  void reidentify();  // RequestVersion and PollIndex 0, the offline picture
  bool secondInput() const;
  bool okTest(const QString& reply, bool timedOut) const;
  // TUNER and CHANNEL: no reply, or a reply with an error line, is a refusal.
  bool refused(const QString& reply, bool timedOut) const;
  std::optional<int32_t> leadingErrorCode(const QString& reply, bool* leadingError) const;
  ParserHooks hooks() const;

  Outcome tunerAndListStates(int32_t state, const QString& reply, ReplyArrival arrival);
  Outcome serviceStates(int32_t state, const QString& reply, bool timedOut);
  Outcome camNitModeStates(int32_t state, const QString& reply, ReplyArrival arrival);
  Outcome passwordLcnFreeStates(int32_t state, const QString& reply, ReplyArrival arrival);
  Outcome remoteStates(int32_t state, const QString& reply, ReplyArrival arrival);
  Outcome versionState(const QString& reply, ReplyArrival arrival);
  void statusFailed();
  // The service trees (commandtrees.cpp).
  void inputListReply(const QString& reply, ReplyArrival arrival);
  void outputListReply(const QString& reply, ReplyArrival arrival);

  AppState& s_;
  CommandHost& host_;
  ServiceLists& lists_;
  QStringList unitIdentities_;
  CommandEngine* engine_ = nullptr;
  std::array<int, 2> audioRetries_{};
  int setModeRepeats_ = 0;
  WaitClock& clock_;
  uint32_t holdSince_ = 0;  // tick count when a hold began
};
