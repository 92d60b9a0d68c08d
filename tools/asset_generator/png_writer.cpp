#include "tools/asset_generator/png_writer.h"

#include <png.h>

#include <csetjmp>

#include "cartoon/png_chunks.h"

namespace asset_generator {
namespace {

// sRGB's gamma of 1/2.2 in libpng's fixed point, and 96 dots per inch in
// pixels per metre.
constexpr png_uint_32 kGamma = 45455;
constexpr png_uint_32 kPixelsPerMetre = 3779;

// Large enough that the whole image's compressed data fits into one IDAT.
constexpr size_t kOneChunkBufferSize = size_t{1} << 24;

void AppendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// The lengths of the IDAT chunks of a file that libpng has just written;
// none when the file does not walk.
std::vector<size_t> ImageDataChunkLengths(const std::vector<uint8_t>& file) {
  std::vector<size_t> lengths;
  if (auto chunks = cartoon::WalkPngChunks(file)) {
    for (const cartoon::PngChunk& chunk : *chunks)
      if (chunk.type == "IDAT") lengths.push_back(chunk.data.size());
  }
  return lengths;
}

// Kept apart from EncodePng so that nothing with a destructor lives between
// setjmp and a longjmp out of libpng.
bool WritePng(png_structp png, png_infop info, const RgbaImage& image, std::vector<png_bytep>& rows,
              size_t bufferSize, std::vector<uint8_t>& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendToVector, FlushNothing);
  png_set_compression_buffer_size(png, bufferSize);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
  // libpng would put gAMA before sRGB; the picture keeps the order sRGB, gAMA,
  // so both are written by hand between IHDR and the rest of the header.
  png_write_info_before_PLTE(png, info);
  png_byte intent[1] = {PNG_sRGB_INTENT_PERCEPTUAL};
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("sRGB"), intent, sizeof intent);
  png_byte gamma[4];
  png_save_uint_32(gamma, kGamma);
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("gAMA"), gamma, sizeof gamma);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

std::vector<uint8_t> EncodeWithBuffer(const RgbaImage& image, size_t bufferSize) {
  std::vector<png_bytep> rows;
  for (int y = 0; y < image.height; ++y)
    rows.push_back(
        const_cast<png_bytep>(image.rgba.data() + static_cast<size_t>(y) * image.width * 4));
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = info && WritePng(png, info, image, rows, bufferSize, out);
  png_destroy_write_struct(&png, &info);
  return written ? out : std::vector<uint8_t>{};
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image, int imageDataChunks) {
  if (imageDataChunks < 1 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return {};
  // libpng starts a new IDAT each time its compression buffer fills, and the
  // compressed stream does not depend on that buffer's size. One pass with a
  // buffer that holds everything tells the stream's size; a buffer of a
  // matching fraction of it then cuts the stream into the wanted chunks.
  std::vector<uint8_t> whole = EncodeWithBuffer(image, kOneChunkBufferSize);
  std::vector<size_t> wholeChunks = ImageDataChunkLengths(whole);
  if (wholeChunks.size() != 1) return {};
  size_t chunkSize = (wholeChunks[0] + imageDataChunks - 1) / imageDataChunks;
  std::vector<uint8_t> split = EncodeWithBuffer(image, chunkSize);
  if (ImageDataChunkLengths(split).size() != static_cast<size_t>(imageDataChunks)) return {};
  return split;
}

}  // namespace asset_generator
