/*
 * Simulates a unit on a pseudo-terminal for link tests. The constructor opens the master side,
 * keeps the slave side open in raw mode, publishes it under a symlink and starts a thread; that
 * thread polls the master, splits input into lines on LF, records each line and writes the reply
 * set by answer() or answerInTwo() after the configured delay. The mutex guards the reply tables,
 * the line log and writes; kill() stops the thread before closing descriptors and may run again
 * from the destructor.
 */
#include "ptyunit.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// Eleven fields end with the parental value; a non-empty compatibility adds a twelfth.
QByteArray TestVersionReply(const QByteArray& serial, const QByteArray& compatibility) {
  QByteArray reply = QByteArray("OK ") + kTestMaker + ",5.00,7.20," + serial + ",SAT,NONE,DVB-T,FREE,MATRIX,PWD,ENABLE";
  if (!compatibility.isEmpty()) reply += "," + compatibility;
  return reply + "\r\n";
}

PtyUnit::PtyUnit(const QString& linkPath) : link_(linkPath) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Any failure leaves master_ at -1, which ok() reports.
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    return;
  }
  device_ = QString::fromLocal8Bit(::ptsname(master_));
  // Holding the far side open, as the simulated unit does, keeps the
  // terminal alive between the configurator's opens.
  slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Raw mode turns off echo and line editing, so bytes pass between the two sides as written.
  termios raw{};
  if (slave_ >= 0 && ::tcgetattr(slave_, &raw) == 0) {
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
  }
  const QByteArray link = QFile::encodeName(link_);
  ::unlink(link.constData());
  if (::symlink(::ptsname(master_), link.constData()) != 0) {
    kill();
    return;
  }
  // The thread starts last, once descriptors and link exist.
  thread_ = std::thread([this] { run(); });
}

PtyUnit::~PtyUnit() { kill(); }

void PtyUnit::kill() {
  stop_ = true;
  // The thread is joined before the descriptors it polls are closed.
  if (thread_.joinable()) thread_.join();
  // The symlink goes first, and only while it still names this unit's
  // terminal: a freed pts number is soon handed to someone else.
  const QByteArray link = QFile::encodeName(link_);
  char target[256] = {};
  // readlink() adds no terminator, so only n bytes are compared.
  const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
  if (n > 0 && QString::fromLocal8Bit(target, n) == device_) ::unlink(link.constData());
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  // Reset to -1 so a second call, as from the destructor, closes nothing again.
  slave_ = master_ = -1;
}

void PtyUnit::answer(const QByteArray& line, const QByteArray& reply) {
  std::lock_guard lock(mutex_);
  replies_[line] = reply;
}

void PtyUnit::answerInTwo(const QByteArray& line, const QByteArray& first, const QByteArray& second, int gapMs) {
  std::lock_guard lock(mutex_);
  replies_[line] = first;
  secondParts_[line] = {second, gapMs};
}

void PtyUnit::send(const QByteArray& bytes) {
  std::lock_guard lock(mutex_);
  if (master_ >= 0) (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QList<QByteArray> PtyUnit::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void PtyUnit::run() {
  char buf[512];
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    // The 20 ms poll timeout bounds how long the loop takes to see stop_.
    if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) continue;
    // pending_ carries a partial line between reads; only this thread touches it.
    pending_.append(buf, n);
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
      QByteArray line = pending_.left(end);
      pending_.remove(0, end + 1);
      if (line.endsWith('\r')) line.chop(1);
      handle(line);
    }
  }
}

void PtyUnit::handle(const QByteArray& line) {
  QByteArray reply;
  std::pair<QByteArray, int> second;
  {
    // Lookups happen under the lock, which is released before pausing so answer() and lines() are
    // not blocked.
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    reply = replies_.value(line);
    second = secondParts_.value(line);
  }
  // An unknown line is still recorded but gets no reply.
  if (reply.isEmpty()) return;
  // Sleeping in 2 ms steps lets kill() cut a long delay short.
  const auto pause = [this](int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  pause(delayMs_.load());
  if (stop_) return;
  send(reply);
  if (second.first.isEmpty()) return;
  pause(second.second);
  if (!stop_) send(second.first);
}
