#include "tests/cartoon/png_writer.h"

#include <zlib.h>

#include <csetjmp>

namespace cartoon::testing {
namespace {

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
  return (static_cast<size_t>(image.width) * channels * image.bitDepth + 7) / 8;
}

bool WriteImage(png_structp png, png_infop info, const PngImage& image,
                std::vector<png_bytep>& rows, std::vector<uint8_t>& out) {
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
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngImage& image) {
  if (image.rows.size() < image.height * RowBytes(image)) return {};
  std::vector<png_bytep> rows;
  for (uint32_t y = 0; y < image.height; ++y)
    rows.push_back(const_cast<png_bytep>(image.rows.data() + y * RowBytes(image)));
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  png_infop info = png_create_info_struct(png);
  bool written = WriteImage(png, info, image, rows, out);
  png_destroy_write_struct(&png, &info);
  return written ? out : std::vector<uint8_t>{};
}

size_t FindChunk(std::span<const uint8_t> png, std::string_view type) {
  for (size_t at = 8; at + 12 <= png.size(); at += 12 + GetU32BigEndian(png, at)) {
    if (std::string_view(reinterpret_cast<const char*>(&png[at + 4]), 4) == type) return at;
  }
  return 0;
}

void FixChunkCrc(std::span<uint8_t> png, size_t chunk) {
  uint32_t length = GetU32BigEndian(png, chunk);
  uLong crc = crc32(0, &png[chunk + 4], 4 + length);
  PutU32BigEndian(png, chunk + 8 + length, static_cast<uint32_t>(crc));
}

void PutU32BigEndian(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

uint32_t GetU32BigEndian(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

}  // namespace cartoon::testing
