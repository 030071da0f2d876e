#pragma once
// A repeating timer behind a small interface, so a dialog's waits run on Qt's
// timers in the program and on steps a test takes one by one.
#include <QObject>
#include <QTimer>
#include <functional>

namespace settings {

class StepTimer {
 public:
  virtual ~StepTimer() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
  virtual int IntervalMs() const = 0;
  // Called on every tick while active.
  std::function<void()> onTick;
};

// On a QTimer of the given interval; ticks come from the event loop.
class QtStepTimer : public StepTimer {
 public:
  explicit QtStepTimer(int intervalMs, QObject* parent = nullptr);
  void Start() override { timer_.start(); }
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }
  int IntervalMs() const override { return timer_.interval(); }
  QTimer& Timer() { return timer_; }

 private:
  QTimer timer_;
};

// Ticks only when told; Step() does nothing while stopped, as a stopped timer
// does not fire.
class ManualStepTimer : public StepTimer {
 public:
  explicit ManualStepTimer(int intervalMs) : interval_(intervalMs) {}
  void Start() override { active_ = true; }
  void Stop() override { active_ = false; }
  bool IsActive() const override { return active_; }
  int IntervalMs() const override { return interval_; }
  // One tick; false when the timer was stopped.
  bool Step();
  // Ticks until stopped or `max` ticks; the number of ticks taken.
  int RunUntilStopped(int max);

 private:
  int interval_;
  bool active_ = false;
};

}  // namespace settings
