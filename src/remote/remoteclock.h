#pragma once
// The clock the remote dialog waits on: a millisecond tick and a wait that
// handles window messages meanwhile. The same two calls as the windows'
// WaitClock, kept here so the dialog's core needs no window library; a
// window hands in an adapter over the real clock, tests a virtual one.
#include <cstdint>

class RemoteClock {
 public:
  virtual ~RemoteClock() = default;
  // Milliseconds on a monotonic clock; wraps like any 32-bit tick count.
  virtual uint32_t TickCount() = 0;
  // Handles window messages, waiting for them at most `ms` milliseconds.
  virtual void ProcessMessages(int32_t ms) = 0;
};
