#pragma once
// The engine, the command states and the simulated unit's core in one
// process, on one virtual clock and without a pseudo-terminal: a test raises
// request flags, lets virtual time pass, and the unit answers the lines the
// engine sends, its bytes paced at the serial rate. The lines sent are kept
// with the time each went out, so a test can compare them or time them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/waitclock.h"
#include "link/commands/commandstates.h"
#include "link/engine.h"
#include "services/servicetreelists.h"
#include "services/servicetree.h"
#include "state/appstate.h"
#include "support/enginefakes.h"
#include "unitcore.h"

namespace enginetest {

// Time passes only when someone waits on it. A wait (a dialog's wait loop,
// or the harness running) hands the time to `world`, which moves the clock
// one millisecond at a time and runs what is due. A wait returns after at
// most `slice` ms, as a real one returns once messages were handled, so the
// waiter looks at its condition again.
class VirtualClock final : public WaitClock {
 public:
  uint32_t TickCount() override { return now; }
  void ProcessMessages(int32_t ms) override {
    const uint32_t span = std::min(ms > 0 ? static_cast<uint32_t>(ms) : 1u, slice);
    if (world) world(span);
    else now += span;
  }

  uint32_t now = 0;
  uint32_t slice = 1;
  std::function<void(uint32_t ms)> world;
};

struct HarnessOptions {
  QString profile = QStringLiteral("single");  // a built-in unit profile
  QByteArray overrides;                        // profile text applied over it
  QStringList faults;                          // unitsim faults, as --fault takes them
  int pollIntervalMs = 5;                      // TimerSerial
  int replyTimeoutMs = 2000;                   // TimerReset
  int bytesPerSecond = CommandEngine::kLinkBytesPerSecond;  // 0: a reply arrives whole
  int32_t linkType = 0;                        // 0 serial, 1 TCP
};

class EngineHarness;

// Between the engine and the command states: notes how each command ended,
// since the engine goes on to the next command at once and the records a
// test reads afterwards already show that one.
class HandledLog final : public CommandSet {
 public:
  struct Entry {
    int32_t state;
    int16_t channel;     // CurrentInput of the command
    int32_t statusIcon;  // the picture the command left
    uint32_t at;         // virtual ms
  };
  HandledLog(CommandSet& inner, const AppState& s, WaitClock& clock) : inner_(inner), s_(s), clock_(clock) {}

  Line BuildLine(int32_t state) override { return inner_.BuildLine(state); }
  Outcome HandleReply(int32_t state, const QString& reply, bool timedOut) override {
    return note(state, inner_.HandleReply(state, reply, timedOut));
  }
  Outcome Continue(int32_t state) override { return note(state, inner_.Continue(state)); }
  void Abandon(int32_t state, bool lineRefused) override { inner_.Abandon(state, lineRefused); }
  bool WritesApplyResult(int32_t state) const override { return inner_.WritesApplyResult(state); }

  const std::vector<Entry>& Entries() const { return entries_; }
  // The last command of `state` that ended; null when none did.
  const Entry* Last(int32_t state) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->state == state) return &*it;
    return nullptr;
  }

 private:
  Outcome note(int32_t state, Outcome outcome) {
    if (outcome == Outcome::Done) entries_.push_back({state, s_.CurrentInput, s_.StatusIcon, clock_.TickCount()});
    return outcome;
  }
  CommandSet& inner_;
  const AppState& s_;
  WaitClock& clock_;
  std::vector<Entry> entries_;
};

// The main window as the engine sees it: records like the fake host, with
// the reply timer on the virtual clock and the lines going to the unit.
class HarnessHost final : public FakeEngineHost {
 public:
  explicit HarnessHost(EngineHarness& harness) : h_(harness) {}
  bool SendCommand(const QByteArray& line, int32_t linkType) override;
  void ReopenSerialPort(int16_t port) override;
  void StartReplyTimer(int ms) override;
  void StopReplyTimer() override;

 private:
  EngineHarness& h_;
};

class EngineHarness {
 public:
  struct SentLine {
    uint32_t at;      // virtual ms when the engine wrote it
    QByteArray line;  // without CR LF
  };

  explicit EngineHarness(HarnessOptions options = {});
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  // The link comes up as when the Serial menu opens a port (or the remote
  // unit is selected): the engine leaves its parked state and asks for the
  // unit's identity and a full reload.
  void Connect();

  // Lets `ms` virtual milliseconds pass: the unit's bytes arrive, the reply
  // timer fires, the link timer ticks the engine.
  void Run(uint32_t ms);
  // Runs until `done` holds (checked every millisecond) or `maxMs` passed.
  bool RunUntil(const std::function<bool()>& done, uint32_t maxMs);
  // Runs until the engine is idle with no request raised.
  bool Settle(uint32_t maxMs = 60000);

  // The unit answers the next line starting with `word` by sending `prefix`
  // and then `pattern` over and over, without end, until it receives the
  // line after it. Only on a paced link.
  void Babble(const QByteArray& word, const QByteArray& prefix, const QByteArray& pattern);
  // The unit answers every line starting with `word` with `reply` instead of
  // running the command.
  void Answer(const QByteArray& word, const QByteArray& reply) { answers_[word] = reply; }
  // Another window timer on the same clock (the status display's, say): `fn`
  // runs every `periodMs`, after the link timer of the same millisecond.
  void Every(uint32_t periodMs, std::function<void()> fn);

  const std::vector<SentLine>& Sent() const { return sent_; }
  // The lines sent from index `from` on.
  QList<QByteArray> Lines(size_t from = 0) const;
  // When the last line starting with `word` went out; -1 when none did.
  int64_t LastSentAt(const QByteArray& word) const;
  uint32_t Now() const { return clock.now; }
  bool AnyRequestRaised() const;

  unitsim::UnitCore& Unit() { return *unit_; }

  // Declared in the order they are built.
  HarnessOptions options;
  VirtualClock clock;
  AppState s;
  HarnessHost host{*this};
  ServiceTrees trees;
  ServiceListWindow listWindow;
  ServiceTreeLists lists{s, trees, listWindow};
  CommandStates states;
  HandledLog handled{states, s, clock};
  CommandEngine engine;

 private:
  friend class HarnessHost;
  void lineSent(const QByteArray& line);
  void stepOneMs();
  void unitStep();
  void transmit();

  std::unique_ptr<unitsim::UnitCore> unit_;
  std::vector<SentLine> sent_;

  // The unit, single-threaded: lines wait until the reply before is out.
  std::deque<QByteArray> inbox_;
  unitsim::Delivery delivery_;
  size_t nextChunk_ = 0;
  uint32_t chunkDueAt_ = 0;
  bool busy_ = false;
  QByteArray tx_;          // bytes on their way, paced at the link's rate
  int64_t txCredit_ = 0;   // in thousandths of a byte

  std::map<QByteArray, QByteArray> answers_;
  QByteArray babbleWord_, babblePrefix_, babblePattern_;
  bool babbling_ = false;

  struct Periodic {
    uint32_t periodMs;
    uint32_t dueAt;
    std::function<void()> fn;
  };
  std::vector<Periodic> timers_;

  bool replyTimerOn_ = false;
  uint32_t replyTimerDue_ = 0;
  int replyTimerMs_ = 0;
  uint32_t nextTick_ = 0;
};

}  // namespace enginetest
