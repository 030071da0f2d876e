// The simulated unit takes every value the output dialogs offer.
#include <gtest/gtest.h>

#include "tools/unitsim_helpers.h"
#include "tuning/rateband.h"

namespace {

using namespace unitsim_test;

// Each rate goes out as the fourth CHANNEL field beside a fixed frequency and codes. The unit must
// answer OK from SymbolRateMin to SymbolRateMax inclusive and ERROR one step past either bound.
// Every taken rate must then come back unchanged from GETCHANNEL.
TEST(UnitsimOffer, CableSymbolRatesFromTheDialogsLowestToItsHighest) {
  const tuning::RateLimits& limits = tuning::CableRateLimits();
  const struct {
    int32_t rate;
    bool taken;
  } cases[] = {
      {limits.SymbolRateMin - 1, false},
      {limits.SymbolRateMin, true},
      {5217, true},
      {limits.SymbolRateMax, true},
      {limits.SymbolRateMax + 1, false},
  };
  auto unit = MakeUnit("single", "[unit]\noutput=DVB-C\n");
  ASSERT_TRUE(unit);
  for (const auto& c : cases) {
    const QByteArray args = "306000, 2, 1, " + QByteArray::number(c.rate);
    EXPECT_EQ(One(*unit, "CHANNEL " + args), c.taken ? "OK" : "ERROR") << c.rate;
    if (c.taken) {
      EXPECT_EQ(One(*unit, "GETCHANNEL"), "OK " + args);
    }
  }
}

}  // namespace
