/*
 * Implements the two StepTimers: the Qt one forwards each timeout to onTick, and the manual one
 * ticks only through Step.
 */
#include "settings/steptimer.h"

namespace settings {

QtStepTimer::QtStepTimer(int intervalMs, QObject* parent) : timer_(parent) {
  timer_.setInterval(intervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // An empty onTick makes a tick do nothing.
    if (onTick) onTick();
  });
}

bool ManualStepTimer::Step() {
  if (!active_) return false;
  if (onTick) onTick();
  return true;
}

int ManualStepTimer::RunUntilStopped(int max) {
  int n = 0;
  while (n < max && Step()) ++n;
  return n;
}

}  // namespace settings
