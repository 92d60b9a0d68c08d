#include "motion/due_time.h"

namespace motion {

int64_t DueTimeFor(int32_t intervalMs) {
  // The product's magnitude stays below 2^45, well inside both a double's
  // exact range and int64_t, so the conversion neither rounds nor overflows.
  return static_cast<int64_t>(static_cast<double>(intervalMs) * -10000.0);
}

}  // namespace motion
