/*
 * Reads whole files and decodes PNG data held in memory through libpng. DecodeRgbaPng owns the
 * libpng structures and the read position; Decode does the work, and ReadFromMemory hands libpng
 * the bytes it asks for. An error raised while Decode runs jumps back to its setjmp and is
 * reported as false, so the cleanup in DecodeRgbaPng runs either way.
 */
#include "tests/assets/asset_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <fstream>
#include <iterator>

namespace asset_tests {
namespace {

struct MemoryInput {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // position never exceeds the size, so the subtraction cannot wrap. png_error does not return, so
  // the copy below is not reached.
  if (length > input->bytes.size() - input->position) png_error(png, "data cut short");
  std::copy_n(input->bytes.data() + input->position, length, out);
  input->position += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// No object with a destructor lives between setjmp and a longjmp out of libpng.
bool Decode(png_structp png, png_infop info, MemoryInput& input, DecodedPicture& picture) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, ReadFromMemory);
  png_read_info(png, info);
  if (png_get_bit_depth(png, info) != 8 ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA)
    return false;
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y)
    png_read_row(png, picture.rgba.data() + static_cast<size_t>(y) * picture.width * 4, nullptr);
  // Reads on to the end chunk, so data cut off after the last row fails as well.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> ReadAssetFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

DecodedPicture DecodeRgbaPng(std::span<const uint8_t> png) {
  DecodedPicture picture;
  MemoryInput input{png};
  png_structp reader =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  png_infop info = reader ? png_create_info_struct(reader) : nullptr;
  bool decoded = info && Decode(reader, info, input, picture);
  png_destroy_read_struct(&reader, &info, nullptr);
  // A failure part-way may leave a size and some rows in picture; the empty one keeps width 0 as
  // the sign of failure.
  return decoded ? picture : DecodedPicture{};
}

}  // namespace asset_tests
