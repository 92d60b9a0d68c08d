// Pictures that the library does not decode itself (GIF, JPEG, BMP, icons,
// metafiles) go through the system's OLE picture loader.
#pragma once

#include <cstdint>
#include <span>

#include "cartoon/picture.h"

namespace cartoon {

// The first frame, rendered opaque into 32-bit pixels; empty when the data
// cannot be read. Starts COM on the thread the first time it is called.
Picture LoadPictureWithOle(std::span<const uint8_t> bytes);

}  // namespace cartoon
