#pragma once
// The one road of commands to the unit: one step per link tick, one command
// outstanding at a time, requests taken from 42 poll slots in turn.
#include <QByteArrayView>

#include "state/appstate.h"
#include "link/commandset.h"
#include "link/enginehost.h"
#include "link/framer.h"

class CommandEngine {
 public:
  static constexpr int kSlotCount = 42;
  static constexpr int kInputReloadSlot = 11;
  static constexpr int kStatusPollSlot = 37;

  CommandEngine(AppState& state, EngineHost& host, CommandSet& commands);

  // TimerSerial: one engine step while a link is up, else forget the unit.
  void Tick();
  // TimerReset: the reply did not come in time.
  void OnReplyTimeout();
  // Bytes that arrived on the link in use.
  void OnDataArrived(QByteArrayView bytes);
  // The link opened, closed, reopened or changed: a partial line is stale.
  void OnLinkChanged() { framer_.Clear(); }

  bool UnitReachable() const;
  bool ReplyTimedOut() const { return replyTimedOut_; }
  ReplyFramer& Framer() { return framer_; }

  // The standard failure of the read commands: identify the unit again and
  // read channel i back from scratch.
  void FailureReload(int channel, const QString& failureText);
  // Any failure inside a step: ask for a full reload and give up the command.
  void ErrorTail();

 private:
  void Step();
  void IdlePoll();
  void InputReload();
  void StatusPoll();
  void RunState();
  void EndCommand();

  AppState& s_;
  EngineHost& host_;
  CommandSet& commands_;
  ReplyFramer framer_;
  bool replyTimedOut_ = false;
  bool holding_ = false;  // the reply was handled, the command still runs
};

// Clears every request but the LCN-table and remote-server ones, which survive
// a link that is down: their dialogs wait for them across a reconnection.
void ClearRequestsButLcnAndRemote(RequestFlags& flags);

// The index rule of the per-channel commands: on a two-input unit the word
// is followed by a blank and the channel digit.
QByteArray IndexedWord(const AppState& s, const char* word, int channel);
