/*
 * Checks by table that a due time is the interval in milliseconds times -10,000.
 */
#include "motion/due_time.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace motion {
namespace {

TEST(DueTime, IsTheIntervalInNegativeHundredNanosecondUnits) {
  struct Case {
    int32_t intervalMs;
    int64_t expected;
  };
  // The two extremes need 64-bit arithmetic: their products do not fit in 32 bits, and neither
  // does the negated minimum.
  const Case cases[] = {
      {0, 0},
      {1, -10'000},
      {10, -100'000},
      {-7, 70'000},
      {std::numeric_limits<int32_t>::max(), -21'474'836'470'000},
      {std::numeric_limits<int32_t>::min(), 21'474'836'480'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DueTimeFor(c.intervalMs), c.expected) << "interval " << c.intervalMs;
  }
}

}  // namespace
}  // namespace motion
