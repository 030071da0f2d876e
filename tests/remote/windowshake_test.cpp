// The shake of a refused login, step by step.
#include <gtest/gtest.h>

#include <vector>

#include "remote/windowshake.h"

namespace {

std::vector<int32_t> Shake(WindowShake& shake, int32_t& left) {
  std::vector<int32_t> lefts;
  bool more = true;
  while (more) {
    more = shake.Step(left);
    lefts.push_back(left);
  }
  return lefts;
}

TEST(WindowShake, TwelveStepsAndBackHome) {
  WindowShake shake;
  int32_t left = 3000;
  const std::vector<int32_t> expected = {2800, 3200, 2800, 3200, 2800, 3200, 2800, 3200, 2800, 3200, 2800, 3000};
  EXPECT_EQ(Shake(shake, left), expected);
  EXPECT_EQ(shake.Next(), 0);
}

TEST(WindowShake, EachShakeStartsAgainFromWhereTheWindowStands) {
  WindowShake shake;
  int32_t left = 1500;
  Shake(shake, left);
  left = 4500;  // the user moved the window between the shakes
  const std::vector<int32_t> lefts = Shake(shake, left);
  EXPECT_EQ(lefts.front(), 4300);
  EXPECT_EQ(left, 4500);
  EXPECT_EQ(lefts.size(), 12u);
}

}  // namespace
