/*
 * Encodes test images with libpng into a byte vector and patches chunks of finished files.
 * EncodePng prepares the row pointers and owns the libpng structs, while WriteImage makes the
 * calls that can fail. The patch helpers find chunks by walking the file, so its layout must still
 * be valid when they are called; a wrong CRC does not hinder them.
 */
#include "tests/cartoon/png_writer.h"

#include <csetjmp>
#include <optional>

#include "cartoon/png_chunks.h"

namespace cartoon::testing {
namespace {

// libpng calls this repeatedly with pieces of the file; the vector arrives through the io pointer
// set in WriteImage.
void AppendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}
void IgnoreWarning(png_structp, png_const_charp) {}

size_t RowBytes(const PngImage& image) {
  int channels = image.colourType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                 : image.colourType == PNG_COLOR_TYPE_RGB        ? 3
                 : image.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                 : 1;
  // Rounds up to whole bytes, as PNG rows start on a byte: 4 grey pixels of 2 bits take 1 byte,
  // and 5 RGBA pixels of 8 bits take 20.
  return (static_cast<size_t>(image.width) * channels * image.bitDepth + 7) / 8;
}

bool WriteImage(png_structp png, png_infop info, const PngImage& image,
                std::vector<png_bytep>& rows, std::vector<uint8_t>& out) {
  // libpng reports an error by jumping back here, which skips destructors. That is why the vectors
  // belong to the caller and this function creates no objects of its own.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendToVector, FlushNothing);
  png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
               image.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!image.palette.empty())
    png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
  if (!image.paletteAlpha.empty())
    png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()),
                 nullptr);
  if (image.colourSpaceChunks) {
    png_set_gAMA_fixed(png, info, 45455);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  }
  // Writes the header chunks, so the palette, transparency and colour space must have been set
  // before.
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngImage& image) {
  // libpng gets bare row pointers and cannot see where the data ends, so too short a buffer is
  // refused first.
  if (image.rows.size() < image.height * RowBytes(image)) return {};
  std::vector<png_bytep> rows;
  for (uint32_t y = 0; y < image.height; ++y)
    rows.push_back(const_cast<png_bytep>(image.rows.data() + y * RowBytes(image)));
  std::vector<uint8_t> out;
  // Without an error handler of its own, libpng uses its default one, which ends in the jump to
  // setjmp.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  bool written = WriteImage(png, info, image, rows, out);
  png_destroy_write_struct(&png, &info);
  // After a failure the vector may hold the start of a file, which is dropped.
  return written ? out : std::vector<uint8_t>{};
}

namespace {

// The chunk whose length field stands at that offset; none when the file does
// not walk or no chunk starts there.
std::optional<cartoon::PngChunk> ChunkAt(std::span<const uint8_t> png, size_t offset) {
  if (auto chunks = cartoon::WalkPngChunks(png)) {
    for (const cartoon::PngChunk& chunk : *chunks)
      if (chunk.offset == offset) return chunk;
  }
  return std::nullopt;
}

// A chunk's length field and type come before its data; its CRC follows the data.
constexpr size_t kChunkHeaderSize = 8;

}  // namespace

size_t FindChunk(std::span<const uint8_t> png, std::string_view type) {
  if (auto chunks = cartoon::WalkPngChunks(png)) {
    for (const cartoon::PngChunk& chunk : *chunks)
      if (chunk.type == type) return chunk.offset;
  }
  return 0;
}

// Returns 0 when no chunk starts there; 0 is the signature's place and so never a CRC's.
size_t ChunkCrcOffset(std::span<const uint8_t> png, size_t chunk) {
  std::optional<cartoon::PngChunk> found = ChunkAt(png, chunk);
  return found ? chunk + kChunkHeaderSize + found->data.size() : 0;
}

void FixChunkCrc(std::span<uint8_t> png, size_t chunk) {
  std::optional<cartoon::PngChunk> found = ChunkAt(png, chunk);
  if (!found) return;
  // The CRC covers the type and the data but not the length field, hence the start 4 bytes in.
  std::span<const uint8_t> typeAndData =
      std::span<const uint8_t>(png).subspan(chunk + 4, 4 + found->data.size());
  PutU32BigEndian(png, ChunkCrcOffset(png, chunk), cartoon::PngChunkCrc(typeAndData));
}

void PutU32BigEndian(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  // Highest byte first: 0x01020304 is stored as 1, 2, 3, 4. The span does not check its bounds, so
  // the caller must leave room for 4 bytes.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

}  // namespace cartoon::testing
