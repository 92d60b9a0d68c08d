/*
 * Decodes a PNG through libpng, which pulls its bytes from a ByteReader by callback. An error
 * leaves libpng by a jump back to ReadInto, so the reader and the row table live in
 * BareReadRgbaPng's frame, which the jump does not cross, and the read struct is destroyed there
 * on success and failure alike.
 */
#include "bench/native/bare_png_read.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "gui/byte_reader.h"

namespace bench {
namespace {

// What libpng's error jump must not skip the destructors of lives in the
// caller's frame.
struct ReadState {
  explicit ReadState(std::span<const uint8_t> bytes) : reader(bytes) {}
  gui::ByteReader reader;
  std::vector<png_bytep> rows;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* reader = static_cast<gui::ByteReader*>(png_get_io_ptr(png));
  std::span<const uint8_t> chunk = reader->ReadSpan(length);
  // png_error does not return, so the copy below runs only with the full length in hand.
  if (!reader->ok()) png_error(png, "data cut short");
  std::memcpy(out, chunk.data(), chunk.size());
}

// Neither says anything: a failed read is told by the result alone.
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

bool ReadInto(png_structp png, png_infop info, ReadState* state, RgbaImage* image) {
  // Gives 0 on the direct call; a libpng error comes back here with 1, the value JumpOnError
  // passes.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &state->reader, ReadFromMemory);
  png_read_info(png, info);
  if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    return false;
  image->width = png_get_image_width(png, info);
  image->height = png_get_image_height(png, info);
  image->rgba.resize(static_cast<size_t>(image->width) * image->height * 4);
  state->rows.resize(image->height);
  // The rows point into rgba, so it must not be resized after this; at width 3, row 2 starts at
  // byte 24.
  for (uint32_t y = 0; y < image->height; ++y)
    state->rows[y] = &image->rgba[static_cast<size_t>(y) * image->width * 4];
  png_read_image(png, state->rows.data());
  return true;
}

}  // namespace

bool BareReadRgbaPng(std::span<const uint8_t> bytes, RgbaImage& image) {
  ReadState state(bytes);
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool read = info && ReadInto(png, info, &state, &image);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return read;
}

}  // namespace bench
