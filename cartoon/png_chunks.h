// Walks the chunks of a PNG file without decoding it, for whatever needs to
// see or change the file's layout: which chunks it has, in which order, with
// what data. Every length is checked against the bytes that remain before it
// is used, through the one bounds-checked reader (gui/byte_reader.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cartoon {

struct PngChunk {
  size_t offset = 0;  // of the chunk's length field in the file
  std::string type;   // four letters, such as "IHDR"
  std::span<const uint8_t> data;
  bool crcMatches = false;  // the stored CRC is that of the type and the data
};

// Every chunk from the one after the signature to IEND, each with whether its
// CRC matches. Nothing if the signature is wrong, a chunk runs past the end,
// IEND is missing or bytes follow it.
std::optional<std::vector<PngChunk>> WalkPngChunks(std::span<const uint8_t> file);

// The CRC that a chunk of that type and data stores.
uint32_t PngChunkCrc(std::span<const uint8_t> typeAndData);

// A PNG number: 32 bits, most significant byte first. bytes holds at least 4.
uint32_t BigEndian32(std::span<const uint8_t> bytes);

}  // namespace cartoon
