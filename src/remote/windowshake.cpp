#include "remote/windowshake.h"

bool WindowShake::Step(int32_t& left) {
  if (step_ == 0) {
    homeLeft_ = static_cast<int16_t>(left);
    left -= 200;
  } else if (step_ == kSteps - 1) {
    left = homeLeft_;
    step_ = 0;
    return false;
  } else {
    left += step_ % 2 == 1 ? 400 : -400;
  }
  ++step_;
  return true;
}
