// One settings block of a window, a template or an animation box, read,
// written back and read again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RoundTripSettingsBlock({data, size});
  return 0;
}
