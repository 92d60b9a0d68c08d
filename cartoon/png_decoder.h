// Decoding a PNG file held in memory into a Picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "cartoon/picture.h"

namespace cartoon {

// Whether the data begins with the eight bytes that open every PNG file.
bool StartsWithPngSignature(std::span<const uint8_t> bytes);

// Every colour type and bit depth comes out as 8-bit BGRA with straight
// alpha: 16-bit channels keep their high byte, palette and grey images are
// expanded, and a tRNS chunk becomes alpha. Gamma is never corrected, so the
// stored values are the drawn ones. Data that is not a complete, valid PNG,
// or a picture larger than kMaxPictureSide or kMaxPicturePixels, gives
// nothing and, when why is given, a short reason.
std::optional<Picture> DecodePng(std::span<const uint8_t> bytes, std::string* why = nullptr);

}  // namespace cartoon
