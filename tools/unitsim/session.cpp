/*
 * Connects one UnitCore to one Link. Received bytes are cut into lines and handed to the core one
 * at a time. While a reply is being delivered, busy_ holds further lines back. A reply's chunks
 * are played in order: each waits its delay on chunkTimer_, then is written at once or paced
 * through pumpTimer_ at the baud rate, and chunkDone starts the next. restarted clears all of this
 * state and tells the core the link dropped.
 */
#include "session.h"

#include <algorithm>

#include "link.h"
#include "simshared.h"
#include "unitcore.h"
#include "unitlog.h"

namespace unitsim {

namespace {
// A unit's line buffer is small; a peer that never ends its line loses it.
constexpr qsizetype kMaxLine = 64 * 1024;
constexpr int kPumpIntervalMs = 2;
}  // namespace

Session::Session(UnitCore& core, Link& link, UnitLog* log, int baud, QObject* parent)
    : QObject(parent), core_(core), link_(link), log_(log), baud_(std::max(0, baud)) {
  chunkTimer_.setSingleShot(true);
  pumpTimer_.setInterval(kPumpIntervalMs);
  pumpTimer_.setTimerType(Qt::PreciseTimer);
  connect(&chunkTimer_, &QTimer::timeout, this, &Session::sendChunk);
  connect(&pumpTimer_, &QTimer::timeout, this, &Session::pump);
  connect(&link_, &Link::received, this, &Session::received);
  connect(&link_, &Link::restarted, this, &Session::restarted);
}

void Session::received(const QByteArray& bytes) {
  rx_ += bytes;
  lines_.append(simshared::TakeLines(rx_));
  // Complete lines are taken first, so only an unfinished remainder over 64 KiB is thrown away.
  if (rx_.size() > kMaxLine) rx_.clear();
  answerNext();
}

void Session::restarted() {
  rx_.clear();
  lines_.clear();
  tx_.clear();
  chunkTimer_.stop();
  pumpTimer_.stop();
  delivery_ = {};
  busy_ = false;
  core_.linkDropped();
  if (log_) log_->write(QByteArrayLiteral("! link restarted"));
}

void Session::answerNext() {
  while (!busy_ && !lines_.isEmpty()) {
    const Exchange ex = core_.handle(lines_.takeFirst());
    if (log_) log_->write(ex.log);
    // A reply with no chunks and no drop leaves busy_ false, so the next line is handled in the
    // same loop.
    if (ex.delivery.chunks.empty() && !ex.delivery.dropLink) continue;
    busy_ = true;
    delivery_ = ex.delivery;
    nextChunk_ = 0;
    startChunk();
  }
}

// Each piece waits its pause after the one before has gone out completely.
void Session::startChunk() {
  if (nextChunk_ < delivery_.chunks.size()) {
    chunkTimer_.start(delivery_.chunks[nextChunk_].delayMs);
    return;
  }
  const bool drop = delivery_.dropLink;
  delivery_ = {};
  busy_ = false;
  // The drop happens only after the last chunk has been written out.
  if (drop) {
    if (log_) log_->write(QByteArrayLiteral("! dropping the link"));
    link_.drop();
  }
  // Resumes with any lines that arrived while the reply was playing.
  answerNext();
}

void Session::sendChunk() { transmit(delivery_.chunks[nextChunk_].bytes); }

void Session::transmit(const QByteArray& bytes) {
  if (baud_ == 0 || bytes.isEmpty()) {
    if (!bytes.isEmpty()) link_.write(bytes);
    chunkDone();
    return;
  }
  tx_ += bytes;
  // The clock restarts only when pumping is idle, so txSent_ counts bytes since that start.
  if (!pumpTimer_.isActive()) {
    txClock_.start();
    txSent_ = 0;
    pumpTimer_.start();
  }
}

// Hands the link as many bytes as the serial rate allows by now (10 bits a byte).
void Session::pump() {
  // Microseconds × baud / 10 / 1e6 gives the bytes allowed so far: at 9600 baud after 5 ms, 5000 ×
  // 9600 / 10 / 1e6 truncates to 4, minus those already sent.
  const qint64 due = txClock_.nsecsElapsed() / 1000 * baud_ / 10 / 1000000 - txSent_;
  const qsizetype n = std::min<qsizetype>(due, tx_.size());
  if (n > 0) {
    link_.write(tx_.left(n));
    tx_.remove(0, n);
    txSent_ += n;
  }
  if (tx_.isEmpty()) {
    pumpTimer_.stop();
    chunkDone();
  }
}

void Session::chunkDone() {
  ++nextChunk_;
  startChunk();
}

}  // namespace unitsim
