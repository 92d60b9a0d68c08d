#include "cartoon/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gui/byte_reader.h"

namespace cartoon {
namespace {

static_assert(sizeof(Pixel) == 4, "rows of Pixel are handed to libpng as BGRA bytes");

constexpr size_t kPngSignatureSize = 8;

// Everything the decoding touches lives here, in the caller's frame, because
// a libpng error jumps out of the decoding function without running any
// destructor of its own locals.
struct DecodeState {
  explicit DecodeState(std::span<const uint8_t> bytes) : reader(bytes) {}

  gui::ByteReader reader;
  Picture picture;
  std::vector<png_bytep> rows;
  // Filled by the error callback, which must not allocate: it runs just
  // before the jump.
  char reason[96] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
  std::snprintf(state->reason, sizeof state->reason, "%s", message ? message : "PNG error");
  png_longjmp(png, 1);
}

// Warnings are about data that libpng could go on from; the picture either
// decodes or fails with an error, so nothing is printed or kept.
void OnPngWarning(png_structp, png_const_charp) {}

// A short read is an error, never a partly filled buffer: the picture then
// fails as a whole instead of decoding garbage.
void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* reader = static_cast<gui::ByteReader*>(png_get_io_ptr(png));
  std::span<const uint8_t> chunk = reader->ReadSpan(length);
  if (!reader->ok()) png_error(png, "data cut short");
  std::memcpy(out, chunk.data(), chunk.size());
}

// Asks libpng for 8-bit BGRA whatever the file holds.
void RequestBgra(png_structp png, png_infop info) {
  int colourType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (hasTransparency) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !hasTransparency)
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
}

// The only function with a jump target. It keeps no state of its own, so
// nothing is lost or left half-made when libpng jumps back here.
bool DecodeInto(png_structp png, png_infop info, DecodeState* state) {
  if (setjmp(png_jmpbuf(png))) return false;

  png_set_read_fn(png, &state->reader, ReadFromMemory);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(png, info);

  // libpng's own limits have already refused a side that is too long.
  if (!FitsPictureLimits(png_get_image_width(png, info), png_get_image_height(png, info)))
    png_error(png, "picture too large");

  RequestBgra(png, info);
  png_read_update_info(png, info);
  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != static_cast<size_t>(png_get_image_width(png, info)) * 4)
    png_error(png, "unexpected pixel layout");

  state->picture.width = static_cast<int32_t>(png_get_image_width(png, info));
  state->picture.height = static_cast<int32_t>(png_get_image_height(png, info));
  state->picture.pixels.resize(static_cast<size_t>(state->picture.width) * state->picture.height);
  state->rows.resize(state->picture.height);
  for (int32_t y = 0; y < state->picture.height; ++y)
    state->rows[y] = reinterpret_cast<png_bytep>(&state->picture.at(0, y));
  png_read_image(png, state->rows.data());
  // The chunks after the image data are read too, so that a file cut short
  // or damaged there is refused like any other.
  png_read_end(png, nullptr);
  return true;
}

// Frees libpng's structures however the decoding ends.
struct PngReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void SetReason(std::string* why, const char* reason) {
  if (why) *why = reason;
}

}  // namespace

bool StartsWithPngSignature(std::span<const uint8_t> bytes) {
  return bytes.size() >= kPngSignatureSize && png_sig_cmp(bytes.data(), 0, kPngSignatureSize) == 0;
}

std::optional<Picture> DecodePng(std::span<const uint8_t> bytes, std::string* why) {
  if (!StartsWithPngSignature(bytes)) {
    SetReason(why, "not a PNG file");
    return std::nullopt;
  }
  DecodeState state(bytes);
  PngReadStructs structs;
  structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (structs.png) structs.info = png_create_info_struct(structs.png);
  if (!structs.png || !structs.info) {
    SetReason(why, "out of memory");
    return std::nullopt;
  }
  if (!DecodeInto(structs.png, structs.info, &state)) {
    SetReason(why, state.reason);
    return std::nullopt;
  }
  return std::move(state.picture);
}

}  // namespace cartoon
