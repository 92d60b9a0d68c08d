// Turning a template's picture data into a Picture, once, when it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cartoon/picture.h"

namespace cartoon {

// The system's own picture loader, for the formats this library does not
// decode itself (GIF among them). The Windows side supplies one; elsewhere
// there is none and such data gives no picture. It returns an empty picture
// when it cannot read the data.
using PlatformPictureLoader = Picture (*)(std::span<const uint8_t> bytes);

// PNG data is decoded here; any other data goes to the loader. An animated
// GIF shows its first frame only, as the loader gives it. The result is empty
// when the data is empty or cannot be decoded.
Picture DecodePicture(std::span<const uint8_t> bytes, PlatformPictureLoader loader = nullptr);

}  // namespace cartoon
