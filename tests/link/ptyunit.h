#pragma once
// A unit at the far end of a real pseudo-terminal, published under a symlink
// the way the simulated unit does it. A thread answers known lines, after an
// optional delay, and records every line it got.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

// A well-formed VERSION reply of a single-input unit whose maker identity is
// kTestMaker; `compatibility` empty leaves the field out.
inline constexpr char kTestMaker[] = "TESTMAKER";
QByteArray TestVersionReply(const QByteArray& serial = "00123", const QByteArray& compatibility = "1");

class PtyUnit {
 public:
  explicit PtyUnit(const QString& linkPath);
  ~PtyUnit();
  PtyUnit(const PtyUnit&) = delete;
  PtyUnit& operator=(const PtyUnit&) = delete;

  bool ok() const { return master_ >= 0; }
  QString devicePath() const { return device_; }

  // The reply to a line (given without its CR LF).
  void answer(const QByteArray& line, const QByteArray& reply);
  void answerVersion(const QByteArray& reply = TestVersionReply()) { answer("VERSION", reply); }
  // The reply to a line in two writes, `gapMs` apart, as a slow unit sends a
  // line that does not fit its transmit buffer.
  void answerInTwo(const QByteArray& line, const QByteArray& first, const QByteArray& second, int gapMs);
  void setDelayMs(int ms) { delayMs_ = ms; }
  // Writes to the configurator's side at once, asked or not.
  void send(const QByteArray& bytes);
  // The peer goes away as the simulated unit does when it ends: its symlink
  // is removed and the pseudo-terminal closed.
  void kill();

  QList<QByteArray> lines() const;
  int count(const QByteArray& line) const { return static_cast<int>(lines().count(line)); }

 private:
  void run();
  void handle(const QByteArray& line);

  QString link_;
  QString device_;
  int master_ = -1;
  int slave_ = -1;
  std::atomic<int> delayMs_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  QMap<QByteArray, QByteArray> replies_;
  QMap<QByteArray, std::pair<QByteArray, int>> secondParts_;  // line -> (second write, gap in ms)
  QList<QByteArray> lines_;
  QByteArray pending_;
};
