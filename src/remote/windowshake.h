#pragma once
// The shake of a refused login: twelve 100 ms steps that move the window
// 200 twips left, then 400 right and 400 left five times each, and put it
// back where it stood. Every shake starts from its first step.
#include <cstdint>

class WindowShake {
 public:
  static constexpr int kSteps = 12;
  static constexpr int kIntervalMs = 100;

  // One TimerGraphic tick: the window's new left edge (twips) from its
  // current one. Returns true while the shake goes on.
  bool Step(int32_t& left);
  int Next() const { return step_; }

 private:
  int step_ = 0;
  int16_t homeLeft_ = 0;
};
