// What the fuzzers do with one input, shared with the native test that
// replays the kept inputs, so that a fixture runs exactly the code that
// once failed on it.
//
// Each function takes any bytes at all. A fault shows as a sanitizer report,
// and a broken round trip as a trap. The results say how deep an input got,
// so a test can tell an input that reached the last step from one that was
// turned away at the first.
#pragma once

#include <cstdint>
#include <span>

#include "cartoon/picture.h"

namespace fuzz {

// Reads a window definition, checks that it writes back to one that reads
// the same, and reads each unit's settings block as the block of its type.
// -1 when the definition is refused; otherwise the number of settings blocks
// that read whole.
int ReadDefinitionAndBlocks(std::span<const uint8_t> bytes);

// The first byte picks the kind of block (modulo 3: window, template, box);
// the rest is the block. True when it read whole, in which case it has been
// written back under its own version and read again to the same settings.
inline constexpr uint8_t kWindowBlockKind = 0;
inline constexpr uint8_t kTemplateBlockKind = 1;
inline constexpr uint8_t kBoxBlockKind = 2;
bool RoundTripSettingsBlock(std::span<const uint8_t> bytes);

// Decodes the bytes as a template's picture, with no platform loader, and
// makes two object pictures from it: one with the program's own settings
// (zoom 100, left-right mirrored) and one with settings taken from the
// input's last five bytes.
struct PictureRun {
  cartoon::Picture decoded;
  cartoon::Picture programObject;
  cartoon::Picture variedObject;
};
PictureRun DecodeAndMakeObjectPictures(std::span<const uint8_t> bytes);

}  // namespace fuzz
