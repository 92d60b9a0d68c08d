#include "fuzz/fuzz_entries.h"

#include <optional>
#include <vector>

#include "cartoon/box_settings.h"
#include "cartoon/picture_decoder.h"
#include "cartoon/picture_transform.h"
#include "cartoon/template_settings.h"
#include "cartoon/unit_types.h"
#include "gui/byte_reader.h"
#include "gui/settings_block.h"
#include "gui/window_definition.h"
#include "gui/window_settings.h"

namespace fuzz {
namespace {

// The unit types whose blocks the program stores, as the component library
// numbers them.
constexpr uint32_t kBoxUnitType = cartoon::kCartoonBoxUnitType;
constexpr uint32_t kTemplateUnitType = cartoon::kCartoonObjectUnitType;

// A mismatch is a fault of the code under test, not of the input, so it
// stops the run the way a sanitizer would.
void TrapUnless(bool holds) {
  if (!holds) __builtin_trap();
}

// Reads the block the way the loader does.
template <typename Settings>
bool Reads(const gui::BlockFormat<Settings>& format, std::span<const uint8_t> block) {
  Settings settings;
  return gui::ParseSettingsBlock(format, block, settings) == gui::BlockResult::Ok;
}

bool BlockReads(uint32_t unitType, std::span<const uint8_t> block) {
  if (unitType == gui::kWindowUnitType) return Reads(gui::kWindowBlock, block);
  if (unitType == kTemplateUnitType) return Reads(cartoon::kTemplateBlock, block);
  if (unitType == kBoxUnitType) return Reads(cartoon::kBoxBlock, block);
  return false;
}

// Parses, writes back under the version the block was stored with (its
// first word), and parses again.
template <typename Settings>
bool RoundTrip(const gui::BlockFormat<Settings>& format, std::span<const uint8_t> block) {
  Settings first;
  if (gui::ParseSettingsBlock(format, block, first) != gui::BlockResult::Ok) return false;
  uint32_t version = gui::ByteReader(block).ReadU32();
  std::vector<uint8_t> written = gui::SerializeSettingsBlock(format, first, version);
  Settings second;
  TrapUnless(gui::ParseSettingsBlock(format, written, second) == gui::BlockResult::Ok &&
             second == first);
  return true;
}

// Signed, so that trend depth and light also get values below their ranges.
int32_t SignedByte(uint8_t byte) { return static_cast<int8_t>(byte); }

}  // namespace

int ReadDefinitionAndBlocks(std::span<const uint8_t> bytes) {
  std::optional<gui::WindowDefinition> definition = gui::ParseWindowDefinition(bytes);
  if (!definition) return -1;
  std::optional<gui::WindowDefinition> reread =
      gui::ParseWindowDefinition(gui::SerializeWindowDefinition(*definition));
  TrapUnless(reread && *reread == *definition);

  int blocksRead = 0;
  for (const gui::WindowEntry& window : definition->windows)
    for (const gui::UnitRecord& unit : window.units)
      blocksRead += BlockReads(unit.type, unit.settings);
  return blocksRead;
}

bool RoundTripSettingsBlock(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return false;
  std::span<const uint8_t> block = bytes.subspan(1);
  switch (bytes[0] % 3) {
    case kWindowBlockKind:
      return RoundTrip(gui::kWindowBlock, block);
    case kTemplateBlockKind:
      return RoundTrip(cartoon::kTemplateBlock, block);
    default:
      return RoundTrip(cartoon::kBoxBlock, block);
  }
}

PictureRun DecodeAndMakeObjectPictures(std::span<const uint8_t> bytes) {
  PictureRun run;
  run.decoded = cartoon::DecodePicture(bytes);

  cartoon::TemplateSettings program;
  program.zoom = 100;
  program.turnType = static_cast<int32_t>(cartoon::TurnType::LeftRight);
  run.programObject = cartoon::MakeObjectPicture(run.decoded, program);

  // A decoder stops at the end of its picture, so bytes after it are free
  // for the fuzzer to vary the settings with. Zoom stays at 2000 or less to
  // keep the pictures small.
  if (bytes.size() < 5) return run;
  std::span<const uint8_t> last = bytes.last(5);
  cartoon::TemplateSettings varied;
  varied.trendDepth = SignedByte(last[0]);
  varied.light = SignedByte(last[1]) * 3;
  varied.zoom = (last[2] << 8 | last[3]) % 2001;
  varied.turnType = last[4] & 7;
  varied.trendColor = static_cast<uint32_t>(last[4]) << 16 | last[3] << 8 | last[2];
  run.variedObject = cartoon::MakeObjectPicture(run.decoded, varied);
  return run;
}

}  // namespace fuzz
