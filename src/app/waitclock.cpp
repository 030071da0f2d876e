/*
 * Supplies the run's single clock: the real one counts milliseconds from its first use and waits
 * with a nested event loop. WaitPast repeats short waits on any clock until a deadline or a stop.
 */
#include "app/waitclock.h"

#include <QElapsedTimer>

#include "app/utility.h"

namespace {
class SystemClock final : public WaitClock {
 public:
  SystemClock() { started_.start(); }
  // Elapsed milliseconds since the clock was built, cut to 32 bits.
  uint32_t TickCount() override { return static_cast<uint32_t>(started_.elapsed()); }
  void ProcessMessages(int32_t ms) override { PauseMilliseconds(ms); }

 private:
  QElapsedTimer started_;
};
}  // namespace

WaitClock& WaitClock::System() {
  static SystemClock clock;
  return clock;
}

void WaitPast(WaitClock& clock, uint32_t since, uint32_t ms, const std::function<bool()>& stop) {
  for (;;) {
    if (stop && stop()) return;
    // Unsigned difference: a tick count that wraps still measures forwards.
    const uint32_t passed = clock.TickCount() - since;
    if (passed > ms) return;
    // Waiting ms + 1 − passed lands just past the deadline. With since 100 and ms 50, a check at
    // tick 120 waits 31 ms, reaches 151, and the next round's 51 > 50 ends the wait.
    clock.ProcessMessages(static_cast<int32_t>(ms + 1 - passed));
  }
}
