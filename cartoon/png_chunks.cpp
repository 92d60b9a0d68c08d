/*
 * Splits a PNG file into chunks and recomputes their CRCs with zlib, without decoding pixels. One
 * reader moves forward through the file, and its state is checked before a chunk is kept. A wrong
 * CRC is only recorded, while a broken layout discards the whole list.
 */
#include "cartoon/png_chunks.h"

#include <zlib.h>

#include <algorithm>

#include "gui/byte_reader.h"

namespace cartoon {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kTypeSize = 4;

uint32_t ReadBigEndian32(gui::ByteReader& reader) {
  std::span<const uint8_t> bytes = reader.ReadSpan(4);
  return bytes.size() == 4 ? BigEndian32(bytes) : 0;
}

}  // namespace

uint32_t BigEndian32(std::span<const uint8_t> bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

uint32_t PngChunkCrc(std::span<const uint8_t> typeAndData) {
  return static_cast<uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size())));
}

std::optional<std::vector<PngChunk>> WalkPngChunks(std::span<const uint8_t> file) {
  gui::ByteReader reader(file);
  std::span<const uint8_t> signature = reader.ReadSpan(sizeof kSignature);
  if (!std::ranges::equal(signature, kSignature)) return std::nullopt;
  std::vector<PngChunk> chunks;
  while (reader.ok() && !reader.at_end()) {
    // Taken before the length is read, so the first chunk's offset is 8.
    const size_t offset = file.size() - reader.remaining();
    const uint32_t length = ReadBigEndian32(reader);
    // Checked against what remains before the span is taken.
    if (length > reader.remaining()) return std::nullopt;
    std::span<const uint8_t> typeAndData = reader.ReadSpan(kTypeSize + length);
    const uint32_t storedCrc = ReadBigEndian32(reader);
    // Catches what the length check lets through: with 12 bytes left a length of 12 passes, but
    // type, data and CRC need 20.
    if (!reader.ok()) return std::nullopt;
    chunks.push_back({offset, std::string(typeAndData.begin(), typeAndData.begin() + kTypeSize),
                      typeAndData.subspan(kTypeSize), PngChunkCrc(typeAndData) == storedCrc});
    if (chunks.back().type == "IEND") return reader.at_end() ? std::optional(chunks) : std::nullopt;
  }
  // Reached when the bytes run out before an IEND chunk.
  return std::nullopt;
}

}  // namespace cartoon
