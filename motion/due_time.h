// The due time of the pumping delay's timer, in the form that a Windows
// waitable timer takes.
#pragma once

#include <cstdint>

namespace motion {

// The interval as a count of 100-nanosecond units, negative so that the timer
// counts from the moment it is armed. Formed in double precision and truncated
// toward zero, which is exact for every 32-bit interval: 10 ms gives -100,000.
int64_t DueTimeFor(int32_t intervalMs);

}  // namespace motion
