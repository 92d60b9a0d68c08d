// A template's picture data, decoded and made into object pictures.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkFrameBytes = 12;  // length, type and CRC around the data

uint32_t GetBigEndian(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
}

void PutBigEndian(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Sets the CRC of every whole chunk to match its type and data.
void MendChunkCrcs(uint8_t* data, size_t size) {
  for (size_t at = kSignatureBytes; at + kChunkFrameBytes <= size;) {
    uint32_t length = GetBigEndian(data + at);
    if (length > size - at - kChunkFrameBytes) return;
    PutBigEndian(data + at + 8 + length, crc32(0, data + at + 4, length + 4));
    at += kChunkFrameBytes + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::DecodeAndMakeObjectPictures({data, size});
  return 0;
}

// Almost any change to a chunk breaks its CRC, and the decoder stops at the
// first broken one, so a mutated file would hardly ever get past it. Half of
// the mutations, picked by libFuzzer's random number, have their CRCs mended,
// so that the chunks' contents get explored too; the other half keep what
// the mutation made of them.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int random) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (random & 1) MendChunkCrcs(data, size);
  return size;
}
