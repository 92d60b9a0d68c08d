/*
 * Checks MulDiv against a table of factors and divisors: halves, mixed signs, a zero divisor and a
 * quotient too large for 32 bits.
 */
#include "gui/mul_div.h"

#include <gtest/gtest.h>

namespace gui {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroLikeWindows) {
  struct Case {
    int32_t a, b, c, expected;
  };
  // 5 * 500 / 1000 is 2.5 and gives 3; one negative operand gives -3.
  const Case cases[] = {
      {660, 100, 1000, 66}, {270, 100, 1000, 27},  {5, 500, 1000, 3},
      {3, 500, 1000, 2},    {-5, 500, 1000, -3},   {5, -500, 1000, -3},
      {5, 500, -1000, -3},  {-5, -500, -1000, -3}, {1, 255, 100, 3},
      {50, 255, 100, 128},  {100, 255, 100, 255},  {-100, 128, 255, -50},
      {7, 1, 0, -1},        {INT32_MAX, 2, 1, -1}, {INT32_MAX, 1, 1, INT32_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
}  // namespace gui
