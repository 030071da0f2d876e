#pragma once
// The one road of commands to the unit: one command outstanding at a time,
// requests taken from 42 poll slots in turn. The engine goes as far as it can
// whenever it is woken, by the link tick or by a reply that has come whole:
// empty slots cost no tick, a picked command goes out at once, and a reply is
// handled as it completes. Only the status slot keeps a pace in time.
#include <QByteArrayView>

#include "app/waitclock.h"
#include "state/appstate.h"
#include "link/commandset.h"
#include "link/enginehost.h"
#include "link/framer.h"

class CommandEngine {
 public:
  static constexpr int kSlotCount = 42;
  static constexpr int kInputReloadSlot = 11;
  static constexpr int kStatusPollSlot = 37;
  // Slots 26-36 serve the remote-management server's requests.
  static constexpr int kFirstRemoteSlot = 26;
  static constexpr int kLastRemoteSlot = 36;

  // The ceiling on a reply that keeps arriving. The time-out measures the
  // unit's silence, so a peer that sends without ever completing a reply would
  // hold the engine for good; no reply may take longer than the unit's
  // allowed silence before it starts plus the wire time of the largest reply
  // it may send:
  //   - the link runs at 57600 baud, 8N1: 10 bits a byte, 5760 bytes/s (the
  //     remote server relays from a unit's serial port at that rate too);
  //   - a reply line is at most 512 bytes: the longest is a service-list line,
  //     whose DVB service name takes at most 255 bytes beside its id, type and
  //     position fields; every other line of the protocol is far shorter;
  //   - a reply has one line, or for a counted reply its header and the n
  //     lines the header announces (n below 32767), so at most 32767 lines.
  // One line thus takes at most 512 / 5760 s, 88.9 ms: with the default
  // 2000 ms time-out a single-line reply is cut 2089 ms after its command was
  // sent, a counted one announcing n lines after 2000 + (n + 1) x 88.9 ms, the
  // largest (32766 lines) after 2000 + 2 912 623 ms, about 48.6 minutes.
  static constexpr int kLinkBytesPerSecond = 5760;
  static constexpr int kMaxReplyLineBytes = 512;
  static constexpr int kMaxReplyLines = 32767;
  // The ceiling in ms for a reply of `lines` lines (1 to kMaxReplyLines).
  static qint64 ReplyCeilingMs(int replyTimeoutMs, int lines);

  CommandEngine(AppState& state, EngineHost& host, CommandSet& commands,
                WaitClock& clock = WaitClock::System());

  // TimerSerial: one engine step while a link is up, else forget the unit.
  void Tick();
  // What a tick does with no link up: the device state reset, its display
  // blanked, the requests cleared (but the LCN-table and remote ones) and the
  // status picture offline; the status-bar panel is left to the caller.
  void ForgetUnit();
  // TimerReset: the reply did not come in time.
  void OnReplyTimeout();
  // Bytes that arrived on the link in use; a reply they complete is handled
  // at once and the engine goes on to the next command.
  void OnDataArrived(QByteArrayView bytes);
  // The link opened, closed, reopened or changed: a partial line is stale.
  void OnLinkChanged() { framer_.Clear(); }

  bool UnitReachable() const;
  // The ceiling of the reply awaited now: its announced lines once a counted
  // reply's header has come, else one line.
  qint64 CurrentReplyCeilingMs() const;
  bool ReplyTimedOut() const { return replyTimedOut_; }
  ReplyFramer& Framer() { return framer_; }

  // The standard failure of the read commands: identify the unit again and
  // read channel i back from scratch.
  void FailureReload(int channel, const QString& failureText);
  // Any failure inside a step: ask for a full reload and give up the command.
  void ErrorTail();

 private:
  // What one visit of a poll slot led to.
  enum class Visit { Nothing, Started, HourglassOnly };
  // Where a command state stands after running.
  enum class Progress { Waiting, Ended };

  bool LinkUp() const;
  void Step();
  void Advance();
  bool StatusSlotDue();
  Visit IdlePoll();
  void InputReload();
  void StatusPoll();
  Progress RunState();
  void EndCommand();

  AppState& s_;
  EngineHost& host_;
  CommandSet& commands_;
  WaitClock& clock_;
  ReplyFramer framer_;
  uint32_t sentAt_ = 0;  // tick count when the current command's line went out
  bool replyTimedOut_ = false;
  bool holding_ = false;  // the reply was handled, the command still runs
  bool stepping_ = false;  // a step is under way (a handler may wait inside it)
  // When the walk last came to the status slot; the engine's start counts as
  // such a visit, so the first pass takes its time as every later one does.
  uint32_t statusSlotAt_ = 0;
};

// Clears every request but the LCN-table and remote-server ones, which survive
// a link that is down: their dialogs wait for them across a reconnection.
void ClearRequestsButLcnAndRemote(RequestFlags& flags);

// The index rule of the per-channel commands: on a two-input unit the word
// is followed by a blank and the channel digit.
QByteArray IndexedWord(const AppState& s, const char* word, int channel);
