#pragma once
// Runs the event loop until a condition holds; the limit only stops a test
// that would otherwise hang.
#include <QCoreApplication>
#include <QObject>
#include <QDeadlineTimer>
#include <QThread>

template <typename Pred>
bool WaitUntil(Pred pred, int limitMs = 5000) {
  QDeadlineTimer deadline(limitMs);
  while (!pred()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// Lets the event loop run for a while, for checks that something did not happen.
inline void RunEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
}

// Counts the emissions of one signal, whatever its arguments.
class SignalCount {
 public:
  template <typename Sender, typename Signal>
  SignalCount(const Sender* sender, Signal signal) {
    QObject::connect(sender, signal, &context_, [this] { ++count_; });
  }
  int count() const { return count_; }

 private:
  QObject context_;
  int count_ = 0;
};
