/*
 * Runs the remote dialog's runner, the command engine and a simulated server core together on one
 * virtual millisecond clock. HarnessHost records each line the engine sends and, only while the
 * pretend link is up, queues it for the server. HarnessLink schedules a connection 5 ms ahead.
 * StepOneMs advances the clock and then, in a fixed order, completes a due connect, lets the
 * server answer the oldest queued line chunk by chunk, fires the reply timer, ticks the engine
 * every 5 ms and ticks the runner every RemoteRunner::kTickMs. VirtualClock sends the machine's
 * own waits back into StepOneMs, so time spent waiting inside the engine or runner moves the whole
 * world as well.
 */
#include "remoteharness.h"

#include "app/edition.h"
#include "app/filehelpers.h"

namespace remotetest {

namespace {
// ConnectNetwork sets the connection due this many ms ahead. StepOneMs brings it up then, unless
// refuseUntil is still in the future.
constexpr uint32_t kConnectMs = 5;  // a loopback connection comes up at once
}

// A wait of zero or negative ms still moves one millisecond, so loops that poll with zero waits
// still see time pass. Without a world attached, only the counter moves.
void VirtualClock::ProcessMessages(int32_t ms) {
  const uint32_t span = ms > 0 ? static_cast<uint32_t>(ms) : 1u;
  for (uint32_t k = 0; k < span; ++k) {
    if (world) world->StepOneMs();
    else ++now;
  }
}

bool HarnessHost::SocketConnected() const { return h_.connected; }

// The base fake is called first, even when disconnected. A line sent while the link is down is
// neither recorded nor queued. Trailing CR/LF are stripped so that the record and the server see
// the bare command: "#GETVERSION\r\n" becomes "#GETVERSION", while a trailing space stays.
bool HarnessHost::SendCommand(const QByteArray& line, int32_t linkType) {
  FakeEngineHost::SendCommand(line, linkType);
  if (!h_.connected) return false;
  QByteArray bare = line;
  while (bare.endsWith('\n') || bare.endsWith('\r')) bare.chop(1);
  h_.sent_.push_back({h_.clock.now, bare});
  h_.inbox_.push_back(bare);
  return true;
}

// StepOneMs fires OnReplyTimeout once the due time is reached and re-arms by the same period, so
// the timer repeats until StopReplyTimer.
void HarnessHost::StartReplyTimer(int ms) {
  FakeEngineHost::StartReplyTimer(ms);
  h_.replyTimerOn_ = true;
  h_.replyTimerMs_ = ms;
  h_.replyTimerDue_ = h_.clock.now + static_cast<uint32_t>(ms);
}

void HarnessHost::StopReplyTimer() {
  FakeEngineHost::StopReplyTimer();
  h_.replyTimerOn_ = false;
}

// A status is appended only when it differs from the last one recorded, so repeated showings of
// the same text make one entry. Its time comes from the clock pointer, or is 0 when unset. onShow
// runs after `last` is updated.
void FakeRemoteView::ShowForm(const RemoteForm& form) {
  last = form;
  if (statuses.isEmpty() || statuses.last() != form.status) {
    statuses << form.status;
    statusTimes.push_back(now ? *now : 0);
  }
  if (onShow) onShow();
}

// Every attempt is counted, and host and port are ignored. failAtOnce returns false with nothing
// scheduled. An already connected link returns true without scheduling again.
bool HarnessLink::ConnectNetwork(const QString&, int32_t) {
  ++connects;
  if (failAtOnce) return false;
  if (h_.connected) return true;
  h_.connectPending_ = true;
  h_.connectAt_ = h_.clock.now + kConnectMs;
  return true;
}

// The queued lines and any half-delivered answer are left alone here; StepOneMs clears both on the
// next successful connect.
void HarnessLink::CloseNetwork() {
  h_.connected = false;
  h_.connectPending_ = false;
  h_.s.NetworkConnected = kFalse;
}

// Members are constructed in header declaration order, so the state, host, lists and clock already
// exist when states, engine and runner receive them.
RemoteHarness::RemoteHarness(HarnessOptions opts)
    : options(std::move(opts)),
      states(s, host, lists, LoadEdition(BuildBrandRow()).UnitIdentities, clock),
      engine(s, host, states, clock),
      runner(s, clock, view, link) {
  // With world set, every wait inside the machine steps the harness; view.now lets ShowForm stamp
  // each status with virtual time.
  clock.world = this;
  view.now = &clock.now;
  const Edition e = LoadEdition(BuildBrandRow());
  s.LanguageCode = QStringLiteral("eng");
  s.ReplyTimeout = static_cast<int16_t>(options.replyTimeoutMs);
  s.LinkType = 1;
  s.CommandState = kStateIdle;
  s.ServerHost = QStringLiteral("127.0.0.1");
  s.ServerPort = 1978;
  s.ServerUser = e.ServerUser;
  s.ServerPassword = e.ServerPassword;
  states.SetEngine(&engine);

  QString error;
  // An empty options.profile loads the built-in "default" profile; otherwise the given text is
  // parsed under the name "test". A profile that fails to load falls back to a default-constructed
  // ServerProfile.
  auto profile = options.profile.isEmpty()
                     ? remotesim::LoadServerProfile(QStringLiteral("default"), &error)
                     : remotesim::ParseServerProfile(options.profile, QStringLiteral("test"), &error);
  remotesim::RemoteFaults faults;
  for (const QString& f : options.faults) faults.add(f, &error);
  server = std::make_unique<remotesim::ServerCore>(profile.value_or(remotesim::ServerProfile{}), faults);

  // The runner is loaded and activated last, after the state, the engine and the server are all in
  // place.
  runner.Load();
  runner.Activate();
}

QString RemoteHarness::Text(int n) const { return GetLangString(s.LanguageCode, n); }

// Runs only while connected. When idle, it takes the oldest queued line, gets its whole answer at
// once and schedules the first chunk after that chunk's delay, or at once if there are no chunks.
// Each chunk then sets the next one's due time from the current time, so delays are gaps between
// chunks. For example, with delays 10 and 5 and the line taken at t=100, the chunks arrive at 110
// and 115. Chunks with zero delay arrive within the same millisecond.
void RemoteHarness::serverStep() {
  if (!connected) return;
  if (!busy_) {
    if (inbox_.empty()) return;
    answer_ = server->handle(inbox_.front());
    inbox_.pop_front();
    nextChunk_ = 0;
    busy_ = true;
    chunkDueAt_ = clock.now + (answer_.delivery.chunks.empty() ? 0u
                                                              : static_cast<uint32_t>(answer_.delivery.chunks[0].delayMs));
  }
  while (busy_ && clock.now >= chunkDueAt_) {
    if (nextChunk_ < answer_.delivery.chunks.size()) {
      engine.OnDataArrived(answer_.delivery.chunks[nextChunk_].bytes);
      ++nextChunk_;
      if (nextChunk_ < answer_.delivery.chunks.size())
        chunkDueAt_ = clock.now + static_cast<uint32_t>(answer_.delivery.chunks[nextChunk_].delayMs);
      continue;
    }
    // The answer ends in the same millisecond as its last chunk. A reboot or dropLink then closes
    // the link and discards queued lines, and a reboot refuses reconnects for the profile's
    // rebootMs.
    busy_ = false;
    if (answer_.reboot || answer_.delivery.dropLink) {
      // The peer closes: the socket's close event.
      connected = false;
      s.NetworkConnected = kFalse;
      inbox_.clear();
      if (answer_.reboot) refuseUntil = clock.now + static_cast<uint32_t>(server->profile().rebootMs);
    }
  }
}

void RemoteHarness::StepOneMs() {
  ++clock.now;
  // A connect that falls due while now < refuseUntil is dropped: connectPending_ is cleared
  // without connecting, and the runner's own wait runs out.
  if (connectPending_ && clock.now >= connectAt_) {
    connectPending_ = false;
    // A refused connection only reports an error; the dialog's wait runs out.
    if (clock.now >= refuseUntil) {
      connected = true;
      s.NetworkConnected = kTrue;
      server->clientConnected();
      inbox_.clear();
      busy_ = false;
      engine.OnLinkChanged();
    }
  }
  serverStep();
  if (replyTimerOn_ && clock.now >= replyTimerDue_) {
    replyTimerDue_ = clock.now + static_cast<uint32_t>(replyTimerMs_);
    engine.OnReplyTimeout();
  }
  // Tests set engineTicking false to hold the engine while the runner keeps ticking.
  if (engineTicking && clock.now % 5 == 0) engine.Tick();
  if (clock.now % RemoteRunner::kTickMs == 0) runner.Tick();
}

void RemoteHarness::Run(uint32_t ms) {
  for (uint32_t k = 0; k < ms; ++k) StepOneMs();
}

// done is checked before each step and once more after maxMs steps. It returns true at once if
// done already holds, and no more than maxMs milliseconds pass.
bool RemoteHarness::RunUntil(const std::function<bool()>& done, uint32_t maxMs) {
  for (uint32_t k = 0; k < maxMs; ++k) {
    if (done()) return true;
    StepOneMs();
  }
  return done();
}

// At rest means the runner is Ready or Idle with none of its pending flags raised.
bool RemoteHarness::Settle(uint32_t maxMs) {
  return RunUntil(
      [this] {
        const RemoteRunner& r = runner;
        const bool pending = r.ConnectPending || r.RefreshPending || r.PowerCyclePending || r.UsbCyclePending ||
                             r.RebootPending || r.ConcentratorChosen || r.DeviceChosen || r.DisconnectPending;
        return (r.RemoteState() == RemoteStep::Ready || r.RemoteState() == RemoteStep::Idle) && !pending;
      },
      maxMs);
}

bool RemoteHarness::ConnectAndSettle() {
  runner.cmdConnect_Click();
  // The 20 ms let the runner's ticks take the click before Settle starts judging whether it rests.
  Run(20);
  return Settle();
}

// A `from` at or past the end gives an empty list.
QList<QByteArray> RemoteHarness::Lines(size_t from) const {
  QList<QByteArray> out;
  for (size_t k = from; k < sent_.size(); ++k) out.append(sent_[k].line);
  return out;
}

}  // namespace remotetest
