// Writes PNG files in memory with libpng's own encoder, so that the decoder
// tests build exactly the images they need instead of shipping binary files.
#pragma once

#include <png.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace cartoon::testing {

struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 8;
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  int interlace = PNG_INTERLACE_NONE;
  std::vector<uint8_t> rows;  // packed as the file stores them, row after row
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // a tRNS chunk when not empty
  bool colourSpaceChunks = false;     // gAMA 45455 and sRGB, as the sprite has
};

// Empty when libpng refuses the image.
std::vector<uint8_t> EncodePng(const PngImage& image);

// The offset of the first chunk of that type (its length field), or 0; the
// chunks are walked by cartoon/png_chunks.h.
size_t FindChunk(std::span<const uint8_t> png, std::string_view type);

// Recomputes the CRC of the chunk at that offset after its data was changed.
void FixChunkCrc(std::span<uint8_t> png, size_t chunk);

// Where the CRC of the chunk at that offset is stored.
size_t ChunkCrcOffset(std::span<const uint8_t> png, size_t chunk);

void PutU32BigEndian(std::span<uint8_t> bytes, size_t at, uint32_t value);

}  // namespace cartoon::testing
