#pragma once
// The one clock of the run: the millisecond tick and the message-processing
// wait. The command engine times its replies and holds on it, the windows that
// wait or animate while they block (the splash fade) wait on it. Tests install
// a clock of their own and so run engine and windows on the same virtual time.
#include <cstdint>
#include <functional>

class WaitClock {
 public:
  virtual ~WaitClock() = default;
  // Milliseconds on a monotonic clock; wraps like any 32-bit tick count.
  virtual uint32_t TickCount() = 0;
  // Handles window messages, waiting for them at most `ms` milliseconds.
  virtual void ProcessMessages(int32_t ms) = 0;

  // The real clock: steady time and a nested event loop.
  static WaitClock& System();
};

// Handles window messages until more than `ms` milliseconds have passed since
// the tick `since`, or until `stop` (when given) says the wait is pointless.
void WaitPast(WaitClock& clock, uint32_t since, uint32_t ms, const std::function<bool()>& stop = {});
