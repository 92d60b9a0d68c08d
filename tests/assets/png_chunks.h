// Walks the chunks of a PNG file without decoding it, so that the tests can
// see the file's layout: which chunks it has, in which order, with what data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace asset_tests {

struct PngChunk {
  std::string type;  // four letters, such as "IHDR"
  std::span<const uint8_t> data;
};

// Every chunk from the one after the signature to IEND. Nothing if the
// signature is wrong, a chunk runs past the end, a CRC does not match, or bytes
// follow IEND.
std::optional<std::vector<PngChunk>> WalkPngChunks(std::span<const uint8_t> file);

// A PNG number: 32 bits, most significant byte first.
uint32_t BigEndian32(std::span<const uint8_t> bytes);

}  // namespace asset_tests
