/*
 * Runs the command engine against a simulated unit on a virtual clock, one millisecond per step.
 * The harness host passes each accepted line to the unit's inbox and turns the engine's reply
 * timer calls into a deadline on that clock. Each step advances the clock and lets the unit take a
 * line or queue its next reply chunk. It then passes that millisecond's paced bytes to the engine
 * and fires any due reply timeout, engine tick and extra timers, in that order.
 */
#include "support/engineharness.h"

#include <QtGlobal>
#include <algorithm>
#include <stdexcept>

#include "app/edition.h"
#include "link/serialmenu.h"
#include "profile.h"
#include "support/requestflags.h"

namespace enginetest {

namespace {
// Loads the named profile, applies the override text over it, and adds the profile's faults before
// those from the options; any load, apply or parse error throws with its message.
std::unique_ptr<unitsim::UnitCore> MakeUnit(const HarnessOptions& o) {
  QString error;
  auto profile = unitsim::LoadProfile(o.profile, &error);
  if (!profile) throw std::runtime_error(error.toStdString());
  if (!o.overrides.isEmpty() && !unitsim::ApplyProfile(IniDocument::parse(o.overrides), *profile, &error))
    throw std::runtime_error(error.toStdString());
  unitsim::FaultSet faults;
  for (const auto& f : profile->faults) faults.add(f);
  for (const QString& text : o.faults) {
    const auto f = unitsim::ParseFault(text, &error);
    if (!f) throw std::runtime_error(error.toStdString());
    faults.add(*f);
  }
  return std::make_unique<unitsim::UnitCore>(profile->state, faults, profile->seed);
}

QByteArray WordOf(const QByteArray& line) {
  const qsizetype blank = line.indexOf(' ');
  return blank < 0 ? line : line.left(blank);
}
}  // namespace

bool HarnessHost::SendCommand(const QByteArray& line, int32_t linkType) {
  const bool ok = FakeEngineHost::SendCommand(line, linkType);
  // Only lines the fake accepted reach the unit; with sendWorks false the engine sees a failed
  // send and the unit gets nothing.
  if (ok) h_.lineSent(line);
  return ok;
}

void HarnessHost::ReopenSerialPort(int16_t port) {
  FakeEngineHost::ReopenSerialPort(port);
  // The port opens again; a unit behind a dropped link starts afresh.
  if (!serialOpen) {
    serialOpen = true;
    h_.unit_->linkDropped();
  }
}

void HarnessHost::StopReplyTimer() {
  FakeEngineHost::StopReplyTimer();
  h_.replyTimerOn_ = false;
}

void HarnessHost::StartReplyTimer(int ms) {
  FakeEngineHost::StartReplyTimer(ms);
  h_.replyTimerOn_ = true;
  // An interval of zero or less counts as 1 ms, so the timeout still fires and its deadline keeps
  // moving forward.
  h_.replyTimerMs_ = ms > 0 ? ms : 1;
  h_.replyTimerDue_ = h_.clock.now + static_cast<uint32_t>(h_.replyTimerMs_);
}

EngineHarness::EngineHarness(HarnessOptions o)
    : options(std::move(o)),
      states(s, host, lists, LoadEdition(1).UnitIdentities, clock),
      engine(s, host, handled, clock),
      unit_(MakeUnit(options)) {
  states.SetEngine(&engine);
  // A wait on the clock, whether from a command handler or a dialog, runs the whole simulation
  // instead of only moving the counter.
  clock.world = [this](uint32_t ms) { Run(ms); };
  s.LanguageCode = QStringLiteral("eng");
  s.DecimalSeparator = QStringLiteral(".");
  s.PollInterval = static_cast<int16_t>(options.pollIntervalMs);
  s.ReplyTimeout = static_cast<int16_t>(options.replyTimeoutMs);
  s.LinkType = options.linkType;
  s.SerialPort = 1;
  host.serialOpen = false;
  host.socketConnected = false;
  // The first engine tick comes one poll interval in, at 5 ms with the default options.
  nextTick_ = static_cast<uint32_t>(options.pollIntervalMs);
}

void EngineHarness::Connect() {
  if (options.linkType == 1) {
    host.socketConnected = true;
    s.RemoteDeviceSelected = kTrue;
  } else {
    host.serialOpen = true;
  }
  s.CommandState = kStateIdle;
  s.CommandPhase = kFalse;
  RaiseReconnectRequests(s);
}

void EngineHarness::Run(uint32_t ms) {
  for (uint32_t k = 0; k < ms; ++k) stepOneMs();
}

bool EngineHarness::RunUntil(const std::function<bool()>& done, uint32_t maxMs) {
  for (uint32_t k = 0; k < maxMs; ++k) {
    if (done()) return true;
    stepOneMs();
  }
  return done();
}

bool EngineHarness::Settle(uint32_t maxMs) {
  return RunUntil([this] { return s.CommandState == kStateIdle && !AnyRequestRaised(); }, maxMs);
}

bool EngineHarness::AnyRequestRaised() const { return ::AnyRequestRaised(s); }

void EngineHarness::Babble(const QByteArray& word, const QByteArray& prefix, const QByteArray& pattern) {
  Q_ASSERT(!pattern.isEmpty() && options.bytesPerSecond > 0);
  babbleWord_ = word;
  babblePrefix_ = prefix;
  babblePattern_ = pattern;
}

void EngineHarness::Every(uint32_t periodMs, std::function<void()> fn) {
  const uint32_t period = std::max(periodMs, 1u);
  timers_.push_back({period, clock.now + period, std::move(fn)});
}

QList<QByteArray> EngineHarness::Lines(size_t from) const {
  QList<QByteArray> out;
  for (size_t k = from; k < sent_.size(); ++k) out << sent_[k].line;
  return out;
}

int64_t EngineHarness::LastSentAt(const QByteArray& word) const {
  for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
    if (WordOf(it->line) == word) return it->at;
  return -1;
}

void EngineHarness::lineSent(const QByteArray& bytes) {
  QByteArray line = bytes;
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  sent_.push_back({clock.now, line});
  // A babbling unit stops when the next line reaches it.
  if (babbling_) {
    babbling_ = false;
    tx_.clear();
  }
  inbox_.push_back(line);
}

void EngineHarness::stepOneMs() {
  ++clock.now;
  unitStep();
  transmit();
  if (replyTimerOn_ && clock.now >= replyTimerDue_) {
    // The timer repeats from its own deadline rather than from now, and keeps firing every
    // interval until StopReplyTimer.
    replyTimerDue_ += static_cast<uint32_t>(replyTimerMs_);
    engine.OnReplyTimeout();
  }
  if (clock.now >= nextTick_) {
    nextTick_ += static_cast<uint32_t>(std::max(options.pollIntervalMs, 1));
    engine.Tick();
  }
  for (Periodic& t : timers_) {
    if (clock.now < t.dueAt) continue;
    t.dueAt += t.periodMs;
    t.fn();
  }
}

// The unit takes its next line once the reply before has gone out, and plays
// out the pieces of its reply with their pauses.
void EngineHarness::unitStep() {
  // A new line is taken only when no delivery is in progress, no babbling is going on and every
  // earlier byte has left. A canned answer comes before babbling, and babbling comes before the
  // simulated unit.
  if (!busy_ && !babbling_ && tx_.isEmpty() && !inbox_.empty()) {
    const QByteArray line = inbox_.front();
    inbox_.pop_front();
    if (const auto answer = answers_.find(WordOf(line)); answer != answers_.end()) {
      tx_ += answer->second;
      return;
    }
    if (!babbleWord_.isEmpty() && WordOf(line) == babbleWord_) {
      babbleWord_.clear();
      babbling_ = true;
      tx_ += babblePrefix_;
      return;
    }
    unitsim::Exchange ex = unit_->handle(line);
    // A command with no reply and no link drop leaves the unit free to take the next line on a
    // later step.
    if (ex.delivery.chunks.empty() && !ex.delivery.dropLink) return;
    delivery_ = std::move(ex.delivery);
    nextChunk_ = 0;
    busy_ = true;
    // The first chunk waits its delay from now; each later chunk waits its own delay after the one
    // before it was queued.
    chunkDueAt_ = clock.now + static_cast<uint32_t>(delivery_.chunks.empty() ? 0 : delivery_.chunks[0].delayMs);
  }
  if (!busy_ || !tx_.isEmpty()) return;
  if (nextChunk_ < delivery_.chunks.size()) {
    if (clock.now < chunkDueAt_) return;
    tx_ += delivery_.chunks[nextChunk_].bytes;
    ++nextChunk_;
    if (nextChunk_ < delivery_.chunks.size())
      chunkDueAt_ = clock.now + static_cast<uint32_t>(delivery_.chunks[nextChunk_].delayMs);
    return;
  }
  busy_ = false;
  if (delivery_.dropLink) {
    // The cable is pulled: the port reports closed until it is opened again.
    if (options.linkType == 1) host.socketConnected = false;
    else host.serialOpen = false;
  }
  delivery_ = {};
}

// Hands the engine what the link carries in this millisecond.
void EngineHarness::transmit() {
  if (babbling_) {
    while (tx_.size() < 64) tx_ += babblePattern_;
  }
  if (tx_.isEmpty()) {
    // Credit does not build up while the link is idle, so a new reply starts at the rate instead
    // of in a burst.
    txCredit_ = 0;
    return;
  }
  qsizetype n = tx_.size();
  if (options.bytesPerSecond > 0) {
    // Credit counts thousandths of a byte. At 9600 bytes per second it grows by 9600 each ms, so 9
    // bytes go out and 600 carry over. At 500, one byte goes every other ms.
    txCredit_ += options.bytesPerSecond;
    n = std::min<qsizetype>(n, static_cast<qsizetype>(txCredit_ / 1000));
    txCredit_ -= static_cast<int64_t>(n) * 1000;
  }
  if (n <= 0) return;
  const QByteArray bytes = tx_.left(n);
  tx_.remove(0, n);
  // Bytes leave the queue even while no link is open; the engine is handed them only while one is.
  if (host.serialOpen || host.socketConnected) engine.OnDataArrived(bytes);
}

}  // namespace enginetest
