// Windows' MulDiv: a * b / c through a 64-bit product, rounded to the nearest
// whole number with halves away from zero; -1 when c is 0 or the result does
// not fit. Picture scaling and blending depend on exactly this rounding, so
// the portable code computes it the same way on every system.
#pragma once

#include <cstdint>

namespace gui {

constexpr int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t product = static_cast<int64_t>(a) * b;
  int64_t divisor = c;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  int64_t half = divisor / 2;
  int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
  if (result > INT32_MAX || result < -INT32_MAX) return -1;
  return static_cast<int32_t>(result);
}

}  // namespace gui
