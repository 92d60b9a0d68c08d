// A stored window definition, its round trip and the settings blocks of its
// units.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadDefinitionAndBlocks({data, size});
  return 0;
}
